// The ZE63 panel's setting files: the 67 steps that set the field controls
// from the image, with the field handlers running on the way (that every
// step finds its control is tested for the three panels together, in
// tst_register_family).

#include "regimage/shared_functions.h"
#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "support/temp_folders.h"
#include "ze63_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The register values of a freshly loaded panel.
QList<int> defaults() {
    QList<int> values;
    // Each default label holds the register in its first two characters and the value after them,
    // read as hex, so a label such as "0647" gives 0x47.
    for (const QString &label : kDefaultLabels)
        values << label.mid(2).toInt(nullptr, 16);
    return values;
}

using Values = QMap<int, int>;

// Starts from the defaults and overwrites only the registers named in changes, so with({{0x04,
// 13}}) differs from defaults() at register 4 alone.
QList<int> with(const Values &changes) {
    QList<int> values = defaults();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values[it.key()] = it.value();
    return values;
}

// Reads every register of the image in order, so the list's length follows image.registers() and
// index n is register n.
QList<int> imageValues(const RegisterImage &image) {
    QList<int> values;
    for (int reg = 0; reg < image.registers(); ++reg)
        values << image.value(reg);
    return values;
}

// Two upper-case hex digits, zero padded: 10 gives "0A" and 0xA5 gives "A5"; the width is a
// minimum, so values above 0xFF would give three digits.
QString hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The ZE63 panel on the ISM fixture with its own temporary folders; one counter numbers both
// written and saved files, so every file of a rig gets its own path.
struct SettingsRig : Ze63On<IsmFixture> {
    TempFolders folders;
    int files = 0;

