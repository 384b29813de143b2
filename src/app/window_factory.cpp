#include "app/window_factory.h"

#include "panels/receiver/ilse_v1.h"
#include "panels/receiver/ilse_v1_rflink.h"
#include "panels/transceiver/greta_v3.h"
#include "panels/transceiver/ze62_form.h"
#include "panels/transmitter/nell_v2.h"
#include "panels/transmitter/nell_v2_test.h"
#include "panels/transmitter/oona_v1.h"
#include "panels/transmitter/za60.h"
#include "panels/ze63/ze63.h"
#include "panels/ze64/ze64.h"
#include "panels/ze65/ze65.h"
#include "shell/about.h"
#include "shell/band_scan_window.h"
#include "shell/help_r1.h"
#include "shell/placeholders.h"
#include "shell/preferences.h"
#include "shell/products.h"
#include "shell/splash.h"
#include "tools/eeprom.h"
#include "tools/terminal.h"

#include <functional>

namespace corvina {

namespace {

using Maker = std::function<ChildWindow *(IsmState &, const QString &)>;

template <typename T> Maker make() {
    return [](IsmState &ism, const QString &) -> ChildWindow * { return new T(ism); };
}

// A window of a later step: its stand-in keeps the flags and unload steps
// the main window relies on.
ChildWindow *standIn(IsmState &ism, const QString &name) {
    return createPlaceholder(name, ism);
}

struct Entry {
    const char *name;
    Maker maker;
};

// One line per window. A window that gets its real class replaces its
// stand-in on its line, and nothing else in the main window changes.
const QList<Entry> &windowTable() {
    static const QList<Entry> table = {
        // Chip panels.
        {"za60", make<za60>()},
        {"NellV2", make<NellV2>()},
        {"OonaV1", make<OonaV1>()},
        {"IlseV1", make<IlseV1>()},
        {"GretaV3", make<GretaV3>()},
        {"ZE62", make<ZE62>()},
        {"ZE63", make<ZE63>()},
        {"ZE64", make<ZE64>()},
        {"ZE65", make<ZE65>()},
        // Their companions.
        {"za62", standIn},
        {"NellV2test", make<NellV2test>()},
        {"IlseV1rflink", make<IlseV1rflink>()},
        {"Help_R1", make<Help_R1>()},
        // Tools.
        {"Terminal", make<Terminal>()},
        {"eeprom", make<eeprom>()},
        // The shell's own windows.
        {"frmSplash", make<frmSplash>()},
        {"Preferences", make<Preferences>()},
        {"frmAbout", make<frmAbout>()},
        {"Products", make<Products>()},
        {"Form1", make<bandscan::Form1>()},
    };
    return table;
}

} // namespace

ChildWindow *createWindow(const QString &name, IsmState &ism) {
    for (const Entry &entry : windowTable()) {
        if (name == QLatin1String(entry.name))
            return entry.maker(ism, name);
    }
    return nullptr;
}

QStringList windowNames() {
    QStringList names;
    for (const Entry &entry : windowTable())
        names << QString::fromLatin1(entry.name);
    return names;
}

} // namespace corvina
