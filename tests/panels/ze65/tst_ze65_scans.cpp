#include "shell/band_scan_window.h"
#include "support/ism_fixture.h"
#include "support/temp_folders.h"
#include "ze65_driver.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

struct Scans : Ze65On<IsmFixture> {
    TempFolders folders;
    WindowDriver<bandscan::Form1> form = hostedWindow<bandscan::Form1>(this->host, "Form1");
    QList<int> rssi; // the readings the board gives, in turn
    int reads = 0;
    // Answers every "B" with the next reading; ends the band scans after
    // `points` readings (the check runs inside every wait).
    QTimer feeder;
    void feed(int points) {
        // A read with no answer must run into its limit.
        clock.stepPerReading = 0.01;
        feeder.setInterval(0);
        QObject::connect(&feeder, &QTimer::timeout, [this, points] {
            if (serial.pollable.isEmpty() && reads < points) {
                serial.pollable =
                    ("14" + hex2(rssi.value(reads % rssi.size())) + "\r\n").toLatin1();
                ++reads;
            } else if (serial.pollable.isEmpty()) {
                panel()->band_scan = 0;
                panel()->StopRssiScan();
            }
        });
        feeder.start();
    }
    QString barTip(int point) const {
        return form.require<ProgressBar>("ProgressBar1", point)->toolTip();
    }
    int bar(int point) const { return form.require<ProgressBar>("ProgressBar1", point)->value(); }
    QString valueTip(int point) const {
        return form.require<TextBox>("Text1", point + 1)->toolTip();
    }
};

} // namespace

class TestZE65Scans : public QObject {
    Q_OBJECT

private slots:
    void bandScanWraps();
    void micsFrequencies();
    void pageOneEndsARunningScan_data();
    void pageOneEndsARunningScan();
    void rssiScan();
    void exportFile_data();
    void exportFile();
};

void TestZE65Scans::bandScanWraps() {
    Scans f;
    f.openPort();
    f.pick("cmbMCFG_Band", 0);
    f.rssi = {0x10, 0x20, 0x30};
    f.feed(31);
    f.click("Command4");
    QCOMPARE(f.form.window()->Caption(), QString(" Band Scan"));
    QCOMPARE(f.form.require<TextBox>("Text1", 0)->Text(), QString("300-330 Mhz"));
    // 30 points, then the first point again.
    QCOMPARE(f.barTip(0), QString("300"));
    QCOMPARE(f.barTip(29), QString("329"));
    QCOMPARE(f.barTip(30), QString());
    // Point 31 of the run wrote bar 0 again, with the reading 0x10.
    QCOMPARE(f.bar(0), 0x10);
    QCOMPARE(f.bar(29), 0x30);
    QCOMPARE(f.valueTip(1), QString::number(0x20));
    // 31 answered reads and the unanswered one during which the scan ended.
    QCOMPARE(f.serial.writes.count("B\r"), 32);
    QCOMPARE(f.panel()->band_scan, 0);
}

void TestZE65Scans::micsFrequencies() {
    Scans f;
    f.openPort();
    f.rssi = {0x05};
    f.feed(41);
    f.click("Command3");
    QCOMPARE(f.form.window()->Caption(), QString("MICS Band Scan"));
    QCOMPARE(f.combo("cmbMCFG_Band")->ListIndex(), 3);
    QCOMPARE(f.barTip(0), QString("402.1"));
    QCOMPARE(f.barTip(8), QString("402.9"));
    QCOMPARE(f.barTip(9), QString("403"));
    QCOMPARE(f.barTip(39), QString("406"));
    // The second sweep started again at 402.1 and reached its second point
    // (unanswered) when the scan ended.
    QCOMPARE(f.require<TextBox>("txtMCFG_Freq1")->Text(), QString("402.2"));
}

// Register page 1 chosen while a scan runs (in a wait after the first
// register of its third point): image column 6 then holds page-1 register
// 0x06. The scan writes no register from then on, shows the page-1 message
// once and ends as its Exit ends it.
void TestZE65Scans::pageOneEndsARunningScan_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("band scan") << "Command4";
    QTest::newRow("MICS band scan") << "Command3";
}

void TestZE65Scans::pageOneEndsARunningScan() {
    QFETCH(QString, button);
    Scans f;
    f.openPort();
    f.rssi = {0x10};
    f.feed(10);
    qsizetype writesAtPick = -1;
    RegisterImage atPick(34);
    QTimer picker;
    picker.setInterval(0);
    QObject::connect(&picker, &QTimer::timeout, [&] {
        if (writesAtPick >= 0 || f.serial.writes.filter(QRegularExpression("^W06")).size() < 3)
            return;
        f.pick("Page_Sel", 1);
        writesAtPick = f.serial.writes.size();
        atPick = f.panel()->registerImage();
    });
    picker.start();
    f.click(button);

    QVERIFY(writesAtPick >= 0);
    QVERIFY(f.panel()->pageOneShown());
    // Column 6 holds page-1 register 0x06 as it was.
    QCOMPARE(f.value(6), 0x16);
    QVERIFY(f.panel()->registerImage() == atPick);
    QCOMPARE(f.serial.writes.mid(writesAtPick).filter(QRegularExpression("^S?W")), QStringList());
    QCOMPARE(f.messages.texts(),
             QStringList{"Select register page 0 before starting a band scan."});
    QCOMPARE(f.panel()->band_scan, 0);
    // Ended by the page, not by the feeder's last reading.
    QVERIFY(f.reads < 10);
}

void TestZE65Scans::rssiScan() {
    Scans f;
    f.openPort();
    f.rssi = {0x00, 0xC8};
    f.feed(2);
    f.click("Command1");
    // Stopped by the feeder: bar, label and box hidden, values kept.
    QVERIFY(f.require<ProgressBar>("ProgressBar1")->isHidden());
    QCOMPARE(f.require<TextBox>("Text2")->Text(), QString("200"));
    QCOMPARE(f.require<ProgressBar>("ProgressBar1")->value(), 165);
    // Nothing but the reads went out.
    QVERIFY(f.serial.writes.size() >= 2);
    for (const QString &w : f.serial.writes)
        QCOMPARE(w, QString("B\r"));
}

void TestZE65Scans::exportFile_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("read") << true;
    QTest::newRow("silent board") << false;
}

void TestZE65Scans::exportFile() {
    QFETCH(bool, answered);
    Scans f;
    f.openPort();
    f.clock.stepPerReading = 0.01;
    QByteArray answer;
    for (int reg = 0; reg < 32; ++reg)
        answer += (hex2(reg) + hex2(reg + 0x40)).toLatin1() + "\r\n";
    if (answered)
        f.serial.pollable = answer;
    f.click("Command7");

    QFile file(f.folders.driveFile("ZE65.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 46); // 45 lines, each ended by CR LF
    QCOMPARE(lines[0], QByteArray("*************** Register Values for  ZE65. ***************\r"));
    QCOMPARE(lines[7], QByteArray("Register values is hex\r"));
    QCOMPARE(lines[10], answered ? QByteArray("0x0040\r") : QByteArray("0x\r"));
    QCOMPARE(lines[41], answered ? QByteArray("0x1F5F\r") : QByteArray("0x\r"));
    QCOMPARE(lines[44], QByteArray("\r"));
    if (answered)
        QCOMPARE(f.label(0x1F), QString("1F5F"));
    else
        QCOMPARE(f.messages.texts(), QStringList{"COM port error!"});
}

QTEST_MAIN(TestZE65Scans)
#include "tst_ze65_scans.moc"
