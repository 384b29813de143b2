// The workspace file: the save's exact bytes, the restore of its windows and
// what a bad file does, through the real main window (its windows are the
// shell's stand-ins).

#include "platform/twips.h"
#include "shell/state/child_window.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The header line is written and compared with its double quotes included; a header differing by
// one version digit or one leading blank fails the restore with error 1226.
const QByteArray kHeader = "\"# Corvina workspace file version 1.0.0\"";
const QString kSaved = "Workspace configuration has been saved.";
// The order of the eight flag lines in the file, which is also the order in which the windows'
// number lines follow. restoreFailures maps the same positions onto the state's on-flags.
const QStringList kFlagOrder = {"Terminal", "eeprom",       "NellV2",     "OonaV1",
                                "IlseV1",   "IlseV1rflink", "NellV2test", "GretaV3"};

// A file: the header, a flag per window of the order (true for the named
// ones), then the given number lines as they stand.
QByteArray workspace(const QStringList &open, const QList<QByteArray> &numbers,
                     const QByteArray &header = kHeader) {
    // Every line, the last one included, ends in CR LF, so an empty workspace holds exactly nine
    // line ends.
    QByteArray bytes = header + "\r\n";
    for (const QString &name : kFlagOrder)
        bytes += (open.contains(name) ? "#TRUE#" : "#FALSE#") + QByteArray("\r\n");
    // Number lines are appended as raw bytes rather than formatted from ints. This lets a test
    // write "1234.5" or "top".
    for (const QByteArray &line : numbers)
        bytes += line + "\r\n";
    return bytes;
}

// Starts the shell, unloads the splash and settles, so that the main window is idle before any
// window is opened or any file is read.
struct Workspace : ShellFixture {
    Workspace() {
        start();
        window->unloadSplash();
        settle();
    }
    QString path() const { return folders.programFile("corvina.wsp"); }
    QByteArray file() const { return TempFolders::readBytes(path()); }
    void writeFile(const QByteArray &bytes) { QVERIFY(TempFolders::writeFile(path(), bytes)); }
    // Invoked by name through the meta-object system, so the slot must stay invokable under that
    // name. A failing QVERIFY here returns only from this helper.
    void save() { QVERIFY(QMetaObject::invokeMethod(window.get(), "SaveWorkspace")); }
    void restore() { QVERIFY(QMetaObject::invokeMethod(window.get(), "RestoreWorkspace")); }

    // Opens a window the way its opener does.
    void open(const QString &name) {
        // Some openers are reached by name through invokeMethod and others by direct calls; each
        // branch must match the name used in kFlagOrder.
        ISMmain &w = *window;
        if (name == "Terminal")
            QMetaObject::invokeMethod(&w, "ShowDataTerminal");
        else if (name == "eeprom")
            w.EEPROM_show();
        else if (name == "NellV2")
            w.NellV2_show();
        else if (name == "OonaV1")
            w.OonaV1_show();
        else if (name == "IlseV1")
            w.IlseV1_show();
        else if (name == "IlseV1rflink")
            QMetaObject::invokeMethod(&w, "ShowRfLinkWindow");
        else if (name == "NellV2test")
            QMetaObject::invokeMethod(&w, "ShowNellTestWindow");
        else if (name == "GretaV3")
            w.GretaV3_show();
        // Settles so that the window is loaded before place or geometry asks for its child window.
        settle();
    }
    // Sets the position through the child window's own state rather than its frame.
    // saveReadsWhereWindowsStand shows the frame being read as well.
    void place(const QString &name, int top, int left) {
        child(name)->setTop(top);
        child(name)->setLeft(left);
    }
    // The top, left, height and width of a loaded window, in twips.
    QList<int> geometry(const QString &name) const {
        const ChildWindow *w = child(name);
        return {w->Top(), w->Left(), w->Height(), w->Width()};
    }
};

} // namespace

