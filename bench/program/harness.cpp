// bench_program: measures the real program as a user runs it.
//
// The program starts with COM1 on a pseudo-terminal (CORVINA_COM1) and a
// program folder whose corvina.ini names COM1, so it opens the port at start.
// This process is the board at the far end: it answers every command line
// with the OK prompt and, when asked, feeds a saturated 230400-baud line
// (23040 characters a second, paced by the clock). A driver preloaded into
// the program (driver.cpp) chooses menus, toolbar entries and buttons and
// reports when windows have painted.
//
// Figures, each the median of --runs runs:
//   startup   ms from the start of the process to the main window painted,
//             for the program and for a bare Qt main window started alike
//   idle      share of one core with the data terminal open, its box
//             focused and no data, from 11 s after the click into the box
//   terminal  share of one core on a saturated line, data terminal open,
//             lines of 80 characters and CR LF; and the typed-key echo
//   rflink    share of one core on a saturated line, RF link test window
//             armed, packets of 64 characters ended by the end-of-packet
//             character (CR); and whether its monitor shows every packet
//             that was sent, in order, once the line is quiet
//   windows   ms from the choice to each window painted, and the share of
//             one core while every window is shown in turn with no data
//
// Shares come from the process's own accounting: utime + stime of
// /proc/<pid>/stat (10 ms ticks) and, finer, the run time of its threads in
// /proc/<pid>/task/*/schedstat; "wakes/s" are its threads' context switches.
//
// Usage: bench_program [--runs N] [--seconds S] [--hold S] [--only NAME,...]
//                      [--program PATH] [--bare PATH] [--driver PATH]

#include "shell/ini_file.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr double kCharsPerSecond = 23040; // 230400 baud, 10 bits a character

qint64 nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(qint64(ms * 1000)));
}

