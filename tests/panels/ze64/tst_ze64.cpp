// The ZE64 panel on the doubles: window, defaults and start texts, register
// traffic, the field handlers, Reset and setting files.

#include "platform/platform_error.h"
#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "ze64_driver.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Ze64Fixture = Ze64On<IsmFixture>;

// Lamp colours, compared against what f.lamp(i) returns.
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kGreen = 0x0000FF00;

// The loadboard's answer to "R": per register its number, a value, CR LF.
QByteArray registerAnswer(const QList<int> &values) {
    // Each record is four hex digits plus CR LF, six characters in all. For example {0x05, 0x10}
    // gives "0005\r\n0110\r\n". 24 registers make 144 characters, which is why readFailures treats
    // 143 as one character short.
    QByteArray answer;
    for (int reg = 0; reg < values.size(); ++reg)
        answer += (hex2(reg) + hex2(values[reg])).toLatin1() + "\r\n";
    return answer;
}

// Register n gets (11·n + 5) mod 256. For example, register 2 gets 27 (0x1B) and register 23 gets
// 258 mod 256 = 2.
QList<int> readValues() {
    QList<int> values;
    for (int reg = 0; reg < 24; ++reg)
        values << (reg * 11 + 5) % 256;
    // Register 4 is set apart as 0x23. readConfiguration expects the RSSI label to read "3" from
    // it, while the panel's image keeps its own 0x20.
    values[4] = 0x23;
    return values;
}

// The field of a register value: `width` bits from `first`.
int field(int value, int width, int first) {
    // Shifts down and masks `width` bits. For example, field(0x28, 2, 3): 0x28 >> 3 = 5, and 5 & 3
    // = 1.
    return (value >> first) & ((1 << width) - 1);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, so the comparison that follows fails
    // instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Most slots are table-driven, each with a _data partner. Each test builds its own Ze64Fixture on
// the serial, clock, dialog and message-box doubles.
class TestZE64 : public QObject {
    Q_OBJECT

private slots:
    void windowLayout();
    void startTextsMatchTheDefaultImage_data();
    void startTextsMatchTheDefaultImage();
    void startEnabling();
    void creationSendsM2Once_data();
    void creationSendsM2Once();
    void activationWritesBaudRate();
    void sendButtons_data();
    void sendButtons();
    void sendAll_data();
    void sendAll();
    void readConfiguration();
    void readFailures_data();
    void readFailures();
    void rawButtons();
    void listChoices_data();
    void listChoices();
    void decimalEntries_data();
    void decimalEntries();
    void derivedLabels();
    void addressEntries_data();
    void addressEntries();
    void spinButtons_data();
    void spinButtons();
    void resetAndCloseKeepTheOtherRegisters_data();
    void resetAndCloseKeepTheOtherRegisters();
    void saveOfAFreshImage();
    void openAppliesEvenWhenCancelled();
    void goingAwayInsideWaitsAndBoxes_data();
    void goingAwayInsideWaitsAndBoxes();
};

void TestZE64::windowLayout() {
    Ze64Fixture f;
    ZE64 *p = f.panel();
    QCOMPARE(p->Caption(), QString("ZE64"));
    // Size and position are compared in the panel's own units, as Width(), Height(), Top() and
    // Left() return them.
    QCOMPARE(p->Width(), 16245);
    QCOMPARE(p->Height(), 9750);
    QCOMPARE(p->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!p->hasMinButton() && !p->hasMaxButton());
    QCOMPARE(p->Top(), 20);
    QCOMPARE(p->Left(), 10);

    auto *tabs = p->findChild<QTabWidget *>("SSTab_ZE64");
    QCOMPARE(tabs->count(), 3);
    // The panel opens on tab 1, "Register Setting 1", not on the main menu.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
             (QStringList{"Main Menu", "Register Setting 1", "Register Setting 2"}));

    // Frame captions by tab.
    const QList<QPair<int, QStringList>> frames{
        {1,
         {"Config 0 (addr: 0x00)", "Config 1 (addr:0x01)", "Config 2 (addr:0x02)",
          "Config 4 (addr:0x04)", "Config 7 (addr:0x07)", "Config 20 (addr: 0x14)",
          "Config 21 (addr: 0x15)", "Config 23 (addr: 0x17)",
          "Config for 250kbps (0x39, 0x4F, 0x77)", "Mode Select"}},
        {2,
         {"Config 3 (addr:0x03)", "Config 5 (addr:0x05)", "Config 6 (addr:0x06 )",
          "Config 8 (addr:0x08)", "Config 9 -13 (addr:0x09 - 0x0D)",
          "Config14_18 (addr:0x0E - 0x12)"}}};
    for (const auto &[tab, captions] : frames) {
        QStringList found;
        for (Frame *frame : p->tabPage(tab)->findChildren<Frame *>())
            found << frame->title();
        // Captions are compared as sets, so the order in which findChildren returns frames has no
        // effect. Frames of other tabs do not count, since each page is searched on its own.
        QCOMPARE(QSet<QString>(found.begin(), found.end()),
                 QSet<QString>(captions.begin(), captions.end()));
    }

    // Per shown register: a send button, "Register Bits" and its label.
    QCOMPARE(p->findChildren<CommandButton *>(QRegularExpression("^cmdRegisterSend")).size(), 26);
    // The escaped "(" matches only "lblConfig_Bits(n)". It leaves out the "lblConfig_Bit(n)"
    // labels that carry the "Register Bits" caption.
    QCOMPARE(p->findChildren<Label *>(QRegularExpression("^lblConfig_Bits\\(")).size(), 26);
    for (int reg : kShown) {
        QCOMPARE(f.require<CommandButton>("cmdRegisterSend", reg)->text(), QString("send"));
        QCOMPARE(f.require<Label>("lblConfig_Bit", reg)->Caption(), QString("Register Bits"));
        QVERIFY(f.require<Label>("lblConfig_Bits", reg)->frameStyle() != QFrame::NoFrame);
    }
    // Registers 0x13, 0x16 and 0x18 have no send button; control() returns null for a missing name
    // where require() would fail.
    for (int reg : {0x13, 0x16, 0x18})
        QVERIFY(!f.control<CommandButton>("cmdRegisterSend", reg));

    // Main menu, lamps, Update buttons, hidden raw buttons.
    QCOMPARE(f.require<CommandButton>("cmdReadConfig")->text(), QString("Read Configuration"));
    QCOMPARE(f.require<CommandButton>("cmdReset")->text(), QString("Reset"));
    QCOMPARE(f.require<ListBox>("lstZE64Terminal")->font().family(), QString("Arial"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.require<CommandButton>("cmdUpdate", i)->text(), QString("Update"));
    // Both lamps start red beside their bold "CONFIG" labels.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(f.lamp(i), kRed);
        QCOMPARE(f.require<Label>("Label1", i)->Caption(), QString("CONFIG"));
        QVERIFY(f.require<Label>("Label1", i)->font().bold());
    }
    // The raw buttons exist but are hidden. rawButtons still clicks them directly.
    for (const char *name : {"cmdCS", "cmdMODEBTN", "cmdPMODE"})
        QVERIFY(f.require<CommandButton>(name)->isHidden());
    QVERIFY(f.require<Label>("lblRSSI_val")->Caption().isEmpty());
}

