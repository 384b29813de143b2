/*
 * Tests the EEPROM programmer window without a board: its start state, each control's place in
 * twips, the editor toggle and the resize limits, loading and saving image files with their header
 * and trailer, failed or cancelled dialogs, the replace question, closing the window during its
 * own dialogs, and running inside the main window's frame. Each test gets fresh temp folders and a
 * fresh fixture in init; cleanup drops them in the reverse order. The helpers look controls up by
 * object name through the fixture and compare positions in twips, converting widget pixels where
 * needed.
 */
#include "eeprom_rig.h"
#include "platform/twips.h"
#include "support/ism_fixture.h"
#include "support/shell_fixture.h"
#include "support/temp_folders.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString STX(QChar(2));
const QString ETX(QChar(3));
// The preamble bytes a save writes unless a loaded file brought its own; the loadImages rows
// compare Filepreamble with its Latin-1 text.
const QByteArray Header = QByteArrayLiteral("\x02 $A00000000,\r\n");
const QString BadType = QStringLiteral("File type not supported! Please try again!");

// A dialog double that closes the window while it shows, as a close from
// the dialog's own event loop would.
class ClosingDialog : public FakeCommonDialog {
public:
    // Cleared by std::exchange before it is called, so it closes the window at most once and any
    // later dialog from this double runs as a plain fake.
    std::function<void()> closeWindow;

protected:
    // The window is already being unloaded when the base double hands back the scripted answer, so
    // the handler gets its answer from a dialog whose window is gone.
    std::optional<Answer> run(const Request &request) override {
        if (closeWindow)
            std::exchange(closeWindow, nullptr)();
        return FakeCommonDialog::run(request);
    }
};

// The box that a load shows when the header has no comma or ends at its comma.
QString invalidArgument() {
    return QStringLiteral(
        "Error occured:5,Invalid procedure call or argument\r\nPlease try again!");
}

} // namespace

// Every slot runs on the window the fixture opened in init, except closedDuringItsDialogOrBox,
// which opens its own, and hostedInTheMainWindow, which uses a shell.
class TstEepromWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolders> folders;
    // Recreated for each test; closedDuringItsDialogOrBox replaces it to install a dialog factory
    // before the window opens.
    std::unique_ptr<EepromOn<IsmFixture>> f;
    // The window under test; it belongs to the fixture, so cleanup only forgets it.
    eeprom *w = nullptr;

    // Looks a control up by object name through the fixture; T defaults to QWidget for checks that
    // need only visibility, enablement or geometry.
    template <typename T = QWidget> T *control(const QString &name) const {
        return f->programmer.require<T>(name);
    }
    // isHidden reports an explicit hide even while the window itself is not on screen, so it still
    // works when the parent window is not shown.
    bool shown(const QString &name) const { return !control(name)->isHidden(); }
    bool enabled(const QString &name) const { return control(name)->isEnabled(); }
    QString caption(const QString &name) const { return control<Label>(name)->text(); }
    // The four file labels appear and vanish together; a mix makes both this and fileLabelsHidden
    // false.
    bool fileLabelsShown() const {
        return shown("Label2") && shown("Label3") && shown("Label5") && shown("Label7");
    }
    bool fileLabelsHidden() const {
        return !shown("Label2") && !shown("Label3") && !shown("Label5") && !shown("Label7");
    }
    // A path in the temp folders' drive that tests write images to and read saves from.
    QString file(const QString &name) const { return folders->driveFile(name); }
    // Loads the bytes as an image file through the dialog.
    void load(const QByteArray &bytes, const QString &name = "image.asc") {
        // QVERIFY returns only from this helper on failure; the caller goes on, and its later
        // comparisons then fail.
        QVERIFY(TempFolders::writeFile(file(name), bytes));
        f->dialog().answerPath(file(name));
        f->programmer.click("loadeefile");
    }
    // The frame's pixel height in twips, for comparing with the twip values the test resizes to.
    int frameHeight() const { return pixelsToTwips(w->frame()->height()); }

