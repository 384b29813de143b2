/*
 * Holds the one table of panel rows that drives the chip toolbar. Each row links a name to its
 * window, toolbar button, IsmState flag (by member pointer) and MainWindowOps show and hide
 * operations (by member pointer). It also records the list entry, the panels to hide first, the
 * follow-up step and the exit order. panelRow finds a row by name, exitUnloadList gives the
 * windows that close with the main window in order, and isTopLevelWindow marks windows hosted
 * outside the workspace.
 */
#include "shell/panel_table.h"

#include <algorithm>

namespace corvina {

using Ops = MainWindowOps;
using S = IsmState;

// Built once on the first call and kept until the program ends, so the row pointers that panelRow
// and exitUnloadList hand out stay valid.
const QList<PanelRow> &panelTable() {
    // clang-format off
    static const QList<PanelRow> table = {
        {.name = "za60", .window = "za60", .button = "TX", .flag = &S::TX2on,
         .show = &Ops::za60_show, .hide = &Ops::za60_hide, .hideUnloads = {"za60"},
         .listKey = "za60", .caption = "ZA60", .toggleFlag = &S::TX2on,
         .hideFirst = {"IlseV1", "NellV2", "OonaV1", "GretaV3", "ZE63", "ZE64", "ZE65"},
         .then = SwitchThen::Show, .exitOrder = 4},
        {.name = "NellV2", .window = "NellV2", .button = "TX", .flag = &S::TX0on,
         .show = &Ops::NellV2_show, .hide = &Ops::NellV2_hide, .focusUpdate = true,
         .hideUnloads = {"NellV2test"},
         .listKey = "Nell", .caption = "ZA61", .toggleFlag = &S::TX0on,
         .hideFirst = {"OonaV1", "IlseV1", "GretaV3", "za60", "ZE63", "ZE64", "ZE65"},
         .then = SwitchThen::Show, .exitOrder = 1},
        {.name = "OonaV1", .window = "OonaV1", .button = "TX", .flag = &S::TX1on,
         .show = &Ops::OonaV1_show, .hide = &Ops::OonaV1_hide, .focusUpdate = true,
         .hideUnloads = {"za62", "NellV2test"},
         .listKey = "Oona", .caption = "ZA62", .toggleFlag = &S::TX1on,
         .hideFirst = {"NellV2", "IlseV1", "GretaV3", "za60", "ZE63", "ZE64", "ZE65"},
         .then = SwitchThen::Show},
        {.name = "IlseV1", .window = "IlseV1", .button = "RX", .flag = &S::RXon,
         .show = &Ops::IlseV1_show, .hide = &Ops::IlseV1_hide, .focusUpdate = true,
         .hideUnloads = {"IlseV1rflink"},
         .hideFirst = {"NellV2", "OonaV1", "GretaV3", "za60", "ZE63", "ZE64", "ZE65"},
         .then = SwitchThen::Show, .exitOrder = 2},
        // The ZE61 and ZE62 entries never hide GretaV3 through its own
        // operation: they hide the old ZE62 form's way and reload the panel.
        {.name = "ZE61", .button = "TRX",
         .listKey = "GretaV3", .caption = "ZE61", .trans = "ZE61", .toggleFlag = &S::TRX0on,
         .hideFirst = {"IlseV1", "NellV2", "OonaV1", "za60", "ZE62", "ZE63", "ZE64", "ZE65"},
         .then = SwitchThen::Reload},
        {.name = "ZE62", .window = "ZE62", .button = "TRX", .flag = &S::TRXon,
         .hide = &Ops::ZE62_hide, .createdOnHide = true,
         .listKey = "ZE62", .caption = "ZE62", .trans = "ZE62", .toggleFlag = &S::TRX1on,
         .hideFirst = {"IlseV1", "NellV2", "OonaV1", "za60", "ZE62", "ZE63", "ZE64", "ZE65"},
         .then = SwitchThen::ReloadAsZE62, .exitOrder = 5},
        {.name = "ZE63", .window = "ZE63", .button = "TRX", .flag = &S::ZE63on,
         .show = &Ops::ZE63_show, .hide = &Ops::ZE63_hide,
         .listKey = "ZE63", .caption = "ZE63", .trans = "ZE63", .toggleFlag = &S::ZE63on,
         .clearFirst = true,
         .hideFirst = {"IlseV1", "NellV2", "OonaV1", "GretaV3", "za60", "ZE64", "ZE65"},
         .then = SwitchThen::Show, .settingFiles = true, .exitOrder = 6},
        {.name = "ZE64", .window = "ZE64", .button = "TRX", .flag = &S::ZE64on,
         .show = &Ops::ZE64_show, .hide = &Ops::ZE64_hide,
         .listKey = "ZE64", .caption = "ZE64", .trans = "ZE64", .toggleFlag = &S::ZE64on,
         .clearFirst = true,
         .hideFirst = {"IlseV1", "NellV2", "OonaV1", "GretaV3", "za60", "ZE63", "ZE65"},
         .then = SwitchThen::Show, .settingFiles = true, .exitOrder = 7},
        // The ZE65 entry names the ZE64 as the chip (the data terminal frames
        // it alike).
        {.name = "ZE65", .window = "ZE65", .button = "TRX", .flag = &S::ZE65on,
         .show = &Ops::ZE65_show, .hide = &Ops::ZE65_hide,
         .listKey = "ZE65", .caption = "ZE65", .trans = "ZE64", .toggleFlag = &S::ZE65on,
         .clearFirst = true,
         .hideFirst = {"IlseV1", "NellV2", "OonaV1", "GretaV3", "za60", "ZE63", "ZE64"},
         .then = SwitchThen::Show, .exitOrder = 8},
        // Reached by the hide path, the TRX button and the exit only.
        {.name = "GretaV3", .window = "GretaV3", .button = "TRX", .flag = &S::TRXon,
         .show = &Ops::GretaV3_show, .hide = &Ops::GretaV3_hide, .focusUpdate = true,
         .exitOrder = 3},
        // The band-scan window closes only through the exit.
        {.name = "Form1", .window = "Form1", .exitOrder = 9, .topLevel = true},
    };
    // clang-format on
    return table;
}

// Linear search for the first row with that exact name; it is case-sensitive, so "ze62" finds
// nothing and gives nullptr.
const PanelRow *panelRow(const QString &name) {
    for (const PanelRow &row : panelTable()) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// Rows that give an exit order above 0 are sorted by it. The result is NellV2, IlseV1, GretaV3,
// za60, ZE62, ZE63, ZE64, ZE65 and then Form1. No two orders are equal, so the unstable sort still
// gives a fixed order.
QStringList exitUnloadList() {
    QList<const PanelRow *> rows;
    for (const PanelRow &row : panelTable()) {
        if (row.exitOrder > 0)
            rows << &row;
    }
    std::sort(rows.begin(), rows.end(),
              [](const PanelRow *a, const PanelRow *b) { return a->exitOrder < b->exitOrder; });
    QStringList windows;
    for (const PanelRow *row : rows)
        windows << QString::fromLatin1(row->window);
    return windows;
}

// This matches on the window, not the row name. Form1 is the one row with topLevel set.
bool isTopLevelWindow(const QString &window) {
    for (const PanelRow &row : panelTable()) {
        if (row.topLevel && window == QLatin1String(row.window))
            return true;
    }
    return false;
}

} // namespace corvina