class TestWorkspaceFile : public QObject {
    Q_OBJECT
private slots:
    void saveWritesFlagsAndPositions_data();
    void saveWritesFlagsAndPositions();
    void saveReadsWhereWindowsStand();
    void restoreThenSaveWritesSameFile();
    void restoreReadsHalvesToEven();
    void restoreWithAllFlagsFalseOpensNothing();
    void restoreNumbersAtTheEndsOfTheRange();
    void restoreFailures_data();
    void restoreFailures();
    void saveThatCannotWrite();
};

// Each row is the set of windows to open together with the exact file bytes that saving must
// produce.
void TestWorkspaceFile::saveWritesFlagsAndPositions_data() {
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing open") << QStringList{} << workspace({}, {});
    QTest::newRow("data terminal: no numbers")
        << QStringList{"Terminal"} << workspace({"Terminal"}, {});
    // Placed below at top 600 + 300 n, left 150 n (n: place in the order).
    QTest::newRow("ZA61 panel and RF link test")
        << QStringList{"NellV2", "IlseV1rflink"}
        << workspace({"NellV2", "IlseV1rflink"}, {"1200", "300", "2100", "750", "6400", "6050"});
    // Traced per window with n as its index: eeprom and the RF link window write top, left, height
    // and width (eeprom 900, 150, 7250, 3100). Every other placed window writes only top and left
    // (GretaV3: 600+300·7=2700, 150·7=1050), and the terminal writes none, making 18 numbers in
    // all.
    QTest::newRow("every window") << kFlagOrder
                                  << workspace(kFlagOrder,
                                               {"900", "150", "7250", "3100", "1200", "300", "1500",
                                                "450", "1800", "600", "2100", "750", "6400", "6050",
                                                "2400", "900", "2700", "1050"});
}

void TestWorkspaceFile::saveWritesFlagsAndPositions() {
    QFETCH(QStringList, open);
    QFETCH(QByteArray, bytes);
    Workspace f;
    for (const QString &name : open) {
        f.open(name);
        const int n = int(kFlagOrder.indexOf(name));
        // The terminal has no number lines, so it is opened but not placed.
        if (name != "Terminal")
            f.place(name, 600 + 300 * n, 150 * n);
    }
    f.save();
    QCOMPARE(f.file(), bytes);
    // A successful save shows exactly one box: the saved message, with no icon and the title
    // "Corvina".
    QCOMPARE(f.messages->texts(), QStringList{kSaved});
    QCOMPARE(f.messages->boxes.last().icon, MsgIcon::None);
    QCOMPARE(f.messages->boxes.last().title, QString("Corvina"));
}

void TestWorkspaceFile::saveReadsWhereWindowsStand() {
    Workspace f;
    f.open("IlseV1rflink");
    f.place("IlseV1rflink", -45, 1234);
    // Moved and sized by the frame itself (an arrangement, a drag): the
    // file has the frame's place and size.
    f.open("eeprom");
    QMdiSubWindow *sub = f.window->subWindow("eeprom");
    // Frame pixels become twips at 15 per pixel. The move to x 20, y 30 is saved as top 450, left
    // 300, and the 200×300 size as height 4500, width 3000.
    sub->move(20, 30);
    sub->resize(200, 300);
    f.save();
    // The file follows kFlagOrder, not the opening order, so eeprom's four numbers come before the
    // RF link window's, whose negative top is kept.
    QCOMPARE(f.file(), workspace({"eeprom", "IlseV1rflink"},
                                 {"450", "300", "4500", "3000", "-45", "1234", "6400", "6050"}));
}

