// The ZE63 panel's band scan and register-values export on the doubles.

#include "shell/band_scan_window.h"
#include "support/ism_fixture.h"
#include "support/temp_folders.h"
#include "ze63_driver.h"

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

QString hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QList<int> readValues(int rssi = 0x5A) {
    QList<int> values;
    for (int reg = 0; reg < 32; ++reg)
        values << (reg * 7 + 3) % 256;
    values[0x0D] = 0x06;
    values[0x14] = rssi;
    return values;
}

QStringList recordsOf(const QList<int> &values) {
    QStringList records;
    for (int reg = 0; reg < values.size(); ++reg)
        records << hex2(reg) + hex2(values[reg]);
    return records;
}

// The loadboard's answer to "R": per register its record and CR LF.
QByteArray registerAnswer(const QList<int> &values) {
    QByteArray answer;
    for (const QString &record : recordsOf(values))
        answer += record.toLatin1() + "\r\n";
    return answer;
}

// The export file as it must be written, byte for byte.
QByteArray exportFile(const QStringList &records) {
    QByteArray bytes = "*************** Register Values  for  ZE63. ***************\r\n"
                       "\r\n"
                       "\r\n" +
                       RegisterPanel::registerValuesCopyright().toLatin1() +
                       "\r\n"
                       "\r\n\r\n\r\n"
                       "Register values is hex\r\n"
                       "\r\n\r\n";
    for (const QString &record : records)
        bytes += "0x" + record.toLatin1() + "\r\n";
    return bytes + "\r\n\r\n\r\n";
}

struct ScanRig : Ze63On<IsmFixture> {
    TempFolders folders;
    WindowDriver<bandscan::Form1> scan = hostedWindow<bandscan::Form1>(host, "Form1");

    ScanRig() {
        openPort();
        // Every clock reading takes 5 ms: a whole answer comes well within the
        // read's time limit, and a read without one reaches it at once.
        clock.stepPerReading = 0.005;
        // No band selected: the points measure the synthesizer as it stands.
        if (auto *band = control<ComboBox>("cmbMCFG_Band"))
            band->setText("typed");
        serial.clearWrites();
    }

    QString exportPath() const { return folders.driveFile("ZE63.txt"); }
    int reads() const { return int(serial.writes.count("R\r")); }

    // The loadboard's answers to the scan's reads in turn; an empty one
    // leaves a read without answer.
    QList<QByteArray> answers;

    // Clicks "Scan Band"; while the scan waits, the next read's answer is
    // handed to the port and `step` runs at every pass of the event loop
    // until it returns true (then the scan must end by itself or by what
    // `step` did). False when the scan had to be stopped after many passes.
    [[nodiscard]] bool runScan(const std::function<bool()> &step) {
        QTimer timer;
        int passes = 0;
        int handed = 0;
        bool done = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (handed == reads() && handed < answers.size())
                serial.pollable = answers[handed++];
            if (!done)
                done = step();
            if (++passes == 20000 && panel())
                panel()->band_scan = 0;
        });
        timer.start(0);
        click("Command1");
        return passes < 20000;
    }
    // Ends the scan without Exit, so the window keeps what it shows: the flag
    // goes to 0 during the sends of the point after `count` reads; that point
    // still sends and reads, and its reading is not shown.
    [[nodiscard]] bool stopAfterReads(int count) {
        return runScan([this, count] {
            if (reads() < count)
                return false;
            panel()->band_scan = 0;
            return true;
        });
    }

    // What one point sends with the synthesizer as it stands: registers 0x06
    // to 0x08, then the read.
    QStringList pointCommands() const {
        QStringList commands;
        for (int reg = 6; reg <= 8; ++reg)
            commands << "W" + require<Label>("lblConfig_Bits", reg)->Caption() + "\r";
        return commands << "R\r";
    }

    ProgressBar *bar(int i) const { return scan.require<ProgressBar>("ProgressBar1", i); }
    TextBox *text1(int k) const { return scan.require<TextBox>("Text1", k); }
};

} // namespace

