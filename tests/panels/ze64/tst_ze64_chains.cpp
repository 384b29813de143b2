// The ZE64 panel's chains on the doubles: data rate, crystal and the 250 kbps
// registers, the data-mode groups, and the loader that sets every control
// from a setting file.

#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "ze64_driver.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Ze64Fixture = Ze64On<IsmFixture>;

// Drives the panel through a fixture and checks how its controls chain into one another. A
// data-rate pick rewrites register 0x01 and the 250 kbps registers. A data-mode pick enables one
// control group and disables the other. Opening a setting file sets each control from its
// register. Table-driven slots follow the same steps: build the state with act, clear the recorded
// messages, run the step under test, then compare registers, labels, control texts and message
// texts. Expected registers are hex "reg=value" strings that registers parses. kCrystal and
// kChannel are the message texts expected when a crystal or a channel is rejected.
const QString kCrystal = "Choose the value which is bigger than 12";
// The trailing space is part of the message text the rows compare against.
const QString kChannel = "Enter value between 1 and 127. ";

// Runs panel actions: "pick:box:entry" (a user's list choice), "type:box:text"
// (a list box's text typed, which runs nothing), "text:box:text" (a text
// box's text).
void act(const Ze64Fixture &f, const QStringList &actions) {
    // Each action is split on ':' into kind, control name and argument, so each action needs all
    // three parts and its text cannot itself contain ':'.
    for (const QString &action : actions) {
        const QStringList parts = action.split(':');
        if (parts[0] == "pick") {
            // The third part is a list index, so "pick:cmbDR:0" chooses the first rate entry,
            // which the rows below show to be 250 kbps.
            f.pick(parts[1], parts[2].toInt());
        } else if (parts[0] == "type") {
            QLineEdit *edit = f.combo(parts[1])->lineEdit();
            // Setting the text alone runs none of the box's handlers. Emitting textEdited by hand
            // raises the signal a user's typing would, which is how the rows show that a typed
            // crystal is checked only at the next rate change.
            edit->setText(parts[2]);
            emit edit->textEdited(parts[2]);
        } else if (parts[0] == "text") {
            f.type(parts[1], parts[2]);
        } else {
            // qFatal ends the whole test run, not just the current row, so a misspelt action kind
            // cannot pass unnoticed.
            qFatal("unknown action %s", qPrintable(action));
        }
    }
}

// "reg=value" pairs, hex.
QMap<int, int> registers(const QStringList &pairs) {
    QMap<int, int> out;
    for (const QString &pair : pairs) {
        const QStringList parts = pair.split('=');
        // Both sides are parsed as base 16, so "39=B8" becomes key 0x39 with value 0xB8. The QMap
        // keeps keys sorted, and a register given twice keeps its last value.
        out.insert(parts[0].toInt(nullptr, 16), parts[1].toInt(nullptr, 16));
    }
    return out;
}

// The panel noting register 0x01 at every refresh of its register labels.
class CrystalWatchedZE64 : public ZE64 {
public:
    // Keeps a reference to the caller's list, so that list must outlive the panel created by the
    // window factory.
    CrystalWatchedZE64(IsmState &ism, QList<int> &seen) : ZE64(ism), m_seen(seen) {}
    void RefreshRegisterLabels() override {
        // Records register 0x01 before the base refresh runs, so each refresh during a load adds
        // the value the image holds at that moment.
        m_seen << registerImage().value(0x01);
        ZE64::RefreshRegisterLabels();
    }

private:
    QList<int> &m_seen;
};

// The sends of Update: SW + register text + CR for the 29 registers.
QStringList updateBytes(const QList<int> &values) {
    QStringList writes;
    // Register numbers and their order come from kDefaults, but the values come from the passed
    // list indexed by register number, so that list must reach the highest register in kDefaults.
    // Each write is "SW", two hex digits of register, two of value, then a carriage return.
    for (const auto &[reg, value] : kDefaults)
        writes << "SW" + hex2(reg) + hex2(values[reg]) + "\r";
    return writes;
}

} // namespace

