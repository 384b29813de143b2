#pragma once

// Doubles of the panels and tools for the main window's own tests: each has
// its window's name, caption and border and does the part of its load and
// unload that the main window relies on (window flags, echo switches, its own
// hide operation), so those tests see panel switching, the flags and the exit
// sequence alone, without the real panels.

#include "link/link_state.h"
#include "shell/placeholders.h"
#include "shell/state/setting_files.h"

namespace corvina {

class MultiLineTextBox;
class TextBox;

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

// The old ZE62 form: never shown, no load or unload steps.
class OldZE62Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit OldZE62Placeholder(IsmState &ism);
};

} // namespace corvina

namespace corvina::test {

// The double of a panel or tool of that window name, else the program's own
// stand-in of that name ("za62"), else nullptr.
ChildWindow *createStandIn(const QString &name, IsmState &ism);

} // namespace corvina::test
