// Sync pattern and packet fields.

#include "panels/ze63/ze63.h"

namespace corvina {

void ZE63::buildPacketFields() {}

} // namespace corvina
