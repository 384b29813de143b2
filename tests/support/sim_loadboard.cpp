/*
 * Simulates the loadboard at the far end of a pseudo-terminal, on a thread of its own. The
 * constructor opens the pty, links a uniquely named path to its slave side and starts run, which
 * polls the master and a wake pipe. Input is logged and split into CR-ended command lines, and
 * each line is answered by a test's responder, then by the default table, then altered by any
 * misbehaviour. Answers go into a queue that writeDue drains, keeping chunk pauses and split
 * timings. One mutex guards everything the test thread reads, m_changed signals each change, and
 * mapToPort points a CORVINA_COMn variable at the device until the destructor restores it.
 */
#include "support/sim_loadboard.h"

#include "platform/controls/window_timer.h"
#include "platform/numbers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace corvina::test {

namespace {

// The bytes taken per read; run reads again until the master is empty, so longer input only costs
// more reads.
constexpr int kReadBlock = 4096;
// The register whose record alone answers the B command.
constexpr int kRssiRegister = 0x14;

// Leaves the descriptor as it was when its attributes cannot be read.
void makeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return;
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
}

// Non-blocking, so the read loops in run end once the master is drained instead of stalling the
// board's thread.
void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Six bytes per record, the hex2 text of the register, then of the value, then CR LF, which is
// what registerRecords reserves for.
QByteArray record(int reg, unsigned char value) {
    return (hex2(reg) + hex2(value)).toLatin1() + "\r\n";
}

// The command without the control characters that frame it (STX, ETX, EOT of
// the terminal's frames), for choosing the default answer.
QString unframed(const QString &command) {
    qsizetype begin = 0;
    qsizetype end = command.size();
    // Strips control characters from both ends only; for example, STX R ETX becomes R, and a line
    // of control characters alone becomes empty, which the table's catch-all still answers.
    while (begin < end && command[begin].unicode() < 0x20)
        ++begin;
    while (end > begin && command[end - 1].unicode() < 0x20)
        --end;
    return command.mid(begin, end - begin);
}

} // namespace

SimulatedLoadboard::SimulatedLoadboard(QObject *parent) : QObject(parent) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    // A failed openpty returns before any path is linked or any thread starts.
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return;
    // Raw both ways: no echo, no line editing, no CR/LF translation. The
    // board keeps the slave side open itself, so the terminal stays usable
    // while the program has its port closed (a read on the master would fail
    // otherwise) and bytes sent meanwhile wait for the program's next open.
    makeRaw(slave);
    makeRaw(master);
    // Only the master is non-blocking, because the board's thread reads and writes it and must
    // never stall there.
    setNonBlocking(master);
    int wake[2];
    // The wake pipe lets other threads interrupt run's poll when output is queued or the board
    // stops; both ends are non-blocking, so neither a full pipe nor a drain blocks.
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(master);
        ::close(slave);
        return;
    }
    // Close-on-exec keeps child processes from inheriting the pty and holding it open.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slaveKeep = slave;
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    m_slavePath = QString::fromLocal8Bit(name);
    // The link's name is unique, so the serial port's lock file is too.
    static std::atomic<int> boards{0};
    // The process id plus a per-process counter keeps the name unique across boards and across
    // concurrent test processes.
    m_devicePath = m_linkDir.filePath(
        QStringLiteral("loadboard-%1-%2").arg(QCoreApplication::applicationPid()).arg(boards++));
    // Without the symlink the slave path serves as the device; unplug and hangUp compare the two
    // paths, so they never remove the slave itself.
    if (::symlink(name, QFile::encodeName(m_devicePath).constData()) != 0)
        m_devicePath = m_slavePath;
    // Gives idleSince a time before anything has been written.
    m_lastWrite = std::chrono::steady_clock::now();
    // The thread starts last, once every descriptor it polls is set.
    m_thread = std::thread([this] { run(); });
}

SimulatedLoadboard::~SimulatedLoadboard() {
    // unplug joins the thread before the wake pipe it polls is closed below.
    unplug();
    if (m_wakeRead >= 0)
        ::close(m_wakeRead);
    if (m_wakeWrite >= 0)
        ::close(m_wakeWrite);
    // Each mapped variable gets back its value from before the first mapToPort, or is removed if
    // it was unset then.
    for (const auto &[port, previous] : m_mappedPorts) {
        const QByteArray name = "CORVINA_COM" + QByteArray::number(port);
        if (previous)
            qputenv(name.constData(), *previous);
        else
            qunsetenv(name.constData());
    }
}