// Each _data slot feeds the slot of the same name without the suffix. One temporary directory
// serves every slot.
class TestZE64Chains : public QObject {
    Q_OBJECT

private slots:
    void rateCrystalAndExtraBoxes_data();
    void rateCrystalAndExtraBoxes();
    void dataModeGroups_data();
    void dataModeGroups();
    void enableExtraConfig();
    void modeButtonsAndResetState();
    void loader_data();
    void loader();
    void loaderRoundTripOfAFreshSave();
    void loaderNeverStoresTheCrystalHeldBefore();
    void loaderAfterCancelOrBadLineAndWithoutChanges();

private:
    // openFile writes "load.cfg" in this directory on every call, so each loader row overwrites
    // the previous row's file.
    QTemporaryDir m_dir;
    // Writes the values as a setting file and opens it on the panel.
    void openFile(Ze64Fixture &f, const QList<int> &values);
};

void TestZE64Chains::openFile(Ze64Fixture &f, const QList<int> &values) {
    const QString path = m_dir.filePath("load.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // settingLines turns the whole image into the setting file, not only the changed registers.
    file.write(settingLines(values));
    file.close();
    // The dialog fixture is primed with the path before OpenSettingFile64 runs, so the panel's
    // open dialog answers with this file.
    f.dialog.answerPath(path);
    f.panel()->OpenSettingFile64();
}

// Each row gives the actions run first, the actions under test, the registers and box texts
// expected afterwards, and the messages raised by the tested actions only. The fresh 250 kbps row
// shows the whole rate chain: registers 0x06, 0x39, 0x4F, 0x77, 0x02 and 0x01 move together with
// the preamble, extra-config and crystal boxes.
void TestZE64Chains::rateCrystalAndExtraBoxes_data() {
    QTest::addColumn<QStringList>("before"); // the panel's state first
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QStringList>("regs");  // registers afterwards
    QTest::addColumn<QStringList>("texts"); // "box=text" afterwards
    QTest::addColumn<QStringList>("messages");
    using L = QStringList;
    QTest::newRow("fresh, 250 kbps")
        << L{} << L{"pick:cmbDR:0"} << L{"06=B0", "39=B8", "4F=66", "77=5C", "02=58", "01=03"}
        << L{"cmbPream_len=16", "cmbExtraConfig1=B8h", "cmbExtraConfig2=66h", "cmbExtraConfig3=5Ch",
             "cmbFxtal=16"}
        << L{};
    QTest::newRow("fresh, 1 Mbps")
        << L{} << L{"pick:cmbDR:1"} << L{"06=30", "39=BB", "4F=26", "77=7C", "02=78", "01=03"}
        << L{"cmbExtraConfig1=BBh", "cmbFxtal=16"} << L{};
    // Crystal 4 is accepted at 250 kbps and stored as code 0x00 in register 0x01. Its list text
    // carries a trailing space.
    QTest::newRow("250 kbps with crystal 4")
        << L{"pick:cmbDR:0"} << L{"pick:cmbFxtal:0"} << L{"01=00"} << L{"cmbFxtal=4 "} << L{};
    // Switching to 1 Mbps rejects crystal 12. The box falls back to 16, register 0x01 becomes
    // 0x03, and the crystal message appears.
    QTest::newRow("250 kbps, crystal 12, then 1 Mbps")
        << L{"pick:cmbDR:0", "pick:cmbFxtal:2"} << L{"pick:cmbDR:1"} << L{"06=30", "39=BB", "01=03"}
        << L{"cmbFxtal=16", "cmbDR=1 Mbps"} << L{kCrystal};
    // With no rate picked, crystal 8 is rejected just as it is at 1 Mbps.
    QTest::newRow("no rate chosen, crystal 8")
        << L{} << L{"pick:cmbFxtal:1"} << L{"01=03"} << L{"cmbFxtal=16"} << L{kCrystal};
    QTest::newRow("1 Mbps, crystal 20")
        << L{"pick:cmbDR:1"} << L{"pick:cmbFxtal:4"} << L{"01=04"} << L{"cmbFxtal=20"} << L{};
    // A typed crystal runs nothing until a rate change checks it.
    QTest::newRow("crystal 13 typed, then 1 Mbps") << L{"type:cmbFxtal:13"} << L{"pick:cmbDR:1"}
                                                   << L{"01=03"} << L{"cmbFxtal=16"} << L{kCrystal};
    QTest::newRow("crystal 13 typed, then 250 kbps")
        << L{"type:cmbFxtal:13"} << L{"pick:cmbDR:0"} << L{"01=03"} << L{"cmbFxtal=13"} << L{};
    // A B9h pick does not survive a rate pick, because each rate writes its own 0x39 value: B8h at
    // 250 kbps, BBh at 1 Mbps.
    QTest::newRow("B9h, then 250 kbps") << L{"pick:cmbExtraConfig1:2"} << L{"pick:cmbDR:0"}
                                        << L{"39=B8"} << L{"cmbExtraConfig1=B8h"} << L{};
    QTest::newRow("B9h, then 1 Mbps") << L{"pick:cmbExtraConfig1:2"} << L{"pick:cmbDR:1"}
                                      << L{"39=BB"} << L{"cmbExtraConfig1=BBh"} << L{};
    QTest::newRow("B9h alone") << L{} << L{"pick:cmbExtraConfig1:2"} << L{"39=B9"}
                               << L{"cmbExtraConfig1=B9h"} << L{};
    // A user's pick of the rate already selected runs it again.
    QTest::newRow("250 kbps, B9h, 250 kbps again")
        << L{"pick:cmbDR:0", "pick:cmbExtraConfig1:2"} << L{"pick:cmbDR:0"} << L{"39=B8"}
        << L{"cmbExtraConfig1=B8h"} << L{};
    // At 250 kbps a preamble pick is overridden: the box stays at 16 and 0x06 stays at B0.
    QTest::newRow("250 kbps, preamble 8") << L{"pick:cmbDR:0"} << L{"pick:cmbPream_len:1"}
                                          << L{"06=B0"} << L{"cmbPream_len=16"} << L{};
    // At 1 Mbps a preamble of 4 holds and 0x06 becomes 00.
    QTest::newRow("preamble 4, then 1 Mbps") << L{"pick:cmbPream_len:0"} << L{"pick:cmbDR:1"}
                                             << L{"06=00"} << L{"cmbPream_len=4"} << L{};
    QTest::newRow("preamble 4, then 250 kbps") << L{"pick:cmbPream_len:0"} << L{"pick:cmbDR:0"}
                                               << L{"06=B0"} << L{"cmbPream_len=16"} << L{};
    QTest::newRow("0x4F 66h, 0x77 5Ch")
        << L{} << L{"pick:cmbExtraConfig2:1", "pick:cmbExtraConfig3:1"} << L{"4F=66", "77=5C"}
        << L{} << L{};
    // Register 0x2C does not follow the rate.
    QTest::newRow("0x2C 18h, then 250 kbps") << L{"pick:cmbExtraConfig4:0"} << L{"pick:cmbDR:0"}
                                             << L{"2C=18"} << L{"cmbExtraConfig4=18h"} << L{};
}

// Messages are cleared between the setup and the tested actions, so only messages raised by the
// choice are compared. Each expected register is checked in the image and, where kShown lists it,
// in its label. A label reads register and value as four hex digits, so 0x39 holding 0xB8 shows
// "39B8".
void TestZE64Chains::rateCrystalAndExtraBoxes() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, choice);
    QFETCH(QStringList, regs);
    QFETCH(QStringList, texts);
    Ze64Fixture f;
    act(f, before);
    f.messages.clear();
    act(f, choice);
    // QTEST fetches the "messages" column itself, so it needs no QFETCH.
    QTEST(f.messages.texts(), "messages");
    const QMap<int, int> expected = registers(regs);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(
            f.reg(it.key()) == it.value(),
            qPrintable(QString("register %1 holds %2").arg(hex2(it.key()), hex2(f.reg(it.key())))));
        if (kShown.contains(it.key()))
            QCOMPARE(f.label(it.key()), hex2(it.key()) + hex2(it.value()));
    }
    for (const QString &pair : texts) {
        const QStringList parts = pair.split('=');
        // Only the box's text is compared here, not its list index.
        QCOMPARE(f.combo(parts[0])->Text(), parts[1]);
    }
}

