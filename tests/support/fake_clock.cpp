#include "support/fake_clock.h"

#include <QCoreApplication>

namespace corvina::test {

double FakeClock::secondsSinceMidnight() {
    now += stepPerReading;
    return now;
}

double FakeClock::monotonicSeconds() {
    now += stepPerReading;
    return now;
}

void FakeClock::Wait(double seconds) {
    ++waits;
    waited += seconds;
    now += seconds;
    if (processEventsInWaits)
        QCoreApplication::processEvents();
}

void FakeClock::processEvents() {
    QCoreApplication::processEvents();
}

} // namespace corvina::test
