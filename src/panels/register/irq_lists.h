#pragma once

// The IRQ source lists of the register panels' interrupt configuration, by
// data mode and packet handling. The ZE63 and ZE65 panels offer the same.

#include <QStringList>

namespace corvina {

struct IrqSourceLists {
    QStringList rxIrq0;
    QStringList rxIrq1;
    QStringList txIrq1;
    QStringList startFull;
    bool operator==(const IrqSourceLists &) const = default;
};

// dataMode: the data-mode list's entry (0 continuous, 1 buffered, -1 none);
// packetHandling: 0 or 1. Continuous mode with packet handling, and any
// other combination, gives four empty lists.
IrqSourceLists irqSourceLists(int dataMode, int packetHandling);

} // namespace corvina
