#pragma once

// The one table of the main window's panels: what each panel name stands
// for in the toolbar, in panel switching, in File > Open and Save as and in
// the exit sequence. The window factory (src/app) makes the windows these
// rows name.

#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvina {

using PanelOperation = void (MainWindowOps::*)();

// What TogglePanel does after hiding the other panels.
enum class SwitchThen {
    Nothing,      // the name is not in the switching table
    Show,         // the row's show operation
    Reload,       // unload GretaV3, then GretaV3_show (ZE61)
    ReloadAsZE62, // Trans := "ZE62", then as Reload
};

struct PanelRow {
    // The panel name TogglePanel and CurrentPanel use ("NellV2", "ZE61", ...).
    const char *name;
    // The window the row's operations show and hide (nullptr: none). The
    // ZE61 and ZE62 chips share GretaV3; the name "ZE62" also names the old
    // ZE62 form, which only ZE62_hide reaches.
    const char *window = nullptr;
    // The toolbar button its show presses, its hide releases and whose list
    // holds its entry.
    const char *button = nullptr;
    // The window flag its show sets and its hide clears.
    bool IsmState::*flag = nullptr;
    PanelOperation show = nullptr;
    PanelOperation hide = nullptr;
    // The show puts the focus on the panel's Update button.
    bool focusUpdate = false;
    // The hide creates the window, unseen, when it does not exist yet (the
    // old ZE62 form, which nothing else creates).
    bool createdOnHide = false;
    // Windows the hide unloads after hiding (the panel's companions; the
    // ZA60 panel unloads itself).
    QStringList hideUnloads = {};
    // The toolbar list entry: its key and text (also the caption it writes
    // into its button), the Trans it writes (nullptr: unchanged), the flag
    // it hands to TogglePanel and whether it clears that flag first.
    const char *listKey = nullptr;
    const char *caption = nullptr;
    const char *trans = nullptr;
    bool IsmState::*toggleFlag = nullptr;
    bool clearFirst = false;
    // TogglePanel's show path: the panels hidden first when their flag is
    // set, in this order (names of rows of this table), then what follows.
    QStringList hideFirst = {};
    SwitchThen then = SwitchThen::Nothing;
    // File > Open and Save as reach its setting files.
    bool settingFiles = false;
    // Place in the main window's unload list (0: not in it).
    int exitOrder = 0;
    // A top-level window of its own rather than a child of the frame.
    bool topLevel = false;
};

// The rows in the toolbar's order: the TX list, the RX button, the TRX list,
// then the windows only the hide path and the exit reach.
const QList<PanelRow> &panelTable();

// The row of that panel name, or nullptr.
const PanelRow *panelRow(const QString &name);

// The windows that close with the main window, in their order.
QStringList exitUnloadList();

// Whether the window of that name is a top-level window of its own.
bool isTopLevelWindow(const QString &window);

} // namespace corvina
