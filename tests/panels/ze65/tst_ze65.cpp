/*
 * Tests of the ZE65 panel hosted by an IsmFixture, driven through its controls by name, with
 * serial, message-box, file-dialog and clock doubles to check against. Each test builds a fresh
 * fixture, and the port stays closed unless a test opens it, so closed-port warnings and write
 * lists can be checked. The helpers build the loadboard's answer to "R", a known set of 32 read
 * values, and the default values taken from the default label texts. Button clicks, the reads and
 * the setting files are then checked against the writes, labels, list entries, boxes and clock
 * waits they leave.
 */
#include "platform/platform_error.h"
#include "regimage/shared_functions.h"
#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "ze65_driver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The loadboard's answer to "R": per register its number, a value and CR LF.
QByteArray registerAnswer(const QList<int> &values) {
    // Each record is four hex digits and CR LF, six bytes, so 32 values give 192 bytes;
    // readFailures cuts this to 191 or 0 bytes. Register 0x14 with 0x5A gives "145A\r\n".
    QByteArray answer;
    for (int reg = 0; reg < values.size(); ++reg)
        answer += (hex2(reg) + hex2(values[reg])).toLatin1() + "\r\n";
    return answer;
}

// Register r gets (r * 11 + 5) mod 256; register 3 gives 38, 0x26. Register 0x0D is set to 0x06
// and 0x14 to 0x5A, the values behind the "Not empty", "Full" and "145A" captions that
// readConfiguration checks.
QList<int> readValues() {
    QList<int> values;
    for (int reg = 0; reg < 32; ++reg)
        values << (reg * 11 + 5) % 256;
    values[0x0D] = 0x06;
    values[0x14] = 0x5A;
    return values;
}

// mid(2) drops the two register digits of each label, so a label "0A2F" gives 0x2F; the list comes
// out in label order, one value per column.
QList<int> defaultValues() {
    QList<int> values;
    for (const QString &text : kDefaultLabels)
        values << text.mid(2).toInt(nullptr, 16);
    return values;
}

using Ze65Fixture = Ze65On<IsmFixture>;

} // namespace

class TestZE65 : public QObject {
    Q_OBJECT

private slots:
    void loadShowsDefaults();
    void windowLayout();
    void activationWritesBaudRate();
    void sendButtons_data();
    void sendButtons();
    void sendAll_data();
    void sendAll();
    void readConfiguration();
    void readFailures_data();
    void readFailures();
    void rssiRead();
    void resetKeepsObject();
    void settingFiles();
};

// Each Ze65Fixture shows the panel on construction, with the port closed.
void TestZE65::loadShowsDefaults() {
    Ze65Fixture f;
    QCOMPARE(f.labels(), kDefaultLabels);
    QCOMPARE(f.combo("cmbMCFG_Band")->ListIndex(), 3);
    // The band goes into bits 4:2 of register 0x00 (its preset frequency
    // sets the trim in bits 1:0).
    f.pick("cmbMCFG_Band", 0);
    // Entry 0 gives 0x22, binary 0010 0010, with 000 in bits 4:2 and the trim 10 in bits 1:0;
    // entry 5 gives 0x36, 0011 0110, with 101 in bits 4:2 and the same trim.
    QCOMPARE(f.label(0), QString("0022"));
    f.pick("cmbMCFG_Band", 5);
    QCOMPARE(f.label(0), QString("0036"));
    // Choosing a band only changes the image and the labels; nothing goes out.
    QVERIFY(f.serial.writes.isEmpty());
    // Back to the load's entry 3 before checking the position and that band_scan stays 0.
    f.pick("cmbMCFG_Band", 3);
    QCOMPARE(f.panel()->Top(), 20);
    QCOMPARE(f.panel()->Left(), 10);
    QCOMPARE(f.panel()->band_scan, 0);
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE65::windowLayout() {
    Ze65Fixture f;
    ZE65 *p = f.panel();
    QCOMPARE(p->Caption(), QString("ZE65"));
    QCOMPARE(p->Width(), 14910);
    QCOMPARE(p->Height(), 9450);
    QCOMPARE(p->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!p->hasMinButton() && !p->hasMaxButton());

    auto *tabs = p->findChild<QTabWidget *>("SSTab_ZE63a");
    QCOMPARE(tabs->count(), 8);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(7), QString("PKT CFG Register"));

    // 29 frames in all; registerFrame finds a register's frame even where the frame's name does
    // not carry that number, as with 0x05.
    QCOMPARE(p->findChildren<Frame *>().size(), 29);
    QCOMPARE(p->registerFrame(0x05)->objectName(), QString("fraMCFG_Config12"));
    QCOMPARE(p->registerFrame(0x05)->title(), QString("Config 5 (addr:0x05)"));
    QCOMPARE(p->registerFrame(0x04)->title(), QString("RXConfig 4 (addr:0x04)"));
    // Column 33 is the page-1 register at address 0x05, which its title gives as "Page 1".
    QCOMPARE(p->registerFrame(33)->title(), QString("Voltage Config (addr:0x05) Page 1"));

    // Send buttons for columns 0 to 6, 9 and 12 to 32; labels for all 34.
    QList<int> sends;
    // control returns null for a column without a button, so only the existing ones are collected.
    for (int index = 0; index < 34; ++index)
        if (f.control<CommandButton>("cmdRegisterSend", index))
            sends << index;
    QList<int> expected{0, 1, 2, 3, 4, 5, 6, 9};
    for (int index = 12; index <= 32; ++index)
        expected << index;
    QCOMPARE(sends, expected);
    QCOMPARE(p->findChildren<CommandButton *>(QRegularExpression("^cmdUpdate")).size(), 8);
    QCOMPARE(f.control<TextBox>("txtfreq_xtal")->Text(), QString("12.8"));
    QVERIFY(!f.require<Label>("Picture4")->isVisibleTo(p));
    QVERIFY(!f.require<ProgressBar>("ProgressBar1")->isVisibleTo(p));
}