void TestWorkspaceFile::restoreThenSaveWritesSameFile() {
    Workspace f;
    // The values are deliberately not multiples of 15 (7001, 3107) and include negatives. Saving
    // again byte for byte shows that restore keeps the twips as read, with no round trip through
    // pixels.
    const QByteArray bytes =
        workspace(kFlagOrder, {"-30", "1234", "7001", "3107", "17", "29", "400", "500", "610",
                               "720", "850", "-10", "6000", "5000", "1111", "2222", "333", "444"});
    f.writeFile(bytes);
    f.restore();
    ShellFixture::settle();
    QVERIFY(f.messages->boxes.isEmpty());
    for (const QString &name : kFlagOrder)
        QVERIFY2(f.isShown(name), qPrintable(name));
    QCOMPARE(f.geometry("eeprom"), (QList<int>{-30, 1234, 7001, 3107}));
    QCOMPARE(f.geometry("IlseV1rflink"), (QList<int>{850, -10, 6000, 5000}));
    QCOMPARE(f.child("NellV2test")->Top(), 1111);
    QCOMPARE(f.child("NellV2test")->Left(), 2222);
    // Both transmitter panels come back; the ZA62 was remembered last. The
    // ZE61/ZE62 panel comes without its show operation.
    QCOMPARE(f.window->CurrentPanel(), QString("OonaV1"));
    QCOMPARE(f.window->toolbarButton("TX")->Caption(), QString("ZA62"));
    QVERIFY(f.window->toolbarButton("RX")->Value());
    QVERIFY(!f.window->toolbarButton("TRX")->Value());
    // The GretaV3 flag sets TRXon, yet the TRX button stays off and Trans stays empty.
    QVERIFY(f.state().TRXon);
    QVERIFY(f.state().Trans.isEmpty());

    f.save();
    QCOMPARE(f.file(), bytes);
}

void TestWorkspaceFile::restoreReadsHalvesToEven() {
    Workspace f;
    // Fractional numbers round half to even: 1234.5 gives 1234 and 1235.5 gives 1236.
    f.writeFile(workspace({"NellV2"}, {"1234.5", "1235.5"}));
    f.restore();
    QVERIFY(f.messages->boxes.isEmpty());
    QCOMPARE(f.child("NellV2")->Top(), 1234);
    QCOMPARE(f.child("NellV2")->Left(), 1236);
    // Restoring NellV2 alone sets TX0on and makes it the current panel with caption ZA61.
    QVERIFY(f.state().TX0on);
    QCOMPARE(f.window->CurrentPanel(), QString("NellV2"));
    QCOMPARE(f.window->toolbarButton("TX")->Caption(), QString("ZA61"));
}

void TestWorkspaceFile::restoreWithAllFlagsFalseOpensNothing() {
    Workspace f;
    const QByteArray bytes = workspace({}, {});
    // The header plus eight flag lines with no numbers.
    QCOMPARE(bytes.count("\r\n"), 9);
    f.writeFile(bytes);
    f.restore();
    ShellFixture::settle();
    QVERIFY(f.messages->boxes.isEmpty());
    for (const QString &name : kFlagOrder)
        QVERIFY(!f.child(name));
    QVERIFY(f.window->CurrentPanel().isEmpty());
}

// Any number the file holds places a window: far away, and no larger than
// the desktop (a window of 2^31 twips would need an image that size).
void TestWorkspaceFile::restoreNumbersAtTheEndsOfTheRange() {
    Workspace f;
    // The int extremes, written as text, must read without overflow errors.
    f.writeFile(workspace({"eeprom"}, {"2147483647", "-2147483648", "2147483647", "2147483647"}));
    f.restore();
    ShellFixture::settle();
    // On failure, the last box's text is printed as the reason.
    QVERIFY2(f.messages->boxes.isEmpty(), qPrintable(f.messages->lastText()));
    const QList<int> numbers = f.geometry("eeprom");
    // Top and left are kept exactly as read.
    QCOMPARE(numbers.mid(0, 2), (QList<int>{2147483647, -2147483648}));
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    // Height and width are capped at the virtual desktop's size in twips (15 per pixel). A window
    // of 2147483647 twips is therefore limited to the screen.
    QVERIFY(numbers[2] <= desktop.height() * 15);
    QVERIFY(numbers[3] <= desktop.width() * 15);
}

