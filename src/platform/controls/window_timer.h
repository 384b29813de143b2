#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace corvina {

// A window's timer with the classic control's behaviour: it has an interval
// from creation (its design one), ticks while enabled, and "disable, set the
// interval, enable" starts the count anew. An interval of 0 never ticks. Ticks
// come inside waits and message boxes too.
//
// The ticks pace exchanges with the loadboard, so a tick never comes early:
// the count starts when the timer is enabled (a handler that sends and
// enables it enables it after its commands), and each next count once the
// tick's own handler has returned, so a step is never shorter than the
// interval after the previous step's commands went out. A late tick (a busy
// machine, a long handler) delays the next one; it never shortens it. The
// timer is a precise one: Qt's coarse timers may fire up to 5 % before their
// interval.
class WindowTimer : public QObject {
    Q_OBJECT
public:
    WindowTimer(QObject *parent, const QString &name, int designIntervalMs);

    int interval() const { return m_intervalMs; }
    // While enabled, a new interval starts the count anew.
    void setInterval(int ms);
    bool isActive() const { return m_enabled; }
    // Enables the timer and starts the count anew.
    void start();
    void start(int ms);
    void stop();

signals:
    void Timer();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // Counts the interval from now.
    void armFromNow();
    // The one way the Qt timer starts: it fires in `ms`, and not at all for 0.
    void arm(int ms);
    void killPending();

    int m_intervalMs;
    bool m_enabled = false;
    // The Qt timer that counts the interval, when one runs.
    int m_timerId = 0;
    QElapsedTimer m_countStart;
};

} // namespace corvina
