#pragma once

#include "platform/nested_loops.h"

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
    void Wait(double seconds) {
        NestedLoops::Scope loop;
        waitProcessingEvents(seconds);
    }
    // Processes pending events once (the classic DoEvents).
    void processEvents() {
        NestedLoops::Scope loop;
        processPendingEvents();
    }

protected:
    virtual void waitProcessingEvents(double seconds) = 0;
    virtual void processPendingEvents() = 0;
};

} // namespace corvina
