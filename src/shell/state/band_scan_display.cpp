/*
 * Keeps a process-wide registry of "scan running" flags, plus two lookups of the band-scan window
 * through the main window's operations. Flags are held by address: registering appends one, and
 * endScans writes 0 through every entry. Showing asks the main window to show the window by name
 * and then looks it up again, so both lookups answer through the same dynamic_cast.
 */
#include "shell/state/band_scan_display.h"

#include "shell/state/child_window.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QList>

namespace corvina {

namespace {

QList<std::int16_t *> &scanFlags() {
    // A function-local static, built on first use. It stores raw addresses, so each flag must
    // leave the list before its holder dies.
    static QList<std::int16_t *> flags;
    return flags;
}

} // namespace

void BandScanDisplay::registerScanFlag(std::int16_t &flag) {
    // No duplicate check: a flag registered twice is listed twice, and unregisterScanFlag removes
    // every copy.
    scanFlags().append(&flag);
}

void BandScanDisplay::unregisterScanFlag(std::int16_t &flag) {
    scanFlags().removeAll(&flag);
}

void BandScanDisplay::endScans() {
    // std::as_const keeps the implicitly shared QList from detaching during the loop.
    for (std::int16_t *flag : std::as_const(scanFlags()))
        *flag = 0;
}

BandScanDisplay *showBandScanDisplay(IsmState &ism) {
    if (!ism.ops)
        return nullptr;
    ism.ops->showWindow(kBandScanWindowName);
    return findBandScanDisplay(ism);
}

BandScanDisplay *findBandScanDisplay(IsmState &ism) {
    if (!ism.ops)
        return nullptr;
    // nullptr when no window has that name or when the window found is not a BandScanDisplay.
    return dynamic_cast<BandScanDisplay *>(ism.ops->findWindow(kBandScanWindowName));
}

} // namespace corvina
