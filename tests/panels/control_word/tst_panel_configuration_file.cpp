// The configuration save shared by the control-word panels, on a small
// window of its own: the path rules, the replace question, the messages and
// the records.

#include "panels/control_word/panel_configuration_file.h"
#include "platform/controls/controls.h"
#include "support/fake_dialog.h"
#include "support/fake_messages.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// A window with one control of every kind a record names.
struct Window {
    // The parent of every control below; each control is made with a name, and those five names
    // are the ones the records in fileFor ask for.
    QWidget widget;
    TextBox *text = new TextBox(&widget, "Entry");
    ComboBox *list = new ComboBox(&widget, "List");
    OptionButton *option = new OptionButton("On", &widget, "Option");
    CheckBox *check = new CheckBox("Tick", &widget, "Tick");
    ScrollBar *scroll = new ScrollBar(Qt::Horizontal, &widget, "Level");

    // Gives each control a value that kRecords expects back: a text holding a comma and inner
    // quotes, a list text with a plus, the option on, the tick at 1 and the scroll bar at 9 within
    // 0 to 15.
    Window() {
        text->setText("1, \"2\"");
        list->setText("fo + df");
        option->setValue(true);
        check->setValue(1);
        scroll->setRange(0, 15);
        scroll->setValue(9);
    }
};

// The exact bytes a successful save must write, one record per line ending in CR LF, in the order
// of file.records. Texts are wrapped in double quotes with inner quotes left as they are, so the
// entry's 1, "2" becomes "1, "2"". The option's true is written as #TRUE#, and numbers are written
// bare.
const QByteArray kRecords =
    "\"# header\"\r\n\"1, \"2\"\"\r\n\"fo + df\"\r\n#TRUE#\r\n1\r\n9\r\n50\r\n";

// Builds the configuration under test, with the dialog pattern formed as "*" plus the extension.
// Its seven records place the five controls of Window between two fixed values, which gives the
// seven lines of kRecords.
PanelConfigurationFile fileFor(SavePathRule rule, const QString &extension) {
    PanelConfigurationFile file;
    file.title = "Save Test Configuration File";
    file.pattern = "*" + extension;
    file.extension = extension;
    file.rule = rule;
    using R = PanelConfigurationFile;
    file.records = {R::fixed(QString("# header")),
                    R::control("Entry"),
                    R::control("List"),
                    R::control("Option"),
                    R::control("Tick"),
                    R::control("Level"),
                    R::fixed(50)};
    return file;
}

} // namespace

class TestPanelConfigurationFile : public QObject {
    Q_OBJECT
private slots:
    void pathRules_data();
    void pathRules();
    void savesThroughTheDialog_data();
    void savesThroughTheDialog();
    void writeFailure_data();
    void writeFailure();
};

// Each row gives a path as the dialog returns it and the path that completeSavePath must return,
// with changed true only when it was altered. With drop, only a doubled extension is cut, so
// x.tc.tc becomes x.tc while etc.tc keeps its name. With append, a missing extension is added and
// the comparison is case-sensitive, so x.TC1 gains .tc1. A cancelled dialog's bare pattern passes
// through both rules unchanged.
void TestPanelConfigurationFile::pathRules_data() {
    QTest::addColumn<SavePathRule>("rule");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("changed");
    const auto drop = SavePathRule::DropDoubledExtension;
    const auto append = SavePathRule::AppendMissingExtension;
    QTest::newRow("x.tc.tc") << drop << ".tc"
                             << "/d/x.tc.tc"
                             << "/d/x.tc" << true;
    QTest::newRow("etc.tc stays") << drop << ".tc"
                                  << "/d/etc.tc"
                                  << "/d/etc.tc" << false;
    QTest::newRow("x.tc") << drop << ".tc"
                          << "/d/x.tc"
                          << "/d/x.tc" << false;
    QTest::newRow("cancelled *.tc") << drop << ".tc"
                                    << "*.tc"
                                    << "*.tc" << false;
    QTest::newRow("x") << append << ".tc1"
                       << "/d/x"
                       << "/d/x.tc1" << true;
    QTest::newRow("x.tc1") << append << ".tc1"
                           << "/d/x.tc1"
                           << "/d/x.tc1" << false;
    QTest::newRow("x.TC1 is case-sensitive") << append << ".tc1"
                                             << "/d/x.TC1"
                                             << "/d/x.TC1.tc1" << true;
    QTest::newRow("cancelled *.tc1") << append << ".tc1"
                                     << "*.tc1"
                                     << "*.tc1" << false;
}