double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QByteArray readFile(const QString &path) {
    QByteArray out;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

// The process's own accounting at one moment.
struct Usage {
    qint64 wallNs = 0;
    double statSeconds = 0; // utime + stime
    double runSeconds = 0;  // threads' run time (schedstat)
    qint64 switches = 0;    // threads' context switches
};

Usage usageOf(pid_t pid) {
    Usage u;
    u.wallNs = nowNs();
    const QString base = QStringLiteral("/proc/%1").arg(pid);
    const QByteArray stat = readFile(base + QStringLiteral("/stat"));
    // Fields after the command name in parentheses; utime and stime are the
    // 14th and 15th fields.
    const qsizetype close = stat.lastIndexOf(')');
    if (close > 0) {
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 13) {
            const double tick = double(sysconf(_SC_CLK_TCK));
            u.statSeconds = (fields[11].toDouble() + fields[12].toDouble()) / tick;
        }
    }
    DIR *tasks = opendir(QFile::encodeName(base + QStringLiteral("/task")).constData());
    if (!tasks)
        return u;
    while (dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString task = base + QStringLiteral("/task/") + QString::fromLatin1(entry->d_name);
        const QList<QByteArray> sched = readFile(task + QStringLiteral("/schedstat")).split(' ');
        if (!sched.isEmpty())
            u.runSeconds += sched[0].toDouble() / 1e9;
        for (const QByteArray &line : readFile(task + QStringLiteral("/status")).split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                u.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    closedir(tasks);
    return u;
}

struct Share {
    double stat = 0;  // % of one core, from /proc/<pid>/stat
    double run = 0;   // % of one core, from schedstat
    double wakes = 0; // context switches a second
};

Share shareBetween(const Usage &a, const Usage &b) {
    const double wall = double(b.wallNs - a.wallNs) / 1e9;
    if (wall <= 0)
        return {};
    return {100 * (b.statSeconds - a.statSeconds) / wall,
            100 * (b.runSeconds - a.runSeconds) / wall, double(b.switches - a.switches) / wall};
}

// The board: the master side of the pseudo-terminal. A thread of its own
// answers command lines and feeds the line.
class Board {
public:
    bool open() {
        int slave = -1;
        char name[256] = {};
        if (openpty(&m_master, &slave, name, nullptr, nullptr) != 0)
            return false;
        for (int fd : {m_master, slave}) {
            termios tio{};
            tcgetattr(fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(fd, TCSANOW, &tio);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // Kept open so the line stays up while the program reopens it.
        m_slaveKeep = slave;
        m_path = QString::fromLocal8Bit(name);
        m_thread = std::thread([this] { run(); });
        return true;
    }
    ~Board() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_master >= 0)
            ::close(m_master);
        if (m_slaveKeep >= 0)
            ::close(m_slaveKeep);
    }
    QString path() const { return m_path; }

    // Starts feeding pieces made by `piece` (one write each) at the
    // saturated rate.
    void startFeed(std::function<QByteArray(qint64)> piece) {
        std::lock_guard lock(m_mutex);
        m_piece = std::move(piece);
        m_feedStartNs = nowNs();
        m_fed = 0;
        m_piecesFed = 0;
        m_feeding = true;
    }
    // Stops feeding; returns the characters a second that went out.
    double stopFeed() {
        std::lock_guard lock(m_mutex);
        m_feeding = false;
        const double seconds = double(nowNs() - m_feedStartNs) / 1e9;
        return seconds > 0 ? double(m_fed) / seconds : 0;
    }
    // The pieces of the last feed (numbered from 0).
    qint64 piecesFed() {
        std::lock_guard lock(m_mutex);
        return m_piecesFed;
    }

private:
    void run() {
        QByteArray line;
        QByteArray out;
        while (!m_stop) {
            pollfd p{m_master, short(POLLIN | (out.isEmpty() ? 0 : POLLOUT)), 0};
            ::poll(&p, 1, 1);
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(m_master, buffer, sizeof buffer)) > 0) {
                for (ssize_t i = 0; i < n; ++i) {
                    if (buffer[i] == '\r') {
                        out += "\n\rOK\n\r>";
                        line.clear();
                    } else if (buffer[i] != '\n') {
                        line += buffer[i];
                    }
                }
            }
            {
                std::lock_guard lock(m_mutex);
                if (m_feeding && out.isEmpty()) {
                    // Whole pieces as far as the clock allows.
                    const double due = double(nowNs() - m_feedStartNs) / 1e9 * kCharsPerSecond;
                    while (double(m_fed + out.size()) < due && out.size() < 4096) {
                        out += m_piece(m_piecesFed++);
                    }
                    m_fed += out.size();
                }
            }
            while (!out.isEmpty()) {
                const ssize_t w = ::write(m_master, out.constData(), size_t(out.size()));
                if (w <= 0)
                    break; // full: the program is behind
                out.remove(0, w);
            }
        }
    }

    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_path;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    bool m_feeding = false;
    std::function<QByteArray(qint64)> m_piece;
    qint64 m_feedStartNs = 0;
    qint64 m_fed = 0;
    qint64 m_piecesFed = 0;
};

struct Options {
    int runs = 5;
    double seconds = 10;
    double hold = 2;
    QStringList only;
    QString program;
    QString bare;
    QString driver;
};

