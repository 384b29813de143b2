// The old ZE62 form: created unseen by the TRX list's hide, its fixed
// sample-code skeleton, a file it cannot write, and its end with the main
// window.

#include "panels/control_word/sample_code_file.h"
#include "panels/transceiver/ze62_form.h"
#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/toolbar_button.h"
#include "support/ism_fixture.h"
#include "support/shell_fixture.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The file as the form writes it: 42 lines, each ended by CR LF.
QByteArray expectedFile() {
    QStringList lines{"*************** SPI Commands for  ZE62. ***************",
                      "Experimental software - NO representation is",
                      "made that this software is suitable for any purpose",
                      SampleCodeFile::copyrightLine(),
                      "",
                      "",
                      "nSS = Slave Select Not",
                      "You MUST not use Master Slave SPI Auto Slave Select",
                      "Slave Select MUST be LOW for all of the 16 Bits",
                      "SPIOdone = wait for spio transfer to complete",
                      "",
                      "",
                      ""};
    // Five identical slave-select blocks follow, and each "SPIODATA = " line ends in a space with
    // no value. The skeleton therefore carries no chip words. 13 + 5 × 5 + 4 lines gives 42.
    for (int block = 0; block < 5; ++block)
        lines << " nSS = 0               //Slave select low"
              << " SPIODATA = "
              << " SPIOdone()            //wait for spio"
              << " SPIODATA = "
              << " nSS = 1               //Slave select high";
    lines << "Sample Code"
          << ""
          << ""
          << "";
    Q_ASSERT(lines.size() == 42);
    // The lines are joined with CR LF plus a final CR LF and encoded as Latin-1, so the byte
    // comparison also checks line endings.
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// The member order matters: fx and folders are constructed before form, which takes fx.state in
// its initialiser.
struct Form {
    IsmFixture fx;
    TempFolders folders;
    ZE62 form{fx.state};
    // Label81 is the "Done" label, shown only after a successful write.
    Label *done() const { return form.findChild<Label *>("Label81"); }
};

} // namespace

class TestZE62Form : public QObject {
    Q_OBJECT
private slots:
    void createdUnseenByTheTrxList();
    void exportIsTheFixedSkeleton_data();
    void exportIsTheFixedSkeleton();
    void exportThatCannotWrite();
    void unloadedWithTheMainWindow();
};

void TestZE62Form::createdUnseenByTheTrxList() {
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    // Choosing GretaV3 alone does not create the old form.
    w.Toolbar1_ButtonMenuClick("GretaV3");
    ShellFixture::settle();
    QVERIFY(!f.child("ZE62"));
    // A second choice while the panel is shown hides the old form's way.
    w.Toolbar1_ButtonMenuClick("ZE62");
    ShellFixture::settle();
    auto *form = qobject_cast<ZE62 *>(f.child("ZE62"));
    QVERIFY(form);
    QVERIFY(!f.isShown("ZE62"));
    QCOMPARE(f.shownPanels(), QStringList{"GretaV3"});
    QCOMPARE(form->Caption(), QString("ZE62"));
    QCOMPARE(form->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!form->hasMinButton() && !form->hasMaxButton());
    QCOMPARE(backColor(form), vb::PanelBack);
    // The expected position and size are given in twips.
    QCOMPARE(form->Left(), 45);
    QCOMPARE(form->Top(), 510);
    QCOMPARE(form->Width(), 14070);
    QCOMPARE(form->Height(), 8850);
    QCOMPARE(form->findChild<CommandButton *>("Command1")->text(), QString("Write File"));
    QVERIFY(form->findChild<Label *>("Label81")->isHidden());
    // The caption already names the file, but the label stays hidden until a write succeeds.
    QCOMPARE(form->findChild<Label *>("Label81")->Caption(), QString("C:/ZE62.txt   Done"));
    // The hide of the old form does not create it twice.
    w.Toolbar1_ButtonMenuClick("GretaV3");
    ShellFixture::settle();
    QCOMPARE(f.child("ZE62"), form);
}

// Every row expects the same bytes, so the file does not depend on the chosen chip, on an empty
// chip name, or on any earlier file contents.
void TestZE62Form::exportIsTheFixedSkeleton_data() {
    QTest::addColumn<QString>("trans");
    QTest::addColumn<QByteArray>("earlier");
    QTest::newRow("no file yet") << "ZE62" << QByteArray();
    QTest::newRow("the panel's file replaced") << "ZE62" << QByteArray("old\r\nfile\r\n");
    QTest::newRow("another chip named") << "ZE61" << QByteArray();
    QTest::newRow("no chip named") << "" << QByteArray();
}

void TestZE62Form::exportIsTheFixedSkeleton() {
    QFETCH(QString, trans);
    QFETCH(QByteArray, earlier);
    Form f;
    f.fx.state.Trans = trans;
    // driveFile gives the temp-folder path that stands where the form writes its file.
    const QString path = f.folders.driveFile("ZE62.txt");
    if (!earlier.isEmpty())
        QVERIFY(TempFolders::writeFile(path, earlier));
    f.form.Command1_Click();
    QCOMPARE(TempFolders::readBytes(path), expectedFile());
    QVERIFY(!f.done()->isHidden());
    // A second run leaves the same file, without a question.
    f.form.findChild<CommandButton *>("Command1")->click();
    QCOMPARE(TempFolders::readBytes(path), expectedFile());
    QVERIFY(f.fx.messages.boxes.isEmpty());
    QVERIFY(f.fx.serial.writes.isEmpty());
}

void TestZE62Form::exportThatCannotWrite() {
    Form f;
    // A folder where the file should be: the file cannot be created.
    const QString path = f.folders.driveFile("ZE62.txt");
    // A folder created at the file's path makes opening the file for writing fail.
    QVERIFY(QDir().mkpath(path));
    f.form.Command1_Click();
    QCOMPARE(f.fx.messages.boxes.size(), 1);
    // The single warning names the file as c:\ZE62.txt, whatever the temp path is.
    QVERIFY(f.fx.messages.texts().first().contains("c:\\ZE62.txt"));
    QVERIFY(f.done()->isHidden());
    // The failed write leaves the folder in place and the Done label hidden.
    QVERIFY(QFileInfo(path).isDir());
}

void TestZE62Form::unloadedWithTheMainWindow() {
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    // Calling ZE62_hide directly creates the form without turning TRX on.
    w.ZE62_hide();
    QVERIFY(f.child("ZE62"));
    QVERIFY(!f.state().TRXon && !w.toolbarButton("TRX")->Value());
    QStringList unloaded;
    // Window names are recorded as the main window unloads them, to check that ZE62 is unloaded
    // with it.
    connect(&w, &ISMmain::windowUnloading, this, [&](const QString &name) { unloaded << name; });
    QVERIFY(w.close());
    QVERIFY(unloaded.contains("ZE62"));
    ShellFixture::settle();
    // The form object is gone only after events are processed, hence the settle before this check.
    QVERIFY(!f.child("ZE62"));
}

QTEST_MAIN(TestZE62Form)
#include "tst_ze62_form.moc"
