/*
 * Unit tests for the ZE63 register panel on an IsmFixture whose serial port, clock, message boxes
 * and file dialog are fakes that record what the panel does. Helpers build the loadboard's answer
 * to the read command, 32 six-byte records, so read tests can feed whole, cut or corrupted answers
 * through the fake serial's pollable buffer. Each test drives the panel through its buttons, then
 * checks the recorded writes, waits and boxes and the register labels, which mirror the panel's
 * register image. Several tests reset or unload the panel inside a wait, box or dialog and rely on
 * deferred deletion: the old panel is gone only once DeferredDelete events are sent.
 */
#include "platform/platform_error.h"
#include "regimage/shared_functions.h"
#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "ze63_driver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Formats a value as at least two upper-case hex digits, zero-padded: 13 gives "0D" and 0xA7 gives
// "A7". The field width is a minimum, so a value above 255 would give more digits.
QString hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The loadboard's answer to "R": per register its number, a value and CR LF.
QByteArray registerAnswer(const QList<int> &values) {
    // Each record is six bytes (register, value, CR, LF), so 32 registers make a 192-byte answer;
    // readFailures cuts it at 191 for a short read, and readBackOfBadFifoValue finds record 0x0D
    // at offset 0x0D * 6 = 78.
    QByteArray answer;
    for (int reg = 0; reg < values.size(); ++reg)
        answer += (hex2(reg) + hex2(values[reg])).toLatin1() + "\r\n";
    return answer;
}

// Register n holds (n * 7 + 3) % 256, e.g. register 2 holds 17 = 0x11; then the two values the
// tests read back are fixed: 0x06 in 0x0D, shown as " Not empty" and " Full", and 0x5A in 0x14,
// shown as "145A" in the RSSI label.
QList<int> readValues() {
    QList<int> values;
    for (int reg = 0; reg < 32; ++reg)
        values << (reg * 7 + 3) % 256;
    values[0x0D] = 0x06;
    values[0x14] = 0x5A;
    return values;
}

using Ze63Fixture = Ze63On<IsmFixture>;

// A file dialog during whose showing something else happens first.
class DestroyingDialog : public FakeCommonDialog {
public:
    // Runs the given callback at the start of run(), before the base fake answers, so a test can
    // unload the panel while the dialog stands in for a modal one.
    explicit DestroyingDialog(std::function<void()> meanwhile)
        : m_meanwhile(std::move(meanwhile)) {}

protected:
    std::optional<Answer> run(const Request &request) override {
        m_meanwhile();
        return FakeCommonDialog::run(request);
    }

private:
    std::function<void()> m_meanwhile;
};

} // namespace

class TestZE63 : public QObject {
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
    void readBackOfBadFifoValue();
    void resetGivesFreshPanel();
    void goingAwayDuringWaits_data();
    void goingAwayDuringWaits();
    void settingFiles();
};

