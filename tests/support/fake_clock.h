#pragma once

#include "platform/clock.h"

#include <functional>

namespace corvina::test {

// A clock on virtual time. Waits advance the time at once and process pending
// events once; every reading may advance the time by a step, so loops that
// poll the clock without waiting still reach their limits.
class FakeClock : public Clock {
public:
    double now = 36000.0;      // seconds since midnight (10:00)
    double stepPerReading = 0; // virtual seconds added by every reading
    double waited = 0;         // total seconds waited
    int waits = 0;
    bool processEventsInWaits = true;

    double secondsSinceMidnight() override;
    double monotonicSeconds() override;
    void advance(double seconds) { now += seconds; }
    // Runs once inside the next wait, as an event that wait processes (a
    // close box pressed meanwhile). Needs processEventsInWaits.
    std::function<void()> duringNextWait;

protected:
    void waitProcessingEvents(double seconds) override;
    void processPendingEvents() override;
};

} // namespace corvina::test
