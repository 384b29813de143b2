#pragma once

#include <QByteArray>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace corvina {
class WindowTimer;
}

namespace corvina::test {

// A simulated loadboard on a pseudo-terminal. The program's real serial
// component opens the terminal's device (CORVINA_COM<n> points at it); the
// board records what it receives, splits it into command lines at CR (LF is
// dropped), and answers every line.
//
// Default answers (the table in defaultAnswer(), sim_loadboard.cpp): the
// board keeps a register memory (setRegisterValues), one byte per register.
// "W" or "SW" + two hex digits of a register + two of a value stores the
// value (registers beyond the memory are not kept) and answers the OK prompt;
// "R" gives one record per register of the memory (two hex digits of the
// register, two of its value, CR LF) and nothing else; "B" gives the record
// of register 0x14 (RSSI); every other line gives the OK prompt
// LF CR "OK" LF CR ">". Control characters around a line (the frames of the
// data terminal) are ignored when choosing the default answer. A responder
// set by the test (setResponder) replaces the default for the lines it
// answers (return std::nullopt to fall back).
//
// The board reads and answers on a thread of its own, so it answers at once
// also while the program sits in a polled read that processes no events. The
// test's thread only reads what was recorded (waitFor... process its events
// meanwhile). Consequences for a test:
//  - the set... functions take the board's lock, and a line is answered as
//    set when the board reads it: set them before the program writes its
//    command; read a register the program wrote with registerValue();
//  - the responder runs on the board's thread: make it a function of the
//    command, or guard what it shares with the test.
class SimulatedLoadboard : public QObject {
    Q_OBJECT
public:
    explicit SimulatedLoadboard(QObject *parent = nullptr);
    ~SimulatedLoadboard() override;

    bool isValid() const;
    // The device the program opens.
    // A link of its own to the terminal's device, removed by unplug(): a
    // vanished device stays vanished even when the system hands the same
    // terminal number to another board meanwhile.
    QString devicePath() const { return m_devicePath; }
    // Points CORVINA_COM<n> at this board (restored by the destructor).
    void mapToPort(int port);

    using SteadyTime = std::chrono::steady_clock::time_point;

    // Everything received so far, and the command lines (without their CR).
    QByteArray received() const;
    QStringList commands() const;
    // When each of commands() came in: when the board read its CR.
    QList<SteadyTime> commandTimes() const;
    // Each answer or piece the board wrote, and when its last byte went out
    // (the latest ones, at most kWrittenKept).
    static constexpr qsizetype kWrittenKept = 1024;
    struct Written {
        SteadyTime at;
        QByteArray bytes;
    };
    QList<Written> written() const;
    // Forgets what was received and the command lines (a line being received
    // stays).
    void clearReceived();
    // How long a test waits for an event that must come: generous, so a busy
    // machine does not fail the test; a wait that succeeds returns at once.
    static constexpr int kEventLimitMs = 20000;
    // Process events until at least this many bytes or lines have arrived.
    bool waitForBytes(int count, int timeoutMs = kEventLimitMs);
    bool waitForCommands(int count, int timeoutMs = kEventLimitMs);

    // Writes bytes to the program now: returns once the terminal took them
    // (after earlier answers), or after timeoutMs when the program reads
    // nothing and the terminal is full.
    void send(const QByteArray &bytes, int timeoutMs = 2000);

    // The register memory: one value per register, answered to "R" as
    // values.size() records (32, all 0, at first: the ZE63's 192-character
    // read) and changed by the register writes the board receives.
    void setRegisterValues(const QByteArray &values);
    // A register's value now (-1 beyond the memory).
    int registerValue(int reg) const;
    // Answers split into chunks of `size` bytes with a pause of pauseMs
    // between them; size 0, the default, answers in one piece.
    void setChunks(int size, int pauseMs = 5);
    // Automatic answers on or off (off: the board only records). On at first.
    void setAutoAnswer(bool on);
    using Responder = std::function<std::optional<QByteArray>(const QString &command)>;
    void setResponder(Responder responder);

    // An answer in timed pieces, as a board whose firmware answers in
    // stages: the answer to a command line that `on` matches (a pattern on
    // the whole line) goes out piece by piece, each of its `bytes` bytes
    // (the last piece takes the rest) atMs after the line came in. Later
    // answers wait behind it. None while `on` is empty (the default).
    struct Piece {
        qsizetype bytes = 0;
        int atMs = 0;
    };
    struct Split {
        QRegularExpression on;
        QList<Piece> pieces;
    };
    void setSplit(const Split &split);

    // When the board last wrote, once it has read everything the program
    // wrote, answered it and written the answers; empty while it still has
    // any of that to do. A tick that comes a moment after this time can
    // expect the whole answer in the program's driver.
    std::optional<SteadyTime> idleSince() const;