void TestZE64::startTextsMatchTheDefaultImage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("first");
    // An offset of -1 marks a list that shows the register value as hex + "h". An offset of -2
    // marks a text box shown the same way. Any other offset gives the entry index: for example,
    // address length uses offset 1, so field 3 shows entries[2], "3".
    QTest::addColumn<QStringList>("entries"); // empty: a text box
    QTest::addColumn<int>("offset");          // entry index = field - offset
    using L = QStringList;
    // The field of the default image picks the entry the box shows at start.
    QTest::newRow("chip mode") << "cmbC_Mode" << 0 << 1 << 7 << L{"Receive ", "Transmit"} << 0;
    QTest::newRow("power") << "cmbPWR" << 1 << 2 << 3 << L{"-20", "-10", "-5", "Max"} << 0;
    QTest::newRow("crystal") << "cmbFxtal" << 1 << 3 << 0 << L{"4 ", "8 ", "12", "16", "20"} << 0;
    QTest::newRow("data mode") << "cmbD_Mode" << 2 << 1 << 6 << L{"Continuous", "Burst"} << 0;
    QTest::newRow("data rate") << "cmbDR" << 2 << 1 << 5 << L{"250 kbps", "1 Mbps"} << 0;
    QTest::newRow("CRC error") << "cmbCRC_ERR" << 2 << 1 << 0
                               << L{"Discard on CRC error", "Not discard on CRC error"} << 0;
    QTest::newRow("RSSI gain") << "cmbRSSI_G" << 4 << 1 << 4 << L{"High Gain", "Low Gain"} << 0;
    QTest::newRow("ramp-up") << "cmbPA_RU" << 7 << 2 << 4 << L{"0", "10", "20", "30"} << 0;
    QTest::newRow("ramp-down") << "cmbPA_RD" << 7 << 2 << 2 << L{"5", "10", "20", "30"} << 0;
    QTest::newRow("PA delay") << "cmbPA_ON" << 7 << 2 << 0 << L{"0", "50", "100", "150"} << 0;
    QTest::newRow("PLL lock") << "cmbPLL_LCK" << 0x15 << 2 << 6 << L{"50", "100", "150", "200"}
                              << 0;
    QTest::newRow("analog on") << "cmbANA_ON" << 0x15 << 2 << 4 << L{"0", "10", "20", "40"} << 0;
    QTest::newRow("INT edge") << "cmbLVLINT" << 0x17 << 1 << 1
                              << L{"Falling edge active", "Rising edge active"} << 0;
    QTest::newRow("DRSSI edge") << "cmbLVLDRSSI" << 0x17 << 1 << 0
                                << L{"Falling edge active", "Rising edge active"} << 0;
    QTest::newRow("RSSI refresh") << "cmbRSSIA_Rfsh" << 3 << 1 << 4
                                  << L{"Not refresh RSSI", "Refresh RSSI"} << 0;
    const L insert{"Insert source address", "Do not insert source address"};
    QTest::newRow("source in TX") << "cmbDevAdd_En" << 5 << 1 << 7 << insert << 0;
    QTest::newRow("source in RX") << "cmbDevAdd_pos" << 5 << 1 << 6 << insert << 0;
    QTest::newRow("destination ref")
        << "cmbDesAdd_ref" << 5 << 1 << 5
        << L{"Registers 0x09 - 0x0D", "Provided before data written to FIFO"} << 0;
    QTest::newRow("preamble") << "cmbPream_len" << 6 << 2 << 4 << L{"4", "8", "12", "16"} << 0;
    QTest::newRow("address length")
        << "cmbADDR_len" << 8 << 3 << 0 << L{"1", "2", "3", "4", "5"} << 1;
    // The extra boxes' entries are register values.
    QTest::newRow("0x39") << "cmbExtraConfig1" << 0x39 << 8 << 0 << L{"BBh", "B8h", "B9h"} << -1;
    QTest::newRow("0x4F") << "cmbExtraConfig2" << 0x4F << 8 << 0 << L{"26h", "66h"} << -1;
    QTest::newRow("0x77") << "cmbExtraConfig3" << 0x77 << 8 << 0 << L{"7Ch", "5Ch"} << -1;
    QTest::newRow("0x2C") << "cmbExtraConfig4" << 0x2C << 8 << 0 << L{"18h", "19h"} << -1;
    QTest::newRow("channel") << "txtCh_Num_Value" << 0 << 7 << 0 << L{} << 0;
    QTest::newRow("FIFO length") << "txtFIFO_len" << 5 << 5 << 0 << L{} << 0;
    QTest::newRow("PLL on") << "txtPLL_ON" << 0x14 << 8 << 0 << L{} << 0;
    QTest::newRow("DRSSI threshold") << "txtRSSIA_thr" << 3 << 4 << 0 << L{} << 0;
    // Destination n uses register 8 + n (0x09–0x0D) and device n uses 0x0D + n (0x0E–0x12),
    // matching the frame captions checked in windowLayout.
    for (int n = 1; n <= 5; ++n) {
        QTest::newRow(qPrintable(QString("destination %1").arg(n)))
            << QString("txtDest_ADDR(%1)").arg(n) << 8 + n << 8 << 0 << L{} << -2;
        QTest::newRow(qPrintable(QString("device %1").arg(n)))
            << QString("txtDev_ADDR(%1)").arg(n) << 0x0D + n << 8 << 0 << L{} << -2;
    }
}