void TestZE64Chains::dataModeGroups_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("Continuous") << 0;
    QTest::newRow("Burst") << 1;
}

// Looks up every listed control by object name and checks its enabled state against the mode. A
// name with no control stops the run instead of failing one row.
void TestZE64Chains::dataModeGroups() {
    QFETCH(int, mode);
    // Usable in Continuous; the burst controls are the reverse.
    QStringList continuous{"cmbRSSIA_Rfsh",   "txtRSSIA_thr",       "cmdRSSIA_thr(0)",
                           "cmdRSSIA_thr(1)", "cmdRegisterSend(3)", "chkAGC_En",
                           "cmbRSSI_G",       "cmbLVLDRSSI"};
    QStringList burst{
        "chkCiph_En",         "chkCRC_En",     "cmbCRC_ERR",          "cmbDevAdd_En",
        "cmbDevAdd_pos",      "cmbDesAdd_ref", "txtFIFO_len",         "cmdFIFO_len(1)",
        "cmdRegisterSend(5)", "cmbPream_len",  "cmdRegisterSend(6)",  "cmbPA_RU",
        "cmbPA_RD",           "cmbPA_ON",      "cmdRegisterSend(7)",  "cmbADDR_len",
        "cmdRegisterSend(8)", "txtPLL_ON",     "cmdPLL_ON(0)",        "cmdRegisterSend(20)",
        "cmbPLL_LCK",         "cmbANA_ON",     "cmdRegisterSend(21)", "cmbLVLINT"};
    for (int n = 1; n <= 5; ++n)
        burst << QString("txtDest_ADDR(%1)").arg(n) << QString("txtDev_ADDR(%1)").arg(n)
              << QString("cmdRegisterSend(%1)").arg(8 + n)
              << QString("cmdRegisterSend(%1)").arg(13 + n);
    // Usable in both.
    const QStringList always{"cmbC_Mode",       "txtCh_Num_Value",    "cmbPWR",
                             "cmbFxtal",        "cmbD_Mode",          "cmbDR",
                             "cmbExtraConfig1", "cmbExtraConfig4",    "fraConfig9",
                             "fraConfig14",     "cmdRegisterSend(0)", "cmdRegisterSend(23)",
                             "cmdUpdate(1)"};
    Ze64Fixture f;
    // The other mode first, so every group changes.
    f.pick("cmbD_Mode", 1 - mode);
    // Picking the opposite mode first makes the tested pick switch every group, so no control
    // passes merely because it started in the expected state.
    f.pick("cmbD_Mode", mode);
    const auto usable = [&f](const QString &name) {
        QWidget *w = f.panel()->findChild<QWidget *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w->isEnabled();
    };
    for (const QString &name : continuous)
        QVERIFY2(usable(name) == (mode == 0), qPrintable(name));
    for (const QString &name : burst)
        QVERIFY2(usable(name) == (mode == 1), qPrintable(name));
    for (const QString &name : always)
        QVERIFY2(usable(name), qPrintable(name));
    // The coding ticks and register 0x02 (bits 6, 4 and 3).
    QCOMPARE(f.check("chkCiph_En")->Value(), mode);
    QCOMPARE(f.check("chkCRC_En")->Value(), mode);
    // Continuous clears both ticks and register 0x02 reads 0220; Burst sets them and reads 0278.
    // The difference, 0x58 = 0x40 + 0x10 + 0x08, is bits 6, 4 and 3.
    QCOMPARE(f.label(2), mode == 0 ? QString("0220") : QString("0278"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE64Chains::enableExtraConfig() {
    Ze64Fixture f;
    // Register numbers in box order: box n drives regs[n - 1], and the label and send button of
    // that box are indexed by this register number.
    const QList<int> regs{0x39, 0x4F, 0x77, 0x2C};
    for (bool enabled : {false, true}) {
        // Nothing calls it: it is reached as an invokable operation.
        QVERIFY(QMetaObject::invokeMethod(f.panel(), "EnableExtraConfig", Q_ARG(bool, enabled)));
        for (int n = 1; n <= 4; ++n) {
            // Boxes 1 to 3 follow the flag and box 4 (register 0x2C) takes its opposite. So false
            // enables only box 4, and true enables only boxes 1 to 3.
            const bool on = n == 4 ? !enabled : enabled;
            QCOMPARE(f.combo(QString("cmbExtraConfig%1").arg(n))->isEnabled(), on);
            QCOMPARE(f.require<Label>(QString("lblExtraConfig%1").arg(n))->isEnabled(), on);
            QCOMPARE(f.require<Label>("lblConfig_Bits", regs[n - 1])->isEnabled(), on);
            QCOMPARE(f.require<CommandButton>("cmdRegisterSend", regs[n - 1])->isEnabled(), on);
        }
    }
}

void TestZE64Chains::modeButtonsAndResetState() {
    Ze64Fixture f(true);
    // Drops the writes made while the panel was created, so only the mode commands below are
    // compared.
    f.serial.clearWrites();
    f.pick("cmbD_Mode", 0);
    f.pick("cmbDR", 0);
    f.click("cmdMODE", 1);
    f.click("cmdMODE", 3);
    // Buttons 1 and 3 send M2 and M4: the mode command number is the button index plus one.
    QCOMPARE(f.serial.writes, (QStringList{"M2\r", "M4\r"}));
    // After STOP the Update buttons are disabled, but the single register sends are not.
    QVERIFY(!f.require<CommandButton>("cmdUpdate", 0)->isEnabled());
    // The single sends stay usable in every mode.
    QVERIFY(f.require<CommandButton>("cmdRegisterSend", 0)->isEnabled());

    f.click("cmdReset");
    // Pending events are processed before the checks, so anything the reset posts has run.
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        auto *button = f.require<CommandButton>("cmdMODE", i);
        QCOMPARE(button->isEnabled(), i < 2);
        QCOMPARE(backColor(button), std::uint32_t(0x8000000F));
    }
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.require<CommandButton>("cmdUpdate", i)->isEnabled());
    // Reset clears the data-mode box to no entry, yet the rate box reads 1 Mbps and the
    // Burst-group controls stay usable.
    QCOMPARE(f.combo("cmbD_Mode")->ListIndex(), -1);
    QCOMPARE(f.combo("cmbDR")->Text(), QString("1 Mbps"));
    QVERIFY(!f.combo("cmbRSSIA_Rfsh")->isEnabled());
    QVERIFY(f.combo("cmbPA_RU")->isEnabled());
    QCOMPARE(f.labels(), kDefaultLabels);
    // Reset sends nothing: the write log still holds only the two mode commands.
    QCOMPARE(f.serial.writes, (QStringList{"M2\r", "M4\r"}));
}

// "file" lists registers changed from the default image before saving. "regs" lists the registers
// whose loaded value differs from the file; every other register must equal the file. "texts" uses
// "control=text", which also requires that text to be the selected entry, or "control~text", which
// checks the text alone.
void TestZE64Chains::loader_data() {
    QTest::addColumn<QStringList>("before"); // the panel's state first
    QTest::addColumn<QStringList>("file");   // registers changed from the defaults
    QTest::addColumn<QStringList>("regs");   // registers afterwards (all others as in the file)
    QTest::addColumn<QStringList>("texts");  // "control=text" afterwards
    QTest::addColumn<QStringList>("messages");
    using L = QStringList;
    // A fresh file on a fresh panel: the loaded 1 Mbps clears 0x06 bit 7.
    QTest::newRow("fresh file, fresh panel")
        << L{} << L{} << L{"06=30"}
        << L{"cmbD_Mode=Burst", "cmbDR=1 Mbps",    "cmbPWR=-20",         "cmbC_Mode=Receive ",
             "cmbADDR_len=3",   "cmbPream_len=16", "cmbExtraConfig1=BBh"}
        << L{};
    // Register 0x00 = 0xE4 shows channel 100 (0x64), so its top bit is not part of the channel,
    // and lblFreq_RF reads 2500 = 2400 + 100. Register 0x01 = 0x1A is stored back as 0x1B: only
    // the crystal code moves, from 2 (12, rejected at 1 Mbps) to 3 (16), and the other bits are
    // kept.
    QTest::newRow("changed fields")
        << L{} << L{"00=E4", "01=1A", "03=95", "05=8C", "07=2D", "0A=A5", "11=3C", "14=0C", "15=44"}
        << L{"01=1B", "06=30"}
        << L{"cmbC_Mode=Transmit",
             "txtCh_Num_Value=100",
             "cmbPWR=Max",
             "cmbFxtal=16",
             "cmbRSSIA_Rfsh=Refresh RSSI",
             "txtRSSIA_thr=5",
             "cmbDevAdd_En=Do not insert source address",
             "txtFIFO_len=12",
             "cmbPA_RD=30",
             "txtDest_ADDR(2)=A5h",
             "txtDev_ADDR(4)=3Ch",
             "txtPLL_ON=12",
             "lblPLL_ONTime=240",
             "lblFreq_RF=2500",
             "cmbPLL_LCK=100",
             "cmbANA_ON=0"}
        << L{kCrystal};
    // The ticks come from the file, also where the data mode changed them.
    QTest::newRow("Burst file with CRC off, Continuous chosen")
        << L{"pick:cmbD_Mode:0"} << L{"02=70"} << L{"06=30"}
        << L{"cmbD_Mode=Burst", "chkCiph_En=1", "chkCRC_En=0"} << L{};
    QTest::newRow("CRC off, same data mode")
        << L{"pick:cmbD_Mode:1"} << L{"02=70"} << L{"06=30"} << L{"chkCRC_En=0"} << L{};
    QTest::newRow("Continuous file with scramble on")
        << L{"pick:cmbD_Mode:1"} << L{"02=30"} << L{"06=30"}
        << L{"cmbD_Mode=Continuous", "chkCiph_En=1", "chkCRC_En=0"} << L{};
    QTest::newRow("250 kbps file, 1 Mbps chosen")
        << L{"pick:cmbDR:1"} << L{"02=58", "39=B8", "4F=66", "77=5C"} << L{}
        << L{"cmbDR=250 kbps", "cmbPream_len=16", "cmbExtraConfig1=B8h", "cmbExtraConfig2=66h",
             "cmbExtraConfig3=5Ch"}
        << L{};
    // A changed rate sets its own registers, whatever the file held.
    QTest::newRow("250 kbps file with 1 Mbps registers")
        << L{"pick:cmbDR:1"} << L{"02=58", "06=80"} << L{"06=B0", "39=B8", "4F=66", "77=5C"}
        << L{"cmbPream_len=16", "cmbExtraConfig1=B8h"} << L{};
    // The preamble comes from the file outside 250 kbps.
    QTest::newRow("1 Mbps file with preamble 4, 250 kbps chosen")
        << L{"pick:cmbDR:0"} << L{"06=00"} << L{}
        << L{"cmbDR=1 Mbps", "cmbPream_len=4", "cmbExtraConfig1=BBh"} << L{};
    // The loaded rate judges the loaded crystal.
    QTest::newRow("250 kbps file with crystal 4, 1 Mbps chosen")
        << L{"pick:cmbDR:1"} << L{"01=00", "02=58", "39=B8", "4F=66", "77=5C"} << L{}
        << L{"cmbFxtal=4 "} << L{};
    // A valid file shows nothing, whatever crystal the panel held before.
    QTest::newRow("1 Mbps / 20 MHz file, 250 kbps with crystal 4 chosen")
        << L{"pick:cmbDR:0", "pick:cmbFxtal:0"} << L{"01=04"} << L{"06=30"}
        << L{"cmbDR=1 Mbps", "cmbFxtal=20"} << L{};
    QTest::newRow("crystal 12 at 1 Mbps")
        << L{} << L{"01=02"} << L{"01=03", "06=30"} << L{"cmbFxtal=16"} << L{kCrystal};
    // Channel 0 is rejected. Register and box fall back to 40 (0x28), and the frequency label
    // reads 2440 = 2400 + 40.
    QTest::newRow("channel 0") << L{} << L{"00=00"} << L{"00=28", "06=30"}
                               << L{"txtCh_Num_Value=40", "lblFreq_RF=2440"} << L{kChannel};
    // The register keeps the file's 0x18, and only the box text 19h is checked, not its list
    // index.
    QTest::newRow("0x2C = 0x18") << L{} << L{"2C=18"} << L{"06=30"} << L{"cmbExtraConfig4~19h"}
                                 << L{};
    QTest::newRow("unknown 0x39 and 0x77")
        << L{"pick:cmbDR:1"} << L{"39=12", "77=5C"} << L{}
        << L{"cmbExtraConfig1=BBh", "cmbExtraConfig3=5Ch"} << L{};
    // Register 0x39 keeps the file's B9, while the box shows the 1 Mbps entry BBh.
    QTest::newRow("B9h kept") << L{"pick:cmbDR:1"} << L{"39=B9"} << L{} << L{"cmbExtraConfig1=BBh"}
                              << L{};
    // Fields without an entry leave their box and keep the file's value.
    QTest::newRow("address length 0")
        << L{"pick:cmbADDR_len:4"} << L{"08=00"} << L{"06=30"} << L{"cmbADDR_len="} << L{};
    // Length 7 has no entry, so the box keeps the "5" picked earlier while register 0x08 keeps 07.
    QTest::newRow("address length 7")
        << L{"pick:cmbADDR_len:4"} << L{"08=07"} << L{"06=30"} << L{"cmbADDR_len=5"} << L{};
    // Crystal code 5 has no entry: the box keeps 20 from the earlier pick, and register 0x01 holds
    // 05.
    QTest::newRow("crystal 5 at 1 Mbps")
        << L{"pick:cmbFxtal:4"} << L{"01=05"} << L{"06=30"} << L{"cmbFxtal=20"} << L{};
    // These registers have no control and pass through the load unchanged.
    QTest::newRow("registers without controls")
        << L{} << L{"04=2B", "13=77", "18=09", "30=5A"} << L{"06=30"} << L{} << L{};
}

void TestZE64Chains::loader() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, file);
    QFETCH(QStringList, regs);
    QFETCH(QStringList, texts);
    // The fixture flag is set here, as in modeButtonsAndResetState, where the panel's serial
    // writes are recorded.
    Ze64Fixture f(true);
    act(f, before);
    f.messages.clear();
    QList<int> values = defaultImage();
    const QMap<int, int> changes = registers(file);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values[it.key()] = it.value();

    openFile(f, values);

    QTEST(f.messages.texts(), "messages");
    // Expected image = file image overlaid with the row's "regs". All 120 registers are then
    // compared, and the labels of kShown are compared in kShown's order.
    QList<int> expected = values;
    const QMap<int, int> after = registers(regs);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        expected[it.key()] = it.value();
    for (int reg = 0; reg < 120; ++reg)
        QVERIFY2(f.reg(reg) == expected[reg],
                 qPrintable(QString("register %1: %2, not %3")
                                .arg(hex2(reg), hex2(f.reg(reg)), hex2(expected[reg]))));
    QStringList labels;
    for (int reg : kShown)
        labels << hex2(reg) + hex2(expected[reg]);
    QCOMPARE(f.labels(), labels);
    for (const QString &pair : texts) {
        // "box=text": the entry of that text; "box~text": the text alone.
        const bool textOnly = pair.contains('~');
        const QStringList parts = pair.split(textOnly ? '~' : '=');
        QWidget *w = f.panel()->findChild<QWidget *>(parts[0]);
        QVERIFY2(w, qPrintable(parts[0]));
        if (auto *combo = qobject_cast<ComboBox *>(w)) {
            QCOMPARE(combo->Text(), parts[1]);
            if (!textOnly)
                QCOMPARE(combo->ListIndex(), combo->findExact(parts[1]));
        } else if (auto *box = qobject_cast<TextBox *>(w)) {
            QCOMPARE(box->Text(), parts[1]);
        } else if (auto *check = qobject_cast<CheckBox *>(w)) {
            // A tick's expected text is read as an integer, 0 or 1.
            QCOMPARE(check->Value(), parts[1].toInt());
        } else {
            // Any remaining name is read as a label caption, such as lblFreq_RF or lblPLL_ONTime.
            QCOMPARE(qobject_cast<Label *>(w)->Caption(), parts[1]);
        }
    }
    // Update sends what the panel now holds.
    f.serial.clearWrites();
    f.click("cmdUpdate", 1);
    // Update must send the loaded image, so a control that set a register differently from the
    // image would show up here.
    QCOMPARE(f.serial.writes, updateBytes(expected));
}