// One started program with its board and the driver's two pipes.
class Program {
public:
    Program(const Options &options, const QString &executable, bool withBoard)
        : m_options(options) {
        m_startNs = nowNs();
        if (withBoard && !m_board.open()) {
            std::fprintf(stderr, "bench_program: no pseudo-terminal\n");
            std::exit(1);
        }
        char folder[] = "/tmp/corvina-bench-XXXXXX";
        if (!mkdtemp(folder)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_folder = QString::fromLocal8Bit(folder);
        qputenv("CORVINA_PROGRAM_DIR", folder);
        corvina::writeIniPort(QStringLiteral("COM1"));

        int toProgram[2], fromProgram[2];
        if (::pipe(toProgram) != 0 || ::pipe(fromProgram) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        const QByteArray exe = QFile::encodeName(executable);
        const QByteArray driver = QFile::encodeName(options.driver);
        const QByteArray com1 = QFile::encodeName(m_board.path());
        m_startNs = nowNs();
        m_pid = fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(toProgram[1]);
            ::close(fromProgram[0]);
            setenv("CORVINA_BENCH_IN", QByteArray::number(toProgram[0]).constData(), 1);
            setenv("CORVINA_BENCH_OUT", QByteArray::number(fromProgram[1]).constData(), 1);
            setenv("LD_PRELOAD", driver.constData(), 1);
            setenv("CORVINA_PROGRAM_DIR", folder, 1);
            if (!com1.isEmpty())
                setenv("CORVINA_COM1", com1.constData(), 1);
            setenv("QT_QPA_PLATFORM",
                   qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                        : qgetenv("QT_QPA_PLATFORM").constData(),
                   1);
            execl(exe.constData(), exe.constData(), static_cast<char *>(nullptr));
            _exit(127);
        }
        ::close(toProgram[0]);
        ::close(fromProgram[1]);
        m_in = fromProgram[0];
        m_out = toProgram[1];
    }
    ~Program() {
        send("quit");
        for (int i = 0; i < 300; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = 0;
                break;
            }
            sleepMs(10);
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        ::close(m_in);
        ::close(m_out);
        QDir(m_folder).removeRecursively();
    }

    pid_t pid() const { return m_pid; }
    qint64 startNs() const { return m_startNs; }
    Board &board() { return m_board; }

    void send(const QByteArray &command) {
        const QByteArray line = command + '\n';
        [[maybe_unused]] const ssize_t n = ::write(m_out, line.constData(), size_t(line.size()));
    }
    // The next answer that is not a box note; empty after the time limit.
    QByteArray answer(int timeoutMs = 15000) {
        const qint64 limit = nowNs() + qint64(timeoutMs) * 1000000;
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n');
            if (end >= 0) {
                const QByteArray line = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                if (line.startsWith("box ")) {
                    m_boxes << line.mid(4);
                    continue;
                }
                return line;
            }
            const qint64 left = (limit - nowNs()) / 1000000;
            if (left <= 0)
                return {};
            pollfd p{m_in, POLLIN, 0};
            if (::poll(&p, 1, int(left)) <= 0)
                continue;
            char buffer[1024];
            const ssize_t n = ::read(m_in, buffer, sizeof buffer);
            if (n <= 0)
                return {};
            m_buffer.append(buffer, n);
        }
    }
    QByteArray ask(const QByteArray &command, int timeoutMs = 15000) {
        send(command);
        return answer(timeoutMs);
    }
    // Milliseconds from the start of the process to the main window painted.
    double startupMs() {
        const QByteArray a = ask("main");
        if (!a.startsWith("main "))
            return -1;
        return double(a.mid(5).toLongLong() - m_startNs) / 1e6;
    }
    // Milliseconds until the window painted, or -1.
    double open(const QByteArray &how, const QByteArray &what, const QByteArray &window) {
        const QByteArray a = ask("open " + how + ' ' + what + ' ' + window);
        const QByteArray prefix = "opened " + window + ' ';
        if (!a.startsWith(prefix)) {
            std::fprintf(stderr, "  open %s: %s\n", what.constData(), a.constData());
            return -1;
        }
        return a.mid(prefix.size()).toDouble();
    }
    QStringList boxes() const { return m_boxes; }

    Share measure(double seconds) {
        const Usage a = usageOf(m_pid);
        sleepMs(seconds * 1000);
        return shareBetween(a, usageOf(m_pid));
    }

private:
    const Options &m_options;
    Board m_board;
    QString m_folder;
    pid_t m_pid = 0;
    qint64 m_startNs = 0;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_buffer;
    QStringList m_boxes;
};

// Printable lines of `length` characters, different from line to line.
QByteArray printable(qint64 n, int length) {
    QByteArray out(length, ' ');
    for (int i = 0; i < length; ++i)
        out[i] = char(' ' + ((n * 7 + i) % 95));
    return out;
}

struct Results {
    QMap<QString, QList<double>> values;
    void add(const QString &name, double v) { values[name] << v; }
};

void printShare(const char *what, const QList<Share> &shares) {
    QList<double> stat, run, wakes;
    for (const Share &s : shares) {
        stat << s.stat;
        run << s.run;
        wakes << s.wakes;
    }
    std::printf("%-34s %7.2f %% (stat) %7.3f %% (schedstat) %8.1f wakes/s   runs:", what,
                median(stat), median(run), median(wakes));
    for (double v : run)
        std::printf(" %.3f", v);
    std::printf("\n");
}

bool wanted(const Options &o, const char *name) {
    return o.only.isEmpty() || o.only.contains(QString::fromLatin1(name));
}

