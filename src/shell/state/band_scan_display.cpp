#include "shell/state/band_scan_display.h"

#include "shell/state/child_window.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

namespace corvina {

BandScanDisplay *showBandScanDisplay(IsmState &ism) {
    if (!ism.ops)
        return nullptr;
    ism.ops->showWindow(kBandScanWindowName);
    return findBandScanDisplay(ism);
}

BandScanDisplay *findBandScanDisplay(IsmState &ism) {
    if (!ism.ops)
        return nullptr;
    return dynamic_cast<BandScanDisplay *>(ism.ops->findWindow(kBandScanWindowName));
}

} // namespace corvina