void TestZE64::startTextsMatchTheDefaultImage() {
    QFETCH(QString, name);
    QFETCH(int, reg);
    QFETCH(int, width);
    QFETCH(int, first);
    QFETCH(QStringList, entries);
    QFETCH(int, offset);
    Ze64Fixture f;
    // The expected start text is derived from defaultImage() itself, so the texts and the image
    // cannot drift apart unnoticed.
    const int value = field(defaultImage()[reg], width, first);
    QWidget *control = f.panel()->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    if (auto *combo = qobject_cast<ComboBox *>(control)) {
        QCOMPARE(f.items<ComboBox>(name), entries);
        // At start the list's text is set without a selection, so ListIndex stays -1.
        QCOMPARE(combo->ListIndex(), -1);
        const QString expected =
            offset < 0 ? hex2(value) + "h" : entries.value(value - offset).trimmed();
        QCOMPARE(combo->Text(), expected);
    } else {
        auto *box = qobject_cast<TextBox *>(control);
        QVERIFY(box);
        // Decimal boxes show the field as a plain number, and the address boxes (offset -2) show
        // it as hex + "h".
        QCOMPARE(box->Text(), offset == -2 ? hex2(value) + "h" : QString::number(value));
    }
    // The start texts and the labels come from the same image.
    QCOMPARE(f.labels(), kDefaultLabels);
    // The RF label of the start channel reads 2440; derivedLabels shows it following the channel
    // as 2400 + channel.
    QCOMPARE(f.require<Label>("lblFreq_RF")->Caption(), QString("2440"));
    QCOMPARE(f.require<Label>("lblPLL_ONTime")->Caption(), QString("0"));
    for (const char *check : {"chkCiph_En", "chkCRC_En", "chkAGC_En"})
        QCOMPARE(f.check(check)->Value(), 1);
}

void TestZE64::startEnabling() {
    Ze64Fixture f;
    // SLEEP and STOP wait for STANDBY; the rest follows the data mode.
    const QStringList disabled{"cmbRSSIA_Rfsh", "lbl1RSSIA_Rfsh", "chkAGC_En",
                               "cmbRSSI_G",     "lblRSSI_G",      "cmbLVLDRSSI",
                               "lblLVLDRSSI",   "cmdMODE(2)",     "cmdMODE(3)"};
    // Every named, visible child is checked. Qt's internal "qt_" children and hidden widgets are
    // skipped. Everything is expected to be enabled except the listed controls.
    for (QWidget *w : f.panel()->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || w->isHidden())
            continue;
        QVERIFY2(w->isEnabled() == !disabled.contains(w->objectName()),
                 qPrintable(w->objectName()));
    }
}

void TestZE64::creationSendsM2Once_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("port open") << true;
    QTest::newRow("port closed") << false;
}

void TestZE64::creationSendsM2Once() {
    QFETCH(bool, open);
    // The window is shown here by hand, after the onShow hook is in place, so the hook can see
    // whether the window existed when the box appeared.
    Ze64Fixture f(open, false);
    bool windowWhileBox = true;
    f.messages.onShow = [&f, &windowWhileBox](const FakeMessageBoxes::Box &) {
        windowWhileBox = f.host.findWindow("ZE64") != nullptr;
    };
    f.host.showWindow("ZE64");
    if (open) {
        QCOMPARE(f.serial.writes, QStringList{"M2\r"});
        QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
        QVERIFY(f.messages.boxes.isEmpty());
    } else {
        QVERIFY(f.serial.writes.isEmpty());
        QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
        QCOMPARE(f.messages.boxes[0].icon, MsgIcon::Exclamation);
        // For a closed port the warning comes before the window is loaded, and nothing is written.
        QVERIFY(!windowWhileBox); // before the window was loaded
        QVERIFY(!f.serial.PortOpen());
        // The port is opened so the repeats below run with an open port, where a second M2 would
        // show up in the writes.
        f.openPort();
    }
    // Showing again, closing and re-showing, and Reset create nothing.
    f.serial.clearWrites();
    f.messages.clear();
    f.host.hideWindow("ZE64");
    f.host.showWindow("ZE64");
    f.host.unloadWindow("ZE64");
    // Even the new panel made by unloading and showing again sends no M2;
    // resetAndCloseKeepTheOtherRegisters shows that this path gives a new panel.
    f.host.showWindow("ZE64");
    f.panel()->Reset();
    // Reset replaces the panel only when events are processed, so they are run before anything is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(f.panel());
    QVERIFY(f.serial.writes.isEmpty());
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE64::activationWritesBaudRate() {
    Ze64Fixture f;
    QCOMPARE(f.cmbComPortBaudRate->Text(), QString("57600"));
    QCOMPARE(f.serial.Settings(), QString("57600,N,8,1"));
    f.cmbComPortBaudRate->setText("115200");
    // Activation puts the rate back to 57600 in the list and in the port settings, whatever the
    // list held.
    f.host.activate("ZE64");
    QCOMPARE(f.cmbComPortBaudRate->Text(), QString("57600"));
    QCOMPARE(f.serial.Settings(), QString("57600,N,8,1"));
}

void TestZE64::sendButtons_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("writes");
    // Each write is "W", the register in two hex digits, the value in two hex digits, then CR.
    // Register 0x00's start value gives W0028.
    QTest::newRow("0x00") << 0x00 << true << QStringList{"W0028\r"};
    QTest::newRow("0x14") << 0x14 << true << QStringList{"W1400\r"};
    QTest::newRow("0x2C") << 0x2C << true << QStringList{"W2C19\r"};
    QTest::newRow("0x77") << 0x77 << true << QStringList{"W777C\r"};
    QTest::newRow("0x77 closed") << 0x77 << false << QStringList{};
}

void TestZE64::sendButtons() {
    QFETCH(int, reg);
    QFETCH(bool, open);
    Ze64Fixture f(open);
    f.serial.clearWrites();
    f.CommStatus->setText("No comm.");
    // The zero-delay timer can only fire while the send is waiting, so it records the lamps during
    // the wait. Its context object cancels it if it never fires before the test ends.
    QList<std::uint32_t> lampsInWait;
    QObject context;
    QTimer::singleShot(0, &context, [&f, &lampsInWait] { lampsInWait << f.lamp(0) << f.lamp(1); });

    f.click("cmdRegisterSend", reg);

    QTEST(f.serial.writes, "writes");
    QCOMPARE(f.lamp(0), kRed);
    QCOMPARE(f.lamp(1), kRed);
    if (open) {
        QVERIFY(f.messages.boxes.isEmpty());
        QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
        // The fake clock records one wait of 0.05 s. With a closed port no wait happens at all and
        // CommStatus keeps its text.
        QCOMPARE(f.clock.waited, 0.05);
        QCOMPARE(lampsInWait, (QList<std::uint32_t>{kGreen, kGreen}));
    } else {
        QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
        QCOMPARE(f.messages.boxes[0].icon, MsgIcon::Exclamation);
        QCOMPARE(f.CommStatus->Text(), QString("No comm."));
        QCOMPARE(f.clock.waits, 0);
    }
    QCOMPARE(f.serial.PortOpen(), open);
}

void TestZE64::sendAll_data() {
    // The last two kinds start open and fail only when the port is reopened during the send-all.
    // Only "closed" starts with the port shut.
    QTest::addColumn<QString>("port"); // open, closed, vanishing, failing
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("openAfter");
    QTest::newRow("open") << "open" << QStringList{} << true;
    // The warning, then ReopenPort opens the port; nothing is sent.
    QTest::newRow("closed") << "closed" << QStringList{kSendAllClosedPort} << true;
    // The port number is gone when it reopens: ReopenPort gives up silently.
    QTest::newRow("vanishing") << "vanishing" << QStringList{} << false;
    QTest::newRow("failing") << "failing" << QStringList{"COM port error!"} << false;
}