void TestZE64Chains::loaderRoundTripOfAFreshSave() {
    Ze64Fixture f;
    const QString path = m_dir.filePath("fresh.cfg");
    f.dialog.answerPath(path);
    f.panel()->SaveSettingFile64();
    f.dialog.answerPath(path);
    f.panel()->OpenSettingFile64();
    // Saving the default panel and opening the result raises no message.
    QVERIFY(f.messages.boxes.isEmpty());
    // Every list box got its entry, so its handler ran; the burst groups are
    // on.
    for (ComboBox *box : f.panel()->findChildren<ComboBox *>(QRegularExpression("^cmb")))
        if (box->objectName() != "cmbExtraConfig4")
            QVERIFY2(box->ListIndex() >= 0, qPrintable(box->objectName()));
    QVERIFY(f.combo("cmbPA_RU")->isEnabled());
    QVERIFY(!f.combo("cmbRSSIA_Rfsh")->isEnabled());
    QList<int> expected = defaultImage();
    // The only register that differs from the default image after the load is 0x06, whose 0xB0
    // becomes 0x30.
    expected[0x06] = 0x30;
    for (int reg = 0; reg < 120; ++reg)
        QCOMPARE(f.reg(reg), expected[reg]);

    // Saved again and opened again, nothing moves.
    f.dialog.answerPath(path);
    f.panel()->SaveSettingFile64();
    f.dialog.answerPath(path);
    f.panel()->OpenSettingFile64();
    for (int reg = 0; reg < 120; ++reg)
        QCOMPARE(f.reg(reg), expected[reg]);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file written by the second save equals the expected image byte for byte, so save and
    // open are stable after one round.
    QCOMPARE(file.readAll(), settingLines(expected));
}