void SimulatedLoadboard::mapToPort(int port) {
    const QByteArray name = "CORVINA_COM" + QByteArray::number(port);
    // Only a port's first mapping records the prior value, so mapping it twice still restores the
    // original value rather than the board's path.
    bool known = false;
    for (const auto &mapped : m_mappedPorts)
        known = known || mapped.first == port;
    if (!known) {
        std::optional<QByteArray> previous;
        if (qEnvironmentVariableIsSet(name.constData()))
            previous = qgetenv(name.constData());
        m_mappedPorts.append({port, previous});
    }
    // The variable holds the symlink path, or the slave path, in the local file encoding.
    qputenv(name.constData(), QFile::encodeName(m_devicePath));
}

QByteArray SimulatedLoadboard::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

QList<SimulatedLoadboard::SteadyTime> SimulatedLoadboard::commandTimes() const {
    std::lock_guard lock(m_mutex);
    return m_commandTimes;
}

QList<SimulatedLoadboard::Written> SimulatedLoadboard::written() const {
    std::lock_guard lock(m_mutex);
    return m_written;
}

QStringList SimulatedLoadboard::commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

void SimulatedLoadboard::clearReceived() {
    std::lock_guard lock(m_mutex);
    m_received.clear();
    m_commands.clear();
    m_commandTimes.clear();
    m_written.clear();
}

bool SimulatedLoadboard::waitForBytes(int count, int timeoutMs) {
    return waitFor([&] { return m_received.size() >= count; }, timeoutMs);
}

bool SimulatedLoadboard::waitForCommands(int count, int timeoutMs) {
    return waitFor([&] { return m_commands.size() >= count; }, timeoutMs);
}

// done runs with the mutex held, so it may read guarded members directly. Between checks the lock
// is released; the condition wait lasts 2 ms at most, so the deadline is noticed within about
// that.
bool SimulatedLoadboard::waitFor(const std::function<bool()> &done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            m_changed.wait_for(lock, std::chrono::milliseconds(2));
            if (done())
                return true;
        }
        // The program runs on this thread: let it handle what came back.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Queues the bytes unchunked. Unless it is called on the board's own thread, for example from a
// responder, it then waits until that sequence is written, the line is closed or the timeout
// passes. Empty bytes or a dead line queue nothing.
void SimulatedLoadboard::send(const QByteArray &bytes, int timeoutMs) {
    if (bytes.isEmpty() || !isValid())
        return;
    const quint64 sequence = enqueue(bytes, 0, 0);
    // Waiting on the board's thread would block the very writer it waits for.
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [&] { return m_writtenSequence >= sequence || m_master < 0; });
}

QByteArray SimulatedLoadboard::registerAnswer() const {
    std::lock_guard lock(m_mutex);
    return registerRecords();
}

int SimulatedLoadboard::registerValue(int reg) const {
    std::lock_guard lock(m_mutex);
    // Values read as unsigned bytes, 0 to 255; an index outside the memory gives -1.
    return reg >= 0 && reg < m_registerValues.size()
               ? static_cast<unsigned char>(m_registerValues[reg])
               : -1;
}

void SimulatedLoadboard::setRegisterValues(const QByteArray &values) {
    std::lock_guard lock(m_mutex);
    m_registerValues = values;
}

void SimulatedLoadboard::setChunks(int size, int pauseMs) {
    std::lock_guard lock(m_mutex);
    m_answering.chunkSize = size;
    m_answering.chunkPauseMs = pauseMs;
}

void SimulatedLoadboard::setAutoAnswer(bool on) {
    std::lock_guard lock(m_mutex);
    m_answering.autoAnswer = on;
}

void SimulatedLoadboard::setResponder(Responder responder) {
    std::lock_guard lock(m_mutex);
    m_answering.responder = std::move(responder);
}

void SimulatedLoadboard::setSplit(const Split &split) {
    std::lock_guard lock(m_mutex);
    m_answering.split = split;
}

void SimulatedLoadboard::setMisbehaviour(Misbehaviour misbehaviour, const QRegularExpression &on) {
    std::lock_guard lock(m_mutex);
    m_answering.misbehaviour = misbehaviour;
    m_answering.misbehaveOn = on;
}

