#pragma once

// Stand-ins for the panels and tools that are not built yet. Each has its
// window name and caption and does the part of its load and unload that the
// main window relies on (window flags, echo switches, its own hide operation),
// so panel switching, the flags and the exit sequence work before the real
// window exists. A real window replaces its stand-in in src/app/window_factory.cpp.

#include "link/link_state.h"
#include "shell/state/child_window.h"
#include "shell/state/setting_files.h"

namespace corvina {

class CommandButton;
class MultiLineTextBox;
class TextBox;

class PlaceholderWindow : public ChildWindow {
    Q_OBJECT
public:
    // The border is the real window's: fixed unless its description makes
    // it sizable.
    PlaceholderWindow(IsmState &ism, const QString &windowName, const QString &caption,
                      bool withUpdateButton, Border border = Border::FixedSingle);
    CommandButton *updateButton() const { return m_update; }
    void Form_Activate() override { ++activations; }
    int activations = 0;

private:
    CommandButton *m_update = nullptr;
};

// ZA61 panel: closing it runs its hide operation.
class NellV2Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit NellV2Placeholder(IsmState &ism);
    void Form_Unload() override;
};

// ZA62 panel: closing it runs its hide operation.
class OonaV1Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit OonaV1Placeholder(IsmState &ism);
    void Form_Unload() override;
};

// ZA60 panel: no unload steps.
class Za60Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit Za60Placeholder(IsmState &ism);
};

// The ZA62 form that only announces the panel.
class Za62Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit Za62Placeholder(IsmState &ism);
};

// ZA61 test mode: NellV2testOn while loaded.
class NellV2testPlaceholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit NellV2testPlaceholder(IsmState &ism);
    void Form_Load() override;
    void Form_Unload() override;
};

// ZB61 panel: closing it runs its hide operation and closes the help window.
class IlseV1Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit IlseV1Placeholder(IsmState &ism);
    void Form_Unload() override;
};

// RF link test: RxLinkOn while loaded; its unload stops the loadboard's
// link test ("F0") when the port is open.
class IlseV1rflinkPlaceholder : public PlaceholderWindow, public EchoSink {
    Q_OBJECT
public:
    explicit IlseV1rflinkPlaceholder(IsmState &ism);
    void Form_Load() override;
    void Form_Unload() override;
    void appendEcho(const QString &text) override;

private:
    TextBox *m_text;
};

// ZE61/ZE62 panel: its variant follows Trans when it loads; closing it runs
// its hide operation and closes the help window.
class GretaV3Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit GretaV3Placeholder(IsmState &ism);
    void Form_Load() override;
    void Form_Unload() override;
};

// Register panels: no unload steps; ZE63 and ZE64 take File > Open/Save as.
class ZE63Placeholder : public PlaceholderWindow, public SettingFiles {
    Q_OBJECT
public:
    explicit ZE63Placeholder(IsmState &ism);
    void openSettingFile() override { ++opened; }
    void saveSettingFile() override { ++saved; }
    int opened = 0;
    int saved = 0;
};

class ZE64Placeholder : public PlaceholderWindow, public SettingFiles {
    Q_OBJECT
public:
    explicit ZE64Placeholder(IsmState &ism);
    void openSettingFile() override { ++opened; }
    void saveSettingFile() override { ++saved; }
    int opened = 0;
    int saved = 0;
};

class ZE65Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit ZE65Placeholder(IsmState &ism);
};

// Data terminal: Terminalon while loaded, with a box that shows the echo.
class TerminalPlaceholder : public PlaceholderWindow, public EchoSink {
    Q_OBJECT
public:
    explicit TerminalPlaceholder(IsmState &ism);
    void Form_Load() override;
    void Form_Unload() override;
    void appendEcho(const QString &text) override;

private:
    MultiLineTextBox *m_text;
};

// EEPROM programmer: EEPROMon while loaded.
class EepromPlaceholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit EepromPlaceholder(IsmState &ism);
    void Form_Load() override;
    void Form_Unload() override;
};

class AboutPlaceholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit AboutPlaceholder(IsmState &ism);
};

class ProductsPlaceholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit ProductsPlaceholder(IsmState &ism);
};

class HelpR1Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit HelpR1Placeholder(IsmState &ism);
};

// The stand-in for a panel or tool of that window name, or nullptr. Shell
// tests host these in place of the real windows, so they test the switching
// and not the panels.
ChildWindow *createPlaceholder(const QString &name, IsmState &ism);

} // namespace corvina
