// The files the transmitter panels write: the sample-code export and the
// configuration save, through the panels' own buttons.

#include "panels/control_word/sample_code_file.h"
#include "panels/transmitter/nell_v2.h"
#include "panels/transmitter/oona_v1.h"
#include "platform/platform.h"
#include "support/ism_fixture.h"
#include "support/temp_folders.h"
#include "support/window_driver.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace corvina;
using namespace corvina::test;

namespace {

// One of the two panels, shown through the host, with its own file dialog
// scripted and drive C in a temporary folder.
struct Rig {
    TempFolders folders;
    IsmFixture fx;
    Platform platform;
    // Set by makeDialog each time the panel asks for a dialog, so it points at the latest
    // FakeCommonDialog, whose unique_ptr the caller owns.
    FakeCommonDialog *dialog = nullptr;
    QString name;
    // Looks the window up through the host by name on each call, so it follows a window that was
    // unloaded and shown again.
    WindowDriver<TransmitterPanel> ui;

    // Builds the fixture, routes dialogs to the fake, registers a factory for the named panel and
    // shows it. NellV2 gets its own class, and any other name gets an OonaV1.
    explicit Rig(const QString &windowName)
        : name(windowName),
          ui([this] { return qobject_cast<TransmitterPanel *>(fx.host.findWindow(name)); }) {
        platform.makeDialog = [this]() -> std::unique_ptr<CommonDialog> {
            auto own = std::make_unique<FakeCommonDialog>();
            dialog = own.get();
            return own;
        };
        // Set before showWindow, so the panel loads with the fake platform already in place.
        fx.state.platform = &platform;
        fx.host.registerWindow(name, [windowName](IsmState &state) -> ChildWindow * {
            if (windowName == "NellV2")
                return new NellV2(state);
            return new OonaV1(state);
        });
        fx.host.showWindow(name);
    }
    TransmitterPanel *w() const { return ui.window(); }
    template <typename T = TextBox> T *c(const QString &control) const {
        return ui.template require<T>(control);
    }
    // NellV2 exports to ZA61.txt and any other panel to ZA62.txt, both on the temporary drive C.
    QString exportPath() const {
        return folders.driveFile(name == "NellV2" ? "ZA61.txt" : "ZA62.txt");
    }
    // Types a value and presses Return, the way these panels commit an entry.
    void enter(const QString &box, const QString &text) {
        c(box)->setText(text);
        QTest::keyClick(c(box), Qt::Key_Return);
    }
};

// A golden file with LF ends, as the export must write it: CR LF ends, and
// our copyright line in place of the marker.
QByteArray golden(const QString &name) {
    // QFINDTESTDATA locates the file under the test's data folder; if the file is missing, the
    // whole run stops.
    QFile file(QFINDTESTDATA("golden/" + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file %s", qPrintable(name));
    QByteArray bytes = file.readAll();
    bytes.replace("<copyright>", SampleCodeFile::copyrightLine().toLatin1());
    bytes.replace("\n", "\r\n");
    return bytes;
}

// The byte texts of the blocks of an exported file, in file order.
QStringList exportedBytes(const QByteArray &file) {
    QStringList bytes;
    // Keeps only the lines that begin with " SPIODATA = " and takes the text after that
    // 12-character prefix, with spaces and the trailing CR trimmed.
    for (const QByteArray &line : file.split('\n'))
        if (line.startsWith(" SPIODATA = "))
            bytes << QString::fromLatin1(line.mid(12).trimmed());
    return bytes;
}

// Joins the records with CR LF and ends the last one with CR LF too, to match a saved
// configuration byte for byte.
QByteArray recordFile(const QStringList &records) {
    return (records.join("\r\n") + "\r\n").toLatin1();
}

} // namespace

class TestTransmitterFiles : public QObject {
    Q_OBJECT
private slots:
    void exportsStartState_data();
    void exportsStartState();
    void za61SixthBlockFollowsLowBatteryChange();
    void exportThatCannotWrite();
    void configurationRecords_data();
    void configurationRecords();
    void configurationLoadDoesNothing();
};

// Each panel's start-state export is compared with a golden file and with its CR LF count: 47
// lines for NellV2 and 42 for OonaV1.
void TestTransmitterFiles::exportsStartState_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("goldenFile");
    QTest::addColumn<int>("lines");
    QTest::newRow("ZA61") << "NellV2"
                          << "za61_start.txt" << 47;
    QTest::newRow("ZA62") << "OonaV1"
                          << "za62_start.txt" << 42;
}

void TestTransmitterFiles::exportsStartState() {
    QFETCH(QString, panel);
    QFETCH(QString, goldenFile);
    Rig r(panel);
    // Label81 is the done note; it must be explicitly hidden, not merely off screen, before any
    // export.
    QVERIFY(!r.c<Label>("Label81")->isVisible() && r.c<Label>("Label81")->isHidden());
    // An earlier file is replaced without a question.
    QVERIFY(TempFolders::writeFile(r.exportPath(), "an older export"));
    r.c<CommandButton>("Command1")->click();
    const QByteArray written = TempFolders::readBytes(r.exportPath());
    QCOMPARE(written, golden(goldenFile));
    QTEST(int(written.count("\r\n")), "lines");
    QVERIFY(!r.c<Label>("Label81")->isHidden());
    QVERIFY(r.fx.messages.boxes.isEmpty());
}

// The sixth block holds the power setting as it stood at the last change of
// the low-battery word.
void TestTransmitterFiles::za61SixthBlockFollowsLowBatteryChange() {
    // Blocks are byte pairs: the third, at index 4, holds the power word, and the fifth, at index
    // 8, holds the low-battery word. The sixth, at index 10, keeps B0H until LBD is entered as 6;
    // it then takes the current power, B2H from list index 2.
    Rig r("NellV2");
    r.c<ComboBox>("OutputPower")->setListIndex(2);
    r.c<CommandButton>("Command1")->click();
    QStringList bytes = exportedBytes(TempFolders::readBytes(r.exportPath()));
    QCOMPARE(bytes.size(), 12);
    QCOMPARE(bytes.mid(4, 2), (QStringList{"B2H", "00H"}));
    QCOMPARE(bytes.mid(10, 2), (QStringList{"B0H", "00H"}));

    r.enter("LBD", "6");
    r.c<CommandButton>("Command1")->click();
    bytes = exportedBytes(TempFolders::readBytes(r.exportPath()));
    QCOMPARE(bytes.mid(8, 2), (QStringList{"C2H", "06H"}));
    QCOMPARE(bytes.mid(10, 2), (QStringList{"B2H", "00H"}));
}

void TestTransmitterFiles::exportThatCannotWrite() {
    Rig r("OonaV1");
    QVERIFY(QDir().mkpath(r.exportPath())); // a folder where the file should go
    r.c<CommandButton>("Command1")->click();
    // One box for the failed export; after the retry the count is still one, so the successful
    // export adds none.
    QCOMPARE(r.fx.messages.boxes.size(), qsizetype(1));
    QVERIFY(r.fx.messages.lastText().startsWith(
        "The sample code could not be written to c:\\ZA62.txt:\r\n"));
    QCOMPARE(r.fx.messages.boxes[0].icon, MsgIcon::Exclamation);
    QVERIFY(r.c<Label>("Label81")->isHidden());
    // The blocking folder is left in place by the failed attempt.
    QVERIFY(QFileInfo(r.exportPath()).isDir());
    // The panel carries on: the next export to a writable place works.
    QVERIFY(QDir(r.exportPath()).removeRecursively());
    r.c<CommandButton>("Command1")->click();
    QVERIFY(!r.c<Label>("Label81")->isHidden());
    QCOMPARE(r.fx.messages.boxes.size(), qsizetype(1));
}

// Expected records for each panel after the same edits. Strings are quoted and booleans are
// written as #TRUE# or #FALSE#. NellV2 starts with a header line and the values 10 and 0, which
// OonaV1 writes last; the crystal and revision texts differ between the two.
void TestTransmitterFiles::configurationRecords_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("records");
    // The eight enable values after pm5 is set, the same for both panels.
    const QStringList enables{"0", "0", "1", "0", "0", "0", "0", "0"};
    QTest::newRow("ZA61") << "NellV2"
                          << "a.tc"
                          << "tc"
                          << "Transmitter Configuration files (*.tc) | *.tc |All files (*.*)| *.*"
                          << "Save Transmitter Configuration File"
                          << QStringList{"\"# Corvina ZA61 configuration file. Version 1.0.0\"",
                                         "\"10\"",
                                         "\"0\"",
                                         "\"870\"",
                                         "#FALSE#",
                                         "#FALSE#",
                                         "#TRUE#",
                                         "#FALSE#",
                                         "\"2 MHz\"",
                                         "\"8.5 pF\"",
                                         "\"fo + df\"",
                                         "\"30 kHz\"",
                                         "\"-6 dB\""} +
                                 enables +
                                 QStringList{"\"2.5\"", "\"ASK\"", "\"'D' or above\"", "\"5\""};
    QTest::newRow("ZA62") << "OonaV1"
                          << "b.tc1"
                          << "tc1"
                          << "LQ8771 Configuration files (*.tc1)|*.tc1|All files (*.*)|*.*"
                          << "Save LQ8771 Configuration File"
                          << QStringList{"\"870\"",     "#FALSE#",    "#TRUE#",
                                         "#FALSE#",     "\"2 MHz\"",  "\"12.5 pF\"",
                                         "\"fo + df\"", "\"30 kHz\"", "\"-6 dB\""} +
                                 enables + QStringList{"\"2.5\"", "\"ASK\"", "\"'B' or below\"",
                                                       "\"5\"",   "\"10\"",  "\"0\""};
}