void TestPanelConfigurationFile::pathRules() {
    QFETCH(SavePathRule, rule);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    // Only path text is compared, so the "/d/" folder of the rows need not exist.
    const SavePath target = completeSavePath(rule, path, extension);
    QTEST(target.path, "written");
    QTEST(target.changed, "changed");
}

// Answers are queued in order, one per showing of the dialog. The replace question, titled File
// save error, comes only when the rule altered the chosen name and the altered name already
// exists. Yes writes over it; No shows the dialog again. In the x.tc1 row the chosen name exists
// but needs no change, so nothing is asked and it is replaced. A name with another extension is
// refused with File open error and nothing is written.
void TestPanelConfigurationFile::savesThroughTheDialog_data() {
    QTest::addColumn<SavePathRule>("rule");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("existing");   // a file there before the save
    QTest::addColumn<QStringList>("chosen"); // dialog answers; "" cancels
    QTest::addColumn<MsgResult>("answer");   // to the replace question
    QTest::addColumn<QString>("written");    // "" for no file
    QTest::addColumn<QStringList>("boxes");  // titles of the boxes shown
    const auto drop = SavePathRule::DropDoubledExtension;
    const auto append = SavePathRule::AppendMissingExtension;
    const QStringList none;
    QTest::newRow("x.tc.tc, no x.tc")
        << drop << ".tc"
        << "" << QStringList{"x.tc.tc"} << MsgResult::Yes << "x.tc" << none;
    QTest::newRow("x.tc.tc, x.tc exists, Yes") << drop << ".tc"
                                               << "x.tc" << QStringList{"x.tc.tc"} << MsgResult::Yes
                                               << "x.tc" << QStringList{"File save error"};
    QTest::newRow("x.tc.tc, x.tc exists, No, then cancel")
        << drop << ".tc"
        << "x.tc" << QStringList{"x.tc.tc", ""} << MsgResult::No << ""
        << QStringList{"File save error"};
    QTest::newRow("x.tc.tc, x.tc exists, No, then y.tc")
        << drop << ".tc"
        << "x.tc" << QStringList{"x.tc.tc", "y.tc"} << MsgResult::No << "y.tc"
        << QStringList{"File save error"};
    QTest::newRow("etc.tc") << drop << ".tc"
                            << "" << QStringList{"etc.tc"} << MsgResult::Yes << "etc.tc" << none;
    QTest::newRow("x.tc1") << append << ".tc1"
                           << "x.tc1" << QStringList{"x.tc1"} << MsgResult::No << "x.tc1" << none;
    QTest::newRow("another extension")
        << append << ".tc1"
        << "" << QStringList{"x.txt"} << MsgResult::Yes << "" << QStringList{"File open error"};
    QTest::newRow("cancel") << drop << ".tc"
                            << "" << QStringList{""} << MsgResult::Yes << "" << none;
}

