#include "platform/controls/window_timer.h"

#include <QPointer>
#include <QTimerEvent>

namespace corvina {

WindowTimer::WindowTimer(QObject *parent, const QString &name, int designIntervalMs)
    : QObject(parent), m_intervalMs(designIntervalMs) {
    setObjectName(name);
}

void WindowTimer::setInterval(int ms) {
    m_intervalMs = ms;
    if (m_enabled)
        start();
}

void WindowTimer::start() {
    m_enabled = true;
    armFromNow();
}

void WindowTimer::start(int ms) {
    m_intervalMs = ms;
    start();
}

void WindowTimer::stop() {
    m_enabled = false;
    killPending();
}

void WindowTimer::killPending() {
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void WindowTimer::armFromNow() {
    m_countStart.start();
    arm(m_intervalMs);
}

void WindowTimer::arm(int ms) {
    killPending();
    // However the interval became 0 (also inside a tick), it never ticks.
    if (ms > 0)
        m_timerId = startTimer(ms, Qt::PreciseTimer);
}

void WindowTimer::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    // A precise timer does not fire before its time; should one ever do, the
    // tick waits for the rest instead of coming early.
    const qint64 dueNs = qint64(m_intervalMs) * 1000000;
    const qint64 elapsedNs = m_countStart.nsecsElapsed();
    if (elapsedNs < dueNs) {
        arm(int((dueNs - elapsedNs + 999999) / 1000000));
        return;
    }
    // No tick while its own handler runs; the next count starts when it has
    // returned, unless the handler stopped or restarted the timer.
    killPending();
    const QPointer<WindowTimer> self(this);
    emit Timer();
    if (self && m_enabled && m_timerId == 0)
        armFromNow();
}

} // namespace corvina