// The baud box is set to 57600 first, so the 115200 afterwards can only come from activating the
// window.
void TestZE65::activationWritesBaudRate() {
    Ze65Fixture f;
    f.cmbComPortBaudRate->setText("57600");
    f.host.activate("ZE65");
    QCOMPARE(f.cmbComPortBaudRate->Text(), QString("115200"));
    QCOMPARE(f.serial.Settings(), QString("115200,N,8,1"));
}

void TestZE65::sendButtons_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("waits");
    QTest::newRow("register 0") << 0x00 << true << QStringList{"W002F\r"} << 0 << 0;
    QTest::newRow("register 0x1E") << 0x1E << true << QStringList{"W1E40\r"} << 0 << 0;
    // One click sends columns 6, 7 and 8, each write followed by a wait, so waits is 3.
    QTest::newRow("group 6") << 6 << true << QStringList{"W066B\r", "W0722\r", "W081E\r"} << 0 << 3;
    // Page 0: the voltage frame's button sends column 32 as register 0x20.
    QTest::newRow("voltage on page 0") << 32 << true << QStringList{"W20B1\r"} << 0 << 0;
    // A closed port gives one warning and no write, and the port stays closed.
    QTest::newRow("register 0 closed") << 0x00 << false << QStringList{} << 1 << 0;
    // The failed first write still gets its wait, then the group stops.
    QTest::newRow("group 6 closed") << 6 << false << QStringList{} << 1 << 1;
}

// Each row builds its own fixture, so writes, boxes and waits start from zero.
void TestZE65::sendButtons() {
    QFETCH(int, index);
    QFETCH(bool, open);
    QFETCH(int, warnings);
    QFETCH(int, waits);
    Ze65Fixture f;
    if (open)
        f.openPort();
    f.click("cmdRegisterSend", index);
    QTEST(f.serial.writes, "writes");
    QCOMPARE(f.messages.boxes.size(), warnings);
    if (warnings) {
        QCOMPARE(f.messages.lastText(), kClosedPort);
        QCOMPARE(f.messages.boxes.last().icon, MsgIcon::Exclamation);
    } else {
        QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
    }
    QCOMPARE(f.clock.waits, waits);
    // Each wait is 0.05, so the group's three add up to 0.15.
    QCOMPARE(f.clock.waited, 0.05 * waits);
    // Neither a send nor a failed send changes whether the port is open.
    QCOMPARE(f.serial.PortOpen(), open);
}

// vanishing lists the port as missing, so the send-all's reopen fails without a box; failing makes
// the open fail with a path or file access error, which shows "COM port error!". In both cases the
// port ends closed.
void TestZE65::sendAll_data() {
    QTest::addColumn<QString>("port"); // open, closed, vanishing, failing
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("openAfter");
    QTest::newRow("open") << "open" << true << QStringList{} << true;
    QTest::newRow("closed") << "closed" << false << QStringList{kClosedPort} << true;
    QTest::newRow("vanishing") << "vanishing" << false << QStringList{} << false;
    QTest::newRow("failing") << "failing" << false << QStringList{"COM port error!"} << false;
}