void TestZE64::sendAll() {
    QFETCH(QString, port);
    Ze64Fixture f(port != "closed");
    f.serial.clearWrites();
    // Each clock reading advances the fake time by 0.05 s, so the send-all's wait ends without
    // real time passing.
    f.clock.stepPerReading = 0.05;
    if (port == "vanishing")
        f.serial.missingPorts << 1;
    if (port == "failing")
        f.serial.openFailure = err::PathFileAccess;
    auto *list = f.require<ListBox>("lstZE64Terminal");
    // An earlier item shows whether the send-all replaces the list: it is gone in the open case
    // and kept when the port is closed.
    list->AddItem("earlier");
    QList<std::uint32_t> lampsInWait;
    QObject context;
    QTimer::singleShot(0, &context, [&f, &lampsInWait] { lampsInWait << f.lamp(0) << f.lamp(1); });

    f.click("cmdUpdate", 2);

    QTEST(f.messages.texts(), "boxes");
    QTEST(f.serial.PortOpen(), "openAfter");
    if (port == "open") {
        QStringList writes, lines;
        // Send-all writes use the "SW" prefix for every default register. Only registers up to
        // 0x18 are listed, as decimal number, three blanks and the record, so the list ends with
        // "24   1804".
        for (const auto &[reg, value] : kDefaults) {
            writes << "SW" + hex2(reg) + hex2(value) + "\r";
            if (reg <= 0x18)
                lines << QString::number(reg) + "   " + hex2(reg) + hex2(value);
        }
        QCOMPARE(f.serial.writes, writes);
        QCOMPARE(f.listed(), lines);
        QCOMPARE(lines.first(), QString("0   0028"));
        QCOMPARE(lines.last(), QString("24   1804"));
        // The send-all reports "sent..." in lower case, while a single send reports "Sent...".
        QCOMPARE(f.CommStatus->Text(), QString("sent..."));
        QCOMPARE(f.clock.waited, 0.05);
        QCOMPARE(lampsInWait, (QList<std::uint32_t>{kGreen, kGreen}));
        QCOMPARE(f.lamp(0), kRed);
    } else {
        QVERIFY(f.serial.writes.isEmpty());
        if (port == "closed") {
            QCOMPARE(f.messages.boxes[0].icon, MsgIcon::None);
            QCOMPARE(f.listed(), QStringList{"earlier"});
        } else {
            // The lamps keep the colour they had when the port failed.
            QCOMPARE(f.lamp(0), kGreen);
        }
    }
}

void TestZE64::readConfiguration() {
    Ze64Fixture f(true);
    f.serial.clearWrites();
    const QList<int> values = readValues();
    // The whole answer is ready to poll, all 24 records with CR LF.
    f.serial.pollable = registerAnswer(values);
    f.click("cmdReadConfig");

    QCOMPARE(f.serial.writes, QStringList{"R\r"});
    QVERIFY(f.messages.boxes.isEmpty());
    QStringList records;
    for (int reg = 0; reg < 24; ++reg)
        records << hex2(reg) + hex2(values[reg]);
    QCOMPARE(f.listed(), records);
    QCOMPARE(f.require<Label>("lblRSSI_val")->Caption(), QString("3"));
    QCOMPARE(f.CommStatus->Text(), QString("read..."));
    // The read shows only in the list and the RSSI label.
    QCOMPARE(f.labels(), kDefaultLabels);
    // The read reaches only the list and the RSSI label: the image keeps 0x20 at register 4 where
    // the board answered 0x23.
    QCOMPARE(f.panel()->registerImage().value(4), 0x20);
}

void TestZE64::readFailures_data() {
    QTest::addColumn<QString>("port"); // open, closed, missing
    QTest::addColumn<int>("answerLength");
    QTest::addColumn<QStringList>("boxes");
    // 143 is one short of the full 24 × 6 = 144 characters, and a truncated answer is treated like
    // silence.
    QTest::newRow("143 characters") << "open" << 143 << QStringList{"COM port error!"};
    QTest::newRow("silence") << "open" << 0 << QStringList{"COM port error!"};
    // The write fails; ReopenPort opens the port without a message.
    QTest::newRow("closed port") << "closed" << 144 << QStringList{};
    // When the port number is gone the message is spelled "Com port error!", in different case
    // from the others.
    QTest::newRow("port gone") << "missing" << 144 << QStringList{"Com port error!"};
}

void TestZE64::readFailures() {
    QFETCH(QString, port);
    QFETCH(int, answerLength);
    // Only the "open" rows start with the port open. For "missing", port 1 is also absent, so
    // reopening it fails.
    Ze64Fixture f(port == "open");
    f.serial.clearWrites();
    if (port == "missing")
        f.serial.missingPorts << 1;
    f.require<ListBox>("lstZE64Terminal")->AddItem("earlier");
    f.require<Label>("lblRSSI_val")->setCaption("9");
    // left() cuts the answer to the row's length; 0 means the board sends nothing.
    f.serial.pollable = registerAnswer(readValues()).left(answerLength);
    f.clock.stepPerReading = 0.01;
    const double start = f.clock.now;

    f.click("cmdReadConfig");

    QTEST(f.messages.texts(), "boxes");
    // A failed read still empties the list but leaves the RSSI label and the register labels
    // unchanged.
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.require<Label>("lblRSSI_val")->Caption(), QString("9"));
    QCOMPARE(f.labels(), kDefaultLabels);
    QCOMPARE(f.serial.PortOpen(), port != "missing");
    QCOMPARE(f.serial.writes, port == "open" ? QStringList{"R\r"} : QStringList{});
    // With 0.01 s per reading, more than 3 s of fake time passes before the read gives up.
    if (port == "open")
        QVERIFY(f.clock.now - start > 3.0);
}

