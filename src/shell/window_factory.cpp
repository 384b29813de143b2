#include "shell/window_factory.h"

#include "panels/receiver/ilse_v1.h"
#include "panels/receiver/ilse_v1_rflink.h"
#include "panels/transmitter/nell_v2.h"
#include "panels/ze63/ze63.h"
#include "shell/placeholders.h"
#include "shell/preferences.h"
#include "shell/splash.h"
#include "tools/terminal.h"

#include <functional>

namespace corvina {

namespace {

using Maker = std::function<ChildWindow *(IsmState &)>;

template <typename T> Maker make() {
    return [](IsmState &ism) -> ChildWindow * { return new T(ism); };
}

struct Entry {
    const char *name;
    Maker maker;
};

// The windows built so far, one line each. Every other window of the program
// is still a stand-in that keeps its flags and unload steps; a window that
// gets its real class adds its line here, and nothing else in the main
// window changes.
const QList<Entry> &windowTable() {
    static const QList<Entry> table = {
        {"NellV2", make<NellV2>()},
        {"ZE63", make<ZE63>()},
        {"Terminal", make<Terminal>()},
        {"Preferences", make<Preferences>()},
        {"frmSplash", make<frmSplash>()},
        {"IlseV1", make<IlseV1>()},
        {"IlseV1rflink", make<IlseV1rflink>()},
    };
    return table;
}

} // namespace

ChildWindow *createWindow(const QString &name, IsmState &ism) {
    for (const Entry &entry : windowTable()) {
        if (name == QLatin1String(entry.name))
            return entry.maker(ism);
    }
    return createPlaceholder(name, ism);
}

} // namespace corvina