QByteArray SimulatedLoadboard::registerRecords() const {
    QByteArray answer;
    answer.reserve(m_registerValues.size() * 6);
    for (int reg = 0; reg < m_registerValues.size(); ++reg)
        answer += record(reg, static_cast<unsigned char>(m_registerValues[reg]));
    return answer;
}

void SimulatedLoadboard::unplug() {
    if (m_devicePath != m_slavePath)
        QFile::remove(m_devicePath);
    // The thread is joined before hangUp closes the master it polls.
    stopThread();
    hangUp();
}

bool SimulatedLoadboard::isValid() const {
    // The board's thread closes the line on a hang-up.
    std::lock_guard lock(m_mutex);
    return m_master >= 0;
}

bool SimulatedLoadboard::closed() const {
    return m_hungUp;
}

void SimulatedLoadboard::hangUp() {
    if (m_devicePath != m_slavePath)
        QFile::remove(m_devicePath);
    std::lock_guard lock(m_mutex);
    // Set only when a live line is closed now, or left set; a board whose pty never opened never
    // reports closed.
    m_hungUp = m_master >= 0 || m_hungUp;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slaveKeep >= 0)
        ::close(m_slaveKeep);
    m_master = -1;
    m_slaveKeep = -1;
    // Pending output is dropped, and notify_all releases send's waiters, whose predicate now sees
    // m_master below 0.
    m_output.clear();
    m_changed.notify_all();
}

void SimulatedLoadboard::stopThread() {
    if (!m_thread.joinable())
        return;
    // m_stop plus a wake byte ends run's poll at once; join then waits for the loop to exit.
    m_stop = true;
    wake();
    m_thread.join();
}

void SimulatedLoadboard::wake() {
    if (m_wakeWrite < 0)
        return;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(m_wakeWrite, &byte, 1);
}

// Queues the bytes whole, or cut into chunk-sized pieces where each piece after the first waits
// pauseMs after the previous write. Only the last piece carries the sequence number that send
// waits for, and the hang-up flag. For example, 10 bytes with chunk 4 give pieces of 4, 4 and 2,
// and the 2 carries the sequence.
quint64 SimulatedLoadboard::enqueue(const QByteArray &bytes, int chunk, int pauseMs,
                                    bool hangUpAfter) {
    quint64 sequence = 0;
    {
        std::lock_guard lock(m_mutex);
        sequence = ++m_queuedSequence;
        if (chunk <= 0 || chunk >= bytes.size()) {
            m_output.push_back({bytes, 0, 0, sequence, hangUpAfter});
        } else {
            for (qsizetype at = 0; at < bytes.size(); at += chunk) {
                const bool last = at + chunk >= bytes.size();
                m_output.push_back({bytes.mid(at, chunk), at == 0 ? 0 : pauseMs, 0,
                                    last ? sequence : 0, last && hangUpAfter});
            }
        }
    }
    wake();
    return sequence;
}

// Each piece is due at the command's arrival plus its atMs, and the last piece takes all remaining
// bytes whatever its size. For example, pieces {3 at 0 ms, any at 50 ms} on an 8-byte reply send 3
// bytes at once and 5 bytes 50 ms after arrival. With no pieces nothing is queued.
void SimulatedLoadboard::enqueueSplit(const QByteArray &bytes, const Split &split,
                                      SteadyTime received) {
    {
        std::lock_guard lock(m_mutex);
        const quint64 sequence = ++m_queuedSequence;
        qsizetype from = 0;
        for (qsizetype n = 0; n < split.pieces.size(); ++n) {
            const Piece &piece = split.pieces[n];
            const bool last = n + 1 == split.pieces.size();
            const QByteArray part = last ? bytes.mid(from) : bytes.mid(from, piece.bytes);
            from += part.size();
            m_output.push_back({part, 0, 0, last ? sequence : 0, false,
                                received + std::chrono::milliseconds(piece.atMs)});
        }
    }
    wake();
}