void TestZE63::loadShowsDefaults() {
    Ze63Fixture f;
    QCOMPARE(f.labels(), kDefaultLabels);
    // The default table alone holds 0x28 in register 0x00; the first band
    // clears bits 4:3.
    f.panel()->LoadDefaultRegisters();
    QCOMPARE(BitsToHexWord(0, f.panel()->registerImage()), QString("0028"));
    // Load places the panel at top 20, left 10, with band_scan 0, and writes nothing to the port.
    QCOMPARE(f.panel()->Top(), 20);
    QCOMPARE(f.panel()->Left(), 10);
    QCOMPARE(f.panel()->band_scan, 0);
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE63::windowLayout() {
    Ze63Fixture f;
    ZE63 *p = f.panel();
    QCOMPARE(p->Caption(), QString("ZE63"));
    QCOMPARE(p->Width(), 14910);
    QCOMPARE(p->Height(), 9450);
    QCOMPARE(p->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!p->hasMinButton() && !p->hasMaxButton());

    auto *tabs = p->findChild<QTabWidget *>("SSTab_ZE63");
    QCOMPARE(tabs->count(), 8);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(7), QString("PKTCFG Register"));

    // registerFrame(0x07) returns the frame titled for registers 6 to 8.
    QCOMPARE(p->findChildren<Frame *>().size(), 28);
    QCOMPARE(p->registerFrame(0x07)->title(), QString("Config 6-8 (addr:0x06 - 0x08)"));
    QCOMPARE(p->registerFrame(0x00)->title(), QString("Config 0 (addr: 0x00)"));
    // The frames of registers 0x04, 0x05, 0x13 and 0x15 are disabled while 0x14's is not.
    for (int reg : {0x04, 0x05, 0x13, 0x15})
        QVERIFY(!p->registerFrame(reg)->isEnabled());
    QVERIFY(p->registerFrame(0x14)->isEnabled());

    // One send button per frame: none for 7, 8, 10 and 11.
    QCOMPARE(p->findChildren<CommandButton *>(QRegularExpression("^cmdRegisterSend")).size(), 28);
    // control() with an index returns null when no control of that name and index exists, which is
    // how the missing buttons are checked.
    for (int index : {7, 8, 10, 11})
        QVERIFY(!f.control<CommandButton>("cmdRegisterSend", index));
    QCOMPARE(f.control<CommandButton>("cmdRegisterSend", 0x15)->toolTip(),
             QString("Send Reg 0x15 only"));
    QCOMPARE(f.control<CommandButton>("cmdRegisterSend", 9)->toolTip(),
             QString("Send Reg 0x009 - 0x0B only"));
    // Register 0x16's button has no tooltip, unlike 0x15's.
    QVERIFY(f.control<CommandButton>("cmdRegisterSend", 0x16)->toolTip().isEmpty());
    QCOMPARE(p->findChildren<CommandButton *>(QRegularExpression("^cmdUpdate")).size(), 8);
    QCOMPARE(f.control<CommandButton>("cmdUpdate", 3)->toolTip(), QString("Send all registers"));
    QCOMPARE(f.control<TextBox>("txtfreq_xtal")->Text(), QString("12.8"));
}

// Changing the baud combo reconfigures the fake port at once; activating the window puts the combo
// back to 115200 and writes that to the port settings.
void TestZE63::activationWritesBaudRate() {
    Ze63Fixture f;
    QCOMPARE(f.cmbComPortBaudRate->Text(), QString("115200"));
    f.cmbComPortBaudRate->setText("57600");
    QCOMPARE(f.serial.Settings(), QString("57600,N,8,1"));
    f.host.activate("ZE63");
    QCOMPARE(f.cmbComPortBaudRate->Text(), QString("115200"));
    QCOMPARE(f.serial.Settings(), QString("115200,N,8,1"));
}

// A write is "W", register and value in hex, then CR, e.g. W0020 for register 0 holding 0x20. A
// group button costs one 0.1 s wait per write attempt, three for group 9, while a single register
// gets none; on a closed port one warning shows and nothing is written.
void TestZE63::sendButtons_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("waits");
    QTest::newRow("register 0") << 0x00 << true << QStringList{"W0020\r"} << 0 << 0;
    QTest::newRow("register 0x1E") << 0x1E << true << QStringList{"W1E48\r"} << 0 << 0;
    QTest::newRow("group 9") << 9 << true << QStringList{"W0974\r", "W0A62\r", "W0B32\r"} << 0 << 3;
    QTest::newRow("register 0 closed") << 0x00 << false << QStringList{} << 1 << 0;
    // The failed first write still gets its wait, then the group stops.
    QTest::newRow("group 6 closed") << 6 << false << QStringList{} << 1 << 1;
}