void benchStartup(const Options &o) {
    QList<double> program, bare;
    for (int run = 0; run < o.runs; ++run) {
        {
            Program p(o, o.program, true);
            program << p.startupMs();
        }
        {
            Program p(o, o.bare, false);
            bare << p.startupMs();
        }
    }
    std::printf("%-34s %7.1f ms  bare Qt main window %7.1f ms  ratio %.2f\n", "start-up",
                median(program), median(bare), median(program) / median(bare));
    std::printf("  runs (program / bare):");
    for (int i = 0; i < program.size(); ++i)
        std::printf(" %.0f/%.0f", program[i], bare[i]);
    std::printf("\n");
}

void benchTerminal(const Options &o) {
    QList<Share> idle, loaded;
    QList<double> echo;
    double worstEcho = 0;
    double rate = 0;
    for (int run = 0; run < o.runs; ++run) {
        Program p(o, o.program, true);
        p.startupMs();
        p.open("menu", "menu_terminal", "Terminal");
        // The user's click into the box: the caret is there.
        if (p.ask("focus Terminal Text1") != "focused")
            std::fprintf(stderr, "  the terminal's box did not get the focus\n");
        if (wanted(o, "idle")) {
            // Idle as a user leaves it: from 11 s after the last key or click
            // on (the caret's blink rests 10 s after it).
            sleepMs(11000);
            idle << p.measure(o.seconds);
        } else {
            sleepMs(1000);
        }
        if (!wanted(o, "terminal"))
            continue;
        p.board().startFeed([](qint64 n) { return printable(n, 80) + "\r\n"; });
        sleepMs(1000);
        loaded << p.measure(o.seconds);
        for (int k = 0; k < 20; ++k) {
            const QByteArray a = p.ask("key Terminal Text1 k");
            if (a.startsWith("echo ")) {
                const double ms = a.mid(5).toDouble();
                echo << ms;
                worstEcho = std::max(worstEcho, ms);
            }
            sleepMs(37);
        }
        rate = p.board().stopFeed();
    }
    if (!idle.isEmpty())
        printShare("idle, data terminal open", idle);
    if (!loaded.isEmpty()) {
        printShare("saturated line, data terminal", loaded);
        std::printf("  fed %.0f characters/s; typed-key echo median %.2f ms, worst %.2f ms\n", rate,
                    median(echo), worstEcho);
    }
}

// The monitor's lines once they stop changing (at most 20 s).
QList<QByteArray> settledLines(Program &p, const QByteArray &window, const QByteArray &box) {
    QByteArray last;
    for (int i = 0; i < 40; ++i) {
        sleepMs(500);
        const QByteArray a = p.ask("text " + window + ' ' + box);
        if (!a.startsWith("text "))
            return {};
        if (a == last)
            break;
        last = a;
    }
    QList<QByteArray> lines = last.mid(5).split('\t');
    lines.removeLast();
    return lines;
}

void benchRfLink(const Options &o) {
    QList<Share> loaded;
    double rate = 0;
    QStringList shown;
    for (int run = 0; run < o.runs; ++run) {
        Program p(o, o.program, true);
        p.startupMs();
        p.open("button", "Toolbar1.RX", "IlseV1");
        p.open("invoke", "ShowRfLinkWindow", "IlseV1rflink");
        p.ask("click IlseV1rflink EnRx");
        sleepMs(1000);
        p.board().startFeed([](qint64 n) { return printable(n, 64) + "\r"; });
        sleepMs(1000);
        loaded << p.measure(o.seconds);
        rate = p.board().stopFeed();
        // Every packet on its own line, in order; the last line is empty (the
        // CR of the last packet).
        const qint64 sent = p.board().piecesFed();
        const QList<QByteArray> lines = settledLines(p, "IlseV1rflink", "Monitor");
        qint64 inOrder = 0;
        while (inOrder < sent && inOrder < lines.size() && lines[inOrder] == printable(inOrder, 64))
            ++inOrder;
        const bool exact = inOrder == sent && lines.size() == sent + 1 && lines.last().isEmpty();
        shown << QStringLiteral("%1/%2%3").arg(inOrder).arg(sent).arg(exact ? "" : " (differs)");
    }
    printShare("saturated line, RF link armed", loaded);
    std::printf("  fed %.0f characters/s; packets shown in order / sent: %s\n", rate,
                qPrintable(shown.join(QStringLiteral(", "))));
}