// Returns the last completed write's time only while the board is not handling input, has nothing
// queued, has a live line and no unread bytes from the program; otherwise nullopt. TickWatch uses
// this to measure how long the board had been quiet at a tick.
std::optional<SimulatedLoadboard::SteadyTime> SimulatedLoadboard::idleSince() const {
    std::lock_guard lock(m_mutex);
    if (m_handling || !m_output.empty() || m_master < 0)
        return std::nullopt;
    // What the program wrote and the board has not read yet.
    int unread = 0;
    // FIONREAD counts bytes the program wrote that run has not read yet.
    if (::ioctl(m_master, FIONREAD, &unread) != 0 || unread > 0)
        return std::nullopt;
    return m_lastWrite;
}

// Writes queued output in order and tells run how to poll next: a positive value is the
// milliseconds until the head is due, 0 means the master was full so run should wait for POLLOUT,
// -1 means the queue is empty, and -2 means a hang-up piece has gone out.
int SimulatedLoadboard::writeDue() {
    std::lock_guard lock(m_mutex);
    while (!m_output.empty()) {
        Pending &head = m_output.front();
        const auto now = std::chrono::steady_clock::now();
        if (head.written == 0) {
            auto due = head.notBefore;
            // A pause counts from the last completed write; for example, a write at t with a 30 ms
            // pause is due at t+30 ms unless notBefore is later.
            if (head.pauseBeforeMs > 0)
                due = std::max(due, m_lastWrite + std::chrono::milliseconds(head.pauseBeforeMs));
            // ceil turns a remaining 0.4 ms into 1, not 0, which run would take as waiting for
            // POLLOUT.
            if (now < due)
                return int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
        }
        const ssize_t n = ::write(m_master, head.bytes.constData() + head.written,
                                  size_t(head.bytes.size() - head.written));
        // EINTR retries after 1 ms; any other error, such as EAGAIN on a full line, returns 0 so
        // run waits until the master is writable.
        if (n < 0)
            return errno == EINTR ? 1 : 0;
        head.written += n;
        // A partial write keeps the head and its progress; the rest goes out once the master is
        // writable again.
        if (head.written < head.bytes.size())
            return 0;
        m_lastWrite = std::chrono::steady_clock::now();
        // The recent ones are what a test looks at.
        if (m_written.size() >= kWrittenKept)
            m_written.remove(0, m_written.size() / 2);
        m_written.append({m_lastWrite, head.bytes});
        // Pieces with sequence 0 are not the end of an enqueue and leave m_writtenSequence
        // unchanged.
        if (head.sequence)
            m_writtenSequence = head.sequence;
        const bool hangUpNow = head.hangUpAfter;
        m_output.pop_front();
        m_changed.notify_all();
        if (hangUpNow)
            return -2;
    }
    return -1;
}

// Polls the master for input, and for writability only when writeDue returned 0, and the wake
// pipe. The poll timeout is writeDue's last answer, and both 0 and -1 mean no timeout.
void SimulatedLoadboard::run() {
    char buffer[kReadBlock];
    int dueInMs = -1;
    while (!m_stop) {
        pollfd fds[2] = {{m_master, short(POLLIN | (dueInMs == 0 ? POLLOUT : 0)), 0},
                         {m_wakeRead, POLLIN, 0}};
        const int ready = ::poll(fds, 2, dueInMs == 0 ? -1 : dueInMs);
        if (ready < 0 && errno != EINTR)
            break;
        // The pipe is drained fully, since one wake-up covers any number of queued writes.
        if (fds[1].revents & POLLIN)
            while (::read(m_wakeRead, buffer, sizeof buffer) > 0) {
            }
        if (m_stop)
            break;
        if (fds[0].revents & POLLIN) {
            // m_handling keeps idleSince from reporting idle while commands are being read and
            // answered.
            setHandling(true);
            for (;;) {
                // Reads until the non-blocking master is empty, so a burst is taken in one pass.
                const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                handleInput(buffer, n);
            }
            setHandling(false);
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the other side (cannot happen while the board
            // keeps it open); do not spin on it.
            ::usleep(10000);
        }
        // writeDue runs after every wake, input or timeout, so newly queued answers go out at
        // once.
        dueInMs = writeDue();
        if (dueInMs == -2) {
            // Give the program a moment to take the half answer, then go.
            ::usleep(20000);
            hangUp();
            return;
        }
    }
}

// Appends the raw bytes to the log and builds lines across calls in m_line: CR ends a line and LF
// is dropped, so "R\r\n" and "R\r" are both the command R, and a command split over two reads
// still joins. The lines are answered after the lock is released, because answer takes the lock
// itself.
void SimulatedLoadboard::handleInput(const char *data, qsizetype size) {
    QStringList lines;
    {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(m_mutex);
        m_received.append(data, size);
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\r') {
                lines << QString::fromLatin1(m_line);
                m_line.clear();
            } else if (c != '\n') {
                m_line.append(c);
            }
        }
        m_commands << lines;
        // All lines from one read share a single timestamp.
        for (qsizetype n = 0; n < lines.size(); ++n)
            m_commandTimes << now;
        m_changed.notify_all();
    }
    for (const QString &line : lines)
        answer(line);
}

