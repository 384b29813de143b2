#pragma once

#include "shell/state/main_window_ops.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace corvina {
class ChildWindow;
struct IsmState;
} // namespace corvina

namespace corvina::test {

// A stand-in for the main window's operations, so a panel or tool can be
// built and driven alone: it records every panel operation by name, and
// loads, shows, hides and unloads child windows from registered factories
// (as plain top-level widgets, without a frame).
class FakeHost : public MainWindowOps {
public:
    explicit FakeHost(IsmState &state) : m_state(state) {}
    ~FakeHost() override;

    using Factory = std::function<ChildWindow *(IsmState &)>;
    void registerWindow(const QString &name, Factory factory) { m_factories[name] = factory; }

    QStringList calls;

    void IlseV1_hide() override { calls << "IlseV1_hide"; }
    void IlseV1_show() override { calls << "IlseV1_show"; }
    void NellV2_hide() override;
    void za60_hide() override { calls << "za60_hide"; }
    void NellV2_show() override;
    void OonaV1_hide() override { calls << "OonaV1_hide"; }
    void za60_show() override { calls << "za60_show"; }
    void ze62_show() override { calls << "ze62_show"; }
    void OonaV1_show() override { calls << "OonaV1_show"; }
    void GretaV3_hide() override { calls << "GretaV3_hide"; }
    void ZE62_hide() override { calls << "ZE62_hide"; }
    void GretaV3_show() override { calls << "GretaV3_show"; }
    void ZE63_hide() override;
    void ZE63_show() override;
    void ZE64_hide() override { calls << "ZE64_hide"; }
    void ZE65_hide() override { calls << "ZE65_hide"; }
    void ZE64_show() override { calls << "ZE64_show"; }
    void ZE65_show() override { calls << "ZE65_show"; }
    void EEPROM_hide() override { calls << "EEPROM_hide"; }
    void EEPROM_show() override { calls << "EEPROM_show"; }

    ChildWindow *findWindow(const QString &name) const override;
    ChildWindow *loadWindow(const QString &name) override;
    void unloadWindow(const QString &name) override;
    void showWindow(const QString &name) override;
    void hideWindow(const QString &name) override;
    void unloadSplash() override { calls << "unloadSplash"; }

    // Activates a loaded window again (runs its Form_Activate).
    void activate(const QString &name);

private:
    IsmState &m_state;
    QMap<QString, Factory> m_factories;
    QMap<QString, QPointer<ChildWindow>> m_windows;
    QList<QPointer<ChildWindow>> m_created;
};

} // namespace corvina::test
