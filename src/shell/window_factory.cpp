#include "shell/window_factory.h"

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

// One line per window. A window that gets its real class replaces its line
// here; nothing else in the main window changes.
const QList<Entry> &windowTable() {
    static const QList<Entry> table = {
        // Chip panels.
        {"NellV2", make<NellV2>()},
        {"OonaV1", make<OonaV1Placeholder>()},
        {"za60", make<Za60Placeholder>()},
        {"za62", make<Za62Placeholder>()},
        {"NellV2test", make<NellV2testPlaceholder>()},
        {"IlseV1", make<IlseV1Placeholder>()},
        {"IlseV1rflink", make<IlseV1rflinkPlaceholder>()},
        {"GretaV3", make<GretaV3Placeholder>()},
        {"ZE62", make<OldZE62Placeholder>()},
        {"ZE63", make<ZE63>()},
        {"ZE64", make<ZE64Placeholder>()},
        {"ZE65", make<ZE65Placeholder>()},
        // Loadboard tools.
        {"Terminal", make<Terminal>()},
        {"eeprom", make<EepromPlaceholder>()},
        // Windows of the main window itself.
        {"Preferences", make<Preferences>()},
        {"frmSplash", make<frmSplash>()},
        {"frmAbout", make<AboutPlaceholder>()},
        {"Products", make<ProductsPlaceholder>()},
        {"Help_R1", make<HelpR1Placeholder>()},
    };
    return table;
}

} // namespace

ChildWindow *createWindow(const QString &name, IsmState &ism) {
    for (const Entry &entry : windowTable()) {
        if (name == QLatin1String(entry.name))
            return entry.maker(ism);
    }
    return nullptr;
}

QStringList knownWindowNames() {
    QStringList names;
    for (const Entry &entry : windowTable())
        names << QString::fromLatin1(entry.name);
    return names;
}

} // namespace corvina