// A loaded rate that differs from the panel's stores no crystal of its own:
// register 0x01 holds the file's value at every refresh of the load, never
// the crystal the box held before it.
void TestZE64Chains::loaderNeverStoresTheCrystalHeldBefore() {
    Ze64Fixture f(true, false);
    QList<int> crystalRegister;
    // Registered before the window is shown, so the panel that appears is the watching subclass
    // and every label refresh is recorded.
    f.host.registerWindow("ZE64", [&crystalRegister](IsmState &state) -> ChildWindow * {
        return new CrystalWatchedZE64(state, crystalRegister);
    });
    f.host.showWindow("ZE64");
    // 250 kbps with crystal 4 leaves code 0x00 in register 0x01, a value the loaded file must
    // never pass through.
    act(f, {"pick:cmbDR:0", "pick:cmbFxtal:0"});
    QCOMPARE(f.reg(0x01), 0x00);
    QList<int> values = defaultImage(); // 1 Mbps
    values[0x01] = 0x04;                // 20 MHz
    // Refreshes from the setup picks are dropped, so only refreshes during the load are compared.
    crystalRegister.clear();

    openFile(f, values);

    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(!crystalRegister.isEmpty());
    // As a set, every recorded value is 0x04, the file's 20 MHz code.
    QCOMPARE(QSet<int>(crystalRegister.cbegin(), crystalRegister.cend()), QSet<int>{0x04});
}

