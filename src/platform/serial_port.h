#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <deque>

namespace corvina {

// The serial component that owns the one link to the loadboard, with the
// classic communications-control interface. Bytes and characters map one to
// one (Latin-1).
//
// One input queue holds what the driver delivered. While bytes wait, the
// component raises OnComm(comEvReceive) once per byte on the user-interface
// thread; the handler takes the byte with Input(). Bytes that arrived together
// are handled in one pass; later bytes come in a later pass, so timers and
// clicks run between them. Polled reads call Input() in a loop: when the queue
// is empty Input() pulls from the driver itself and never raises an event, so
// the bytes it takes never reach the receive handler. Whatever judges whether
// an answer has come calls receiveNow() first, so the judgement sees every
// byte that has reached the driver.
//
// Every batch the backend hands over is dated when it was read from the
// driver; lastInputRead() tells a handler when the character it took was
// read. A backend may leave bytes in the driver for a while on a busy line;
// while a judge of silence watches (watchArrivals), it leaves none there and
// reads every arrival once the event loop is free: the read date is the
// arrival's while the program is idle, and later while it is busy.
class SerialPort : public QObject {
    Q_OBJECT
public:
    enum Event { comEvReceive = 2, comEventBreak = 1001, comEventRxOver = 1008 };
    using SteadyTime = std::chrono::steady_clock::time_point;

    explicit SerialPort(QObject *parent = nullptr);
    ~SerialPort() override;

    // 1..16. Changing it while the port is open fails with 8005.
    int CommPort() const { return m_port; }
    void setCommPort(int port);

    // "115200,N,8,1". Applies at once, also to a closed port (used at the
    // next open). A text the port refuses keeps the previous settings; the
    // result tells whether the text was taken.
    QString Settings() const { return m_settings; }
    bool setSettings(const QString &text);
    int baudRate() const { return m_baud; }

    bool PortOpen() const { return m_open; }
    // Opening a device that does not exist fails with 8002, other failures
    // with their own number; closing a closed port does nothing.
    void setPortOpen(bool open);

    int RThreshold = 1;
    int SThreshold = 1;
    int Handshaking = 0;
    // Characters one Input() takes at most; 0 takes all.
    int InputLen = 1;

    // Writes the exact bytes in one write and flushes. Fails with 8012 on a
    // closed port. Never raises receive events inside the write.
    void Output(const QString &text);
    // At most InputLen characters; empty when none arrived.
    QString Input();
    int InBufferCount() const { return int(m_queue.size() - m_head); }

    // Takes in what the driver holds now and runs the receive pass on it at
    // once: a backend may leave bytes in the driver for a while (it reads a
    // busy line in batches), and an answer judged without them would look
    // late or cut. Does nothing on a closed port, inside a write or a polled
    // read, and inside a receive pass (the running pass takes the bytes).
    void receiveNow();

    // When the batch of the last character that Input() took was read from
    // the driver (the start of the clock's epoch before the first one).
    SteadyTime lastInputRead() const { return m_lastInputRead; }
    // A judge that ends something after a silence (a packet) holds this on,
    // counted per caller: the backend then leaves nothing resting in the
    // driver and reads every arrival once the event loop is free, so no rest
    // puts a read date off (a busy program still does). Each on is paired
    // with an off.
    void watchArrivals(bool on);
    bool arrivalsWatched() const { return m_arrivalWatchers > 0; }

    // Parses "baud,parity,data,stop"; false for texts the port refuses.
    struct LineSettings {
        int baud = 115200;
        char parity = 'N';
        int dataBits = 8;
        double stopBits = 1;
    };
    static bool parseSettings(const QString &text, LineSettings &out);

signals:
    void OnComm(int event);
    // The port closed itself because its device went away.
    void deviceLost();

protected:
    // Backend: opens the device for port m_port with the current settings;
    // throws PlatformError on failure.
    virtual void openDevice(int port, const LineSettings &settings) = 0;
    virtual void closeDevice() = 0;
    // Applies new settings to the open device; false when refused.
    virtual bool applyToDevice(const LineSettings &settings) = 0;
    virtual void writeBytes(const QByteArray &bytes) = 0;
    // Moves what the driver holds into the queue (via deliver), waiting at
    // most waitMs for something to arrive. Called only by polled reads.
    virtual void pullFromDriver(int waitMs) = 0;
    // Moves what the driver holds now into the queue (via deliver) without
    // waiting, for receiveNow(). The default has nothing beyond the queue.
    virtual void takeFromDriver() {}
    // watchArrivals() turned the watch on or off.
    virtual void arrivalWatchChanged() {}

    // The backend hands over bytes it has just taken from the driver (they
    // are dated now); a receive pass is scheduled.
    void deliver(const QByteArray &bytes);
    // The same with the pass run at once, for a backend that is called by
    // the event loop itself (never inside a write or a polled read).
    void deliverAndReceive(const QByteArray &bytes);
    // A line event (break, overflow), raised on the next pass of the loop.
    void raiseLineEvent(int code);
    // The device disappeared: close at once, quietly.
    void loseDevice();
    // Runs one receive pass now (the fake uses this to stay synchronous).
    void receivePass();

private:
    void schedulePass();
    void queueBatch(const QByteArray &bytes);
    void discardQueue();

    int m_port = 1;
    QString m_settings = "9600,N,8,1";
    int m_baud = 9600;
    LineSettings m_line;
    bool m_open = false;
    QByteArray m_queue;
    qsizetype m_head = 0;
    // Characters taken by Input() so far: tells whether a handler read.
    qint64 m_taken = 0;
    bool m_passScheduled = false;
    bool m_inPass = false;
    // Set while the backend writes or a polled read pulls from the driver.
    bool m_inDeviceCall = false;
    // Where each batch in the queue ends (an offset into m_queue) and when it
    // was taken from the driver, oldest first.
    struct Batch {
        qsizetype end;
        SteadyTime readAt;
    };
    std::deque<Batch> m_batches;
    SteadyTime m_lastInputRead{};
    int m_arrivalWatchers = 0;
};

} // namespace corvina
