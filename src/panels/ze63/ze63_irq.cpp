// IRQ and FIFO fields.

#include "panels/ze63/ze63.h"

namespace corvina {

void ZE63::buildIrqFields() {}

void ZE63::RefillIrqLists() {}

void ZE63::EnableFifoIrqControls(bool /*enabled*/) {}

} // namespace corvina
