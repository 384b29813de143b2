#pragma once

namespace corvina {

// What a receiver-family panel starts with, per chip: the values its load
// steps give (the floor's, and the panel's own for the revision and the FIFO
// fill start). Plain data, so a window that reads a panel's start values
// while the panel is not loaded reads this same table.
struct ReceiverFamilyStart {
    int C1 = 0, C2 = 0;
    int CtrlwData = 0, FreqwData = 0;
    float F = 0;
    // The chip revision until a revision text names one.
    int Rev = 0;
    // List texts, each followed by its Click.
    const char *validData = "", *lnaGain = "", *drssi = "";
    const char *clockOutput = "";
    const char *fifoStart = "";
    // Entries, each followed by its entry.
    const char *wakeUpMultiplier = "", *wakeUpExponent = "";
    const char *dutyCycle = "";
    const char *lowBattery = "";
    const char *dataRateDivider = "";
    // Scroll-bar values, each followed by its Change: the data filter's DQD
    // parameter and the FIFO level.
    int dqdParameter = 0, fifoLevel = 0;
};

// The start tables, one per chip family: each panel's Load takes its values
// from here, and so does any window that reads them while no panel is loaded.
namespace zb61 {
const ReceiverFamilyStart &startValues();
} // namespace zb61

namespace ze6x {
const ReceiverFamilyStart &startValues();
} // namespace ze6x

} // namespace corvina