void TestZE64::rawButtons() {
    Ze64Fixture f;
    for (const char *name : {"cmdCS", "cmdMODEBTN", "cmdPMODE"})
        f.require<CommandButton>(name)->click();
    // With the port closed the raw buttons write nothing and show no message.
    QVERIFY(f.serial.writes.isEmpty());
    f.openPort();
    f.CommStatus->setText("No comm.");
    for (const char *name : {"cmdCS", "cmdMODEBTN", "cmdPMODE"})
        f.require<CommandButton>(name)->click();
    // With the port open each button writes its single letter with no CR, and CommStatus is left
    // alone.
    QCOMPARE(f.serial.writes, (QStringList{"C", "M", "P"}));
    QCOMPARE(f.CommStatus->Text(), QString("No comm."));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE64::listChoices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    // Columns: the list, the entry to pick, the register it writes and that register's label
    // afterwards.
    QTest::newRow("Transmit") << "cmbC_Mode" << 1 << 0 << "00A8";
    QTest::newRow("Max power") << "cmbPWR" << 3 << 1 << "011B";
    QTest::newRow("CRC not discard") << "cmbCRC_ERR" << 1 << 2 << "0279";
    QTest::newRow("RSSI low gain") << "cmbRSSI_G" << 1 << 4 << "0430";
    QTest::newRow("ramp-up 0") << "cmbPA_RU" << 0 << 7 << "0701";
    QTest::newRow("ramp-down 30") << "cmbPA_RD" << 3 << 7 << "072D";
    QTest::newRow("PA delay 150") << "cmbPA_ON" << 3 << 7 << "0723";
    QTest::newRow("lock 50") << "cmbPLL_LCK" << 0 << 0x15 << "1534";
    QTest::newRow("analog 0") << "cmbANA_ON" << 0 << 0x15 << "1584";
    QTest::newRow("INT falling") << "cmbLVLINT" << 0 << 0x17 << "1720";
    QTest::newRow("DRSSI rising") << "cmbLVLDRSSI" << 1 << 0x17 << "1723";
    QTest::newRow("refresh RSSI") << "cmbRSSIA_Rfsh" << 1 << 3 << "0397";
    QTest::newRow("no source in TX") << "cmbDevAdd_En" << 1 << 5 << "058F";
    QTest::newRow("no source in RX") << "cmbDevAdd_pos" << 1 << 5 << "054F";
    QTest::newRow("destination in FIFO") << "cmbDesAdd_ref" << 1 << 5 << "052F";
    QTest::newRow("preamble 4") << "cmbPream_len" << 0 << 6 << "0680";
    // Address length is written as entry + 1: entry 4 gives 0805 and entry 0 gives 0801, the
    // offset of 1 from the start-text table.
    QTest::newRow("address length 5") << "cmbADDR_len" << 4 << 8 << "0805";
    QTest::newRow("address length 1") << "cmbADDR_len" << 0 << 8 << "0801";
}

void TestZE64::listChoices() {
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(int, reg);
    Ze64Fixture f;
    f.pick(name, entry);
    QTEST(f.label(reg), "label");
    QCOMPARE(f.combo(name)->ListIndex(), entry);
    QVERIFY(f.messages.boxes.isEmpty());
    // Typed text runs nothing.
    f.combo(name)->lineEdit()->setText("typed");
    emit f.combo(name)->lineEdit()->textEdited("typed");
    QTEST(f.label(reg), "label");
}

void TestZE64::decimalEntries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // A rejected entry shows its message, puts the box back to its start text (40, 15, 0 or 7) and
    // puts the register back to the matching label.
    QTest::addColumn<QString>("message"); // "" none
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    const QString ch = "Enter value between 1 and 127. ";
    const QString fifo = "Enter value between 0 and 31. ";
    const QString pll = "Enter value between 0 and 255. ";
    const QString rssi = "Enter value between 0 and 15. ";
    QTest::newRow("channel 100") << "txtCh_Num_Value"
                                 << "100"
                                 << ""
                                 << "100" << 0 << "0064";
    QTest::newRow("channel 127") << "txtCh_Num_Value"
                                 << "127"
                                 << ""
                                 << "127" << 0 << "007F";
    QTest::newRow("channel 0") << "txtCh_Num_Value"
                               << "0" << ch << "40" << 0 << "0028";
    QTest::newRow("channel 128") << "txtCh_Num_Value"
                                 << "128" << ch << "40" << 0 << "0028";
    // The range test is made on the typed value (the channel's "above 0 and
    // below 128"); the value stored is its rounding, halves to the even
    // neighbour, refused too when it no longer fits the field's bits.
    QTest::newRow("channel 2.5") << "txtCh_Num_Value"
                                 << "2.5"
                                 << ""
                                 << "2.5" << 0 << "0002";
    QTest::newRow("channel 3.5") << "txtCh_Num_Value"
                                 << "3.5"
                                 << ""
                                 << "3.5" << 0 << "0004";
    QTest::newRow("channel 127.4") << "txtCh_Num_Value"
                                   << "127.4"
                                   << ""
                                   << "127.4" << 0 << "007F";
    // 127.5 passes the range test as typed, because it is below 128. It rounds to 128, which no
    // longer fits the 7-bit field, so it is refused.
    QTest::newRow("channel 127.5") << "txtCh_Num_Value"
                                   << "127.5" << ch << "40" << 0 << "0028";
    QTest::newRow("channel 0.5") << "txtCh_Num_Value"
                                 << "0.5"
                                 << ""
                                 << "0.5" << 0 << "0000";
    QTest::newRow("channel 0.4") << "txtCh_Num_Value"
                                 << "0.4"
                                 << ""
                                 << "0.4" << 0 << "0000";
    // -0.4 is refused because it is not above 0, even though it would round to 0; 0.4 above is
    // accepted and stores 0.
    QTest::newRow("channel -0.4") << "txtCh_Num_Value"
                                  << "-0.4" << ch << "40" << 0 << "0028";
    QTest::newRow("channel 1.5") << "txtCh_Num_Value"
                                 << "1.5"
                                 << ""
                                 << "1.5" << 0 << "0002";
    // A leading sign, surrounding blanks, a trailing point and, below, a leading point are all
    // accepted, and the box keeps the text as typed. ".6" rounds to 1, giving 0501.
    QTest::newRow("signed +12") << "txtCh_Num_Value"
                                << "+12"
                                << ""
                                << "+12" << 0 << "000C";
    QTest::newRow("blanks around") << "txtCh_Num_Value"
                                   << " 12 "
                                   << ""
                                   << " 12 " << 0 << "000C";
    QTest::newRow("trailing point") << "txtCh_Num_Value"
                                    << "42."
                                    << ""
                                    << "42." << 0 << "002A";
    QTest::newRow("leading point") << "txtFIFO_len"
                                   << ".6"
                                   << ""
                                   << ".6" << 5 << "0501";
    // A 20-digit number fails the range test; on the PLL box the large negative fails too.
    QTest::newRow("huge") << "txtCh_Num_Value"
                          << "99999999999999999999" << ch << "40" << 0 << "0028";
    QTest::newRow("huge negative") << "txtPLL_ON"
                                   << "-99999999999999999999" << pll << "0" << 0x14 << "1400";
    // Trailing letters, a lone sign, blanks, an empty box, an inner blank and exponent form are
    // all refused. "1e1" is refused even though 10 would be in range.
    QTest::newRow("letters after") << "txtCh_Num_Value"
                                   << "12abc" << ch << "40" << 0 << "0028";
    QTest::newRow("lone minus") << "txtFIFO_len"
                                << "-" << fifo << "15" << 5 << "050F";
    QTest::newRow("single blank") << "txtRSSIA_thr"
                                  << " " << rssi << "7" << 3 << "0387";
    QTest::newRow("empty") << "txtPLL_ON"
                           << "" << pll << "0" << 0x14 << "1400";
    QTest::newRow("blank inside") << "txtFIFO_len"
                                  << "1 7" << fifo << "15" << 5 << "050F";
    QTest::newRow("exponent") << "txtFIFO_len"
                              << "1e1" << fifo << "15" << 5 << "050F";
    QTest::newRow("FIFO 31") << "txtFIFO_len"
                             << "31"
                             << ""
                             << "31" << 5 << "051F";
    QTest::newRow("FIFO 32") << "txtFIFO_len"
                             << "32" << fifo << "15" << 5 << "050F";
    QTest::newRow("FIFO -0.4") << "txtFIFO_len"
                               << "-0.4" << fifo << "15" << 5 << "050F";
    QTest::newRow("FIFO 31.4") << "txtFIFO_len"
                               << "31.4"
                               << ""
                               << "31.4" << 5 << "051F";
    QTest::newRow("FIFO 31.5") << "txtFIFO_len"
                               << "31.5" << fifo << "15" << 5 << "050F";
    QTest::newRow("FIFO -1") << "txtFIFO_len"
                             << "-1" << fifo << "15" << 5 << "050F";
    QTest::newRow("PLL 255") << "txtPLL_ON"
                             << "255"
                             << ""
                             << "255" << 0x14 << "14FF";
    QTest::newRow("PLL 256") << "txtPLL_ON"
                             << "256" << pll << "0" << 0x14 << "1400";
    QTest::newRow("PLL -0.4") << "txtPLL_ON"
                              << "-0.4" << pll << "0" << 0x14 << "1400";
    QTest::newRow("RSSI 15") << "txtRSSIA_thr"
                             << "15"
                             << ""
                             << "15" << 3 << "038F";
    QTest::newRow("RSSI 16") << "txtRSSIA_thr"
                             << "16" << rssi << "7" << 3 << "0387";
    QTest::newRow("RSSI -0.4") << "txtRSSIA_thr"
                               << "-0.4" << rssi << "7" << 3 << "0387";
}

