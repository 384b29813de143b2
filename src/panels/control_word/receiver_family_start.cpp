/*
 * Holds the start tables for the two receiver chip families. Each table is a function-local
 * static, built on the first call and returned by const reference, so every caller reads the same
 * object. The two tables differ only in the valid-data text, the FIFO start text and the duty
 * cycle.
 */
#include "panels/control_word/receiver_family_start.h"

namespace corvina {

namespace zb61 {

const ReceiverFamilyStart &startValues() {
    // Designated initializers must follow the struct's member order, which they do here. A field
    // left out keeps its default of zero or empty text. The static is initialised once on first
    // use, which C++11 makes thread-safe, and it lives to program end, so the returned reference
    // never dangles.
    static const ReceiverFamilyStart start{.C1 = 1,
                                           .C2 = 31,
                                           .CtrlwData = 0x8000,
                                           .FreqwData = 0xA7D0,
                                           .F = 2000,
                                           // 'F' or above (zb61::kRevF).
                                           .Rev = 1,
                                           .validData = "Clock Recovery locked",
                                           .lnaGain = "max.",
                                           .drssi = "-103 dBm",
                                           .clockOutput = "1 MHz",
                                           .fifoStart = "VDI & Synchron pattern",
                                           .wakeUpMultiplier = "150",
                                           .wakeUpExponent = "1",
                                           .dutyCycle = "4",
                                           .lowBattery = "0",
                                           .dataRateDivider = "35",
                                           .dqdParameter = 4,
                                           .fifoLevel = 8};
    return start;
}

} // namespace zb61

namespace ze6x {

const ReceiverFamilyStart &startValues() {
    // All numbers match the ZB61 table. Only validData ("Slow"), fifoStart ("Synchron pattern")
    // and dutyCycle ("7") differ, so a change to a shared value must be made in both tables.
    static const ReceiverFamilyStart start{.C1 = 1,
                                           .C2 = 31,
                                           .CtrlwData = 0x8000,
                                           .FreqwData = 0xA7D0,
                                           .F = 2000,
                                           .Rev = 1,
                                           .validData = "Slow",
                                           .lnaGain = "max.",
                                           .drssi = "-103 dBm",
                                           .clockOutput = "1 MHz",
                                           .fifoStart = "Synchron pattern",
                                           .wakeUpMultiplier = "150",
                                           .wakeUpExponent = "1",
                                           .dutyCycle = "7",
                                           .lowBattery = "0",
                                           .dataRateDivider = "35",
                                           .dqdParameter = 4,
                                           .fifoLevel = 8};
    return start;
}

} // namespace ze6x

} // namespace corvina