void TestWorkspaceFile::restoreFailures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("flagsSet");

    // An empty byte array stands for a file that is never written; restoreFailures skips the write
    // for it.
    QTest::newRow("no file") << QByteArray() << "53,File not found" << QStringList{}
                             << QStringList{};
    QTest::newRow("other version")
        << workspace({"NellV2"}, {"0", "0"}, "\"# Corvina workspace file version 1.0.1\"")
        << "1226,Incorrect workspace file version" << QStringList{} << QStringList{};
    QTest::newRow("header with a blank")
        << workspace({}, {}, "\" # Corvina workspace file version 1.0.0\"")
        << "1226,Incorrect workspace file version" << QStringList{} << QStringList{};
    // Only two of the eight flags are present. Since nothing is shown or flagged, all flags are
    // read before any window opens.
    QTest::newRow("flags cut short")
        << kHeader + "\r\n#TRUE#\r\n#FALSE#\r\n"
        << "62,Input past end of file" << QStringList{} << QStringList{};
    QTest::newRow("a flag that is no Boolean")
        << QByteArray(kHeader + "\r\n#TRUE#\r\nopen\r\n") << "13,Type mismatch" << QStringList{}
        << QStringList{};
    // The ZA61 panel is restored whole; the RF link test window is loaded,
    // its top and left applied, when the file ends; the test-mode window's
    // turn never comes.
    QTest::newRow("file ends inside the positions")
        << workspace({"Terminal", "NellV2", "IlseV1rflink", "NellV2test"},
                     {"100", "200", "300", "400"})
        << "62,Input past end of file" << QStringList{"Terminal", "NellV2"}
        << QStringList{"Terminal", "NellV2", "IlseV1rflink"};
    // IlseV1 ends up shown and flagged even though its top fails to parse, so the window opens
    // before its numbers are read.
    QTest::newRow("a position that is no number")
        << workspace({"IlseV1"}, {"top", "0"}) << "13,Type mismatch" << QStringList{"IlseV1"}
        << QStringList{"IlseV1"};
}

void TestWorkspaceFile::restoreFailures() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, flagsSet);
    Workspace f;
    // Leaves the file absent for the "no file" row.
    if (!bytes.isEmpty())
        f.writeFile(bytes);
    f.restore();
    ShellFixture::settle();
    // The text is "Error occured:" followed by the error's number and description, then CR LF and
    // the advice to save again.
    QCOMPARE(f.messages->texts(),
             QStringList{"Error occured:" + error + "\r\nPlease save the workspace again!"});
    QCOMPARE(f.messages->boxes.last().title, QString("File open error"));
    QCOMPARE(f.messages->boxes.last().buttons, MsgButtons::OK);
    QStringList actuallyShown;
    for (const QString &name : kFlagOrder)
        if (f.isShown(name))
            actuallyShown << name;
    QCOMPARE(actuallyShown, shown);
    // A flag says a window is open only when its turn came.
    const IsmState &s = f.state();
    // Listed in kFlagOrder order, so that index n names the window whose flag this is.
    const QList<bool> flags = {s.Terminalon, s.EEPROMon, s.TX0on,        s.TX1on,
                               s.RXon,       s.RxLinkOn, s.NellV2testOn, s.TRXon};
    QStringList actuallySet;
    for (int n = 0; n < kFlagOrder.size(); ++n)
        if (flags[n])
            actuallySet << kFlagOrder[n];
    QCOMPARE(actuallySet, flagsSet);
    // A window that was loaded when the file ended keeps the top and left it had already read.
    if (flagsSet.contains("IlseV1rflink")) {
        QVERIFY(f.child("IlseV1rflink"));
        QCOMPARE(f.child("IlseV1rflink")->Top(), 300);
        QCOMPARE(f.child("IlseV1rflink")->Left(), 400);
    }
}

void TestWorkspaceFile::saveThatCannotWrite() {
    Workspace f;
    f.open("NellV2");
    // A folder of that name: the file cannot be replaced.
    QVERIFY(QDir(f.folders.programFolder()).mkdir("corvina.wsp"));
    f.save();
    // A failed save shows only the number and description, without the advice to save again.
    QCOMPARE(f.messages->texts(), QStringList{"Error occured:75,Path/File access error"});
    QCOMPARE(f.messages->boxes.last().title, QString("File save error"));
    QVERIFY(QFileInfo(f.path()).isDir());
}

QTEST_MAIN(TestWorkspaceFile)
#include "tst_workspace_file.moc"
