#pragma once

#include "platform/clock.h"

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
    void Wait(double seconds) override;
    void processEvents() override;
    void advance(double seconds) { now += seconds; }
};

} // namespace corvina::test
