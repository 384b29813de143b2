// simloadboard_run <program> [args...]
//
// Starts a program with COM1 mapped to a simulated loadboard, so the program
// can be tried by hand without a board. The board answers with its default
// answers; the command lines it receives are printed as they arrive. Ends
// with the program's exit code.

#include "support/sim_loadboard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << "usage: simloadboard_run <program> [args...]\n";
        return 2;
    }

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
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setInputChannelMode(QProcess::ForwardedInputChannel);
    child.setProgram(program);
    child.setArguments(args);

    int exitCode = 0;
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
                            ? QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QChar('0'))
                            : QString(c);
            out << "loadboard <- " << line << Qt::endl;
        }
    });
    logger.start(100);

    child.start();
    if (!child.waitForStarted(-1) && child.state() == QProcess::NotRunning)
        return exitCode ? exitCode : 1;
    app.exec();
    std::fflush(stdout);
    return exitCode;
}