void TestZE64Chains::loaderAfterCancelOrBadLineAndWithoutChanges() {
    Ze64Fixture f;
    // A cancelled dialog applies the image as it stands.
    f.dialog.answerCancel();
    f.panel()->OpenSettingFile64();
    QCOMPARE(f.combo("cmbD_Mode")->Text(), QString("Burst"));
    QCOMPARE(f.combo("cmbD_Mode")->ListIndex(), 1);
    // The default image loads as Burst, and register 0x06 reads 30 exactly as after a real load.
    QCOMPARE(f.label(6), QString("0630"));

    // A file stopped at a bad line applies what was read before it.
    QList<int> values = defaultImage();
    values[0x00] = 0x45;
    QByteArray bytes = settingLines(values);
    // Inserts an extra line right after the first "1,0,1" line. The loader stops there with "wrong
    // setting file", yet register 0x00 = 0x45 (channel 69), read before that line, is applied.
    bytes.replace("1,0,1\r\n", "1,0,1\r\n1,1,2\r\n");
    const QString path = m_dir.filePath("bad.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    f.dialog.answerPath(path);
    f.panel()->OpenSettingFile64();
    QCOMPARE(f.messages.texts(), QStringList{"wrong setting file"});
    QCOMPARE(f.box("txtCh_Num_Value")->Text(), QString("69"));
    QCOMPARE(f.label(0), QString("0045"));

    // A second load that changes no control still shows its registers.
    f.messages.clear();
    values = defaultImage();
    values[0x00] = 0x45;
    // Register 0x04 has no control, so this load changes only its label, which must still be
    // refreshed.
    values[0x04] = 0x2B; // bits without a control
    openFile(f, values);
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.label(4), QString("042B"));
    // The panel stays usable.
    f.pick("cmbPWR", 1);
    // The panel still takes user picks: cmbPWR writes into register 0x01, whose label becomes
    // 010B.
    QCOMPARE(f.label(1), QString("010B"));
}

QTEST_MAIN(TestZE64Chains)
#include "tst_ze64_chains.moc"
