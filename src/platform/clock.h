#pragma once

namespace corvina {

// The clock and the waits that process pending events. Waits and time limits
// run on the monotonic clock, so midnight cannot break them; the wall clock is
// only for routines that report seconds since midnight.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double secondsSinceMidnight() = 0;
    // Seconds from an arbitrary start; never goes back.
    virtual double monotonicSeconds() = 0;
    // Waits the given seconds while processing pending events.
    virtual void Wait(double seconds) = 0;
    // Processes pending events once (the classic DoEvents).
    virtual void processEvents() = 0;
};

} // namespace corvina