    QString writeFile(const QByteArray &bytes) {
        // The counter is raised before use, so the first file of a rig is s1.cfg.
        const QString path = folders.driveFile(QStringLiteral("s%1.cfg").arg(++files));
        TempFolders::writeFile(path, bytes);
        return path;
    }
    void open(const QString &path) {
        // The dialog's answer is set before the open runs, so the open's file dialog gets this
        // path.
        dialog.answerPath(path);
        panel()->OpenSettingFile63();
    }
    void openValues(const QList<int> &values) { open(writeFile(settingLines(values))); }
    void cancelOpen() {
        dialog.answerCancel();
        panel()->OpenSettingFile63();
    }
    QByteArray save() {
        // Shares the counter with writeFile: a save that comes first in a rig goes to saved1.cfg.
        const QString path = folders.driveFile(QStringLiteral("saved%1.cfg").arg(++files));
        dialog.answerPath(path);
        panel()->SaveSettingFile63();
        return TempFolders::readBytes(path);
    }
    QList<int> image() const { return imageValues(panel()->registerImage()); }
    QString text(const QString &name) const {
        // Tries a text box, then a label; a missing control returns "no control " plus its name,
        // so a comparison fails and shows the name.
        if (auto *box = control<TextBox>(name))
            return box->Text();
        if (auto *label = control<Label>(name))
            return label->Caption();
        return "no control " + name;
    }
    void reset() {
        click("cmdReset");
        QCoreApplication::processEvents();
        // Delivers pending deferred deletions, so objects the reset scheduled with deleteLater are
        // gone before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

class TestZE63Settings : public QObject {
    Q_OBJECT

private slots:
    void saveThenOpenGivesTheSameFile();
    void opensWhoseHandlersRecompute_data();
    void opensWhoseHandlersRecompute();
    void continuousModeBeforePacketHandling_data();
    void continuousModeBeforePacketHandling();
    void cancelledOpenSetsTheControlsFromTheImage();
    void wrongSettingFileShowsTheMix();
    void bitsNoControlShowsSurvive();
};

void TestZE63Settings::saveThenOpenGivesTheSameFile() {
    SettingsRig r;
    // A session's choices, through the controls.
    r.require<ComboBox>("cmbMCFG_FSK_OOK")->setListIndex(0); // OOK
    r.require<ComboBox>("cmbMCFG_Mode")->setListIndex(1);    // buffered
    r.require<CheckBox>("chkMCFG_Packet_Hdl_En")->setValue(1);
    r.require<ComboBox>("cmbMCFG_IF_Gain")->setListIndex(2);
    r.require<TextBox>("txtMCFG_OOK_Thresh")->setText("7.5");
    r.require<TextBox>("txtSYNCFG_Synch_Pat3")->setText("A5");
    r.require<TextBox>("txtPKTCFG_Node_Addrs")->setText("3ch");
    r.require<ComboBox>("cmbPKTCFG_Pkt_mode")->setListIndex(1);
    r.require<ComboBox>("cmbPKTCFG_Preamb_len")->setListIndex(3);
    r.require<CheckBox>("chkPKTCFG_White_En")->setValue(1);
    r.require<ComboBox>("cmbPKTCFG_RnW_FIFO")->setListIndex(1);
    QVERIFY(r.messages.boxes.isEmpty());
    const QList<int> session = r.image();
    // The saved bytes must equal the setting lines built from the image taken just before.
    const QByteArray first = r.save();
    QCOMPARE(first, settingLines(session));

    r.reset();
    QCOMPARE(r.image(), defaults());
    // saved1.cfg is the save above, as no file was written earlier in this rig.
    r.open(r.folders.driveFile("saved1.cfg"));

    QVERIFY(r.messages.boxes.isEmpty());
    QCOMPARE(r.image(), session);
    // Saving the reopened image again gives the same bytes as the first save.
    QCOMPARE(r.save(), first);
    for (int reg = 0; reg < 32; ++reg)
        QCOMPARE(r.labels()[reg], hex2(reg) + hex2(session[reg]));
    QCOMPARE(r.require<ComboBox>("cmbMCFG_FSK_OOK")->ListIndex(), 0);
    QCOMPARE(r.require<CheckBox>("chkMCFG_Packet_Hdl_En")->Value(), 1);
    QCOMPARE(r.text("txtMCFG_OOK_Thresh"), QString("7.5"));
    // The typed "A5" and "3ch" come back upper case with an "h" appended.
    QCOMPARE(r.text("txtSYNCFG_Synch_Pat3"), QString("A5h"));
    QCOMPARE(r.text("txtPKTCFG_Node_Addrs"), QString("3Ch"));
    QCOMPARE(r.require<ComboBox>("cmbPKTCFG_Preamb_len")->ListIndex(), 3);
}

void TestZE63Settings::opensWhoseHandlersRecompute_data() {
    // file lists the registers changed from the defaults in the opened file; after lists the
    // registers the handlers changed during the open.
    QTest::addColumn<Values>("file");
    QTest::addColumn<Values>("after");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("shown"); // control name, text, ...

    // R 7 (50 kHz) runs the deviation handler: TX filter 6. D 1 (100 kb/s)
    // then exceeds the deviation: R becomes 3, and the TX filter 15.
    QTest::newRow("deviation and bit rate couple")
        << Values{{0x02, 0x07}, {0x03, 0x01}} << Values{{0x02, 0x03}, {0x1A, 0xF0}} << QStringList()
        << QStringList{"txtMCFG_Freq_Dev_R",    "3", "lblMCFG_DeltaFreq", "± 100.000",
                       "txtTXCFG_TxInterpfilt", "15"};
    QTest::newRow("deviation alone sets the TX filter")
        << Values{{0x02, 0x07}, {0x1A, 0x31}} << Values{{0x1A, 0x61}} << QStringList()
        << QStringList{"lblMCFG_DeltaFreq", "± 50.000", "txtTXCFG_TxInterpfilt", "6"};
    QTest::newRow("a refused deviation")
        << Values{{0x02, 0x00}} << Values{{0x02, 0x01}, {0x1A, 0xF0}}
        << QStringList{"Illegal deviation setting!"}
        << QStringList{"txtMCFG_Freq_Dev_R", "1", "lblMCFG_DeltaFreq", "± 200.000"};
    // 13 in register 4 shows as 6.5 in the threshold box, 13 half-dB steps.
    QTest::newRow("half-dB threshold") << Values{{0x04, 13}} << Values{} << QStringList()
                                       << QStringList{"txtMCFG_OOK_Thresh", "6.5"};
    QTest::newRow("hex-h texts") << Values{{0x16, 0xA5}, {0x19, 0x0F}, {0x1D, 0x00}} << Values{}
                                 << QStringList() << QStringList{"txtSYNCFG_Synch_Pat3", "A5h",
                                                                 "txtSYNCFG_Synch_Pat0", "0Fh",
                                                                 "txtPKTCFG_Node_Addrs", "00h"};
    QTest::newRow("packet caption")
        << Values{{0x1E, 0xC8}} << Values{} << QStringList()
        << QStringList{"lblPKTCFG_Pkt_len", "Max packet length (bytes)"};
    // 0x40 is 64, one above the box's range: the message shows, yet the image keeps 64, as after
    // is empty.
    QTest::newRow("packet length out of the box's range")
        << Values{{0x1C, 0x40}} << Values{} << QStringList{"Enter value between 0-63"}
        << QStringList{"txtPKTCFG_Pkt_len", "64"};
}

void TestZE63Settings::opensWhoseHandlersRecompute() {
    QFETCH(Values, file);
    QFETCH(Values, after);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, shown);
    SettingsRig r;
    // The file is the defaults with the row's changes.
    const QList<int> values = with(file);
    r.openValues(values);

    QCOMPARE(r.messages.texts(), messages);
    // The expected image is the file's values with the handlers' changes laid over them.
    QList<int> expected = values;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(r.image(), expected);
    // The shown list is read in pairs of control name and text; a trailing name without a text is
    // ignored.
    for (qsizetype i = 0; i + 1 < shown.size(); i += 2)
        QCOMPARE(r.text(shown[i]), shown[i + 1]);
    for (int reg = 0; reg < 32; ++reg)
        QCOMPARE(r.labels()[reg], hex2(reg) + hex2(expected[reg]));
}

void TestZE63Settings::continuousModeBeforePacketHandling_data() {
    QTest::addColumn<bool>("packetChecked"); // before the open, in buffered mode
    QTest::addColumn<int>("reg01");
    QTest::addColumn<int>("checked");
    // The data mode (step 6) clears the checked box, whose handler clears
    // the bit before step 8 reads it.
    QTest::newRow("box checked before") << true << 0x88 << 0;
    // An unchecked box is not cleared again: step 8 sets the disabled box
    // from the file's bit.
    QTest::newRow("box clear before") << false << 0x8C << 1;
}

void TestZE63Settings::continuousModeBeforePacketHandling() {
    QFETCH(bool, packetChecked);
    QFETCH(int, reg01);
    QFETCH(int, checked);
    SettingsRig r;
    // The box is checked in buffered mode, then the file switches to continuous mode.
    if (packetChecked) {
        r.require<ComboBox>("cmbMCFG_Mode")->setListIndex(1);
        r.require<CheckBox>("chkMCFG_Packet_Hdl_En")->setValue(1);
    }
    // FSK, continuous mode, packet handling bit set.
    r.openValues(with({{0x01, 0x8C}}));
    // 0x8C and 0x88 differ only in bit 0x04, the packet handling bit.
    QCOMPARE(r.image()[0x01], reg01);
    auto *packet = r.require<CheckBox>("chkMCFG_Packet_Hdl_En");
    QCOMPARE(packet->Value(), checked);
    // Continuous mode disables the box, whatever its value.
    QVERIFY(!packet->isEnabled());
    QVERIFY(r.messages.boxes.isEmpty());
}

void TestZE63Settings::cancelledOpenSetsTheControlsFromTheImage() {
    SettingsRig r;
    // Refused entries stay in their boxes while the image keeps its value.
    r.require<TextBox>("txtPKTCFG_Pkt_len")->setText("64");
    r.require<TextBox>("txtMCFG_FIFO_Int")->setText("64");
    r.require<TextBox>("txtSYNCFG_Synch_Pat1")->setText("zz");
    // Each of the three refused entries shows one message; they are cleared so only the open's
    // messages are checked.
    QCOMPARE(r.messages.boxes.size(), 3);
    r.messages.boxes.clear();
    const QList<int> image = r.image();

    // A cancelled open still rewrites the controls from the image, replacing the refused texts.
    r.cancelOpen();

    QVERIFY(r.messages.boxes.isEmpty());
    QCOMPARE(r.image(), image);
    // The boxes show the image's values: a packet length of 0, FIFO threshold 15 and pattern 00h.
    QCOMPARE(r.text("txtPKTCFG_Pkt_len"), QString("0"));
    QCOMPARE(r.text("txtMCFG_FIFO_Int"), QString("15"));
    QCOMPARE(r.text("txtSYNCFG_Synch_Pat1"), QString("00h"));
}

void TestZE63Settings::wrongSettingFileShowsTheMix() {
    SettingsRig r;
    r.require<TextBox>("txtPKTCFG_Node_Addrs")->setText("5A");
    const QList<int> file = with({{0x16, 0xFF}, {0x1D, 0x33}});
    // The lines up to register 0x16, then a value that is no bit.
    QByteArray bytes = settingLines(file.mid(0, 0x17)) + "23,0,5\r\n";
    r.open(r.writeFile(bytes));

    QCOMPARE(r.messages.texts(), QStringList{"wrong setting file"});
    // Register 0x16 from the file is shown, while 0x1D, after the bad line, keeps the 5A typed
    // before the open.
    QCOMPARE(r.text("txtSYNCFG_Synch_Pat3"), QString("FFh"));
    QCOMPARE(r.text("txtPKTCFG_Node_Addrs"), QString("5Ah"));
    QCOMPARE(r.image()[0x1D], 0x5A);
}

void TestZE63Settings::bitsNoControlShowsSurvive() {
    SettingsRig r;
    // The port is opened so that the update button can send.
    r.openPort();
    // Register 0x14 and the bits that belong to no control.
    const QList<int> file = with({{0x03, 0x87},
                                  {0x0C, 0xFB},
                                  {0x0E, 0x07},
                                  {0x11, 0x3D},
                                  {0x12, 0x19},
                                  {0x14, 0x55},
                                  {0x1A, 0x71},
                                  {0x1B, 0xBF},
                                  {0x1F, 0x2A}});
    r.openValues(file);

    QVERIFY(r.messages.boxes.isEmpty());
    // The image equals the file, including bits that no control shows.
    QCOMPARE(r.image(), file);
    QCOMPARE(r.labels()[0x14], QString("1455"));
    QCOMPARE(r.save(), settingLines(file));
    // Clears earlier writes, so only the update's writes are compared.
    r.serial.clearWrites();
    r.click("cmdUpdate", 0);
    QStringList sent;
    for (int reg = 0; reg < 32; ++reg)
        if (reg != 0x1E)
            sent << "SW" + hex2(reg) + hex2(file[reg]) + "\r";
    QCOMPARE(r.serial.writes, sent);
}

QTEST_MAIN(TestZE63Settings)
#include "tst_ze63_settings.moc"
