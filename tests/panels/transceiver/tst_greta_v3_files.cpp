// The ZE61/ZE62 panel's sample-code bytes, its sample-code file and its
// configuration file.

#include "greta_v3_rig.h"
#include "platform/paths.h"
#include "support/ism_fixture.h"
#include "support/temp_folders.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Adds scratch folders and two views of the ten sample-code bytes: the boxes on the form and the
// panel's var1 to var10.
struct Files : GretaV3Rig<IsmFixture> {
    using GretaV3Rig::GretaV3Rig;
    TempFolders folders;
    // Ten boxes for the first five words, each split into a high and a low byte with an H suffix:
    // Ctrlw 8003 gives 80H and 03H.
    QStringList bytes() const {
        QStringList texts;
        for (const char *box : {"Text1", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
                                "Text10", "Text11", "Text12"})
            texts << text(box);
        return texts;
    }
    QStringList vars() const {
        return {w->var1, w->var2, w->var3, w->var4, w->var5,
                w->var6, w->var7, w->var8, w->var9, w->var10};
    }
};

// The exact bytes a fresh ZE61 panel saves: one CRLF-ended record per line, texts in quotes,
// booleans as #TRUE# or #FALSE#.
const QByteArray kStartRecords = "\"# Orlo Transceiver configuration file. Version 1.3.0\"\r\n"
                                 "#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n0\r\n0\r\n"
                                 "\"10.0 pF\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                                 "\"315\"\r\n#TRUE#\r\n#FALSE#\r\n\"Slow\"\r\n\"max.\"\r\n"
                                 "\"-103 dBm\"\r\n\"67 kHz\"\r\n\"fo + df\"\r\n\"15 kHz\"\r\n"
                                 "\"Pmax\"\r\n\"150\"\r\n\"1\"\r\n0\r\n\"7\"\r\n\"1 MHz\"\r\n"
                                 "\"0\"\r\n1\r\n1\r\n\"Auto, 1x at power-on\"\r\n"
                                 "\"+7/-8 Fres\"\r\n0\r\n0\r\n\"35\"\r\n0\r\n\"Slow\"\r\n"
                                 "\"Digital LPF\"\r\n1\r\n4\r\n0\r\n0\r\n"
                                 "\"Synchron pattern\"\r\n8\r\n\"2.5\"\r\n";

} // namespace

class TestGretaV3Files : public QObject {
    Q_OBJECT
private slots:
    void bytesFollowTheirWords();
    void sampleCodeFile_data();
    void sampleCodeFile();
    void configurationFile();
    void configurationSaveChoices();
};

// Ticking chb_er makes PowerW 8280, so only the sixth byte goes from 00H to 80H. FreqCenter 316
// makes Freqw A960, 0x190 (400) above A7D0, and the later bytes stay as they were.
void TestGretaV3Files::bytesFollowTheirWords() {
    Files f;
    const QStringList start{"80H", "03H", "A7H", "D0H", "82H", "00H", "92H", "C0H", "98H", "00H"};
    QCOMPARE(f.bytes(), start);
    QCOMPARE(f.vars(), start);
    f.set("chb_er", "1");
    QStringList power = start;
    power[5] = "80H";
    QCOMPARE(f.bytes(), power);
    QCOMPARE(f.vars(), power);
    f.set("FreqCenter", "316");
    QCOMPARE(f.bytes().mid(2, 2), (QStringList{"A9H", "60H"}));
    QCOMPARE(f.bytes().mid(4), power.mid(4));
    QCOMPARE(f.vars().mid(2, 2), (QStringList{"A9H", "60H"}));
}

void TestGretaV3Files::sampleCodeFile_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("firstBytes");
    QTest::newRow("ZE61") << "ZE61"
                          << " SPIODATA = 03H";
    QTest::newRow("ZE62") << "ZE62"
                          << " SPIODATA = 13H";
}

void TestGretaV3Files::sampleCodeFile() {
    QFETCH(QString, chip);
    QFETCH(QString, firstBytes);
    Files f(chip);
    f.ui.click("Command1");
    QVERIFY(f.shown("Label81"));
    QCOMPARE(f.text("Label81"), "C:/" + chip + ".txt   Done");
    const QString path = f.folders.driveFile(chip + ".txt");
    const QStringList lines = QString::fromLatin1(TempFolders::readBytes(path)).split("\r\n");
    QCOMPARE(lines.value(0), "*************** SPI Commands for  " + chip + ". ***************");
    QCOMPARE(lines.value(1), QString("Experimental software - NO representation is"));
    QCOMPARE(lines.value(16), firstBytes);
    // Five blocks of five lines, the power-management block third.
    QCOMPARE(lines.mid(23, 5),
             (QStringList{" nSS = 0               //Slave select low", " SPIODATA = 82H",
                          " SPIOdone()            //wait for spio", " SPIODATA = 00H",
                          " nSS = 1               //Slave select high"}));
    QCOMPARE(lines.value(36), QString(" SPIODATA = 00H"));
    QCOMPARE(lines.mid(38), (QStringList{"Sample Code", "", "", "", ""}));
    QVERIFY(f.fx.messages.boxes.isEmpty());

    // The file follows Trans at the moment of the click.
    f.fx.state.Trans = "ZA61";
    QFile::remove(path);
    f.ui.click("Command1");
    QVERIFY(!QFile::exists(path));
}

// The dialog answers with a .trc path, so the save goes ahead; the title and filter of the shown
// dialog are checked as they stand.
void TestGretaV3Files::configurationFile() {
    Files f;
    const QString path = f.folders.programFile("first.trc");
    f.dialog->answerPath(path);
    f.w->SaveConfigurationFile();
    QCOMPARE(f.dialog->lastShown().title, QString("Load Transceiver Configuration File"));
    QCOMPARE(f.dialog->lastShown().fileName, QString("*.trc"));
    // Both bits of the mask 6 must be set in the dialog flags.
    QCOMPARE(f.dialog->lastShown().flags & 6, 6);
    QCOMPARE(TempFolders::readBytes(path), kStartRecords);
    QVERIFY(f.fx.messages.boxes.isEmpty());
}

// A cancel shows no message and writes nothing. A path without .trc gives one error box and no
// file. Each save shows the dialog once: two in all.
void TestGretaV3Files::configurationSaveChoices() {
    Files f;
    f.dialog->answerCancel();
    f.w->SaveConfigurationFile();
    QVERIFY(f.fx.messages.boxes.isEmpty());
    f.dialog->answerPath(f.folders.programFile("abc.txt"));
    f.w->SaveConfigurationFile();
    QCOMPARE(f.fx.messages.texts(), QStringList{"File type not supported! Please try again!"});
    QCOMPARE(f.fx.messages.boxes.last().title, QString("File open error"));
    QVERIFY(!fileExists(f.folders.programFile("abc.txt")));
    QCOMPARE(f.dialog->shown.size(), 2);
}

QTEST_MAIN(TestGretaV3Files)
#include "tst_greta_v3_files.moc"
