// Synthesizer fields: frequency sets, counters, band, VCO trim, frequency
// selection and the crystal box.

#include "panels/ze63/ze63.h"

namespace corvina {

void ZE63::buildSynthesizerFields() {}

} // namespace corvina
