#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace corvina::test {

double FakeClock::secondsSinceMidnight() {
    now += stepPerReading;
    return now;
}

double FakeClock::monotonicSeconds() {
    now += stepPerReading;
    return now;
}

void FakeClock::waitProcessingEvents(double seconds) {
    ++waits;
    waited += seconds;
    now += seconds;
    // Posted, so it runs as an event the wait's loop dispatches; the loop
    // goes on after it, as a real wait's does, and dispatches what it posted.
    const bool hook = bool(duringNextWait);
    if (hook)
        QTimer::singleShot(0, QCoreApplication::instance(), std::exchange(duringNextWait, {}));
    if (processEventsInWaits)
        QCoreApplication::processEvents();
    if (hook && processEventsInWaits)
        QCoreApplication::processEvents();
}

void FakeClock::processPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace corvina::test