void TestZE65::sendAll() {
    QFETCH(QString, port);
    QFETCH(bool, sent);
    Ze65Fixture f;
    // Each reading of the double's clock moves it on by 0.05.
    f.clock.stepPerReading = 0.05;
    if (port != "closed")
        f.openPort();
    if (port == "vanishing")
        f.serial.missingPorts << 1;
    if (port == "failing")
        f.serial.openFailure = err::PathFileAccess;
    // The count of opens so far, so the send-all's own reopen can be counted.
    const int opens = f.serial.opens;

    f.click("cmdUpdate", 7);

    QTEST(f.messages.texts(), "boxes");
    QTEST(f.serial.PortOpen(), "openAfter");
    if (sent) {
        // Columns 0 to 33 but register 0x13, the page-1 registers as 0x20
        // and 0x21, then a lone CR.
        QStringList expected;
        // 34 columns without 0x13 give 33 "SW" lines; the lone CR makes 34 writes.
        for (int column = 0; column < 34; ++column)
            if (column != 0x13)
                expected << "SW" + kDefaultLabels[column] + "\r";
        expected << "\r";
        QCOMPARE(f.serial.writes, expected);
        QCOMPARE(f.serial.writes.size(), 34);
        // The send-all closes the port once and opens it once more.
        QCOMPARE(f.serial.closes, 1);
        QCOMPARE(f.serial.opens, opens + 1);
        QCOMPARE(f.clock.waited, 0.06);
        QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
    } else {
        // The closed, vanishing and failing ports send nothing, not even the closing CR.
        QVERIFY(f.serial.writes.isEmpty());
    }
}

