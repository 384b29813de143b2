// simloadboard_run <program> [args...]
//
// Starts a program with COM1 open on a simulated loadboard, so the program
// can be tried by hand without a board. The program gets a temporary program
// folder (CORVINA_PROGRAM_DIR) whose corvina.ini names COM1, so it opens the
// port at start as it would on a machine whose ini file names it, and
// CORVINA_COM1 pointing at the board's pseudo-terminal. The board answers
// with its default answers (tests/support/sim_loadboard.cpp); the command
// lines it receives are printed as they arrive.
//
// Ends with the program's exit code. SIGTERM, SIGINT or SIGHUP end the
// program too (SIGTERM, then SIGKILL when it has not ended within a few
// seconds) and remove the temporary folder; the launcher then exits with
// 128 + the signal's number.

#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "shell/ini_file.h"
#include "support/sim_loadboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kKillAfterMs = 3000;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};

// Only hands the signal's number to the event loop.
void onSignal(int signal) {
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

bool catchEndingSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals)
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}

// The program folder's ini file, written by the program's own writer so the
// program reads it back as its own.
bool writeIniFile(const QString &folder, QTextStream &err) {
    qputenv("CORVINA_PROGRAM_DIR", QFile::encodeName(folder));
    try {
        corvina::writeIniPort(QStringLiteral("COM1"));
    } catch (const corvina::PlatformError &e) {
        err << "simloadboard_run: cannot write " << corvina::iniFilePath() << ": " << e.number
            << " - " << e.description << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << "usage: simloadboard_run <program> [args...]\n";
        return 2;
    }
    // Caught before anything is made that an ending signal must clean up.
    if (!catchEndingSignals()) {
        err << "simloadboard_run: cannot catch signals\n";
        return 1;
    }

    QTemporaryDir programFolder(QDir::tempPath() + QStringLiteral("/corvina-sim-XXXXXX"));
    if (!programFolder.isValid()) {
        err << "simloadboard_run: cannot create a temporary folder: " << programFolder.errorString()
            << Qt::endl;
        return 1;
    }
    if (!writeIniFile(programFolder.path(), err))
        return 1;

    corvina::test::SimulatedLoadboard board;
    if (!board.isValid()) {
        err << "simloadboard_run: cannot create a pseudo-terminal\n";
        return 1;
    }
    board.mapToPort(1);
    {
        QTextStream out(stdout);
        out << "Simulated loadboard on COM1: " << board.devicePath() << Qt::endl;
    }

    QProcess child;
    const QString program = args.takeFirst();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVINA_COM1"), board.devicePath());
    env.insert(QStringLiteral("CORVINA_PROGRAM_DIR"), programFolder.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setInputChannelMode(QProcess::ForwardedInputChannel);
    child.setProgram(program);
    child.setArguments(args);
    // The program also ends when the launcher is killed outright.
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });

    int exitCode = 0;
    int endingSignal = 0;
    QObject::connect(&child, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
        exitCode = status == QProcess::NormalExit ? code : 1;
        app.quit();
    });
    QObject::connect(&child, &QProcess::errorOccurred, &app, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            err << "simloadboard_run: cannot start " << program << ": " << child.errorString()
                << Qt::endl;
            exitCode = 1;
            app.quit();
        }
    });

    QTimer killTimer;
    killTimer.setSingleShot(true);
    QObject::connect(&killTimer, &QTimer::timeout, &app, [&] { child.kill(); });
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        char number = 0;
        while (::read(signalPipe[0], &number, 1) == 1) {
            if (endingSignal != 0) {
                // A second signal does not wait any longer.
                child.kill();
                continue;
            }
            endingSignal = number;
            if (child.state() == QProcess::NotRunning) {
                app.quit();
            } else {
                child.terminate();
                killTimer.start(kKillAfterMs);
            }
        }
    });

    // The command lines the board received, as they come.
    qsizetype shown = 0;
    QTimer logger;
    QObject::connect(&logger, &QTimer::timeout, &app, [&] {
        const QStringList commands = board.commands();
        QTextStream out(stdout);
        for (; shown < commands.size(); ++shown) {
            QString line;
            for (QChar c : commands[shown])
                line += c.unicode() < 0x20
                            ? QLatin1Char('<') + corvina::hex2(c.unicode()) + QLatin1Char('>')
                            : QString(c);
            out << "loadboard <- " << line << Qt::endl;
        }
    });
    logger.start(100);

    child.start();
    if (!child.waitForStarted(-1) && child.state() == QProcess::NotRunning)
        return exitCode ? exitCode : 1;
    app.exec();
    // The program has ended (or never started): nothing is left running
    // when the temporary folder goes.
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(-1);
    }
    std::fflush(stdout);
    return endingSignal != 0 ? 128 + endingSignal : exitCode;
}