private slots:
    void init() {
        folders = std::make_unique<TempFolders>();
        f = std::make_unique<EepromOn<IsmFixture>>();
        w = f->open();
        QVERIFY(w);
    }
    void cleanup() {
        // The fixture goes before the temp folders it was created after.
        f.reset();
        folders.reset();
        w = nullptr;
    }

    void loadSetsTheStartState() {
        QCOMPARE(w->Caption(), "EEPROM Programmer");
        QVERIFY(!w->hasMinButton() && !w->hasMaxButton());
        QCOMPARE(backColor(w), vb::PanelBack);
        // Position and size in twips: a 3100 by 7250 window at the origin, with the editor hidden.
        QCOMPARE(QList<int>({w->Top(), w->Left(), w->Width(), w->Height()}),
                 QList<int>({0, 0, 3100, 7250}));
        QVERIFY(f->state.EEPROMon);
        QCOMPARE(control<TextBox>("StatusMsg")->Text(), "Unknown");
        QVERIFY(!enabled("StatusMsg"));
        QVERIFY(!shown("ProgressBar1") && !shown("StopButton") && !shown("WorkSheet"));
        QVERIFY(fileLabelsHidden());
        QVERIFY(enabled("loadeefile") && enabled("Read") && enabled("Command1"));
        QVERIFY(!enabled("Prog") && !enabled("SaveEEFile") && !enabled("Verify"));
        QVERIFY(control<CommandButton>("loadeefile")->isDefault());
        QCOMPARE(w->editorWidth(), 11750);
        QCOMPARE(w->editorHeight(), 6400);
        QCOMPARE(control("WorkSheet")->toolTip(), "EEPROM content editor window");
        QCOMPARE(control("WorkSheet")->font().family(), "Arial");
        // The same bytes as Header, built from STX as text.
        QCOMPARE(w->Filepreamble, STX + " $A00000000,\r\n");

        CommonDialog *dialog = w->commonDialog();
        // The image folder is a sibling of the program folder, written with backslashes.
        QCOMPARE(dialog->InitDir, folders->programFolder() + "\\..\\EEPROM_Images");
        QCOMPARE(dialog->DefaultExt, "asc");
        QCOMPARE(dialog->Filter, "ASCII files (*.asc)|*.asc|All files (*.*)|*.*");
        QCOMPARE(dialog->FilterIndex, 1);

        // Unloading the window clears the flag that loading set.
        f->host.unloadWindow("eeprom");
        QVERIFY(!f->state.EEPROMon);
    }

    // Buttons sit 480 twips apart from y 360; texts are compared with the caption each widget type
    // shows.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place"); // twips
        QTest::newRow("loadeefile")
            << "loadeefile"
            << "Load EEPROM content from file" << QRect(240, 360, 2415, 495);
        QTest::newRow("Prog") << "Prog"
                              << "Program to EEPROM" << QRect(240, 840, 2415, 495);
        QTest::newRow("Verify") << "Verify"
                                << "Verify" << QRect(240, 1320, 2415, 495);
        QTest::newRow("Read") << "Read"
                              << "Read From EEPROM" << QRect(240, 1800, 2415, 495);
        QTest::newRow("SaveEEFile") << "SaveEEFile"
                                    << "Save EEPROM content To File" << QRect(240, 2280, 2415, 495);
        QTest::newRow("Label5") << "Label5"
                                << "File name:" << QRect(240, 2880, 735, 255);
        QTest::newRow("Label2") << "Label2"
                                << "Data size:" << QRect(240, 3120, 735, 255);
        QTest::newRow("Label3") << "Label3"
                                << "" << QRect(1000, 3120, 1215, 255);
        QTest::newRow("ProgressBar1") << "ProgressBar1"
                                      << "" << QRect(120, 3600, 2775, 255);
        QTest::newRow("StopButton") << "StopButton"
                                    << "Stop" << QRect(1080, 3960, 615, 255);
        QTest::newRow("Label1") << "Label1"
                                << "EEPROM status:" << QRect(240, 4680, 1335, 255);
        QTest::newRow("StatusMsg") << "StatusMsg"
                                   << "Unknown" << QRect(240, 4920, 1575, 315);
        QTest::newRow("Command1") << "Command1"
                                  << "Update" << QRect(1920, 4920, 735, 315);
        QTest::newRow("EditorWindow") << "EditorWindow"
                                      << "Show editor window" << QRect(240, 6120, 1815, 375);
        QTest::newRow("WorkSheet") << "WorkSheet"
                                   << "" << QRect(3120, 360, 11750, 6400);
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QWidget *c = control(name);
        // The twip rectangle goes through the same conversion as the window, so rounding matches.
        QCOMPARE(c->geometry(), twipsRect(place.x(), place.y(), place.width(), place.height()));
        QString shownText;
        // Widgets of no listed type show "", which is what the rows for the progress bar and the
        // editor expect.
        if (auto *button = qobject_cast<QAbstractButton *>(c))
            shownText = button->text();
        else if (auto *label = qobject_cast<QLabel *>(c))
            shownText = label->text();
        else if (auto *box = qobject_cast<QLineEdit *>(c))
            shownText = box->text();
        QCOMPARE(shownText, text);
    }

    // The editor toggle widens the window to the editor's width + 3200 and
    // back to 3100; the window never gets lower than 7250, nor narrower than
    // 3100, or 4000 with the editor shown, and the editor follows it.
    void toggleAndResize() {
        // 14950 is the editor's 11750 plus 3200.
        control<CheckBox>("EditorWindow")->click();
        QVERIFY(shown("WorkSheet"));
        QCOMPARE(w->Width(), 14950);
        QCOMPARE(w->editorWidth(), 11750);
        QCOMPARE(w->editorHeight(), 6400);

        // A 1500 by 3000 request is held at 4000 by 7250 with the editor shown, leaving the editor
        // 4000 - 3200 = 800 wide and its height at 6400.
        w->frame()->resize(twipsToPixels(1500), twipsToPixels(3000));
        QCoreApplication::processEvents();
        QCOMPARE(w->frame()->width(), twipsToPixels(4000));
        QCOMPARE(w->Width(), 4000);
        QCOMPARE(w->Height(), 7250);
        QCOMPARE(w->editorWidth(), 800);
        QCOMPARE(w->editorHeight(), 6400);

        // 19995 - 3200 = 16795 wide; 9000 - 850 = 8150 high, the same 850 that 7250 - 6400 leaves
        // at the start.
        w->frame()->resize(twipsToPixels(19995), twipsToPixels(9000));
        QCoreApplication::processEvents();
        QCOMPARE(w->editorWidth(), 16795);
        QCOMPARE(w->editorHeight(), 8150);
        QCOMPARE(control("WorkSheet")->geometry(), twipsRect(3120, 360, 16795, 8150));

        // The check box's own value is not consulted: every change toggles.
        control<CheckBox>("EditorWindow")->click();
        QVERIFY(!shown("WorkSheet"));
        QCOMPARE(w->Width(), 3100);
        // With the editor hidden the width stays 3100 while the height can grow past 7250.
        w->frame()->resize(twipsToPixels(1500), twipsToPixels(9000));
        QCoreApplication::processEvents();
        QCOMPARE(w->Width(), 3100);
        QCOMPARE(frameHeight(), 9000);
        // Calling the handler directly toggles as a click does; the width comes back from the
        // editor's last width, 16795, plus 3200.
        w->EditorWindow_Click();
        QVERIFY(shown("WorkSheet"));
        QCOMPARE(w->Width(), 16795 + 3200);
    }

    // An image line of 2048 digits shows as one line that the horizontal
    // scroll bar reaches the end of; its text comes back whole.
    void editorShowsALongLineWhole() {
        // The file carries a 2048-digit line and a "12" line between the header and the ETX.
        const QByteArray line(2048, 'a');
        load(Header + line + "\r\n12\r\n\x03");
        control<CheckBox>("EditorWindow")->click();
        auto *editor = control<QPlainTextEdit>("WorkSheet");
        QCoreApplication::processEvents();
        QCOMPARE(editor->document()->blockCount(), 2);
        // A block's length counts its separator, so one is taken off.
        QCOMPARE(editor->document()->firstBlock().length() - 1, 2048);
        // A range past the viewport width shows the line is not wrapped.
        QVERIFY(editor->horizontalScrollBar()->maximum() > editor->viewport()->width());
        QCOMPARE(w->editorText(), QString::fromLatin1(line) + "\r\n12");
    }

    // Enter presses the default button, Load, unless another button has the
    // focus; a disabled button takes nothing.
    void enterPressesLoad() {
        // The check box has the focus, so Return goes to the default button and one load dialog
        // appears.
        control("EditorWindow")->setFocus();
        QTest::keyClick(control("EditorWindow"), Qt::Key_Return);
        QCOMPARE(f->dialog().shown.size(), 1);
        // With Load disabled the dialog count stays at one.
        control("loadeefile")->setEnabled(false);
        QTest::keyClick(control("EditorWindow"), Qt::Key_Return);
        QCOMPARE(f->dialog().shown.size(), 1);

        // A focused button takes Return itself; with no port open Update only reports that.
        control("Command1")->setFocus();
        QTest::keyClick(control("Command1"), Qt::Key_Return);
        QCOMPARE(f->messages.texts(),
                 QStringList{"Commport not available, Loadboard not connected!"});
        QCOMPARE(f->dialog().shown.size(), 1);
    }

    void saveWritesTheImageByteForByte() {
        // The non-hex "zz" and the lower case go into the file unchanged.
        w->setEditorText("00 11 22\r\nAA bb zz");
        f->dialog().answerPath(file("image.asc"));
        w->SaveEEFile_Click();
        QCOMPARE(TempFolders::readBytes(file("image.asc")),
                 Header + "00 11 22\r\nAA bb zz\r\n\x03");
        const FakeCommonDialog::Request &shownWith = f->dialog().lastShown();
        QVERIFY(shownWith.save);
        QCOMPARE(shownWith.title, "Save EEPROM File");
        QCOMPARE(shownWith.fileName, "*.asc");
        // The save dialog's flags, 6, differ from the load dialog's 4100.
        QCOMPARE(shownWith.flags, 6);
        // 10 hex digits in "00 11 22\r\nAA bb" give 5 bytes; "zz" is not counted.
        QCOMPARE(caption("Label3"), "5 byte");
        QCOMPARE(caption("Label7"), " image.asc");
        QVERIFY(fileLabelsShown());
        // After a save Verify is enabled while Prog stays disabled.
        QVERIFY(enabled("Verify"));
        QVERIFY(!enabled("Prog"));
        QVERIFY(f->messages.boxes.isEmpty());
    }

    // A loaded header is written back as it was read; loading the saved file
    // gives the same text and header again.
    void roundTripKeepsAForeignHeader() {
        const QByteArray foreign = "\x02 $A00001000,\r\n";
        load(foreign + "DE AD\r\nbe ef\r\n\x03\r\n", "foreign.asc");
        QCOMPARE(w->editorText(), "DE AD\r\nbe ef");
        QCOMPARE(w->Filepreamble, QString::fromLatin1(foreign));
        // LoadedFile keeps the whole file, trailer included.
        QCOMPARE(w->LoadedFile, QString::fromLatin1(foreign + "DE AD\r\nbe ef\r\n\x03\r\n"));
        QCOMPARE(caption("Label7"), " foreign.asc");
        QVERIFY(enabled("Prog") && enabled("Verify") && enabled("SaveEEFile"));
        QVERIFY(fileLabelsShown());

        f->dialog().answerPath(file("copy.asc"));
        w->SaveEEFile_Click();
        const QByteArray saved = TempFolders::readBytes(file("copy.asc"));
        // The header comes back as read, but the trailer ends at the ETX without the CR LF the
        // file had after it.
        QCOMPARE(saved, foreign + "DE AD\r\nbe ef\r\n\x03");

        // The editor is changed before reloading so the comparison shows the text came from the
        // saved file.
        w->setEditorText("changed");
        load(saved, "copy.asc");
        QCOMPARE(w->editorText(), "DE AD\r\nbe ef");
        QCOMPARE(w->Filepreamble, QString::fromLatin1(foreign));
        QVERIFY(f->messages.boxes.isEmpty());
    }

    // The header runs to the first comma and two characters more; only the
    // trailer that is there goes (the reading's CR LF, an ETX line, the CR
    // LF before it).
    void loadImages_data() {
        // box is the expected message text; empty means no box and the file labels and Prog,
        // Verify and Save enabled.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("box");
        const QString standard = QString::fromLatin1(Header);
        QTest::newRow("as written") << Header + "AB CD\r\nEF\r\n\x03" << standard << "AB CD\r\nEF"
                                    << "";
        QTest::newRow("ETX line with a line end") << Header + "AB CD\r\nEF\r\n\x03\r\n"
                                                  << standard << "AB CD\r\nEF"
                                                  << "";
        QTest::newRow("no ETX line keeps all data") << Header + "AB CD\r\n"
                                                    << standard << "AB CD"
                                                    << "";
        QTest::newRow("no ETX line, no line end") << Header + "AB CD" << standard << "AB CD"
                                                  << "";
        QTest::newRow("ETX right after the data") << Header + "AB CD\x03" << standard << "AB CD"
                                                  << "";
        QTest::newRow("blank lines and a lone LF stay")
            << Header + "\r\nAB\nCD\r\n\r\n\r\n\x03" << standard << "\r\nAB\nCD\r\n\r\n"
            << "";
        QTest::newRow("a lone CR ends a line")
            << Header + "AB\rCD\r\n\x03" << standard << "AB\r\nCD"
            << "";
        // "#EE," plus the two characters after the comma is the whole header.
        QTest::newRow("own header") << QByteArray("#EE,\r\n12\r\n\x03") << "#EE,\r\n"
                                    << "12"
                                    << "";
        // The file ends before a comma, so everything read is header and the editor is left empty.
        QTest::newRow("no comma: all header") << QByteArray("ABCD\r\n") << "ABCD\r\n"
                                              << "" << invalidArgument();
        // The header holds a CR LF the file does not have, after the comma at its very end.
        QTest::newRow("comma at the end: all header") << QByteArray("12 34,") << "12 34,\r\n"
                                                      << "" << invalidArgument();
        // An empty file leaves the standard header in place.
        QTest::newRow("empty file") << QByteArray() << standard << ""
                                    << "Error occured:1222,This is an empty file!\r\n"
                                       "Please try again!";
        // All 32768 digits still reach the editor, yet the box follows and the buttons stay
        // disabled.
        QTest::newRow("more than 32767 digits")
            << Header + QByteArray(32768, '0') + "\r\n\x03" << standard << QString(32768, '0')
            << "Error occured:6,Overflow\r\nPlease try again!";
    }
    void loadImages() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, header);
        QFETCH(QString, editor);
        QFETCH(QString, box);
        // Old text and program data are set first so the test shows a load replaces the one and
        // clears the other, with or without an error.
        w->setEditorText("old text");
        w->EEprogData = "00";
        load(bytes);
        const FakeCommonDialog::Request &shownWith = f->dialog().lastShown();
        QVERIFY(!shownWith.save);
        QCOMPARE(shownWith.title, "Load EEPROM File");
        QCOMPARE(shownWith.fileName, "*.asc");
        // Load dialog flags 4100, checked on every row, including failing ones.
        QCOMPARE(shownWith.flags, 4100);

        QCOMPARE(w->Filepreamble, header);
        QCOMPARE(w->editorText(), editor);
        QVERIFY(w->EEprogData.isEmpty());
        if (box.isEmpty()) {
            QVERIFY(f->messages.boxes.isEmpty());
            QVERIFY(fileLabelsShown());
            QVERIFY(enabled("Prog") && enabled("Verify") && enabled("SaveEEFile"));
        } else {
            QCOMPARE(f->messages.texts(), QStringList{box});
            QCOMPARE(f->messages.boxes[0].title, "File open error");
            QCOMPARE(f->messages.boxes[0].icon, MsgIcon::None);
            QVERIFY(fileLabelsHidden());
            QVERIFY(!enabled("Prog") && !enabled("Verify") && !enabled("SaveEEFile"));
        }
    }

    // Half the data digits, in plain decimal, shown by a save (here a
    // cancelled one, which writes nothing).
    void dataSize_data() {
        // Only hex digits count: "12 zz\r\n3G4" has 1, 2, 3 and 4, four digits, so 2 byte; 7
        // digits give 3.5.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << ""
                               << "0 byte";
        QTest::newRow("one digit") << "1"
                                   << "0.5 byte";
        QTest::newRow("7 digits") << "12 34 567"
                                  << "3.5 byte";
        QTest::newRow("other characters skipped") << "12 zz\r\n3G4"
                                                  << "2 byte";
        QTest::newRow("2048 digits") << QString(2048, 'f') << "1024 byte";
    }
    void dataSize() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        w->setEditorText(text);
        // Cancelling still runs the size count and label refresh, yet creates no file.
        f->dialog().answerCancel();
        w->SaveEEFile_Click();
        QCOMPARE(caption("Label3"), label);
        // Label7 shows only its leading space when no file was chosen.
        QCOMPARE(caption("Label7"), " ");
        QVERIFY(fileLabelsShown());
        QVERIFY(enabled("Verify"));
        // Nothing was written anywhere on the drive.
        QVERIFY(QDir(folders->driveC()).isEmpty());
    }

    // What each failed or cancelled dialog leaves behind.
    void dialogEndings_data() {
        // answer is a file name in the drive; box and title are the expected message and its
        // caption, empty when none.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("answer"); // empty: Cancel
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::newRow("load cancelled") << false << ""
                                        << ""
                                        << "";
        QTest::newRow("load, other extension")
            << false << "image.txt" << BadType << "File open error";
        QTest::newRow("load, missing file")
            << false << "gone.asc"
            << "Error occured:53,File not found\r\nPlease try again!"
            << "File open error";
        QTest::newRow("save cancelled") << true << ""
                                        << ""
                                        << "";
        QTest::newRow("save, other extension")
            << true << "image.txt" << BadType << "File open error";
        QTest::newRow("save, missing folder")
            << true << "none/image.asc"
            << "Error occured:76,Path not found\r\nPlease try again"
            << "File save error";
    }
    void dialogEndings() {
        QFETCH(bool, save);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(QString, title);
        // image.txt exists, so the "other extension" rows fail on the extension and not on a
        // missing file, and the test can show the file stays untouched.
        QVERIFY(TempFolders::writeFile(file("image.txt"), Header + "99\r\n\x03"));
        w->setEditorText("12 34");
        if (answer.isEmpty())
            f->dialog().answerCancel();
        else
            f->dialog().answerPath(file(answer));
        // Either handler runs with the same scripted dialog answer.
        save ? w->SaveEEFile_Click() : w->loadeefile_Click();

        QCOMPARE(f->messages.texts(), box.isEmpty() ? QStringList{} : QStringList{box});
        if (!box.isEmpty())
            QCOMPARE(f->messages.boxes[0].title, title);
        // No ending changes the editor text.
        QCOMPARE(w->editorText(), "12 34");
        QCOMPARE(TempFolders::readBytes(file("image.txt")), Header + "99\r\n\x03");
        // No path, failed or cancelled, creates an image under the default name.
        QVERIFY(!QFileInfo::exists(file("image.asc")));
        // Only a cancelled save refreshes the labels and enables Verify.
        const bool refreshed = save && answer.isEmpty();
        QCOMPARE(fileLabelsShown(), refreshed);
        QCOMPARE(enabled("Verify"), refreshed);
        QVERIFY(!enabled("Prog"));
    }

    // A name chosen as ".ASC" gets ".asc" appended; when that file exists the
    // user is asked: Yes writes it, No opens the dialog again.
    void replaceQuestion_data() {
        // exists seeds the appended file; replace is the answer to the question.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("replace");
        QTest::newRow("new name") << false << false;
        QTest::newRow("exists, Yes") << true << true;
        QTest::newRow("exists, No, then cancel") << true << false;
    }
    void replaceQuestion() {
        QFETCH(bool, exists);
        QFETCH(bool, replace);
        // ".ASC" does not match ".asc", so ".asc" is added to the chosen name.
        const QString appended = file("image.ASC.asc");
        if (exists)
            QVERIFY(TempFolders::writeFile(appended, "old"));
        w->setEditorText("AB");
        f->dialog().answerPath(file("image.ASC"));
        // A Cancel is queued for the second dialog, used only after a No.
        f->dialog().answerCancel();
        // The answer to the replace question; it is read only when the file exists.
        f->messages.answers << (replace ? MsgResult::Yes : MsgResult::No);
        w->SaveEEFile_Click();

        // A new name is written without asking; an existing one only on Yes.
        const bool written = !exists || replace;
        QCOMPARE(TempFolders::readBytes(appended),
                 written ? Header + "AB\r\n\x03" : QByteArray("old"));
        QVERIFY(!QFileInfo::exists(file("image.ASC")));
        // Only No brings the dialog back a second time.
        QCOMPARE(f->dialog().shown.size(), exists && !replace ? 2 : 1);
        if (exists) {
            QCOMPARE(f->messages.texts(), QStringList{"File already exist:" + appended +
                                                      "\r\nDo you want to replace it?"});
            QCOMPARE(f->messages.boxes[0].buttons, MsgButtons::YesNo);
            QCOMPARE(f->messages.boxes[0].title, "File save error");
        } else {
            QVERIFY(f->messages.boxes.isEmpty());
        }
        // The name as chosen, also after the dialog was cancelled the second time.
        QCOMPARE(caption("Label7"), " image.ASC");
        QVERIFY(fileLabelsShown());
    }

    // The window closed while a file dialog or the replace question is open:
    // the handler ends there, so no file is written and no box follows.
    void closedDuringItsDialogOrBox_data() {
        // inQuestion true closes the window from the replace box, false from the file dialog.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("inQuestion"); // closed in the replace question
        QTest::newRow("load dialog, other extension") << false << "image.txt" << false;
        QTest::newRow("save dialog") << true << "image.asc" << false;
        QTest::newRow("replace question, Yes") << true << "image.ASC" << true;
    }
    void closedDuringItsDialogOrBox() {
        QFETCH(bool, save);
        QFETCH(QString, answer);
        QFETCH(bool, inQuestion);
        // Filled in by the factory below so the test can reach the dialog double the window owns.
        ClosingDialog *dialog = nullptr;
        // A fresh fixture whose platform makes ClosingDialog doubles; it must exist before open,
        // which creates the window's dialog.
        f = std::make_unique<EepromOn<IsmFixture>>();
        f->platform.makeDialog = [&dialog] {
            auto made = std::make_unique<ClosingDialog>();
            dialog = made.get();
            return made;
        };
        // A QPointer, so the test can see when the window has actually been deleted.
        QPointer<eeprom> window = f->open();
        QVERIFY(window && dialog);
        // The existing "image.ASC.asc" makes the "image.ASC" row reach the replace question; every
        // row checks that it stays "old".
        QVERIFY(TempFolders::writeFile(file("image.ASC.asc"), "old"));
        window->setEditorText("AB");
        const auto close = [this] { f->host.unloadWindow("eeprom"); };
        if (inQuestion) {
            // The box's show hook closes the window, then Yes is the answer the handler gets.
            f->messages.onShow = [&close](const FakeMessageBoxes::Box &) { close(); };
            f->messages.answers << MsgResult::Yes;
        } else {
            dialog->closeWindow = close;
        }
        dialog->answerPath(file(answer));
        save ? window->SaveEEFile_Click() : window->loadeefile_Click();
        // Cleared before close goes out of scope, since the hook holds it by reference.
        f->messages.onShow = nullptr;

        // Only the replace row shows a box, the one during which the window closed.
        QCOMPARE(f->messages.boxes.size(), inQuestion ? 1 : 0);
        QCOMPARE(TempFolders::readBytes(file("image.ASC.asc")), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(file("image.asc")));
        // Deleting the window is deferred; delivering the posted deletes lets the QPointer go
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // In the main window's frame the client area is smaller than the frame:
    // the frame keeps its 7250 twips height, the editor follows its width,
    // and closing by the close box during a Read frees the link.
    void hostedInTheMainWindow() {
        // Runs the real main window with its MDI frame instead of the window fixture.
        ShellFixture shell;
        shell.placeholderPanels = false;
        ISMmain &main = shell.start();
        main.EEPROM_show();
        auto *programmer = qobject_cast<eeprom *>(shell.child("eeprom"));
        QVERIFY(programmer);
        QMdiSubWindow *sub = main.subWindow("eeprom");
        // The sub-window frame, not only its client area, takes the 3100 by 7250 twips.
        QCOMPARE(sub->size(), QSize(twipsToPixels(3100), twipsToPixels(7250)));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));

        programmer->EditorWindow_Click();
        QCOMPARE(sub->width(), twipsToPixels(14950));
        QCOMPARE(programmer->editorWidth(), 11750);
        QCOMPARE(programmer->editorHeight(), 6400);
        sub->resize(twipsToPixels(3000), twipsToPixels(5000));
        QCoreApplication::processEvents();
        // The frame's minimum is 4000 by 7250 twips with the editor shown, leaving the editor 800
        // wide as in the bare window.
        QCOMPARE(sub->size(), QSize(twipsToPixels(4000), twipsToPixels(7250)));
        QCOMPARE(programmer->editorWidth(), 800);

        shell.serial->setPortOpen(true);
        // With the port open Read starts and sets the comm state to ReadRequest.
        programmer->Read_Click();
        QCOMPARE(int(shell.state().CommState), int(eeprom::ReadRequest));
        // Earlier writes are dropped so only the closing traffic is compared.
        shell.serial->clearWrites();
        shell.closeByCloseBox("eeprom");
        ShellFixture::settle();
        QVERIFY(!shell.child("eeprom"));
        // Closing during the Read sends just "H2\r", deselecting the chip, then resets the comm
        // state and the window flag.
        QCOMPARE(shell.serial->writes, QStringList{"H2\r"});
        QCOMPARE(int(shell.state().CommState), 0);
        QVERIFY(!shell.state().EEPROMon);
    }

    // The count overflows after the file is complete: the box, no labels.
    void saveOverflowAfterWriting() {
        // 32768 digits, one more than the load test's limit.
        const QString digits(32768, 'a');
        w->setEditorText(digits);
        f->dialog().answerPath(file("big.asc"));
        w->SaveEEFile_Click();
        // The file is written completely, trailer included, before the count fails.
        QCOMPARE(TempFolders::readBytes(file("big.asc")), Header + digits.toLatin1() + "\r\n\x03");
        // The save message lacks the exclamation mark that the load messages have.
        QCOMPARE(f->messages.texts(), QStringList{"Error occured:6,Overflow\r\nPlease try again"});
        QCOMPARE(f->messages.boxes[0].title, "File save error");
        QVERIFY(fileLabelsHidden());
    }
};

QTEST_MAIN(TstEepromWindow)
#include "tst_eeprom_window.moc"
