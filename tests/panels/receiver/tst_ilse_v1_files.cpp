// The ZB61 panel's sample-code file and configuration file.

#include "ilse_v1_rig.h"
#include "platform/paths.h"
#include "support/ism_fixture.h"
#include "support/temp_folders.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Rig over the ISM fixture with temporary folders standing in for drive C and the program folder.
struct Files : IlseV1Rig<IsmFixture> {
    TempFolders folders;
};

// The exact bytes saved from the start state: a quoted header, then one record per CR LF line,
// with booleans as #TRUE# or #FALSE#, texts quoted and numbers bare.
const QByteArray kStartRecords = "\"# Orlo Receiver configuration file. Version 1.1.0\"\r\n"
                                 "50\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n"
                                 "0\r\n0\r\n1\r\n\"10.0 pF\"\r\n\"67 kHz\"\r\n0\r\n\"315\"\r\n"
                                 "1\r\n\"Clock Recovery locked\"\r\n\"max.\"\r\n\"-103 dBm\"\r\n"
                                 "\"150\"\r\n\"1\"\r\n\"150\"\r\n\"4\"\r\n\"1 MHz\"\r\n\"0\"\r\n"
                                 "\"Auto, keep Foffset\"\r\n\"+3/-4 Fs\"\r\n1\r\n1\r\n1\r\n1\r\n"
                                 "\"35\"\r\n0\r\n\"Slow\"\r\n\"Digital LPF\"\r\n1\r\n8\r\n"
                                 "\"VDI & Synchron pattern\"\r\n0\r\n0\r\n\"2.5\"\r\n"
                                 "\"'F' or above\"\r\n";

} // namespace

class TestIlseV1Files : public QObject {
    Q_OBJECT
private slots:
    void sampleCodeFile();
    void sampleCodeWriteFailure();
    void configurationFile();
    void configurationSaveChoices();
};

void TestIlseV1Files::sampleCodeFile() {
    Files f;
    // The export writes ZB61.txt into the drive C folder and shows its path followed by "Done".
    f.ui.click("Command1");
    QVERIFY(f.shown("Label81"));
    QCOMPARE(f.text("Label81"), QString("C:/ZB61.txt   Done"));
    const QString path = f.folders.driveFile("ZB61.txt");
    const QStringList lines = QString::fromLatin1(TempFolders::readBytes(path)).split("\r\n");
    QCOMPARE(lines.value(0), QString("**************  SPI Commands for  ZB61. **************"));
    QCOMPARE(lines.value(1), QString("Experimental software - NO representation is"));
    QCOMPARE(lines.mid(4, 2), (QStringList{"", ""}));
    QCOMPARE(lines.value(9), QString("SPIOdone = wait for spio transfer to complete"));
    QCOMPARE(lines.mid(13, 5),
             (QStringList{" nSS = 0               //Slave select low", " SPIODATA = 81H",
                          " SPIOdone()            //wait for spio", " SPIODATA = 3CH",
                          " nSS = 1               //Slave select high"}));
    QCOMPARE(lines.value(19), QString(" SPIODATA = A7H"));
    QCOMPARE(lines.value(26), QString(" SPIODATA = 81H"));
    QCOMPARE(lines.mid(28), (QStringList{"Sample Code", "", "", "", ""}));

    // A second export replaces the file.
    f.set("enrec", "0");
    f.ui.click("Command1");
    // With enrec cleared, that byte becomes 80H, and the file is overwritten rather than appended
    // to.
    QVERIFY(TempFolders::readBytes(path).contains(" SPIODATA = 80H\r\n nSS = 1"));
    QVERIFY(f.fx.messages.boxes.isEmpty());
}

void TestIlseV1Files::sampleCodeWriteFailure() {
    Files f;
    // Pointing drive C at a folder that does not exist makes the write fail. The variable is
    // restored right after the click, and the failure shows exactly one message and no Done label.
    qputenv("CORVINA_DRIVE_C", f.folders.driveFile("missing/folder").toLocal8Bit());
    f.ui.click("Command1");
    qputenv("CORVINA_DRIVE_C", f.folders.driveC().toLocal8Bit());
    QCOMPARE(f.fx.messages.texts().size(), 1);
    QVERIFY(f.fx.messages.lastText().startsWith(
        "The sample code could not be written to c:\\ZB61.txt"));
    QVERIFY(!f.shown("Label81"));
}

void TestIlseV1Files::configurationFile() {
    Files f;
    const QString path = f.folders.programFile("first.rc");
    f.dialog->answerPath(path);
    f.w->SaveConfigurationFile();
    QCOMPARE(f.dialog->lastShown().title, QString("Save LQ8870 Configuration File"));
    QCOMPARE(f.dialog->lastShown().fileName, QString("*.rc"));
    // Both dialog flag bits 2 and 4 must be set.
    QCOMPARE(f.dialog->lastShown().flags & 6, 6);
    QCOMPARE(TempFolders::readBytes(path), kStartRecords);
    QVERIFY(f.fx.messages.boxes.isEmpty());
}

void TestIlseV1Files::configurationSaveChoices() {
    Files f;
    // Cancel: no file, no box.
    f.dialog->answerCancel();
    f.w->SaveConfigurationFile();
    QVERIFY(f.fx.messages.boxes.isEmpty());
    // Another extension: the panel's own refusal.
    f.dialog->answerPath(f.folders.programFile("abc.txt"));
    f.w->SaveConfigurationFile();
    QCOMPARE(f.fx.messages.texts(), QStringList{"File type not supported! Please try again!"});
    QCOMPARE(f.fx.messages.boxes.last().title, QString("File open error"));
    QVERIFY(!fileExists(f.folders.programFile("abc.txt")));

    // An upper-case ".RC" is completed; onto an existing file the panel asks.
    const QString upper = f.folders.programFile("abc.RC");
    TempFolders::writeFile(upper + ".rc", "old");
    f.fx.messages.clear();
    f.fx.messages.answers = {MsgResult::No};
    f.dialog->answerPath(upper);
    f.dialog->answerCancel();
    f.w->SaveConfigurationFile();
    QCOMPARE(f.fx.messages.boxes.size(), 1);
    QCOMPARE(f.fx.messages.boxes[0].text,
             "File already exist:" + upper + ".rc\r\nDo you want to replace it?");
    QCOMPARE(f.fx.messages.boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(f.dialog->shown.size(), 4); // No opened the dialog again
    QCOMPARE(f.dialog->lastShown().fileName, QString("*.rc"));
    QCOMPARE(TempFolders::readBytes(upper + ".rc"), QByteArray("old"));
    f.fx.messages.answers = {MsgResult::Yes};
    f.dialog->answerPath(upper);
    f.w->SaveConfigurationFile();
    QCOMPARE(TempFolders::readBytes(upper + ".rc"), kStartRecords);

    // An existing "*.rc" is the dialog's own question: the panel asks nothing.
    f.fx.messages.clear();
    // A path that already ends in ".rc" goes through without a question from the panel.
    f.dialog->answerPath(upper + ".rc");
    f.w->SaveConfigurationFile();
    QVERIFY(f.fx.messages.boxes.isEmpty());
}

QTEST_MAIN(TestIlseV1Files)
#include "tst_ilse_v1_files.moc"