void TestZE64::decimalEntries() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, reg);
    Ze64Fixture f;
    // Start from another value, so a reset is seen in the register.
    const QString other = name == "txtPLL_ON" ? "9" : "10";
    f.type(name, other);
    // Only this second entry is under test; its message, text and label are checked against the
    // row.
    f.type(name, text);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QTEST(f.box(name)->Text(), "finalText");
    QTEST(f.label(reg), "label");
    // The panel stays usable.
    f.type(name, "3");
    // All four boxes' fields start at bit 0 (see the start-text table), so typing 3 shows in the
    // low two bits whatever the field width.
    QCOMPARE(f.reg(reg) & 0x03, 3);
}

void TestZE64::derivedLabels() {
    Ze64Fixture f;
    // Transmit sets bit 7 of register 0x00, so channel 100 (0x64) gives 0x80 + 0x64 = 00E4, and
    // the frequency 2400 + 100 = 2500.
    f.pick("cmbC_Mode", 1);
    f.type("txtCh_Num_Value", "100");
    QCOMPARE(f.label(0), QString("00E4"));
    QCOMPARE(f.require<Label>("lblFreq_RF")->Caption(), QString("2500"));
    // A fraction shows the frequency of the channel stored.
    f.type("txtCh_Num_Value", "7.5");
    // 7.5 rounds to 8, so the label reads 2408 while the box keeps "7.5".
    QCOMPARE(f.require<Label>("lblFreq_RF")->Caption(), QString("2408"));
    // Above 0, so it passes; its rounding, channel 0, fits the field.
    f.type("txtCh_Num_Value", "0.4");
    QCOMPARE(f.require<Label>("lblFreq_RF")->Caption(), QString("2400"));
    QCOMPARE(f.label(0), QString("0080"));
    // 0 is refused and the box goes back to 40, so the frequency reads 2440 again.
    f.type("txtCh_Num_Value", "0");
    QCOMPARE(f.require<Label>("lblFreq_RF")->Caption(), QString("2440"));
    f.type("txtPLL_ON", "12");
    // A PLL value of 12 shows 240 in the time label.
    QCOMPARE(f.require<Label>("lblPLL_ONTime")->Caption(), QString("240"));
    QCOMPARE(f.label(0x14), QString("140C"));
    // Deleting the last character: the message at once and the reset text.
    f.messages.clear();
    // QChar(8) is a backspace key. The first press leaves "1", and the second empties the box,
    // which brings the message at once and resets the text to 0.
    typeKeys(f.box("txtPLL_ON"), QString(QChar(8)));
    QCOMPARE(f.box("txtPLL_ON")->Text(), QString("1"));
    typeKeys(f.box("txtPLL_ON"), QString(QChar(8)));
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0 and 255. "});
    QCOMPARE(f.box("txtPLL_ON")->Text(), QString("0"));
    QCOMPARE(f.require<Label>("lblPLL_ONTime")->Caption(), QString("0"));
}

void TestZE64::addressEntries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    // The register keeps 0x33 from the entry before whenever the text is refused.
    QTest::addColumn<int>("value"); // the register afterwards
    QTest::newRow("a5") << "a5" << QStringList{} << 0xA5;
    QTest::newRow("A5h") << "A5h" << QStringList{} << 0xA5;
    QTest::newRow("a5H") << "a5H" << QStringList{} << 0xA5;
    QTest::newRow("0") << "0" << QStringList{} << 0x00;
    QTest::newRow("FF") << "FF" << QStringList{} << 0xFF;
    // Values up to 7FFF are read as hex but are refused by the 00-FF range check. From 8000 on,
    // and for empty or non-hex text, the entry is refused as invalid hex instead.
    QTest::newRow("1FF") << "1FF" << QStringList{"Enter value between 00-FF"} << 0x33;
    QTest::newRow("7FFF") << "7FFF" << QStringList{"Enter value between 00-FF"} << 0x33;
    QTest::newRow("8000") << "8000" << QStringList{"Enter valid hex value!"} << 0x33;
    QTest::newRow("empty") << "" << QStringList{"Enter valid hex value!"} << 0x33;
    QTest::newRow("xyz") << "xyz" << QStringList{"Enter valid hex value!"} << 0x33;
    QTest::newRow("h alone") << "h" << QStringList{"Enter valid hex value!"} << 0x33;
}

