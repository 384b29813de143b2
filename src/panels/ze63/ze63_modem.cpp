// Modem fields: chip mode, modulation, data mode, deviation, bit rate, OOK
// threshold, FIFO size, PA ramp, low-power mode.

#include "panels/ze63/ze63.h"

namespace corvina {

void ZE63::buildModemFields() {}

} // namespace corvina
