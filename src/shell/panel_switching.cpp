// The chip toolbar, panel switching and the menus of the main window.

#include "shell/ism_main.h"

#include "link/serial_link.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "shell/mdi_arrange.h"
#include "shell/state/child_window.h"
#include "shell/state/setting_files.h"
#include "shell/toolbar_button.h"

#include <QMdiArea>

namespace corvina {

namespace {

using Operation = void (ISMmain::*)();

// A panel that another panel's showing hides first, when its flag says it is
// shown.
struct Hider {
    bool IsmState::*flag;
    Operation hide;
};

const Hider kIlse{&IsmState::RXon, &ISMmain::IlseV1_hide};
const Hider kNell{&IsmState::TX0on, &ISMmain::NellV2_hide};
const Hider kOona{&IsmState::TX1on, &ISMmain::OonaV1_hide};
const Hider kGreta{&IsmState::TRXon, &ISMmain::GretaV3_hide};
const Hider kOldZE62{&IsmState::TRXon, &ISMmain::ZE62_hide};
const Hider kZa60{&IsmState::TX2on, &ISMmain::za60_hide};
const Hider kZE63{&IsmState::ZE63on, &ISMmain::ZE63_hide};
const Hider kZE64{&IsmState::ZE64on, &ISMmain::ZE64_hide};
const Hider kZE65{&IsmState::ZE65on, &ISMmain::ZE65_hide};

// A toolbar list entry: what it writes, then the panel it toggles.
struct ListEntry {
    const char *key;
    bool IsmState::*clearFirst; // nullptr: nothing
    const char *panel;          // the new CurrentPanel
    const char *button;         // the button that owns the entry
    const char *caption;        // that button's new caption
    const char *trans;          // nullptr: Trans unchanged
    bool IsmState::*flag;
};

const ListEntry kListEntries[] = {
    {"Nell", nullptr, "NellV2", "TX", "ZA61", nullptr, &IsmState::TX0on},
    {"Oona", nullptr, "OonaV1", "TX", "ZA62", nullptr, &IsmState::TX1on},
    {"za60", nullptr, "za60", "TX", "ZA60", nullptr, &IsmState::TX2on},
    {"ZE62", nullptr, "ZE62", "TRX", "ZE62", "ZE62", &IsmState::TRX1on},
    {"GretaV3", nullptr, "ZE61", "TRX", "ZE61", "ZE61", &IsmState::TRX0on},
    {"ZE63", &IsmState::ZE63on, "ZE63", "TRX", "ZE63", "ZE63", &IsmState::ZE63on},
    {"ZE64", &IsmState::ZE64on, "ZE64", "TRX", "ZE64", "ZE64", &IsmState::ZE64on},
    {"ZE65", &IsmState::ZE65on, "ZE65", "TRX", "ZE65", "ZE64", &IsmState::ZE65on},
};

} // namespace

// ---- Show and hide operations -------------------------------------------------

void ISMmain::setPressed(const QString &key, bool pressed) {
    if (ToolbarButton *button = toolbarButton(key))
        button->setValue(pressed);
}

void ISMmain::focusUpdate(const QString &name) {
    ChildWindow *window = findWindow(name);
    if (!window)
        return;
    if (auto *update = window->findChild<QWidget *>(QStringLiteral("Update")))
        update->setFocus();
}

void ISMmain::IlseV1_hide() {
    setPressed(QStringLiteral("RX"), false);
    m_state.RXon = false;
    hideWindow(QStringLiteral("IlseV1"));
    unloadWindow(QStringLiteral("IlseV1rflink"));
}

void ISMmain::IlseV1_show() {
    setPressed(QStringLiteral("RX"), true);
    m_state.RXon = true;
    showWindow(QStringLiteral("IlseV1"));
    focusUpdate(QStringLiteral("IlseV1"));
}

void ISMmain::NellV2_hide() {
    setPressed(QStringLiteral("TX"), false);
    m_state.TX0on = false;
    hideWindow(QStringLiteral("NellV2"));
    unloadWindow(QStringLiteral("NellV2test"));
}

void ISMmain::za60_hide() {
    setPressed(QStringLiteral("TX"), false);
    m_state.TX2on = false;
    hideWindow(QStringLiteral("za60"));
    unloadWindow(QStringLiteral("za60"));
}

void ISMmain::NellV2_show() {
    setPressed(QStringLiteral("TX"), true);
    m_state.TX0on = true;
    showWindow(QStringLiteral("NellV2"));
    focusUpdate(QStringLiteral("NellV2"));
}

void ISMmain::OonaV1_hide() {
    setPressed(QStringLiteral("TX"), false);
    m_state.TX1on = false;
    hideWindow(QStringLiteral("OonaV1"));
    unloadWindow(QStringLiteral("za62"));
    unloadWindow(QStringLiteral("NellV2test"));
}

void ISMmain::za60_show() {
    setPressed(QStringLiteral("TX"), true);
    m_state.TX2on = true;
    showWindow(QStringLiteral("za60"));
}

void ISMmain::ze62_show() {
    setPressed(QStringLiteral("TRX"), true);
    m_state.TRX1on = true;
    // Making the panel visible loads it before Trans names the chip.
    showWindow(QStringLiteral("GretaV3"));
    m_state.Trans = QStringLiteral("ZE62");
    showWindow(QStringLiteral("GretaV3"));
}

void ISMmain::OonaV1_show() {
    setPressed(QStringLiteral("TX"), true);
    m_state.TX1on = true;
    showWindow(QStringLiteral("OonaV1"));
    focusUpdate(QStringLiteral("OonaV1"));
}

void ISMmain::GretaV3_hide() {
    setPressed(QStringLiteral("TRX"), false);
    m_state.TRXon = false;
    hideWindow(QStringLiteral("GretaV3"));
}

void ISMmain::ZE62_hide() {
    setPressed(QStringLiteral("TRX"), false);
    m_state.TRXon = false;
    hideWindow(QStringLiteral("ZE62"));
}

void ISMmain::GretaV3_show() {
    setPressed(QStringLiteral("TRX"), true);
    m_state.TRXon = true;
    showWindow(QStringLiteral("GretaV3"));
    focusUpdate(QStringLiteral("GretaV3"));
}

void ISMmain::ZE63_hide() {
    setPressed(QStringLiteral("TRX"), false);
    m_state.ZE63on = false;
    hideWindow(QStringLiteral("ZE63"));
}

void ISMmain::ZE63_show() {
    setPressed(QStringLiteral("TRX"), true);
    m_state.ZE63on = true;
    showWindow(QStringLiteral("ZE63"));
}

void ISMmain::ZE64_hide() {
    setPressed(QStringLiteral("TRX"), false);
    m_state.ZE64on = false;
    hideWindow(QStringLiteral("ZE64"));
}

void ISMmain::ZE65_hide() {
    setPressed(QStringLiteral("TRX"), false);
    m_state.ZE65on = false;
    hideWindow(QStringLiteral("ZE65"));
}

void ISMmain::ZE64_show() {
    setPressed(QStringLiteral("TRX"), true);
    m_state.ZE64on = true;
    showWindow(QStringLiteral("ZE64"));
}

void ISMmain::ZE65_show() {
    setPressed(QStringLiteral("TRX"), true);
    m_state.ZE65on = true;
    showWindow(QStringLiteral("ZE65"));
}

// The toolbar has no button for the EEPROM programmer: the two operations
// only open and close its window.
void ISMmain::EEPROM_hide() {
    unloadWindow(QStringLiteral("eeprom"));
}

void ISMmain::EEPROM_show() {
    showWindow(QStringLiteral("eeprom"));
}

// ---- Panel switching ------------------------------------------------------------

void ISMmain::showSplashAgain() {
    const bool fresh = !findWindow(QStringLiteral("frmSplash"));
    loadWindow(QStringLiteral("frmSplash"));
    if (fresh)
        placeSplash();
    showWindow(QStringLiteral("frmSplash"));
}

void ISMmain::reloadGretaV3() {
    unloadWindow(QStringLiteral("GretaV3"));
    GretaV3_show();
}

void ISMmain::reloadGretaV3AsZE62() {
    m_state.Trans = QStringLiteral("ZE62");
    reloadGretaV3();
}

void ISMmain::TogglePanel(const QString &name, bool &flag) {
    if (flag) {
        // The named panel is on screen: switch it off and bring the splash back.
        static const QMap<QString, Operation> hides = {
            {QStringLiteral("IlseV1"), &ISMmain::IlseV1_hide},
            {QStringLiteral("NellV2"), &ISMmain::NellV2_hide},
            {QStringLiteral("OonaV1"), &ISMmain::OonaV1_hide},
            {QStringLiteral("GretaV3"), &ISMmain::GretaV3_hide},
            {QStringLiteral("za60"), &ISMmain::za60_hide},
            {QStringLiteral("ZE62"), &ISMmain::ZE62_hide},
            {QStringLiteral("ZE63"), &ISMmain::ZE63_hide},
            {QStringLiteral("ZE64"), &ISMmain::ZE64_hide},
            {QStringLiteral("ZE65"), &ISMmain::ZE65_hide},
        };
        if (const Operation hide = hides.value(name))
            (this->*hide)();
        showSplashAgain();
        return;
    }

    struct Row {
        const char *name;
        QList<Hider> hideFirst;
        Operation then;
    };
    static const QList<Row> rows = {
        {"IlseV1", {kNell, kOona, kGreta, kZa60, kZE63, kZE64, kZE65}, &ISMmain::IlseV1_show},
        {"NellV2", {kOona, kIlse, kGreta, kZa60, kZE63, kZE64, kZE65}, &ISMmain::NellV2_show},
        {"OonaV1", {kNell, kIlse, kGreta, kZa60, kZE63, kZE64, kZE65}, &ISMmain::OonaV1_show},
        {"ZE61",
         {kIlse, kNell, kOona, kZa60, kOldZE62, kZE63, kZE64, kZE65},
         &ISMmain::reloadGretaV3},
        {"za60", {kIlse, kNell, kOona, kGreta, kZE63, kZE64, kZE65}, &ISMmain::za60_show},
        {"ZE62",
         {kIlse, kNell, kOona, kZa60, kOldZE62, kZE63, kZE64, kZE65},
         &ISMmain::reloadGretaV3AsZE62},
        {"ZE63", {kIlse, kNell, kOona, kGreta, kZa60, kZE64, kZE65}, &ISMmain::ZE63_show},
        {"ZE64", {kIlse, kNell, kOona, kGreta, kZa60, kZE63, kZE65}, &ISMmain::ZE64_show},
        {"ZE65", {kIlse, kNell, kOona, kGreta, kZa60, kZE63, kZE64}, &ISMmain::ZE65_show},
    };
    for (const Row &row : rows) {
        if (name != QLatin1String(row.name))
            continue;
        for (const Hider &hider : row.hideFirst) {
            if (m_state.*hider.flag)
                (this->*hider.hide)();
        }
        (this->*row.then)();
        return;
    }
}

void ISMmain::applyListEntry(const QString &key) {
    for (const ListEntry &entry : kListEntries) {
        if (key != QLatin1String(entry.key))
            continue;
        if (entry.clearFirst)
            m_state.*entry.clearFirst = false;
        m_currentPanel = QString::fromLatin1(entry.panel);
        toolbarButton(QString::fromLatin1(entry.button))
            ->setCaption(QString::fromLatin1(entry.caption));
        if (entry.trans)
            m_state.Trans = QString::fromLatin1(entry.trans);
        TogglePanel(m_currentPanel, m_state.*entry.flag);
        return;
    }
}

// ---- Toolbar events ---------------------------------------------------------------

void ISMmain::Toolbar1_ButtonClick(const QString &key) {
    unloadSplash();
    const QString current = m_currentPanel;
    if (key == QLatin1String("TX")) {
        if (current.isEmpty() || current == QLatin1String("ZE61") ||
            current == QLatin1String("ZE62")) {
            m_state.messages->MsgBox(
                QStringLiteral("Please select ZA60, ZA61 or ZA62  from the dropdown list!"));
        } else if (current == QLatin1String("NellV2")) {
            TogglePanel(current, m_state.TX0on);
        } else if (current == QLatin1String("OonaV1")) {
            TogglePanel(current, m_state.TX1on);
        } else if (current == QLatin1String("za60")) {
            TogglePanel(current, m_state.TX2on);
        }
    } else if (key == QLatin1String("RX")) {
        TogglePanel(QStringLiteral("IlseV1"), m_state.RXon);
    } else if (key == QLatin1String("TRX")) {
        if (current == QLatin1String("ZE63")) {
            TogglePanel(current, m_state.ZE63on);
        } else if (current == QLatin1String("ZE64")) {
            TogglePanel(current, m_state.ZE64on);
        } else if (current == QLatin1String("ZE65")) {
            TogglePanel(current, m_state.ZE65on);
        } else if (current == QLatin1String("ZE61") || current == QLatin1String("ZE62")) {
            // The ZE61/ZE62 panel on screen is switched off; otherwise the
            // remembered chip's list entry brings it up.
            if (m_state.TRXon)
                TogglePanel(QStringLiteral("GretaV3"), m_state.TRXon);
            else
                applyListEntry(current == QLatin1String("ZE61") ? QStringLiteral("GretaV3")
                                                                : QStringLiteral("ZE62"));
        } else {
            m_state.messages->MsgBox(
                QStringLiteral("Please select ZE61, ZE62, ZE63, ZE64  from the dropdown list!"));
        }
    }
}

void ISMmain::Toolbar1_ButtonMenuClick(const QString &key) {
    unloadSplash();
    unloadWindow(QStringLiteral("Terminal"));
    applyListEntry(key);
}

void ISMmain::Toolbar2_ButtonClick(const QString &key) {
    unloadSplash();
    if (key == QLatin1String("Connect"))
        m_link->Connect();
    else if (key == QLatin1String("Disconnect"))
        m_link->Disconnect();
}

// ---- Menus -----------------------------------------------------------------------

SettingFiles *ISMmain::settingFilePanel() {
    const QString panel = m_currentPanel;
    if (panel != QLatin1String("ZE63") && panel != QLatin1String("ZE64"))
        return nullptr;
    // The chip stays remembered after its window closed: bring it up again.
    if (!findWindow(panel))
        applyListEntry(panel);
    return dynamic_cast<SettingFiles *>(findWindow(panel));
}

void ISMmain::mnuFileOpen_Click() {
    if (SettingFiles *panel = settingFilePanel())
        panel->openSettingFile();
}

void ISMmain::mnuFileSave_Click() {
    if (SettingFiles *panel = settingFilePanel())
        panel->saveSettingFile();
}

void ISMmain::mnuFilePreferences_Click() {
    unloadSplash();
    showWindow(QStringLiteral("Preferences"));
}

void ISMmain::mnuFileExit_Click() {
    close();
}

void ISMmain::menu_terminal_Click() {
    unloadSplash();
    showWindow(QStringLiteral("Terminal"));
    m_state.messages->MsgBox(QStringLiteral("\r\nSend or Receiver raw Data from the keyboard\r\n"
                                            "         Data Sent After pressing  'Return'  "),
                             MsgButtons::OK, MsgIcon::Information,
                             QStringLiteral(" Corvina  Data Terminal Info"));
}

void ISMmain::mnuWcascade_Click() {
    m_mdi->cascadeSubWindows();
}
void ISMmain::mnuWTileHorizontal_Click() {
    tileHorizontally(m_mdi);
}
void ISMmain::mnuWTileVertical_Click() {
    tileVertically(m_mdi);
}
void ISMmain::mnuWarrange_Click() {
    arrangeIcons(m_mdi);
}

void ISMmain::mnuHelpProducts_Click() {
    unloadSplash();
    showWindow(QStringLiteral("Products"));
}

void ISMmain::mnuHelpAbout_Click() {
    unloadSplash();
    showWindow(QStringLiteral("frmAbout"));
}

// ---- Openers without an entry point ------------------------------------------------

void ISMmain::ShowRfLinkWindow() {
    unloadSplash();
    showWindow(QStringLiteral("IlseV1rflink"));
}

void ISMmain::ShowDataTerminal() {
    unloadSplash();
    showWindow(QStringLiteral("Terminal"));
}

void ISMmain::ShowEepromWindow() {
    unloadSplash();
    showWindow(QStringLiteral("eeprom"));
}

void ISMmain::ShowNellTestWindow() {
    unloadSplash();
    showWindow(QStringLiteral("NellV2test"));
}

void ISMmain::BrowseDocumentation() {
    unloadSplash();
    CommonDialog *dialog = m_state.CommonDialog1;
    if (!dialog)
        return;
    const QString pattern = QStringLiteral("*.pdf");
    dialog->InitDir = localPath(programFolder() + QStringLiteral("\\..\\Documentation"));
    dialog->DefaultExt = QStringLiteral("pdf");
    dialog->Filter = QStringLiteral("Documentation files (*.PDF)|*.pdf|All files (*.*)|*.*");
    dialog->FilterIndex = 1;
    dialog->DialogTitle = QStringLiteral("Browse documentation ");
    dialog->Flags = 4100;
    dialog->FileName = pattern;
    try {
        dialog->ShowOpen();
    } catch (const PlatformError &e) {
        if (e.number != err::DialogCancelled)
            m_state.messages->MsgBox(QString::number(e.number) + QStringLiteral(" - ") +
                                     e.description);
        return;
    }
    // A cancel without CancelError leaves the pattern in place.
    if (dialog->FileName == pattern)
        return;
    // The desktop's document handler opens the file; no command interpreter.
    m_platform.programs->openDocument(dialog->FileName);
}

} // namespace corvina