void TestZE64::addressEntries() {
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    QFETCH(int, value);
    // Both address families are tried on a fresh fixture each, with boxes 1 and 5, the first and
    // last of each row.
    for (const auto &[name, first] :
         QList<QPair<QString, int>>{{"txtDest_ADDR", 8}, {"txtDev_ADDR", 0x0D}}) {
        Ze64Fixture f;
        for (int n : {1, 5}) {
            f.type(name, "33", n);
            f.messages.clear();
            f.type(name, text, n);
            QCOMPARE(f.messages.texts(), messages);
            // Unlike the decimal boxes, an address box keeps the typed text even when it is
            // refused.
            QCOMPARE(f.box(name, n)->Text(), text);
            QCOMPARE(f.reg(first + n), value);
            QCOMPARE(f.label(first + n), hex2(first + n) + hex2(value));
        }
    }
}

void TestZE64::spinButtons_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<QString>("message");
    QTest::newRow("channel up") << "cmdCh_Num_Value"
                                << "40" << 1 << "41"
                                << "";
    QTest::newRow("channel down") << "cmdCh_Num_Value"
                                  << "40" << 0 << "39"
                                  << "";
    // The channel stops at 1 and 127. Each box has its own wording for the stop messages.
    QTest::newRow("channel at 127 up") << "cmdCh_Num_Value"
                                       << "127" << 1 << "127"
                                       << "Reach Max value.";
    QTest::newRow("channel at 1 down") << "cmdCh_Num_Value"
                                       << "1" << 0 << "1"
                                       << "Reach Min value.";
    // A step keeps the fraction, so 12.5 goes to 13.5. The register stores 13.5 rounded to the
    // even neighbour, 14.
    QTest::newRow("channel fraction up") << "cmdCh_Num_Value"
                                         << "12.5" << 1 << "13.5"
                                         << "";
    QTest::newRow("FIFO at 31 up") << "cmdFIFO_len"
                                   << "31" << 1 << "31"
                                   << "Reach the Max value!";
    QTest::newRow("FIFO at 0 down") << "cmdFIFO_len"
                                    << "0" << 0 << "0"
                                    << "Reach the Min value!";
    QTest::newRow("FIFO up") << "cmdFIFO_len"
                             << "30" << 1 << "31"
                             << "";
    QTest::newRow("PLL at 255 up") << "cmdPLL_ON"
                                   << "255" << 1 << "255"
                                   << "Reach the max value.";
    QTest::newRow("PLL at 0 down") << "cmdPLL_ON"
                                   << "0" << 0 << "0"
                                   << "Reach the min value.";
    QTest::newRow("PLL down") << "cmdPLL_ON"
                              << "13" << 0 << "12"
                              << "";
    QTest::newRow("RSSI at 15 up") << "cmdRSSIA_thr"
                                   << "15" << 1 << "15"
                                   << "Reach max value.";
    QTest::newRow("RSSI at 0 down") << "cmdRSSIA_thr"
                                    << "0" << 0 << "0"
                                    << "Reach min value.";
    QTest::newRow("RSSI up") << "cmdRSSIA_thr"
                             << "7" << 1 << "8"
                             << "";
}

void TestZE64::spinButtons() {
    QFETCH(QString, spin);
    QFETCH(QString, start);
    QFETCH(int, index);
    QFETCH(QString, finalText);
    QFETCH(QString, message);
    static const QMap<QString, QPair<QString, int>> boxes{
        {"cmdCh_Num_Value", {"txtCh_Num_Value", 0x00}},
        {"cmdFIFO_len", {"txtFIFO_len", 0x05}},
        {"cmdPLL_ON", {"txtPLL_ON", 0x14}},
        {"cmdRSSIA_thr", {"txtRSSIA_thr", 0x03}}};
    // Each spin button maps to its text box and the register of that box's field.
    const auto [name, reg] = boxes.value(spin);
    Ze64Fixture f;
    f.type(name, start);
    QVERIFY(f.messages.boxes.isEmpty());
    f.click(spin, index);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.box(name)->Text(), finalText);
    // std::nearbyint in the default rounding mode sends halves to the even neighbour, so 13.5
    // gives 14, the same rounding the panel stores.
    const int stored = int(std::nearbyint(finalText.toDouble()));
    // The masks are the field widths from the start-text table: 7, 5, 8 and 4 bits from bit 0.
    const int mask = spin == "cmdCh_Num_Value" ? 0x7F
                     : spin == "cmdFIFO_len"   ? 0x1F
                     : spin == "cmdPLL_ON"     ? 0xFF
                                               : 0x0F;
    QCOMPARE(f.reg(reg) & mask, stored);
    if (spin == "cmdCh_Num_Value")
        QCOMPARE(f.require<Label>("lblFreq_RF")->Caption(), QString::number(2400 + stored));
}

void TestZE64::resetAndCloseKeepTheOtherRegisters_data() {
    QTest::addColumn<bool>("byReset");
    QTest::newRow("Reset") << true;
    QTest::newRow("close box") << false;
}

void TestZE64::resetAndCloseKeepTheOtherRegisters() {
    QFETCH(bool, byReset);
    QTemporaryDir dir;
    Ze64Fixture f;
    // A setting file puts values into registers outside the 29.
    QList<int> values = defaultImage();
    // 0x30 is a register with no control on the panel; 0x77 has one, the third extra list.
    values[0x30] = 0x5A;
    values[0x77] = 0x11;
    const QString path = dir.filePath("in.cfg");
    QVERIFY(writeFile(path, settingLines(values)));
    f.dialog.answerPath(path);
    f.panel()->OpenSettingFile64();
    QCOMPARE(f.reg(0x30), 0x5A);
    f.type("txtCh_Num_Value", "99");
    f.pick("cmbPWR", 2);
    QPointer<ZE64> old = f.panel();

    if (byReset) {
        f.click("cmdReset");
        // Reset does not replace the panel at once. The old panel stays until events are
        // processed.
        QCOMPARE(f.panel(), old.data());
        QCoreApplication::processEvents();
    } else {
        f.host.unloadWindow("ZE64");
        f.host.showWindow("ZE64");
    }
    QVERIFY(f.panel() && f.panel() != old);
    QCOMPARE(f.labels(), kDefaultLabels);
    QCOMPARE(f.box("txtCh_Num_Value")->Text(), QString("40"));
    QCOMPARE(f.combo("cmbPWR")->Text(), QString("-20"));
    // The new panel's power list is back to its start text with no selection, like a fresh window.
    QCOMPARE(f.combo("cmbPWR")->ListIndex(), -1);
    QCOMPARE(f.panel()->findChild<QTabWidget *>("SSTab_ZE64")->currentIndex(), 1);
    // 0x30 keeps the file's 0x5A through Reset and through close.
    QCOMPARE(f.reg(0x30), 0x5A);

    const QString saved = dir.filePath("out.cfg");
    f.dialog.answerPath(saved);
    f.panel()->SaveSettingFile64();
    // The saved file shows 0x30 still at 0x5A while 0x77 is back at its default; only registers
    // behind the panel's controls are reset.
    values = defaultImage();
    values[0x30] = 0x5A;
    QCOMPARE(readFile(saved), settingLines(values));
}