struct Choice {
    const char *how;
    const char *what;
    const char *window;
};

// Every panel and tool window, each from its toolbar entry, menu item or
// opener, in an order where each window's companion panel is open.
const QList<Choice> &choices() {
    static const QList<Choice> list = {
        {"list", "za60", "za60"},
        {"list", "Nell", "NellV2"},
        {"invoke", "ShowNellTestWindow", "NellV2test"},
        {"list", "Oona", "OonaV1"},
        {"button", "Toolbar1.RX", "IlseV1"},
        {"invoke", "ShowRfLinkWindow", "IlseV1rflink"},
        {"list", "GretaV3", "GretaV3"},
        {"list", "ZE62", "GretaV3"},
        {"list", "ZE63", "ZE63"},
        {"list", "ZE64", "ZE64"},
        {"list", "ZE65", "ZE65"},
        {"menu", "menu_terminal", "Terminal"},
        {"invoke", "ShowEepromWindow", "eeprom"},
        {"menu", "mnuFilePreferences", "Preferences"},
        {"menu", "mnuHelpProducts", "Products"},
        {"menu", "mnuHelpAbout", "frmAbout"},
    };
    return list;
}

void benchWindows(const Options &o) {
    QMap<QString, QList<double>> times;
    QMap<QString, QList<Share>> holds;
    QList<Share> tour;
    for (int run = 0; run < o.runs; ++run) {
        Program p(o, o.program, true);
        p.startupMs();
        sleepMs(500);
        const Usage start = usageOf(p.pid());
        for (const Choice &c : choices()) {
            const QString label = QString::fromLatin1(c.what);
            times[label] << p.open(c.how, c.what, c.window);
            holds[label] << p.measure(o.hold);
        }
        tour << shareBetween(start, usageOf(p.pid()));
        if (run == 0 && !p.boxes().isEmpty())
            std::printf("  boxes answered: %s\n",
                        qPrintable(p.boxes().join(QStringLiteral(" | "))));
    }
    std::printf("%-22s %10s %12s %10s\n", "window (choice)", "open ms", "shown: %cpu", "wakes/s");
    for (const Choice &c : choices()) {
        const QString label = QString::fromLatin1(c.what);
        QList<double> run, wakes;
        for (const Share &s : holds[label]) {
            run << s.run;
            wakes << s.wakes;
        }
        std::printf("%-22s %10.1f %12.3f %10.1f\n", c.what, median(times[label]), median(run),
                    median(wakes));
    }
    printShare("every window shown in turn, no data", tour);
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    const QString here = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    o.program = QDir(here).absoluteFilePath(QStringLiteral("../Corvina"));
    o.bare = QDir(here).absoluteFilePath(QStringLiteral("bench_bare_window"));
    o.driver = QDir(here).absoluteFilePath(QStringLiteral("libcorvina_bench_driver.so"));
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        const QByteArray v = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        if (a == "--runs")
            o.runs = v.toInt(), ++i;
        else if (a == "--seconds")
            o.seconds = v.toDouble(), ++i;
        else if (a == "--hold")
            o.hold = v.toDouble(), ++i;
        else if (a == "--only")
            o.only = QString::fromLocal8Bit(v).split(','), ++i;
        else if (a == "--program")
            o.program = QString::fromLocal8Bit(v), ++i;
        else if (a == "--bare")
            o.bare = QString::fromLocal8Bit(v), ++i;
        else if (a == "--driver")
            o.driver = QString::fromLocal8Bit(v), ++i;
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--seconds S] [--hold S] [--only "
                         "startup,idle,terminal,rflink,windows] [--program PATH] "
                         "[--bare PATH] [--driver PATH]\n",
                         argv[0]);
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("bench_program: %s, %d runs, %.0f s a measurement, QPA %s\n", qPrintable(o.program),
                o.runs, o.seconds,
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                     : qgetenv("QT_QPA_PLATFORM").constData());
    if (wanted(o, "startup"))
        benchStartup(o);
    if (wanted(o, "idle") || wanted(o, "terminal"))
        benchTerminal(o);
    if (wanted(o, "rflink"))
        benchRfLink(o);
    if (wanted(o, "windows"))
        benchWindows(o);
    return 0;
}