    // A board that answers wrongly. The answers to the command lines that
    // `on` matches (all lines while it is empty) are replaced:
    //  - LineNoise: bytes of the same length that are no answer at all
    //    (never CR, LF or the prompts' characters in their places);
    //  - ShortAnswer: the first half of the answer (nothing of a one-byte one);
    //  - LongAnswer: the answer followed by as many bytes of noise again;
    //  - Silence: nothing;
    //  - CloseMidAnswer: the first half of the answer, then the board goes
    //    away as unplug() does (the program sees its device disappear).
    // None, the default, answers as above.
    enum class Misbehaviour { None, LineNoise, ShortAnswer, LongAnswer, Silence, CloseMidAnswer };
    void setMisbehaviour(Misbehaviour misbehaviour,
                         const QRegularExpression &on = QRegularExpression());
    // True once the board went away (CloseMidAnswer or unplug()).
    bool closed() const;
    // Noise of that length: deterministic, printable and control bytes
    // other than CR, LF, '>' and the letters of "OK" and "BD".
    static QByteArray noise(qsizetype length, quint32 seed = 1);

    // The answer to "R" for the current register values.
    QByteArray registerAnswer() const;
    static QByteArray okPrompt() { return QByteArray("\n\rOK\n\r>"); }
    static QByteArray bdPrompt() { return QByteArray("\r\nBD\r\n>"); }

    // Closes the board's side: the program sees its device go away.
    void unplug();

private:
    struct Pending {
        QByteArray bytes;
        int pauseBeforeMs = 0; // after the previous piece was written
        qsizetype written = 0;
        quint64 sequence = 0;
        // The board goes away once this piece is written.
        bool hangUpAfter = false;
        // Not written before this time.
        SteadyTime notBefore{};
    };

    void run();
    void setHandling(bool handling);
    void handleInput(const char *data, qsizetype size);
    void answer(const QString &command);
    QByteArray defaultAnswer(const QString &command);
    // The records of the register memory; the caller holds m_mutex.
    QByteArray registerRecords() const;
    // Queues bytes for the board's thread; returns their sequence number.
    quint64 enqueue(const QByteArray &bytes, int chunk, int pauseMs, bool hangUpAfter = false);
    // Queues an answer in the pieces of `split`, timed from `received`.
    void enqueueSplit(const QByteArray &bytes, const Split &split, SteadyTime received);
    // The answer as the misbehaviour makes it; hangUp tells the caller to
    // close the board after it.
    QByteArray misbehave(Misbehaviour misbehaviour, const QByteArray &reply, bool &hangUp);
    // Closes the board's side from its own thread (unplug() without the join).
    void hangUp();
    void wake();
    void stopThread();
    // Writes what is due; returns the milliseconds until the next piece is
    // due (-1: nothing waits, 0: the terminal is full).
    int writeDue();
    bool waitFor(const std::function<bool()> &done, int timeoutMs);

    int m_master = -1;
    int m_slaveKeep = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    QString m_slavePath;
    QTemporaryDir m_linkDir;
    QString m_devicePath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hungUp{false};
    quint32 m_noiseSeed = 1;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // How the board answers, as the test set it; the board's thread answers
    // each line with a copy of it.
    struct Answering {
        int chunkSize = 0;
        int chunkPauseMs = 5;
        bool autoAnswer = true;
        Responder responder;
        Split split;
        Misbehaviour misbehaviour = Misbehaviour::None;
        QRegularExpression misbehaveOn;
    };
    Answering m_answering;
    QByteArray m_registerValues = QByteArray(32, '\0');
    QByteArray m_received;
    QByteArray m_line;
    QStringList m_commands;
    QList<SteadyTime> m_commandTimes;
    QList<Written> m_written;
    // Set while the board reads input or makes the answers to it.
    bool m_handling = false;
    std::deque<Pending> m_output;
    SteadyTime m_lastWrite;
    quint64 m_queuedSequence = 0;
    quint64 m_writtenSequence = 0;

    QList<QPair<int, std::optional<QByteArray>>> m_mappedPorts;
};

// Watches the ticks of one of the program's window timers and notes, at the
// start of each (before its handler runs), how long the board had been idle
// (SimulatedLoadboard::idleSince). A tick that came at least marginMs after
// the board went idle had the whole answer waiting in its driver; one that
// did not was made late by a busy machine, not by the program, and a test
// that judges ticks against the board's timing runs again instead of failing.
class TickWatch : public QObject {
public:
    using SteadyTime = SimulatedLoadboard::SteadyTime;
    struct Tick {
        SteadyTime at;
        std::optional<SteadyTime> boardIdleSince;
    };

    TickWatch(WindowTimer &timer, const SimulatedLoadboard &board, int marginMs = 2);

    const QList<Tick> &ticks() const { return m_ticks; }
    // Every tick so far came at least the margin after the board went idle.
    bool allInTime() const;
    // From the board's last write to the last tick.
    std::chrono::microseconds lastTickAfterBoard() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const SimulatedLoadboard &m_board;
    std::chrono::milliseconds m_margin;
    QList<Tick> m_ticks;
    // Noted at each timer event; a tick's is taken when its Timer signal
    // follows. A timer event held back as early leaves its note unused, and
    // a tick inside a tick's handler takes its own, the last one.
    QList<Tick> m_noted;
};

} // namespace corvina::test
