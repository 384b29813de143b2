#pragma once

#include "panels/transmitter/oona_v1.h"
#include "platform/controls/controls.h"
#include "support/window_driver.h"

namespace corvina::test {

// The ZA62 panel loaded and shown through a fixture's host (IsmFixture on
// the doubles, E2eFixture on the simulated loadboard), its controls found by
// name.
template <typename Fixture> struct OonaV1Rig {
    Fixture fx;
    WindowDriver<OonaV1> ui = hostedWindow<OonaV1>(fx.host, "OonaV1");

    explicit OonaV1Rig(const QString &revision = "'B' or below") {
        fx.state.Pref_OonaRevision = revision;
        show();
    }
    OonaV1 *w() const { return ui.window(); }
    void show() { fx.host.showWindow("OonaV1"); }
    template <typename T = TextBox> T *c(const QString &name) const {
        return ui.template require<T>(name);
    }
    QString text(const QString &name) const { return c(name)->Text(); }
    bool shown(const QString &name) const { return !c<QWidget>(name)->isHidden(); }
};

} // namespace corvina::test