void TestZE64::saveOfAFreshImage() {
    QTemporaryDir dir;
    Ze64Fixture f;
    // The cast goes through ChildWindow to the SettingFiles interface, and dynamic_cast gives null
    // if the panel does not provide it.
    auto *files = dynamic_cast<SettingFiles *>(static_cast<ChildWindow *>(f.panel()));
    QVERIFY(files);
    const QString path = dir.filePath("fresh.cfg");
    f.dialog.answerPath(path);
    files->saveSettingFile();
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes, settingLines(defaultImage()));
    // One line per bit as "register,bit,value": 120 registers × 8 bits = 960 lines, ending at
    // register 119, bit 7.
    QCOMPARE(bytes.count("\r\n"), 960);
    // Register 0 holds 0x28 = 0b00101000, so bits 3 and 5 read 1, as the first six lines show.
    QVERIFY(bytes.startsWith("0,0,0\r\n0,1,0\r\n0,2,0\r\n0,3,1\r\n0,4,0\r\n0,5,1\r\n"));
    QVERIFY(bytes.endsWith("119,7,0\r\n"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE64::openAppliesEvenWhenCancelled() {
    QTemporaryDir dir;
    Ze64Fixture f;
    // A bad line stops the reading; the lines before it stay.
    QByteArray bytes = settingLines(defaultImage());
    // The bit line "20,3,7" carries 7, which is not a bit value, so reading stops there. The line
    // before it, which sets bit 2, is applied: register 0x14 goes from 0 to 0x04.
    bytes.replace("20,2,0\r\n", "20,2,1\r\n20,3,7\r\n");
    const QString path = dir.filePath("bad.cfg");
    QVERIFY(writeFile(path, bytes));
    f.dialog.answerPath(path);
    auto *files = dynamic_cast<SettingFiles *>(static_cast<ChildWindow *>(f.panel()));
    files->openSettingFile();
    QCOMPARE(f.messages.texts(), QStringList{"wrong setting file"});
    QCOMPARE(f.reg(0x14), 0x04);
    QCOMPARE(f.label(0x14), QString("1404"));

    // A cancelled dialog still shows the image as it stands.
    f.panel()->registerImage().setValue(0x14, 0x66);
    f.messages.clear();
    f.dialog.answerCancel();
    f.panel()->OpenSettingFile64();
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.label(0x14), QString("1466"));
}

void TestZE64::goingAwayInsideWaitsAndBoxes_data() {
    QTest::addColumn<QString>("scenario");
    QTest::newRow("reset in the send wait") << "reset in send wait";
    QTest::newRow("closed in the send-all wait") << "close in send-all wait";
    QTest::newRow("closed in a decimal box's message") << "close in decimal box";
    QTest::newRow("closed in an address box's message") << "close in address box";
    QTest::newRow("closed in a spin stop message") << "close in spin box";
    QTest::newRow("closed in the crystal message of a rate choice") << "close in crystal box";
    QTest::newRow("closed in the SLEEP question") << "close in sleep box";
    QTest::newRow("closed in a message of the loader") << "close in loader box";
}

void TestZE64::goingAwayInsideWaitsAndBoxes() {
    QFETCH(QString, scenario);
    Ze64Fixture f(true);
    f.serial.clearWrites();
    QPointer<ZE64> old = f.panel();
    // Unloading and then flushing deferred deletes makes the panel really go away while its
    // handler is still on the stack.
    const auto destroy = [&f] {
        f.host.unloadWindow("ZE64");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Every message box destroys the window the moment it shows.
    f.messages.onShow = [&destroy](const FakeMessageBoxes::Box &) { destroy(); };
    if (scenario == "reset in send wait") {
        // Reset takes effect in the click's send wait, so the write never goes out.
        old->Reset(); // runs inside the wait
        f.click("cmdRegisterSend", 0x14);
        QVERIFY(f.serial.writes.isEmpty());
        QVERIFY(f.panel() && f.panel() != old);
    } else if (scenario == "close in send-all wait") {
        // The zero-delay timer fires inside the send-all's wait.
        QTimer::singleShot(0, destroy);
        f.click("cmdUpdate", 1);
        // The port is open again; nothing was sent.
        QVERIFY(f.serial.PortOpen());
        QVERIFY(f.serial.writes.isEmpty());
    } else if (scenario == "close in decimal box") {
        // 500 is out of range, so the decimal box's message destroys the window.
        f.type("txtCh_Num_Value", "500");
    } else if (scenario == "close in address box") {
        // An empty address box is invalid hex and raises a message.
        f.type("txtDev_ADDR", "", 3);
    } else if (scenario == "close in spin box") {
        // At 15, the up-step raises the stop message.
        f.type("txtRSSIA_thr", "15");
        f.click("cmdRSSIA_thr", 1);
    } else if (scenario == "close in crystal box") {
        f.pick("cmbFxtal", 0);
    } else if (scenario == "close in sleep box") {
        // The hook is off while MODE 1 and 3 are clicked, so MODE 2, which starts disabled, can be
        // reached without tearing the window down.
        f.messages.onShow = nullptr;
        f.click("cmdMODE", 1);
        f.click("cmdMODE", 3);
        f.messages.onShow = [&destroy](const FakeMessageBoxes::Box &) { destroy(); };
        f.serial.clearWrites();
        f.click("cmdMODE", 2);
        // Destroying the window during the SLEEP question stops the mode from being written.
        QVERIFY(f.serial.writes.isEmpty());
    } else {
        QTemporaryDir dir;
        QList<int> values = defaultImage();
        // A setting file with channel 0 makes the loader raise a message.
        values[0] = 0x80; // channel 0
        const QString path = dir.filePath("channel0.cfg");
        QVERIFY(writeFile(path, settingLines(values)));
        f.dialog.answerPath(path);
        old->OpenSettingFile64();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    // Scenarios with a message box show exactly one box; the wait scenarios show none.
    QCOMPARE(f.messages.boxes.size(), scenario.contains("box") ? 1 : 0);
    // The object and its image live on.
    f.messages.onShow = nullptr;
    f.host.showWindow("ZE64");
    QCOMPARE(f.labels(), kDefaultLabels);
}

QTEST_MAIN(TestZE64)
#include "tst_ze64.moc"