void TestZE63::sendButtons() {
    QFETCH(int, index);
    QFETCH(bool, open);
    QFETCH(int, warnings);
    QFETCH(int, waits);
    Ze63Fixture f;
    if (open)
        f.openPort();
    f.click("cmdRegisterSend", index);
    QTEST(f.serial.writes, "writes");
    QCOMPARE(f.messages.boxes.size(), warnings);
    if (warnings) {
        QCOMPARE(f.messages.lastText(), kClosedPort);
        QCOMPARE(f.messages.boxes.last().icon, MsgIcon::Exclamation);
        QCOMPARE(f.CommStatus->Text(), QString("No comm."));
    } else {
        QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
    }
    QCOMPARE(f.clock.waits, waits);
    // Each wait is 0.1 virtual seconds, so group 9 waits 0.3 in all.
    QCOMPARE(f.clock.waited, 0.1 * waits);
    // Sending neither opens nor closes the port.
    QCOMPARE(f.serial.PortOpen(), open);
}

void TestZE63::sendAll_data() {
    QTest::addColumn<QString>("port"); // open, closed, vanishing, failing
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("openAfter");
    QTest::newRow("open") << "open" << true << QStringList{} << true;
    // The warning, then ReopenPort opens the port; nothing is sent.
    QTest::newRow("closed") << "closed" << false << QStringList{kClosedPort} << true;
    // The port number is gone when it reopens: ReopenPort gives up silently.
    QTest::newRow("vanishing") << "vanishing" << false << QStringList{} << false;
    QTest::newRow("failing") << "failing" << false << QStringList{"COM port error!"} << false;
}

void TestZE63::sendAll() {
    QFETCH(QString, port);
    QFETCH(bool, sent);
    Ze63Fixture f;
    f.clock.stepPerReading = 0.05;
    if (port != "closed")
        f.openPort();
    if (port == "vanishing")
        f.serial.missingPorts << 1;
    if (port == "failing")
        f.serial.openFailure = err::PathFileAccess;
    // Counted after the test's own open, so only opens made by the send-all are compared.
    const int opens = f.serial.opens;

    f.click("cmdUpdate", 4);

    QStringList expected;
    // A send-all writes "SW", the default record and CR for every register except 0x1E, 31 writes
    // in all.
    for (int reg = 0; reg < 32; ++reg)
        if (reg != 0x1E)
            expected << "SW" + kDefaultLabels[reg] + "\r";
    QTEST(f.messages.texts(), "boxes");
    QTEST(f.serial.PortOpen(), "openAfter");
    if (QTest::currentDataTag() == QLatin1String("closed"))
        QCOMPARE(f.messages.boxes.first().icon, MsgIcon::Exclamation);
    if (sent) {
        QCOMPARE(f.serial.writes, expected);
        QCOMPARE(f.serial.writes.size(), 31);
        // A successful send-all closes the port once, opens it once more and waits 0.1 s overall.
        QCOMPARE(f.serial.closes, 1);
        QCOMPARE(f.serial.opens, opens + 1);
        QCOMPARE(f.clock.waited, 0.1);
        QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
    } else {
        QVERIFY(f.serial.writes.isEmpty());
        QCOMPARE(f.CommStatus->Text(), QString("No comm."));
    }
}

