#pragma once

#include <QString>
#include <QStringList>

namespace corvina {

class ChildWindow;
struct IsmState;

// The program's windows: where the concrete panel and tool classes meet the
// main window, which only knows them by window name.

// Creates the child window of that window name ("NellV2", "ZE63", "Terminal",
// "Preferences", "frmSplash", ...), not yet loaded; nullptr for a name the
// program has no window for.
ChildWindow *createWindow(const QString &name, IsmState &ism);

// Every window name createWindow makes, in its table's order.
QStringList windowNames();

} // namespace corvina
