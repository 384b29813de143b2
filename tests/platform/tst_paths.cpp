/*
 * Checks how programFolder() reads CORVINA_PROGRAM_DIR and falls back to the application
 * directory, how localPath() maps Windows-style paths onto a drive C folder or the program folder,
 * and what fileExists() accepts. Each test first builds a TempFolders, which points the program
 * folder and CORVINA_DRIVE_C at temporary folders and puts the earlier environment back when it is
 * destroyed. The tests rely on that for isolation, and tempFoldersRestoreEnvironment checks it.
 * The localPath rows hold placeholder tokens that are swapped for real folders before comparing.
 */
#include "platform/paths.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QTest>

using namespace corvina;
using corvina::test::TempFolders;

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void programFolderFollowsEnvironment();
    void localPath_data();
    void localPath();
    void driveCFallsBackToHome();
    void fileExistsOnlyForFiles();
    void tempFoldersRestoreEnvironment();
};

void TestPaths::programFolderFollowsEnvironment() {
    TempFolders folders;
    QCOMPARE(programFolder(), folders.programFolder());
    // A trailing "/" in the variable must be dropped, so the result still equals the bare folder.
    qputenv("CORVINA_PROGRAM_DIR", QFile::encodeName(folders.programFolder() + "/"));
    QCOMPARE(programFolder(), folders.programFolder()); // no trailing separator
    qunsetenv("CORVINA_PROGRAM_DIR");
    // Once the variable is unset, the program folder is the application's own directory.
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
}

// "<P>" stands for the program folder, "<C>" for drive C.
void TestPaths::localPath_data() {
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("drive C file") << "c:\\corvina.ini"
                                  << "<C>/corvina.ini";
    QTest::newRow("upper-case drive, sub-folders") << "C:\\Data\\ZE63\\a.cfg"
                                                   << "<C>/Data/ZE63/a.cfg";
    // The bare drive root maps to the drive C folder itself, with no trailing separator.
    QTest::newRow("drive root") << "c:\\"
                                << "<C>";
    // A drive letter with no separator after it is treated as rooted at that drive.
    QTest::newRow("drive without separator") << "c:x.txt"
                                             << "<C>/x.txt";
    QTest::newRow("doubled separators") << "c:\\\\a\\\\b"
                                        << "<C>/a/b";
    QTest::newRow("program folder file") << "<P>\\corvina.ini"
                                         << "<P>/corvina.ini";
    QTest::newRow("folder beside the program") << "<P>\\..\\Docs\\manual.pdf"
                                               << "<P>/../Docs/manual.pdf";
    QTest::newRow("local path unchanged") << "<P>/sub/file.txt"
                                          << "<P>/sub/file.txt";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPaths::localPath() {
    QFETCH(QString, windowsPath);
    QFETCH(QString, expected);
    TempFolders folders;
    // The folder is cleaned first so that the input and the expected path spell it the same way.
    const QString program = QDir::cleanPath(folders.programFolder());
    windowsPath.replace("<P>", program);
    // "<C>" is replaced only in the expected value, because the inputs name drive C by its letter.
    expected.replace("<P>", program).replace("<C>", folders.driveC());
    // An empty expected value is kept as it is, so the "empty" row checks that an empty path maps
    // to an empty path.
    expected = expected.isEmpty() ? expected : QDir::cleanPath(expected);
    QCOMPARE(corvina::localPath(windowsPath), expected);
    // Mapping a mapped path again changes nothing.
    QCOMPARE(corvina::localPath(corvina::localPath(windowsPath)), expected);
}

void TestPaths::driveCFallsBackToHome() {
    TempFolders folders;
    // Removes the drive C override that TempFolders set; destroying TempFolders puts it back.
    qunsetenv("CORVINA_DRIVE_C");
    QCOMPARE(corvina::localPath("c:\\corvina.ini"), QDir::homePath() + "/corvina.ini");
}

void TestPaths::fileExistsOnlyForFiles() {
    TempFolders folders;
    const QString file = folders.programFile("corvina.ini");
    QVERIFY(!fileExists(file));
    QVERIFY(TempFolders::writeFile(file, ""));
    QVERIFY(fileExists(file));
    // A folder that exists is not a file.
    QVERIFY(!fileExists(folders.programFolder()));
    QVERIFY(!fileExists(QString()));
}

void TestPaths::tempFoldersRestoreEnvironment() {
    qputenv("CORVINA_PROGRAM_DIR", "/before");
    qunsetenv("CORVINA_DRIVE_C");
    {
        TempFolders folders;
        QVERIFY(folders.isValid());
        // While the TempFolders exists, CORVINA_DRIVE_C names its temporary drive folder.
        QCOMPARE(qEnvironmentVariable("CORVINA_DRIVE_C"), folders.driveC());
    }
    QCOMPARE(qgetenv("CORVINA_PROGRAM_DIR"), QByteArray("/before"));
    QVERIFY(!qEnvironmentVariableIsSet("CORVINA_DRIVE_C"));
    qunsetenv("CORVINA_PROGRAM_DIR");
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