void TestPanelConfigurationFile::savesThroughTheDialog() {
    QFETCH(SavePathRule, rule);
    QFETCH(QString, extension);
    QFETCH(QString, existing);
    QFETCH(QStringList, chosen);
    QFETCH(MsgResult, answer);
    QFETCH(QString, written);
    QFETCH(QStringList, boxes);
    // Every path in a row is relative to the temporary drive C folder.
    TempFolders folders;
    QVERIFY(folders.isValid());
    const QString dir = folders.driveC() + "/";
    if (!existing.isEmpty())
        QVERIFY(TempFolders::writeFile(dir + existing, "old"));
    Window window;
    FakeCommonDialog dialog;
    // DefaultExt takes the extension without its dot, so ".tc" gives "tc".
    dialog.DefaultExt = extension.mid(1);
    // An empty entry queues a cancel, so {"x.tc.tc", ""} answers the first showing and cancels the
    // second.
    for (const QString &path : chosen) {
        if (path.isEmpty())
            dialog.answerCancel();
        else
            dialog.answerPath(dir + path);
    }
    FakeMessageBoxes messages;
    // A single answer is queued, because each row asks at most one replace question.
    messages.answers = {answer};

    const bool saved = fileFor(rule, extension).save(window.widget, dialog, messages);

    // save returns true exactly when a file was written.
    QCOMPARE(saved, !written.isEmpty());
    QStringList titles;
    for (const auto &box : messages.boxes)
        titles << box.title;
    QCOMPARE(titles, boxes);
    // The replace question names the existing file by its full path, and CR LF separates it from
    // the question.
    if (boxes.contains("File save error"))
        QCOMPARE(messages.boxes[0].text,
                 "File already exist:" + dir + existing + "\r\nDo you want to replace it?");
    if (boxes.contains("File open error"))
        QCOMPARE(messages.boxes[0].text, QString("File type not supported! Please try again!"));
    for (const auto &box : messages.boxes)
        QCOMPARE(box.icon, MsgIcon::None);
    if (!written.isEmpty())
        QCOMPARE(TempFolders::readBytes(dir + written), kRecords);
    // A file the save did not end on must keep its old bytes, so after No and then a cancel or
    // y.tc, x.tc still reads "old".
    if (!existing.isEmpty() && existing != written)
        QCOMPARE(TempFolders::readBytes(dir + existing), QByteArray("old"));
    // Every showing starts from the pattern, flags 6, the title and the
    // folder beside the program folder.
    QCOMPARE(dialog.shown.size(), qsizetype(chosen.size()));
    for (const auto &request : dialog.shown) {
        QCOMPARE(request.fileName, "*" + extension);
        QCOMPARE(request.flags, 6);
        QCOMPARE(request.title, QString("Save Test Configuration File"));
        // The initial folder is compared after cleanPath, so the ".." beside the program folder
        // must be resolved the same way.
        QCOMPARE(request.initialDir,
                 QDir::cleanPath(folders.programFolder() + "/../Project_Configurations"));
    }
}

// There are two write failures: a folder that does not exist under drive C, and a name taken by a
// directory that the test creates. Each message has a number and a text, then CR LF and a retry
// request.
void TestPanelConfigurationFile::writeFailure_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such folder") << "missing/x.tc"
                                    << "Error occured:76,Path not found\r\nPlease try again";
    QTest::newRow("a folder of that name")
        << "folder.tc"
        << "Error occured:75,Path/File access error\r\nPlease try again";
}

void TestPanelConfigurationFile::writeFailure() {
    QFETCH(QString, chosen);
    TempFolders folders;
    const QString path = folders.driveC() + "/" + chosen;
    // Made for both rows; only the "a folder of that name" row chooses it.
    QVERIFY(QDir().mkpath(folders.driveC() + "/folder.tc"));
    Window window;
    FakeCommonDialog dialog;
    dialog.DefaultExt = "tc";
    dialog.answerPath(path);
    FakeMessageBoxes messages;

    // The save must fail and show exactly one box: File save error, no icon, holding the row's
    // message.
    QVERIFY(
        !fileFor(SavePathRule::DropDoubledExtension, ".tc").save(window.widget, dialog, messages));
    QTEST(messages.lastText(), "message");
    QCOMPARE(messages.boxes.size(), qsizetype(1));
    QCOMPARE(messages.boxes[0].title, QString("File save error"));
    QCOMPARE(messages.boxes[0].icon, MsgIcon::None);
    // Afterwards the path is either the directory made above or still absent, so no file was left
    // behind.
    QVERIFY(QFileInfo(path).isDir() || !QFile::exists(path));
}

QTEST_MAIN(TestPanelConfigurationFile)
#include "tst_panel_configuration_file.moc"