class TestZE63Scan : public QObject {
    Q_OBJECT

private slots:
    void exportAfterAGoodRead();
    void exportAfterAFailedRead();
    void secondExportReplacesTheFile();
    void exportToAnUnwritablePath();

    void pointsWithoutABandFillTheBarsInTurn();
    void failedReadRepeatsThePoint();
    void leavingTheWindowEndsTheScan_data();
    void leavingTheWindowEndsTheScan();
    void panelGoingAwayEndsTheScan_data();
    void panelGoingAwayEndsTheScan();
};

void TestZE63Scan::exportAfterAGoodRead() {
    ScanRig r;
    r.control<ListBox>("lstZE63Terminal")->AddItem("0000");
    const RegisterImage image = r.panel()->registerImage();
    const QList<int> values = readValues();
    r.serial.pollable = registerAnswer(values);

    r.click("Command4");

    QCOMPARE(r.serial.writes, QStringList{"R\r"});
    QVERIFY(r.messages.boxes.isEmpty());
    QCOMPARE(TempFolders::readBytes(r.exportPath()), exportFile(recordsOf(values)));
    // The read-back displays as Read Configuration shows them, but the list
    // stays empty and the image untouched.
    QCOMPARE(r.labels(), recordsOf(values));
    QCOMPARE(r.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Not empty"));
    QCOMPARE(r.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Full"));
    QCOMPARE(r.control<Label>("lblRXCFG_RSSI")->Caption(), QString("145A"));
    QVERIFY(r.listed().isEmpty());
    QVERIFY(r.panel()->registerImage() == image);
}

void TestZE63Scan::exportAfterAFailedRead() {
    ScanRig r;
    r.serial.pollable = registerAnswer(readValues()).left(100);

    r.click("Command4");

    QCOMPARE(r.messages.texts(), QStringList{"COM port error!"});
    QCOMPARE(TempFolders::readBytes(r.exportPath()), exportFile(QStringList(32)));
    QCOMPARE(r.labels(), kDefaultLabels);
    QCOMPARE(r.control<Label>("lblRXCFG_RSSI")->Caption(), QString());
}

void TestZE63Scan::secondExportReplacesTheFile() {
    ScanRig r;
    QVERIFY(TempFolders::writeFile(r.exportPath(), QByteArray(5000, 'x')));
    r.serial.pollable = registerAnswer(readValues(0x11));
    r.click("Command4");
    QCOMPARE(TempFolders::readBytes(r.exportPath()), exportFile(recordsOf(readValues(0x11))));

    r.serial.pollable = registerAnswer(readValues(0xC4));
    r.click("Command4");
    QCOMPARE(TempFolders::readBytes(r.exportPath()), exportFile(recordsOf(readValues(0xC4))));
    QVERIFY(r.messages.boxes.isEmpty());
}

void TestZE63Scan::exportToAnUnwritablePath() {
    ScanRig r;
    // A folder where the file should be: it cannot be created.
    QVERIFY(QDir().mkpath(r.exportPath()));
    r.serial.pollable = registerAnswer(readValues());

    r.click("Command4");

    QCOMPARE(r.messages.boxes.size(), 1);
    QVERIFY(r.messages.boxes[0].text.startsWith(
        "The register values could not be written to c:\\ZE63.txt:\r\n"));
    QCOMPARE(r.messages.boxes[0].icon, MsgIcon::Exclamation);
    QCOMPARE(r.labels(), recordsOf(readValues()));
    QVERIFY(QFileInfo(r.exportPath()).isDir());
}

void TestZE63Scan::pointsWithoutABandFillTheBarsInTurn() {
    ScanRig r;
    // Readings beyond the bars' range: 200 and a record that is no hex.
    QByteArray notHex = registerAnswer(readValues(0));
    notHex.replace(20 * 6 + 2, 2, "zz");
    r.answers = {registerAnswer(readValues(10)), registerAnswer(readValues(200)), notHex,
                 registerAnswer(readValues(99))};

    QVERIFY(r.stopAfterReads(3));

    QCOMPARE(r.scan.window()->Caption(), QString(" Band Scan"));
    const QStringList point = r.pointCommands();
    QCOMPARE(r.serial.writes, point + point + point + point);
    QCOMPARE(r.messages.texts(), QStringList{"Enter valid hex value!"});
    const QList<int> shown{10, 165, 0, 0};
    const QStringList tips{"10", "200", "-1", ""};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(r.bar(i)->value(), shown[i]);
        QCOMPARE(r.text1(i + 1)->toolTip(), tips[i]);
        QCOMPARE(r.text1(i + 1)->Text(), QString());
        QCOMPARE(r.bar(i)->toolTip(), QString());
    }
    QCOMPARE(r.text1(0)->Text(), QString("Text1"));
    QCOMPARE(r.panel()->band_scan, 0);
}

void TestZE63Scan::failedReadRepeatsThePoint() {
    ScanRig r;
    // The second point's first read gets no answer.
    r.answers = {registerAnswer(readValues(40)),
                 {},
                 registerAnswer(readValues(50)),
                 registerAnswer(readValues(60))};
    QVERIFY(r.stopAfterReads(3));
    QCOMPARE(r.messages.texts(), QStringList{"COM port error!"});
    const QStringList point = r.pointCommands();
    QCOMPARE(r.serial.writes, point + point + point + point);
    QCOMPARE(r.bar(0)->value(), 40);
    QCOMPARE(r.bar(1)->value(), 50);
    QCOMPARE(r.bar(2)->value(), 0);
    QCOMPARE(r.text1(2)->toolTip(), QString("50"));
    QCOMPARE(r.text1(3)->toolTip(), QString());
}

void TestZE63Scan::leavingTheWindowEndsTheScan_data() {
    QTest::addColumn<bool>("byExit"); // else unloaded as its close box does
    QTest::newRow("Exit") << true;
    QTest::newRow("unloaded") << false;
}

void TestZE63Scan::leavingTheWindowEndsTheScan() {
    QFETCH(bool, byExit);
    ScanRig r;
    r.answers = {registerAnswer(readValues(70)), registerAnswer(readValues(80))};
    QVERIFY(r.runScan([&] {
        // During the sends of the first point.
        if (byExit)
            r.scan.click("Command1");
        else
            r.host.unloadWindow("Form1");
        return true;
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The point under way completed its send and read; nothing follows.
    QCOMPARE(r.reads(), 1);
    QCOMPARE(r.panel()->band_scan, 0);
    QVERIFY(!r.scan.window());
    QVERIFY(r.messages.boxes.isEmpty());
}

void TestZE63Scan::panelGoingAwayEndsTheScan_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("closed") << "close";
    QTest::newRow("Reset") << "reset";
}

void TestZE63Scan::panelGoingAwayEndsTheScan() {
    QFETCH(QString, how);
    ScanRig r;
    r.answers = {registerAnswer(readValues(70)), registerAnswer(readValues(80))};
    QPointer<ZE63> old = r.panel();
    int passes = 0;
    QVERIFY(r.runScan([&] {
        if (passes++ == 0) {
            if (how == "close")
                r.host.unloadWindow("ZE63");
            else
                r.click("cmdReset");
        }
        // The scan must end by itself.
        return passes > 50;
    }));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QVERIFY(r.reads() <= 1);
    QVERIFY(r.messages.boxes.isEmpty());
    // The window stays with what it showed.
    QVERIFY(r.scan.window());
    if (how == "reset") {
        QVERIFY(r.panel());
        QCOMPARE(r.panel()->band_scan, 0);
    }
}

QTEST_MAIN(TestZE63Scan)
#include "tst_ze63_scan.moc"
