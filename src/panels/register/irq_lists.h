#pragma once

// The IRQ source lists of the register panels' interrupt configuration, by
// data mode and packet handling. The ZE63 and ZE65 panels offer the same
// lists but for a few texts of their own, which they pass in.

#include <QStringList>

namespace corvina {

struct IrqSourceLists {
    QStringList rxIrq0;
    QStringList rxIrq1;
    QStringList txIrq1;
    QStringList txIrq0;
    QStringList startFull;
    bool operator==(const IrqSourceLists &) const = default;
};

// The lists in which the panels differ. A panel without an "IRQ 0 in TX
// Mode" list leaves its two lists empty.
struct IrqPanelTexts {
    QStringList txIrq0Continuous;
    QStringList txIrq0Buffered;
    QStringList startFullBuffered;
};

// dataMode: the data-mode list's entry (0 continuous, 1 buffered, -1 none);
// packetHandling: 0 or 1. Continuous mode with packet handling, and any
// other combination, gives empty lists.
IrqSourceLists irqSourceLists(int dataMode, int packetHandling, const IrqPanelTexts &texts);

} // namespace corvina