// The read writes "R" and parses the answer into the terminal list and the register labels without
// changing the register image.
void TestZE63::readConfiguration() {
    Ze63Fixture f;
    f.openPort();
    const QList<int> values = readValues();
    f.serial.pollable = registerAnswer(values);
    f.click("Command2"); // "Read Radio Configuration" runs the same read

    QCOMPARE(f.serial.writes, QStringList{"R\r"});
    QVERIFY(f.messages.boxes.isEmpty());
    QStringList records;
    for (int reg = 0; reg < 32; ++reg)
        records << hex2(reg) + hex2(values[reg]);
    QCOMPARE(f.listed(), records);
    QCOMPARE(f.labels(), records);
    // 0x06 in register 0x0D gives " Not empty" and " Full"; register 0x14's record "145A" also
    // goes to the RSSI label.
    QCOMPARE(f.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Not empty"));
    QCOMPARE(f.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Full"));
    QCOMPARE(f.control<Label>("lblRXCFG_RSSI")->Caption(), QString("145A"));
    QCOMPARE(f.CommStatus->Text(), QString("read..."));
    QCOMPARE(f.serial.InputLen, 1);

    // The image was not touched: the next refresh brings its texts back,
    // while the list keeps the records.
    f.panel()->RefreshRegisterLabels();
    QCOMPARE(f.labels(), kDefaultLabels);
    QCOMPARE(f.listed(), records);

    // A value 0 shows the other two FIFO texts.
    QList<int> zeros = values;
    zeros[0x0D] = 0x00;
    f.serial.pollable = registerAnswer(zeros);
    f.click("cmdReadConfig");
    QCOMPARE(f.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Empty"));
    QCOMPARE(f.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Not full"));
}

// A complete answer is 192 bytes and the read gives up after 2 virtual seconds, so the step per
// clock reading decides how many polls fit before the limit.
void TestZE63::readFailures_data() {
    QTest::addColumn<QString>("port"); // open, closed, missing
    QTest::addColumn<int>("answerLength");
    QTest::addColumn<double>("step"); // virtual seconds per clock reading
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("complete");
    // One byte short of 192, the read runs into its limit and shows the port error.
    QTest::newRow("191 characters")
        << "open" << 191 << 0.01 << QStringList{"COM port error!"} << false;
    QTest::newRow("silence") << "open" << 0 << 0.01 << QStringList{"COM port error!"} << false;
    // The poll that brings the 192nd character also passes the 2 s limit:
    // the answer is complete, so no error shows.
    QTest::newRow("last at the limit") << "open" << 192 << 0.01045 << QStringList{} << true;
    // A slightly larger step moves the limit before the poll that would bring the last byte, so
    // the same full answer counts as failed.
    QTest::newRow("one poll too late")
        << "open" << 192 << 0.0105 << QStringList{"COM port error!"} << false;
    // The write fails; ReopenPort opens the port without a message.
    QTest::newRow("closed port") << "closed" << 192 << 0.01 << QStringList{} << false;
    // With the port number gone, reopening fails and shows a differently worded error.
    QTest::newRow("port gone") << "missing" << 192 << 0.01 << QStringList{"Com port error!."}
                               << false;
}

void TestZE63::readFailures() {
    QFETCH(QString, port);
    QFETCH(int, answerLength);
    QFETCH(double, step);
    QFETCH(bool, complete);
    Ze63Fixture f;
    if (port == "open")
        f.openPort();
    if (port == "missing")
        f.serial.missingPorts << 1;
    auto *list = f.control<ListBox>("lstZE63Terminal");
    list->AddItem("earlier");
    // Feeds only the first answerLength bytes; 0 leaves the port silent.
    f.serial.pollable = registerAnswer(readValues()).left(answerLength);
    f.clock.stepPerReading = step;

    f.click("cmdReadConfig");

    QTEST(f.messages.texts(), "boxes");
    QCOMPARE(f.listed().size(), complete ? 32 : 0);
    if (!complete)
        QCOMPARE(f.labels(), kDefaultLabels);
    // A read that ran into its limit leaves the port alone; a failed write
    // reopens it unless the port is gone.
    QCOMPARE(f.serial.PortOpen(), port != "missing");
    QCOMPARE(f.serial.writes, port == "open" ? QStringList{"R\r"} : QStringList{});
}

void TestZE63::readBackOfBadFifoValue() {
    Ze63Fixture f;
    f.openPort();
    QByteArray answer = registerAnswer(readValues());
    // Record 0x0D starts at byte 78, so bytes 80 and 81 are its value digits; "ZZ" makes that one
    // record unparsable while the answer keeps its 192 bytes.
    answer.replace(0x0D * 6 + 2, 2, "ZZ");
    f.serial.pollable = answer;
    f.click("cmdReadConfig");
    // The bad value raises a hex error, yet all 32 records are still listed, the label shows the
    // raw text, and the FIFO labels fall back to the texts of value 0.
    QCOMPARE(f.messages.texts(), QStringList{"Enter valid hex value!"});
    QCOMPARE(f.listed().size(), 32);
    QCOMPARE(f.labels()[0x0D], QString("0DZZ"));
    QCOMPARE(f.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Empty"));
    QCOMPARE(f.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Not full"));
}

void TestZE63::resetGivesFreshPanel() {
    Ze63Fixture f;
    // The QPointer clears itself when the old panel is deleted, which the last check relies on.
    QPointer<ZE63> old = f.panel();
    int value = 0x7F;
    // Changes the image and refreshes the labels, so default labels on the fresh panel show the
    // image was not carried over.
    IntToBits(value, old->registerImage(), 0x1F, 8, 0);
    old->RefreshRegisterLabels();
    old->band_scan = 1;
    f.control<ListBox>("lstZE63Terminal")->AddItem("0000");
    f.cmbComPortBaudRate->setText("57600");

    f.click("cmdReset");
    QCOMPARE(f.panel(), old.data()); // nothing happens inside the click itself
    // Processing events runs the posted reset, which builds the new panel.
    QCoreApplication::processEvents();

    ZE63 *fresh = f.panel();
    QVERIFY(fresh && fresh != old);
    QCOMPARE(f.labels(), kDefaultLabels);
    QCOMPARE(fresh->band_scan, 0);
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(fresh->Top(), 20);
    QCOMPARE(f.cmbComPortBaudRate->Text(), QString("115200"));
    // The old panel was only scheduled for deletion; sending DeferredDelete events destroys it and
    // clears the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

void TestZE63::goingAwayDuringWaits_data() {
    QTest::addColumn<QString>("scenario");
    QTest::newRow("reset in a group wait") << "reset in group wait";
    QTest::newRow("closed in the closed-port box") << "close in box";
    QTest::newRow("closed in the send-all wait") << "close in send-all wait";
    QTest::newRow("destroyed while a read reopens the port") << "destroy in read reopen";
    QTest::newRow("destroyed in the open dialog") << "destroy in open dialog";
    QTest::newRow("destroyed in the save dialog") << "destroy in save dialog";
}

void TestZE63::goingAwayDuringWaits() {
    QFETCH(QString, scenario);
    Ze63Fixture f;
    QPointer<ZE63> old = f.panel();
    if (scenario == "reset in group wait") {
        f.openPort();
        old->Reset(); // runs inside the first wait
        f.click("cmdRegisterSend", 9);
        // Only the first of group 9's three writes goes out: the reset during its wait ends the
        // group, and a new panel stands in the host.
        QCOMPARE(f.serial.writes, QStringList{"W0974\r"});
        QVERIFY(f.panel() && f.panel() != old);
    } else if (scenario == "close in box") {
        // A modal box runs its own event loop, which may destroy the panel.
        f.messages.onShow = [&f](const FakeMessageBoxes::Box &) {
            f.host.unloadWindow("ZE63");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        f.click("cmdRegisterSend", 6);
        // Unlike sendButtons' closed group 6, which still takes one wait, the group stops before
        // any wait because its panel was unloaded while the box showed.
        QCOMPARE(f.messages.boxes.size(), 1);
        QCOMPARE(f.clock.waits, 0);
        // Destroyed once its handler returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
    } else if (scenario == "destroy in read reopen") {
        // With port 1 gone, the read's write fails and its reopen shows "Com port error!."; the
        // zero-delay timer fires only when events are processed during the read, so the panel is
        // unloaded mid-read.
        f.serial.missingPorts << 1;
        f.clock.stepPerReading = 0.05;
        QTimer::singleShot(0, [&f] {
            f.host.unloadWindow("ZE63");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        f.click("cmdReadConfig");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(f.messages.texts(), QStringList{"Com port error!."});
    } else if (scenario.startsWith("destroy in") && scenario.endsWith("dialog")) {
        // The modal file dialog processes events: the panel is destroyed
        // before the file is read or written.
        QTemporaryDir dir;
        // The file exists and holds 32 values 0x55, so the open path would otherwise have
        // something to read.
        const QString path = dir.filePath("gone.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settingLines(QList<int>(32, 0x55)));
        file.close();
        DestroyingDialog dialog([&f] {
            f.host.unloadWindow("ZE63");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        dialog.answerPath(path);
        f.state.CommonDialog1 = &dialog;
        if (scenario == "destroy in open dialog")
            old->OpenSettingFile63();
        else
            old->SaveSettingFile63();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QVERIFY(f.messages.boxes.isEmpty());
        // The fixture's state holds a pointer to the local dialog, so it is pointed back at the
        // fixture's own dialog before the local one goes out of scope.
        f.state.CommonDialog1 = &f.dialog;
    } else {
        f.openPort();
        // Set to 1 so the timer can see band_scan back at 0 right after the unload, before
        // deletion.
        old->band_scan = 1;
        int scanAfterUnload = -1;
        // Destroyed inside the wait, as a nested event loop would.
        QTimer::singleShot(0, [&f, &old, &scanAfterUnload] {
            f.host.unloadWindow("ZE63");
            scanAfterUnload = old->band_scan;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        f.click("cmdUpdate", 1);
        QVERIFY(!f.panel());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(scanAfterUnload, 0);
        // The port is open again; nothing was sent.
        QVERIFY(f.serial.PortOpen());
        QVERIFY(f.serial.writes.isEmpty());
    }
    // Flushes deletions for every scenario, so each branch ends with the old panel destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

void TestZE63::settingFiles() {
    QTemporaryDir dir;
    Ze63Fixture f;
    SettingFiles *files = dynamic_cast<SettingFiles *>(static_cast<ChildWindow *>(f.panel()));
    QVERIFY(files);

    // Save as writes the image as it stands.
    const QString saved = dir.filePath("ze63.cfg");
    f.dialog.answerPath(saved);
    files->saveSettingFile();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<int> defaults;
    // Each default label is "RRVV"; mid(2) takes the value digits, e.g. "0028" gives 0x28.
    for (const QString &text : kDefaultLabels)
        defaults << text.mid(2).toInt(nullptr, 16);
    QCOMPARE(file.readAll(), settingLines(defaults));
    file.close();

    // Open reads a file into the image and shows it.
    QList<int> values = defaults;
    values[0x14] = 0x55;
    // Two values differ from the defaults so the open shows up in both the labels and the image.
    values[0x1E] = 0x00;
    const QString other = dir.filePath("other.cfg");
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write(settingLines(values));
    otherFile.close();
    f.dialog.answerPath(other);
    files->openSettingFile();
    QCOMPARE(f.labels()[0x14], QString("1455"));
    QCOMPARE(f.panel()->registerImage().value(0x14), 0x55);
    QVERIFY(f.messages.boxes.isEmpty());

    // A cancelled open still shows the image again (here after a read-back).
    f.openPort();
    // The read-back changes only the labels (0x14 shows 5A) and leaves the image at the opened
    // file's values.
    f.serial.pollable = registerAnswer(readValues());
    f.click("cmdReadConfig");
    QCOMPARE(f.labels()[0x14], QString("145A"));
    f.dialog.answerCancel();
    f.panel()->OpenSettingFile63();
    // After the cancelled open the labels show the image again: 0x55 in 0x14 and 0x00 in 0x1E from
    // the file, not the read-back.
    QCOMPARE(f.labels()[0x14], QString("1455"));
    QCOMPARE(f.labels()[0x1E], QString("1E00"));
}

QTEST_MAIN(TestZE63)
#include "tst_ze63.moc"
