// The launcher that starts the program on a simulated loadboard: the program
// gets a program folder whose ini file names COM1 and COM1 mapped to the
// board; ending the launcher ends the program and removes the folder. A small
// shell program stands in for Corvina.

#include "shell/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <optional>

using namespace corvina;

namespace {

// What the stand-in program tells about itself on its first line.
struct Started {
    qint64 pid = 0;
    QString programFolder;
    QString com1;
};

// The launcher running a shell script as its program.
struct Launcher {
    QProcess process;
    QByteArray output;

    explicit Launcher(const QString &script) {
        process.setProgram(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/simloadboard_run"));
        process.setArguments({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                              QStringLiteral("echo \"child $$ $CORVINA_PROGRAM_DIR "
                                             "$CORVINA_COM1\"; ") +
                                  script});
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
    }
    ~Launcher() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Waits for the stand-in's first line.
    std::optional<Started> started() {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            output += process.readAll();
            for (const QByteArray &line : output.split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                if (words.size() == 4 && words[0] == "child")
                    return Started{words[1].toLongLong(), QString::fromLocal8Bit(words[2]),
                                   QString::fromLocal8Bit(words[3])};
            }
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
                break;
        }
        return std::nullopt;
    }
};

bool processGone(qint64 pid) {
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// The port record of the ini file in this folder, read as the program reads it.
std::optional<QString> iniPortIn(const QString &folder) {
    const bool wasSet = qEnvironmentVariableIsSet("CORVINA_PROGRAM_DIR");
    const QByteArray previous = qgetenv("CORVINA_PROGRAM_DIR");
    qputenv("CORVINA_PROGRAM_DIR", QFile::encodeName(folder));
    std::optional<QString> port = readIniPort();
    if (wasSet)
        qputenv("CORVINA_PROGRAM_DIR", previous);
    else
        qunsetenv("CORVINA_PROGRAM_DIR");
    return port;
}

} // namespace

class TestSimLoadboardRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signalEndsProgramAndRemovesFolder_data();
    void signalEndsProgramAndRemovesFolder();
    void programEndingEndsLauncher();
};

void TestSimLoadboardRun::initTestCase() {
    QVERIFY2(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/simloadboard_run"),
             "build the target simloadboard_run first");
}

void TestSimLoadboardRun::signalEndsProgramAndRemovesFolder_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestSimLoadboardRun::signalEndsProgramAndRemovesFolder() {
    QFETCH(int, signal);
    Launcher launcher(QStringLiteral("exec sleep 60"));
    const std::optional<Started> child = launcher.started();
    QVERIFY2(child, launcher.output.constData());

    // While it runs: the program folder holds an ini file naming COM1, and
    // COM1 is the board's terminal.
    QVERIFY(QFileInfo(child->programFolder).isDir());
    QCOMPARE(iniPortIn(child->programFolder), std::optional<QString>("COM1"));
    QVERIFY2(launcher.output.contains("Simulated loadboard on COM1: " + child->com1.toLocal8Bit()),
             launcher.output.constData());
    QVERIFY(QFileInfo::exists(child->com1));
    QVERIFY(!processGone(child->pid));

    QCOMPARE(::kill(pid_t(launcher.process.processId()), signal), 0);
    QVERIFY(launcher.process.waitForFinished(5000));
    QCOMPARE(launcher.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.process.exitCode(), 128 + signal);
    QVERIFY(processGone(child->pid));
    QVERIFY(!QFileInfo::exists(child->programFolder));
    QVERIFY(!QFileInfo::exists(child->com1));
}

void TestSimLoadboardRun::programEndingEndsLauncher() {
    Launcher launcher(QStringLiteral("exit 3"));
    const std::optional<Started> child = launcher.started();
    QVERIFY2(child, launcher.output.constData());
    QVERIFY(launcher.process.waitForFinished(5000));
    QCOMPARE(launcher.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.process.exitCode(), 3);
    QVERIFY(!QFileInfo::exists(child->programFolder));
}

QTEST_GUILESS_MAIN(TestSimLoadboardRun)
#include "tst_simloadboard_run.moc"