void TestZE65::readConfiguration() {
    Ze65Fixture f;
    f.openPort();
    const QList<int> values = readValues();
    // pollable holds what the port will hand back to the read.
    f.serial.pollable = registerAnswer(values);
    f.click("Command5"); // "Read Radio Configuration" runs the same read

    // The whole configuration comes from one "R" command.
    QCOMPARE(f.serial.writes, QStringList{"R\r"});
    QVERIFY(f.messages.boxes.isEmpty());
    QStringList records;
    for (int reg = 0; reg < 32; ++reg)
        records << hex2(reg) + hex2(values[reg]);
    // The list gets the 32 records as read, register 0x14 as "145A".
    QCOMPARE(f.listed(), records);
    QCOMPARE(f.labels().mid(0, 32), records);
    // Labels 32 and 33 and the image are untouched.
    QCOMPARE(f.labels().mid(32), kDefaultLabels.mid(32));
    QCOMPARE(f.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Not empty"));
    QCOMPARE(f.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Full"));
    QCOMPARE(f.control<Label>("lblRXCFG_RSSI")->Caption(), QString("145A"));
    // The double reports one character as the input length after the read.
    QCOMPARE(f.serial.InputLen, 1);
    // Refreshing the labels from the image brings the defaults back, which shows the read wrote
    // only to the labels.
    f.panel()->RefreshRegisterLabels();
    QCOMPARE(f.labels(), kDefaultLabels);

    // Only 0x0D changes, to 0x00, and that flips both FIFO captions.
    QList<int> zeros = values;
    zeros[0x0D] = 0x00;
    f.serial.pollable = registerAnswer(zeros);
    f.click("cmdReadConfig");
    QCOMPARE(f.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Empty"));
    QCOMPARE(f.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Not full"));
}

void TestZE65::readFailures_data() {
    QTest::addColumn<QString>("port"); // open, closed, missing
    QTest::addColumn<int>("answerLength");
    QTest::addColumn<QStringList>("boxes");
    // 191 bytes is one short of 32 full records, 32 × 6 = 192, and counts as a failed read just
    // like silence.
    QTest::newRow("191 characters") << "open" << 191 << QStringList{"COM port error!"};
    QTest::newRow("silence") << "open" << 0 << QStringList{"COM port error!"};
    // The write fails; ReopenPort opens the port without a message.
    QTest::newRow("closed port") << "closed" << 192 << QStringList{};
    // A missing port shows a differently worded box and leaves the port closed.
    QTest::newRow("port gone") << "missing" << 192 << QStringList{"Com port error!."};
}

void TestZE65::readFailures() {
    QFETCH(QString, port);
    QFETCH(int, answerLength);
    Ze65Fixture f;
    if (port == "open")
        f.openPort();
    if (port == "missing")
        f.serial.missingPorts << 1;
    // An entry placed beforehand shows that a failed read still clears the list.
    f.control<ListBox>("lstZE63Terminal")->AddItem("earlier");
    f.serial.pollable = registerAnswer(readValues()).left(answerLength);
    // The clock moves on 0.01 per reading, so a read that waits on the clock runs out without real
    // waiting.
    f.clock.stepPerReading = 0.01;

    f.click("cmdReadConfig");

    QTEST(f.messages.texts(), "boxes");
    QVERIFY(f.listed().isEmpty());
    // A failed read leaves every label at its default.
    QCOMPARE(f.labels(), kDefaultLabels);
    QCOMPARE(f.serial.PortOpen(), port != "missing");
}

void TestZE65::rssiRead() {
    Ze65Fixture f;
    f.openPort();
    // "B" is answered with a single record, the one for register 0x14.
    f.serial.pollable = "14A7\r\n";
    QStringList records;
    QVERIFY(f.panel()->ReadRssiRegister(records));
    QCOMPARE(f.serial.writes, QStringList{"B\r"});
    // The result has 32 slots, and only the slot of register 0x14 is filled.
    QCOMPARE(records.size(), 32);
    QCOMPARE(records[0x14], QString("14A7"));
    QVERIFY(records[0x13].isEmpty());

    // "14A" lacks a digit and its CR LF, so the read fails and shows "COM port error!".
    f.serial.pollable = "14A";
    f.clock.stepPerReading = 0.01;
    QVERIFY(!f.panel()->ReadRssiRegister(records));
    QCOMPARE(f.messages.texts(), QStringList{"COM port error!"});
}

void TestZE65::resetKeepsObject() {
    Ze65Fixture f;
    QPointer<ZE65> old = f.panel();
    int value = 0x7F;
    // Register 0x1F of the image gets 0x7F, so the refreshed label differs from the default before
    // the reset.
    IntToBits(value, old->registerImage(), 0x1F, 8, 0);
    old->RefreshRegisterLabels();
    old->band_scan = 1;
    old->Page0Backup.setValue(5, 0x42);
    f.control<ListBox>("lstZE63Terminal")->AddItem("0000");

    // The reset replaces the panel with a new object; processing events lets the replacement take
    // place.
    f.click("cmdReset");
    QCoreApplication::processEvents();

    ZE65 *fresh = f.panel();
    QVERIFY(fresh && fresh != old);
    // The new panel shows default labels and an empty list, whatever the old one held.
    QCOMPARE(f.labels(), kDefaultLabels);
    QVERIFY(f.listed().isEmpty());
    // What Load does not set lives on in the panel's object; a scan ends
    // with the window.
    QCOMPARE(fresh->band_scan, 0);
    QCOMPARE(fresh->Page0Backup.value(5), 0x42);
    // The old panel is deleted through a deferred delete, so the QPointer turns null only once
    // those events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

void TestZE65::settingFiles() {
    QTemporaryDir dir;
    Ze65Fixture f;
    f.openPort(); // opening sends the counter set of the chip mode
    // The slot is looked up by signature first, so a wrong name fails here rather than only as a
    // false return from invokeMethod.
    const int slot = f.panel()->metaObject()->indexOfMethod("SaveSettingFile63()");
    QVERIFY(slot >= 0);

    // 272 lines: the page-1 registers as registers 32 and 33.
    const QString saved = dir.filePath("ze65.cfg");
    f.dialog.answerPath(saved);
    QVERIFY(QMetaObject::invokeMethod(f.panel(), "SaveSettingFile63"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds settingLines of all 34 default values.
    QCOMPARE(file.readAll(), settingLines(defaultValues()));
    file.close();

    QList<int> values = defaultValues();
    values[0x14] = 0x55;
    // Column 33 is the page-1 register, whose label shows it as address 0x21, so 0x99 reads back
    // as "2199".
    values[33] = 0x99;
    const QString other = dir.filePath("other.cfg");
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write(settingLines(values));
    otherFile.close();
    f.dialog.answerPath(other);
    QVERIFY(QMetaObject::invokeMethod(f.panel(), "OpenSettingFile63"));
    QCOMPARE(f.label(0x14), QString("1455"));
    QCOMPARE(f.label(33), QString("2199"));
    // Opening and saving with the port open show no box.
    QVERIFY(f.messages.boxes.isEmpty());
}

QTEST_MAIN(TestZE65)
#include "tst_ze65.moc"
