/*
 * Drives child windows through loading, activation and unloading without a main window. loadWindow
 * builds a window once from its factory and runs Form_Load, and showWindow adds show and
 * Form_Activate. The NellV2 and ZE63 operations also set TX0on or ZE63on in the shared state
 * before switching.
 */
#include "support/fake_host.h"

#include "shell/state/child_window.h"
#include "shell/state/ism_state.h"

namespace corvina::test {

// m_created holds every window ever built as QPointer, so a window already deleted reads as null,
// and deleting null does nothing.
FakeHost::~FakeHost() {
    // Windows unloaded but not yet deleted go too, while the state they refer
    // to still exists.
    for (const QPointer<ChildWindow> &w : std::as_const(m_created))
        delete w.data();
}

void FakeHost::NellV2_hide() {
    calls << "NellV2_hide";
    m_state.TX0on = false;
    hideWindow("NellV2");
}

void FakeHost::NellV2_show() {
    calls << "NellV2_show";
    m_state.TX0on = true;
    showWindow("NellV2");
}

void FakeHost::ZE63_hide() {
    calls << "ZE63_hide";
    m_state.ZE63on = false;
    hideWindow("ZE63");
}

void FakeHost::ZE63_show() {
    calls << "ZE63_show";
    m_state.ZE63on = true;
    showWindow("ZE63");
}

ChildWindow *FakeHost::findWindow(const QString &name) const {
    const QPointer<ChildWindow> w = m_windows.value(name);
    // A window in the middle of unloading counts as gone, so loadWindow builds a fresh one instead
    // of returning it.
    return w && !w->isUnloading() ? w.data() : nullptr;
}

ChildWindow *FakeHost::loadWindow(const QString &name) {
    if (ChildWindow *w = findWindow(name))
        return w;
    const Factory factory = m_factories.value(name);
    if (!factory)
        return nullptr;
    ChildWindow *w = factory(m_state);
    m_windows[name] = w;
    m_created << w;
    w->Form_Load();
    return w;
}

void FakeHost::unloadWindow(const QString &name) {
    ChildWindow *w = findWindow(name);
    if (!w)
        return;
    // It leaves the map before it unloads, so lookups made during the unload no longer find it.
    m_windows.remove(name);
    w->unloadAndDestroy();
}

void FakeHost::showWindow(const QString &name) {
    ChildWindow *w = loadWindow(name);
    if (!w)
        return;
    w->show();
    w->Form_Activate();
}

void FakeHost::hideWindow(const QString &name) {
    if (ChildWindow *w = findWindow(name))
        w->hide();
}

void FakeHost::activate(const QString &name) {
    if (ChildWindow *w = findWindow(name))
        w->Form_Activate();
}

} // namespace corvina::test
