// Transmitter and clock-output fields.

#include "panels/ze63/ze63.h"

namespace corvina {

void ZE63::buildTransmitterFields() {}

} // namespace corvina
