#pragma once

#include "shell/mdi_client.h"
#include "shell/panel_table.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace corvina {

class ChildWindow;
class ComboBox;
class SerialLink;
class SettingFiles;
class TextBox;
class ToolbarButton;
struct Platform;
struct PlatformError;

// The main window: the frame of every panel and tool, the chip toolbar with
// the port, baud and status boxes, the menus, and the one shared state.
class ISMmain : public QMainWindow, public MainWindowOps {
    Q_OBJECT
public:
    // Where the main window gets its child windows: the window of that name,
    // not yet loaded, or nullptr. The program's comes from src/app; tests
    // host stand-ins through their own.
    using WindowFactory = std::function<ChildWindow *(const QString &name, IsmState &state)>;

    // Builds the window and runs the start-up: port set-up, defaults, the ini
    // file's port, then the splash.
    ISMmain(Platform &platform, WindowFactory factory, QWidget *parent = nullptr);
    ~ISMmain() override;

    IsmState &state() { return m_state; }
    Platform &platform() { return m_platform; }
    SerialLink &link() { return *m_link; }

    // The chip last chosen from a toolbar list ("NellV2", "ZE63", ...).
    QString CurrentPanel() const { return m_currentPanel; }

    // Toolbar1 and its buttons by key ("TX", "RX", "TRX").
    QToolBar *toolbar1() const { return m_toolbar1; }
    ToolbarButton *toolbarButton(const QString &key) const;
    // The hidden connect toolbar and its buttons by key ("Connect", "Disconnect").
    QWidget *toolbar2() const { return m_toolbar2; }
    QToolButton *toolbar2Button(const QString &key) const;
    QMdiArea *mdiArea() const { return m_mdi; }
    // The sub-window hosting a loaded child window, or nullptr.
    QMdiSubWindow *subWindow(const QString &name) const;

    // Toolbar events, as a click or a list choice raises them.
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    void Toolbar2_ButtonClick(const QString &key);

    // Menu items.
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFilePreferences_Click();
    void mnuFileExit_Click();
    void menu_terminal_Click();
    void mnuWcascade_Click();
    void mnuWTileHorizontal_Click();
    void mnuWTileVertical_Click();
    void mnuWarrange_Click();
    void mnuHelpProducts_Click();
    void mnuHelpAbout_Click();

    // Operations that no menu, button or start-up path reaches, callable by
    // name: the openers, the documentation browser and the hidden connect
    // toolbar's two buttons.
    Q_INVOKABLE void BrowseDocumentation();
    Q_INVOKABLE void ShowRfLinkWindow();
    Q_INVOKABLE void ShowDataTerminal();
    Q_INVOKABLE void ShowEepromWindow();
    Q_INVOKABLE void ShowNellTestWindow();
    Q_INVOKABLE void Connect();
    Q_INVOKABLE void Disconnect();
    // The workspace file: the save, and the restore of start-up, whose
    // failure ends in start-up's failure box.
    Q_INVOKABLE void SaveWorkspace();
    Q_INVOKABLE void RestoreWorkspace();

    // MainWindowOps: the panels' show and hide operations.
    void IlseV1_hide() override;
    void IlseV1_show() override;
    void NellV2_hide() override;
    void za60_hide() override;
    void NellV2_show() override;
    void OonaV1_hide() override;
    void za60_show() override;
    Q_INVOKABLE void ze62_show() override;
    void OonaV1_show() override;
    void GretaV3_hide() override;
    void ZE62_hide() override;
    void GretaV3_show() override;
    void ZE63_hide() override;
    void ZE63_show() override;
    void ZE64_hide() override;
    void ZE65_hide() override;
    void ZE64_show() override;
    void ZE65_show() override;
    Q_INVOKABLE void EEPROM_hide() override;
    Q_INVOKABLE void EEPROM_show() override;

    ChildWindow *findWindow(const QString &name) const override;
    ChildWindow *loadWindow(const QString &name) override;
    void unloadWindow(const QString &name) override;
    void showWindow(const QString &name) override;
    void hideWindow(const QString &name) override;
    void unloadSplash() override;

    // The windows that close with the main window, in their order.
    static QStringList unloadList() { return exitUnloadList(); }

signals:
    // A child window was created and loaded; a child window's unload
    // begins (its unload steps run right after).
    void windowLoaded(const QString &name);
    void windowUnloading(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbars();
    void buildMenus();
    void Form_Load();
    void Form_Unload();
    void placeSplash();
    void restoreWorkspace();
    void showStartUpFailure(const PlatformError &error);
    // Shows the splash again after a panel was switched off.
    void showSplashAgain();
    void reloadGretaV3();
    void reloadGretaV3AsZE62();

    void TogglePanel(const QString &name, bool &flag);
    void runOperation(PanelOperation operation);
    // A panel's show and hide operation, from its row of the panel table.
    void showPanel(const QString &name);
    void hidePanel(const QString &name);
    // A list entry's row: flags, CurrentPanel, caption, Trans, then the toggle.
    void applyListEntry(const QString &key);
    // Brings the remembered register panel up when its window is closed and
    // returns its setting-file operations.
    SettingFiles *settingFilePanel();

    void setPressed(const QString &key, bool pressed);
    void focusUpdate(const QString &name);
    void applyBorder(ChildWindow *window, QMdiSubWindow *sub);
    // The one point where a window's Activate runs: when it becomes the
    // active window (a click, a show, the close of the active window).
    void onActiveWindowChanged(QMdiSubWindow *sub);
    // After the active window unloads: activates the shown window that was
    // active before it, or none.
    void activatePrevious();
    void deleteAllWindows();

    Platform &m_platform;
    IsmState m_state;
    std::unique_ptr<SerialLink> m_link;
    MdiClient *m_mdi = nullptr;
    QToolBar *m_toolbar1 = nullptr;
    QWidget *m_toolbar2 = nullptr;
    ComboBox *m_commPort = nullptr;
    ComboBox *m_baud = nullptr;
    TextBox *m_commStatus = nullptr;
    QMap<QString, ToolbarButton *> m_buttons;
    QMap<QString, QToolButton *> m_toolbar2Buttons;
    QString m_currentPanel;

    struct Hosted {
        QPointer<ChildWindow> window;
        QPointer<QMdiSubWindow> sub; // null for a top-level window
    };
    QMap<QString, Hosted> m_windows;
    WindowFactory m_factory;
    bool m_unloaded = false;
};

} // namespace corvina