void TestTransmitterFiles::configurationRecords() {
    QFETCH(QString, panel);
    QFETCH(QString, fileName);
    QFETCH(QStringList, records);
    Rig r(panel);
    QVERIFY(r.dialog);
    // Set at load.
    QTEST(r.dialog->DefaultExt, "defaultExt");
    QTEST(r.dialog->Filter, "filter");
    QCOMPARE(r.dialog->FilterIndex, 1);

    r.c<OptionButton>("Band868")->click();
    r.c<CheckBox>("pm5")->setValue(1);
    r.enter("LBD", "5");
    r.enter("WKUPM", "10");
    r.c<ComboBox>("Modulation")->setText("ASK");
    r.c<ComboBox>("OutputPower")->setText("-6 dB");
    r.c<ComboBox>("CLKout")->setText("2 MHz");

    const QString dir = r.folders.driveC() + "/";
    // The fake dialog is given its answer before ConfSave, so the save goes to that path without
    // user input.
    r.dialog->answerPath(dir + fileName);
    r.c<CommandButton>("ConfSave")->click();
    QVERIFY(r.fx.messages.boxes.isEmpty());
    QCOMPARE(TempFolders::readBytes(dir + fileName), recordFile(records));
    QCOMPARE(r.dialog->shown.size(), qsizetype(1));
    QTEST(r.dialog->lastShown().title, "title");
    QCOMPARE(r.dialog->lastShown().flags, 6);
    // The dialog opens with a wildcard name built from DefaultExt, such as *.tc or *.tc1.
    QCOMPARE(r.dialog->lastShown().fileName, "*." + r.dialog->DefaultExt);
}

void TestTransmitterFiles::configurationLoadDoesNothing() {
    // Loading a configuration, whether by the button or by the autoload preference on the next
    // show, changes no word, opens no dialog, shows no message and leaves drive C empty.
    for (const QString panel : {"NellV2", "OonaV1"}) {
        Rig r(panel);
        const QString before = r.c("Ctrlw")->Text();
        r.c<CommandButton>("ConfLoad")->click();
        // The window is unloaded and shown again with autoload on, so it loads afresh under that
        // preference.
        r.fx.host.unloadWindow(panel);
        r.fx.state.Pref_CCautoLoad = 1;
        r.fx.host.showWindow(panel);
        QCOMPARE(r.c("Ctrlw")->Text(), before);
        QVERIFY(r.dialog->shown.isEmpty());
        QVERIFY(r.fx.messages.boxes.isEmpty());
        QVERIFY(QDir(r.folders.driveC()).isEmpty());
    }
}

QTEST_MAIN(TestTransmitterFiles)
#include "tst_transmitter_files.moc"
