#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace corvina::test {

// A simulated loadboard on a pseudo-terminal. The program's real serial
// component opens the terminal's device (CORVINA_COM<n> points at it); the
// board records what it receives, splits it into command lines at CR (LF is
// dropped), and answers every line.
//
// Default answers (the table in defaultAnswer(), sim_loadboard.cpp): the
// board keeps a register memory, registerValues, one byte per register.
// "W" or "SW" + two hex digits of a register + two of a value stores the
// value (registers beyond the memory are not kept) and answers the OK prompt;
// "R" gives one record per register of the memory (two hex digits of the
// register, two of its value, CR LF) and nothing else; "B" gives the record
// of register 0x14 (RSSI); every other line gives the OK prompt
// LF CR "OK" LF CR ">". Control characters around a line (the frames of the
// data terminal) are ignored when choosing the default answer. A responder
// set by the test replaces the default for the lines it answers (return
// std::nullopt to fall back).
//
// The board reads and answers on a thread of its own, so it answers at once
// also while the program sits in a polled read that processes no events. The
// test's thread only reads what was recorded (waitFor... process its events
// meanwhile). Consequences for a test:
//  - set registerValues, chunkSize, chunkPauseMs, autoAnswer and responder
//    while no exchange runs (before the program writes its command); read a
//    register the program wrote with registerValue();
//  - the responder runs on the board's thread: make it a function of the
//    command, or guard what it shares with the test.
class SimulatedLoadboard : public QObject {
    Q_OBJECT
public:
    explicit SimulatedLoadboard(QObject *parent = nullptr);
    ~SimulatedLoadboard() override;

    bool isValid() const { return m_master >= 0; }
    // The device the program opens.
    // A link of its own to the terminal's device, removed by unplug(): a
    // vanished device stays vanished even when the system hands the same
    // terminal number to another board meanwhile.
    QString devicePath() const { return m_devicePath; }
    // Points CORVINA_COM<n> at this board (restored by the destructor).
    void mapToPort(int port);

    // Everything received so far, and the command lines (without their CR).
    QByteArray received() const;
    QStringList commands() const;
    // Forgets what was received and the command lines (a line being received
    // stays).
    void clearReceived();
    // Process events until at least this many bytes or lines have arrived.
    bool waitForBytes(int count, int timeoutMs = 3000);
    bool waitForCommands(int count, int timeoutMs = 3000);

    // Writes bytes to the program now: returns once the terminal took them
    // (after earlier answers), or after timeoutMs when the program reads
    // nothing and the terminal is full.
    void send(const QByteArray &bytes, int timeoutMs = 2000);

    // The register memory: one value per register, answered to "R" as
    // registerValues.size() records (32 for the ZE63's 192-character read)
    // and changed by the register writes the board receives.
    QByteArray registerValues = QByteArray(32, '\0');
    // A register's value now (-1 beyond the memory).
    int registerValue(int reg) const;
    // Answers split into chunks of this size with a pause between (ms).
    int chunkSize = 0;
    int chunkPauseMs = 5;
    // Automatic answers on or off (off: the board only records).
    bool autoAnswer = true;
    std::function<std::optional<QByteArray>(const QString &command)> responder;

    // The answer to "R" for the current register values.
    QByteArray registerAnswer() const;
    static QByteArray okPrompt() { return QByteArray("\n\rOK\n\r>"); }
    static QByteArray bdPrompt() { return QByteArray("\r\nBD\r\n>"); }

    // Closes the board's side: the program sees its device go away.
    void unplug();

private:
    using SteadyTime = std::chrono::steady_clock::time_point;
    struct Pending {
        QByteArray bytes;
        int pauseBeforeMs = 0; // after the previous piece was written
        qsizetype written = 0;
        quint64 sequence = 0;
    };

    void run();
    void handleInput(const char *data, qsizetype size);
    void answer(const QString &command);
    QByteArray defaultAnswer(const QString &command);
    // The records of the register memory; the caller holds m_mutex.
    QByteArray registerRecords() const;
    // Queues bytes for the board's thread; returns their sequence number.
    quint64 enqueue(const QByteArray &bytes, int chunk, int pauseMs);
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

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_received;
    QByteArray m_line;
    QStringList m_commands;
    std::deque<Pending> m_output;
    SteadyTime m_lastWrite;
    quint64 m_queuedSequence = 0;
    quint64 m_writtenSequence = 0;

    QList<QPair<int, std::optional<QByteArray>>> m_mappedPorts;
};

} // namespace corvina::test