void SimulatedLoadboard::setHandling(bool handling) {
    std::lock_guard lock(m_mutex);
    m_handling = handling;
}

void SimulatedLoadboard::answer(const QString &command) {
    const auto received = std::chrono::steady_clock::now();
    // A copy of the answering settings, taken under the lock, so a test changing them meanwhile
    // affects only later commands.
    Answering as;
    {
        std::lock_guard lock(m_mutex);
        as = m_answering;
    }
    if (!as.autoAnswer)
        return;
    // The responder runs without the lock: it may ask the board for its
    // state.
    std::optional<QByteArray> reply;
    if (as.responder)
        reply = as.responder(command);
    // Only a nullopt from the responder falls back to the table; an empty array from it means the
    // reply is nothing.
    if (!reply)
        reply = defaultAnswer(unframed(command));
    bool hangUpAfter = false;
    // An empty misbehaveOn pattern applies the misbehaviour to every command; the match is made on
    // the command as received, frame included.
    if (as.misbehaviour != Misbehaviour::None &&
        (as.misbehaveOn.pattern().isEmpty() || as.misbehaveOn.match(command).hasMatch()))
        reply = misbehave(as.misbehaviour, *reply, hangUpAfter);
    // A split is skipped when the reply must end in a hang-up, which only whole or chunked output
    // carries; an empty reply is queued only for that hang-up.
    if (!hangUpAfter && !as.split.on.pattern().isEmpty() && as.split.on.match(command).hasMatch())
        enqueueSplit(*reply, as.split, received);
    else if (!reply->isEmpty() || hangUpAfter)
        enqueue(*reply, as.chunkSize, as.chunkPauseMs, hangUpAfter);
}

// Produces 7-bit bytes from the seed and skips every byte found in excluded; the same length and
// seed always give the same bytes.
QByteArray SimulatedLoadboard::noise(qsizetype length, quint32 seed) {
    static const QByteArray excluded = QByteArrayLiteral("\r\n>OKBDok");
    QByteArray bytes;
    bytes.reserve(length);
    quint32 state = seed * 2654435761u + 1;
    while (bytes.size() < length) {
        state = state * 1664525u + 1013904223u;
        const char c = char((state >> 24) & 0x7F);
        if (!excluded.contains(c))
            bytes.append(c);
    }
    return bytes;
}

QByteArray SimulatedLoadboard::misbehave(Misbehaviour misbehaviour, const QByteArray &reply,
                                         bool &hangUpAfter) {
    switch (misbehaviour) {
    case Misbehaviour::None:
        return reply;
    case Misbehaviour::LineNoise:
        // m_noiseSeed advances with each use, so successive noisy answers differ.
        return noise(reply.size(), m_noiseSeed++);
    case Misbehaviour::ShortAnswer:
        // Integer halving, so a 7-byte reply keeps 3 bytes.
        return reply.left(reply.size() / 2);
    case Misbehaviour::LongAnswer:
        return reply + noise(reply.size(), m_noiseSeed++);
    case Misbehaviour::Silence:
        return {};
    case Misbehaviour::CloseMidAnswer:
        // Half the reply, then the board hangs up once it is written.
        hangUpAfter = true;
        return reply.left(reply.size() / 2);
    }
    return reply;
}

