#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "ze65_driver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Ze65Fixture = Ze65On<IsmFixture>;

QList<int> defaultValues() {
    QList<int> values;
    for (const QString &text : kDefaultLabels)
        values << text.mid(2).toInt(nullptr, 16);
    return values;
}

} // namespace

class TestZE65Apply : public QObject {
    Q_OBJECT

private slots:
    void controlsFollowTheFile();
    void cancelledOpen();
};

void TestZE65Apply::controlsFollowTheFile() {
    QTemporaryDir dir;
    Ze65Fixture f;
    f.openPort();
    QList<int> values = defaultValues();
    values[0x07] = 40;   // P counter 1
    values[0x0D] = 0x04; // TX IRQ 1 and FIFO full
    values[0x01] = 0x20; // continuous mode, no packet handling
    values[0x13] = 13;   // 6.5 dB
    values[0x1C] = 5;
    values[0x1D] = 0xAB;
    values[0x1F] = 0x01; // page 1
    values[32] = 0xB9;   // page-1 0x05: monitor enabled
    const QString path = dir.filePath("set.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settingLines(values));
    file.close();
    f.dialog.answerPath(path);

    QVERIFY(QMetaObject::invokeMethod(f.panel(), "OpenSettingFile63"));

    auto text = [&f](const char *name) { return f.require<TextBox>(name)->Text(); };
    QCOMPARE(text("txtMCFG_OOK_Thresh"), QString("6.5"));
    QCOMPARE(f.value(0x13), 13);
    QCOMPARE(text("txtSYNCFG_Synch_Pat3"), QString("00h"));
    QCOMPARE(text("txtPKTCFG_Node_Addrs"), QString("ABh"));
    QCOMPARE(f.value(0x1D), 0xAB);
    QCOMPARE(text("txtPKTCFG_Pkt_len"), QString("5"));
    // The file's counter survives the frequency handling of the first steps.
    QCOMPARE(text("txtMCFG_PCounter1"), QString("40"));
    QCOMPARE(f.value(0x07), 40);
    QCOMPARE(f.combo("cmbIRQCFG_Tx_irq_1")->ListIndex(), 1);
    QCOMPARE(f.require<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Full"));
    // Page 1 chosen near the end; the monitor list shows the page-1 bit.
    QVERIFY(f.panel()->pageOneShown());
    QCOMPARE(f.combo("Page_Sel")->ListIndex(), 1);
    QCOMPARE(f.combo("EOL_enable")->ListIndex(), 1);
    QCOMPARE(f.label(32), QString("05B9"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE65Apply::cancelledOpen() {
    Ze65Fixture f;
    f.dialog.answerCancel();
    QVERIFY(QMetaObject::invokeMethod(f.panel(), "OpenSettingFile63"));
    // The chip mode's send meets the closed port once.
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
    QCOMPARE(f.combo("cmbMCFG_Chip_Mode")->ListIndex(), 1);
    QCOMPARE(f.value(0x1E), 0x40);
    QCOMPARE(f.require<CheckBox>("chkPKTCFG_CRC_En")->Value(), 0);
}

QTEST_MAIN(TestZE65Apply)
#include "tst_ze65_apply.moc"
