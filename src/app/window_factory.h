#pragma once

#include <QString>

namespace corvina {

class ChildWindow;
struct IsmState;

// Creates the child window of that window name ("NellV2", "ZE63", "Terminal",
// "Preferences", "frmSplash", ...), not yet loaded; nullptr for a name the
// program has no window for.
ChildWindow *createWindow(const QString &name, IsmState &ism);

} // namespace corvina