// The board's default answers, all in one table: the first row whose pattern
// matches the whole command line (without its CR and without the control
// characters of a terminal frame) answers it. A responder set by a test
// comes before this table.
QByteArray SimulatedLoadboard::defaultAnswer(const QString &command) {
    using Reply = QByteArray (*)(SimulatedLoadboard & board, const QRegularExpressionMatch &match);
    struct Row {
        QRegularExpression pattern;
        Reply reply;
    };
    // Built once; rows are tried in order, so the catch-all row must stay last.
    static const Row table[] = {
        // Read all registers: one record per register in the memory, register
        // 0 first: two hex digits of the register, two of its value, CR LF.
        {QRegularExpression(QStringLiteral("^R$")),
         [](SimulatedLoadboard &board, const QRegularExpressionMatch &) {
             // answer calls the table without the lock, so each row takes it as needed.
             std::lock_guard lock(board.m_mutex);
             return board.registerRecords();
         }},
        // RSSI read: the record of register 0x14 alone.
        {QRegularExpression(QStringLiteral("^B$")),
         [](SimulatedLoadboard &board, const QRegularExpressionMatch &) {
             std::lock_guard lock(board.m_mutex);
             const QByteArray &values = board.m_registerValues;
             // With 0x14 registers or fewer in memory the value reads as 0.
             return record(kRssiRegister, values.size() > kRssiRegister
                                              ? static_cast<unsigned char>(values[kRssiRegister])
                                              : 0);
         }},
        // Register write ("W") or send-all write ("SW"): two hex digits of the
        // register, two of the value. The value is kept for "R" when the
        // register is one of the memory's; the control words of the other
        // panels ("SW8000": first byte 0x80 and up) fall outside it. Answered
        // with the OK prompt.
        {QRegularExpression(QStringLiteral("^S?W([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$")),
         [](SimulatedLoadboard &board, const QRegularExpressionMatch &match) {
             const int reg = match.capturedView(1).toInt(nullptr, 16);
             const int value = match.capturedView(2).toInt(nullptr, 16);
             {
                 std::lock_guard lock(board.m_mutex);
                 // A write outside the memory is answered but not kept; the memory never grows.
                 if (reg < board.m_registerValues.size())
                     board.m_registerValues[reg] = char(value);
             }
             return okPrompt();
         }},
        // Every other line, also an empty one: the OK prompt.
        {QRegularExpression(QStringLiteral("^.*$"), QRegularExpression::DotMatchesEverythingOption),
         [](SimulatedLoadboard &, const QRegularExpressionMatch &) { return okPrompt(); }},
    };
    for (const Row &row : table) {
        const QRegularExpressionMatch match = row.pattern.match(command);
        if (match.hasMatch())
            return row.reply(*this, match);
    }
    return okPrompt();
}

// Pairs each timer event, which the filter notes with the time and the board's idleness, with the
// Timer signal that follows; only notes followed by a signal become ticks.
TickWatch::TickWatch(WindowTimer &timer, const SimulatedLoadboard &board, int marginMs)
    : m_board(board), m_margin(marginMs) {
    timer.installEventFilter(this);
    connect(&timer, &WindowTimer::Timer, this, [this] {
        // takeLast pairs the signal with the latest note; earlier unmatched notes stay in m_noted.
        if (!m_noted.isEmpty())
            m_ticks.append(m_noted.takeLast());
    });
}

bool TickWatch::eventFilter(QObject *, QEvent *event) {
    // The timer event comes before the tick's handlers run; whether it is a
    // tick shows when the timer's Timer signal follows.
    if (event->type() == QEvent::Timer)
        m_noted.append({std::chrono::steady_clock::now(), m_board.idleSince()});
    // Returns false, so the timer still receives every event.
    return false;
}

// True only when every tick came while the board had been idle for at least the margin; a tick
// while it was busy fails it, and no ticks at all gives true.
bool TickWatch::allInTime() const {
    return std::all_of(m_ticks.begin(), m_ticks.end(), [this](const Tick &tick) {
        return tick.boardIdleSince && tick.at - *tick.boardIdleSince >= m_margin;
    });
}

// Zero when there is no tick or the last one came while the board was busy; otherwise the gap from
// the board's last write to that tick, so a write at t and a tick at t+12 ms give 12000 µs.
std::chrono::microseconds TickWatch::lastTickAfterBoard() const {
    if (m_ticks.isEmpty() || !m_ticks.last().boardIdleSince)
        return {};
    return std::chrono::duration_cast<std::chrono::microseconds>(m_ticks.last().at -
                                                                 *m_ticks.last().boardIdleSince);
}

} // namespace corvina::test
