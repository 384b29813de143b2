#pragma once

#include "panels/transmitter/nell_v2.h"
#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "support/window_driver.h"

namespace corvina::test {

// The ZA61 panel loaded through a fixture's host (IsmFixture on the doubles,
// E2eFixture on the simulated loadboard), its controls found by name.
template <typename Fixture> struct NellV2Rig {
    Fixture fx;
    WindowDriver<NellV2> ui = hostedWindow<NellV2>(fx.host, "NellV2");
    NellV2 *w = nullptr;

    explicit NellV2Rig(const QString &revision = "'D' or above") {
        fx.state.Pref_NellRevision = revision;
        fx.host.NellV2_show();
        w = ui.window();
    }
    template <typename T = TextBox> T *c(const QString &name) const {
        return ui.template require<T>(name);
    }
    // A status box lit with the on colour and enabled.
    bool lit(const QString &name) const {
        auto *box = c(name);
        return backColor(box) == vb::Yellow && box->isEnabled();
    }
};

} // namespace corvina::test
