// The chip toolbar, panel switching and the menus of the main window.

#include "shell/ism_main.h"

#include "link/serial_link.h"
#include "platform/failure_report.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "shell/mdi_arrange.h"
#include "shell/panel_table.h"
#include "shell/state/child_window.h"
#include "shell/state/setting_files.h"
#include "shell/toolbar_button.h"

#include <QMdiArea>

namespace corvina {

// ---- Show and hide operations -------------------------------------------------

void ISMmain::setPressed(const QString &key, bool pressed) {
    // A key with no button does nothing.
    if (ToolbarButton *button = toolbarButton(key))
        button->setValue(pressed);
}

// Gives the focus to the child named "Update" of a loaded window. It does nothing when the window
// isn't loaded or has no such child.
void ISMmain::focusUpdate(const QString &name) {
    ChildWindow *window = findWindow(name);
    if (!window)
        return;
    if (auto *update = window->findChild<QWidget *>(QStringLiteral("Update")))
        update->setFocus();
}

// The name must have a row in the panel table, because the row is used without a null check. The
// steps run in a fixed order: press the button, set the row's state flag, show the window, then
// move the focus to Update if the row asks for it.
void ISMmain::showPanel(const QString &name) {
    const PanelRow *row = panelRow(name);
    setPressed(QString::fromLatin1(row->button), true);
    m_state.*row->flag = true;
    const QString window = QString::fromLatin1(row->window);
    showWindow(window);
    if (row->focusUpdate)
        focusUpdate(window);
}

void ISMmain::hidePanel(const QString &name) {
    const PanelRow *row = panelRow(name);
    setPressed(QString::fromLatin1(row->button), false);
    m_state.*row->flag = false;
    // Only the ZE62 row sets createdOnHide: its window is loaded first, so the hide always acts on
    // a loaded window.
    if (row->createdOnHide)
        loadWindow(QString::fromLatin1(row->window));
    hideWindow(QString::fromLatin1(row->window));
    // Companion windows are unloaded after the hide, not just hidden. Hiding OonaV1, for example,
    // unloads za62 and NellV2test.
    for (const QString &companion : row->hideUnloads)
        unloadWindow(companion);
}

void ISMmain::IlseV1_hide() {
    hidePanel(QStringLiteral("IlseV1"));
}
void ISMmain::IlseV1_show() {
    showPanel(QStringLiteral("IlseV1"));
}
void ISMmain::NellV2_hide() {
    hidePanel(QStringLiteral("NellV2"));
}
void ISMmain::za60_hide() {
    hidePanel(QStringLiteral("za60"));
}
void ISMmain::NellV2_show() {
    showPanel(QStringLiteral("NellV2"));
}
void ISMmain::OonaV1_hide() {
    hidePanel(QStringLiteral("OonaV1"));
}
void ISMmain::za60_show() {
    showPanel(QStringLiteral("za60"));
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
    showPanel(QStringLiteral("OonaV1"));
}
void ISMmain::GretaV3_hide() {
    hidePanel(QStringLiteral("GretaV3"));
}
// The old ZE62 form's hide: the panel name "ZE62" on the hide path.
void ISMmain::ZE62_hide() {
    hidePanel(QStringLiteral("ZE62"));
}
void ISMmain::GretaV3_show() {
    showPanel(QStringLiteral("GretaV3"));
}
void ISMmain::ZE63_hide() {
    hidePanel(QStringLiteral("ZE63"));
}
void ISMmain::ZE63_show() {
    showPanel(QStringLiteral("ZE63"));
}
void ISMmain::ZE64_hide() {
    hidePanel(QStringLiteral("ZE64"));
}
void ISMmain::ZE65_hide() {
    hidePanel(QStringLiteral("ZE65"));
}
void ISMmain::ZE64_show() {
    showPanel(QStringLiteral("ZE64"));
}
void ISMmain::ZE65_show() {
    showPanel(QStringLiteral("ZE65"));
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
    // Only a splash that was not loaded yet gets placed; one that is already loaded keeps its
    // position.
    const bool fresh = !findWindow(QStringLiteral("frmSplash"));
    loadWindow(QStringLiteral("frmSplash"));
    if (fresh)
        placeSplash();
    showWindow(QStringLiteral("frmSplash"));
}

void ISMmain::reloadGretaV3() {
    // Unloading before the show makes the show load a fresh GretaV3 window, which then sees Trans
    // as the caller set it just before.
    unloadWindow(QStringLiteral("GretaV3"));
    GretaV3_show();
}

void ISMmain::reloadGretaV3AsZE62() {
    m_state.Trans = QStringLiteral("ZE62");
    reloadGretaV3();
}

void ISMmain::runOperation(PanelOperation operation) {
    // The call goes through MainWindowOps, so the table's operation pointers dispatch to this
    // class's overrides.
    MainWindowOps *ops = this;
    (ops->*operation)();
}

// The flag is the caller's reference, not always the row's own flag: applyListEntry passes the
// row's toggleFlag, so ZE61 toggles on TRX0on. With the flag set, the panel is switched off and
// the splash returns. With it clear, the panel is switched on: for NellV2, each shown panel among
// OonaV1, IlseV1, GretaV3 and the others is hidden, then NellV2_show runs.
void ISMmain::TogglePanel(const QString &name, bool &flag) {
    const PanelRow *row = panelRow(name);
    if (flag) {
        // The named panel is on screen: switch it off and bring the splash
        // back. A name without a hide operation ("ZE61") hides nothing.
        if (row && row->hide)
            runOperation(row->hide);
        showSplashAgain();
        return;
    }
    // An unknown name, or a row whose follow-up is Nothing, switches nothing on.
    if (!row || row->then == SwitchThen::Nothing)
        return;
    for (const QString &other : row->hideFirst) {
        // Each flag is read just before its hide: a hide may change others.
        const PanelRow *shown = panelRow(other);
        // The hideFirst lists of ZE61 and ZE62 both name ZE62. Its row shares the TRXon flag with
        // GretaV3, so a shown GretaV3 panel is hidden the ZE62 way before the reload.
        if (m_state.*shown->flag)
            runOperation(shown->hide);
    }
    switch (row->then) {
    case SwitchThen::Nothing:
        break;
    case SwitchThen::Show:
        runOperation(row->show);
        break;
    case SwitchThen::Reload:
        reloadGretaV3();
        break;
    case SwitchThen::ReloadAsZE62:
        reloadGretaV3AsZE62();
        break;
    }
}

// The first row whose list key matches is applied; an unknown key changes nothing. The ZE63, ZE64
// and ZE65 rows clear their toggle flag first, so choosing them always switches them on. Choosing
// za60 again while it is shown switches it off.
void ISMmain::applyListEntry(const QString &key) {
    for (const PanelRow &row : panelTable()) {
        if (!row.listKey || key != QLatin1String(row.listKey))
            continue;
        if (row.clearFirst)
            m_state.*row.toggleFlag = false;
        m_currentPanel = QString::fromLatin1(row.name);
        toolbarButton(QString::fromLatin1(row.button))
            ->setCaption(QString::fromLatin1(row.caption));
        if (row.trans)
            m_state.Trans = QString::fromLatin1(row.trans);
        // Trans is set before the toggle, so a reload or show that follows sees the chip just
        // chosen.
        TogglePanel(m_currentPanel, m_state.*row.toggleFlag);
        return;
    }
}

// ---- Toolbar events ---------------------------------------------------------------

void ISMmain::Toolbar1_ButtonClick(const QString &key) {
    // The remembered chip decides what the button does. With current "ZE63", TRX finds its row on
    // button TRX and toggles ZE63on. TX with that same chip matches neither the message case nor
    // the list test, so it does nothing.
    unloadSplash();
    const QString current = m_currentPanel;
    // The remembered chip's row when its entry sits in this button's list.
    const PanelRow *row = panelRow(current);
    // IlseV1 and GretaV3 have no list key, so they never count as chosen from a list.
    const bool inList = row && row->listKey && key == QLatin1String(row->button);
    // Both names have rows in the table, so row is not null whenever this is true; the TRX branch
    // relies on that.
    const bool transceiver = current == QLatin1String("ZE61") || current == QLatin1String("ZE62");
    if (key == QLatin1String("TX")) {
        if (current.isEmpty() || transceiver) {
            m_state.messages->MsgBox(
                QStringLiteral("Please select ZA60, ZA61 or ZA62  from the dropdown list!"));
        } else if (inList) {
            TogglePanel(current, m_state.*row->flag);
        }
    } else if (key == QLatin1String("RX")) {
        TogglePanel(QStringLiteral("IlseV1"), m_state.RXon);
    } else if (key == QLatin1String("TRX")) {
        if (transceiver) {
            // The ZE61/ZE62 panel on screen is switched off; otherwise the
            // remembered chip's list entry brings it up.
            if (m_state.TRXon)
                TogglePanel(QStringLiteral("GretaV3"), m_state.TRXon);
            else
                applyListEntry(QString::fromLatin1(row->listKey));
        } else if (inList) {
            TogglePanel(current, m_state.*row->flag);
        } else {
            m_state.messages->MsgBox(
                QStringLiteral("Please select ZE61, ZE62, ZE63, ZE64  from the dropdown list!"));
        }
    }
}

void ISMmain::Toolbar1_ButtonMenuClick(const QString &key) {
    // The terminal is unloaded before any list choice takes effect.
    unloadSplash();
    unloadWindow(QStringLiteral("Terminal"));
    applyListEntry(key);
}

void ISMmain::Toolbar2_ButtonClick(const QString &key) {
    // Any other key only takes the splash down.
    if (key == QLatin1String("Connect"))
        Connect();
    else if (key == QLatin1String("Disconnect"))
        Disconnect();
    else
        unloadSplash();
}

void ISMmain::Connect() {
    unloadSplash();
    m_link->Connect();
}

void ISMmain::Disconnect() {
    unloadSplash();
    m_link->Disconnect();
}

// ---- Menus -----------------------------------------------------------------------

SettingFiles *ISMmain::settingFilePanel() {
    // Only rows with settingFiles qualify, which are ZE63 and ZE64. For any other chip, or none,
    // the File menu's Open and Save do nothing.
    const PanelRow *row = panelRow(m_currentPanel);
    if (!row || !row->settingFiles)
        return nullptr;
    const QString window = QString::fromLatin1(row->window);
    // The chip stays remembered after its window closed: bring it up again.
    if (!findWindow(window))
        applyListEntry(QString::fromLatin1(row->listKey));
    // The cast yields nullptr when the window is still not loaded or doesn't offer setting files.
    return dynamic_cast<SettingFiles *>(findWindow(window));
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
    // Closing goes through closeEvent, like any other close of the window.
    close();
}

void ISMmain::menu_terminal_Click() {
    unloadSplash();
    showWindow(QStringLiteral("Terminal"));
    // The information box opens after the terminal is shown, so it comes up over the terminal
    // window.
    m_state.messages->MsgBox(QStringLiteral("\r\nSend or Receiver raw Data from the keyboard\r\n"
                                            "         Data Sent After pressing  'Return'  "),
                             MsgButtons::OK, MsgIcon::Information,
                             QStringLiteral(" Corvina  Data Terminal Info"));
}

void ISMmain::mnuWcascade_Click() {
    // Cascading is Qt's own; the other arrangements come from mdi_arrange.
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
    // Without a common dialog in the state, the browser does nothing.
    if (!dialog)
        return;
    const QString pattern = QStringLiteral("*.pdf");
    // The start folder is the Documentation folder beside the program's folder, reached through
    // its parent.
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
        // A cancel ends it quietly; the browser has no handling of its own
        // for any other failure.
        if (e.number != err::DialogCancelled)
            reportUnhandledFailure(m_state.messages, e);
        return;
    }
    // A cancel without CancelError leaves the pattern in place.
    if (dialog->FileName == pattern)
        return;
    // The desktop's document handler opens the file; no command interpreter.
    m_platform.programs->openDocument(dialog->FileName);
}

} // namespace corvina
