#pragma once

#include <QString>

namespace corvina {

class ChildWindow;

// The main window's public operations as the panels and tools see them: the
// show and hide operations of the panels, and the loading and unloading of
// child windows by their window name ("NellV2", "ZE63", "Terminal", ...).
class MainWindowOps {
public:
    virtual ~MainWindowOps() = default;

    virtual void IlseV1_hide() = 0;
    virtual void IlseV1_show() = 0;
    virtual void NellV2_hide() = 0;
    virtual void za60_hide() = 0;
    virtual void NellV2_show() = 0;
    virtual void OonaV1_hide() = 0;
    virtual void za60_show() = 0;
    virtual void ze62_show() = 0;
    virtual void OonaV1_show() = 0;
    virtual void GretaV3_hide() = 0;
    virtual void ZE62_hide() = 0;
    virtual void GretaV3_show() = 0;
    virtual void ZE63_hide() = 0;
    virtual void ZE63_show() = 0;
    virtual void ZE64_hide() = 0;
    virtual void ZE65_hide() = 0;
    virtual void ZE64_show() = 0;
    virtual void ZE65_show() = 0;
    virtual void EEPROM_hide() = 0;
    virtual void EEPROM_show() = 0;

    // The loaded window of that name, or nullptr; never creates it.
    virtual ChildWindow *findWindow(const QString &name) const = 0;
    // Creates and loads the window when it does not exist; returns it.
    virtual ChildWindow *loadWindow(const QString &name) = 0;
    // Runs the window's unload steps and destroys it (later); nothing when it
    // does not exist.
    virtual void unloadWindow(const QString &name) = 0;
    // Shows the window modeless (loading it first when needed) and activates it.
    virtual void showWindow(const QString &name) = 0;
    virtual void hideWindow(const QString &name) = 0;
    virtual void unloadSplash() = 0;
};

} // namespace corvina
