/*
 * The main frame window. It builds the toolbars and menus, ties the serial link and the shared
 * IsmState to the platform services, and hosts the child windows that the factory creates by name.
 * Hosted windows live in m_windows, keyed by name, either inside an MDI sub-window or as top-level
 * windows owned by the frame. All opening and closing goes through loadWindow, showWindow,
 * hideWindow and unloadWindow, and findWindow hides any window that is already unloading. Start-up
 * reads the ini port and then either restores the workspace or shows the splash. Closing unloads
 * the listed windows first and then every other window.
 */
#include "shell/ism_main.h"

#include "link/serial_link.h"
#include "platform/controls/controls.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/twips.h"
#include "shell/ini_file.h"
#include "shell/mdi_client.h"
#include "shell/state/child_window.h"
#include "shell/toolbar_button.h"
#include "shell/workspace.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace corvina {

namespace {

// Uses the current floating-point rounding mode. By default that rounds to the nearest integer
// with ties to even, so 1500.5 becomes 1500 and 1501.5 becomes 1502.
int roundTwips(double twips) {
    return int(std::nearbyint(twips));
}

// The toolbar's image list: a neutral chip drawing per button, one body
// colour each, with waves on the radio side the chip serves.
QIcon chipIcon(const QColor &body, bool sends, bool receives) {
    constexpr int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    // Three legs above and three below the body, at x = 10, 16 and 22. The body fills y 8 to 24,
    // so the legs touch it.
    for (int at = 10; at <= 22; at += 6) {
        p.drawLine(at, 4, at, 8);
        p.drawLine(at, 24, at, 28);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(6, 8, 20, 16), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 150, 30), 2));
    if (sends)
        p.drawArc(QRectF(18, 2, 12, 12), -30 * 16, 120 * 16);
    if (receives)
        p.drawArc(QRectF(2, 18, 12, 12), 150 * 16, 120 * 16);
    return QIcon(pixmap);
}

} // namespace

ISMmain::ISMmain(Platform &platform, WindowFactory factory, QWidget *parent)
    : QMainWindow(parent), m_platform(platform), m_factory(std::move(factory)) {
    setObjectName(QStringLiteral("ISMmain"));
    setWindowTitle(QStringLiteral("Corvina"));
    // 15240 by 7500 twips, converted to pixels for the current screen.
    resize(twipsToPixels(15240), twipsToPixels(7500));

    m_mdi = new MdiClient(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(Qt::white);
    // A child window that reaches past the workspace can be scrolled into
    // view, as on the classic MDI form.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    connect(m_mdi, &MdiClient::activeWindowChanged, this, &ISMmain::onActiveWindowChanged);

    // Created before buildToolbars, because buildToolbars connects to this link's
    // connectButtonsChanged signal.
    m_link = std::make_unique<SerialLink>(*platform.serial, m_state, *platform.messages,
                                          *platform.clock);
    buildToolbars();
    buildMenus();

    // Filled after buildToolbars, because the combo boxes and status box it points to are created
    // there.
    m_state.MSComm1 = platform.serial.get();
    m_state.CommStatus = m_commStatus;
    m_state.cmbComPortBaudRate = m_baud;
    m_state.CommonDialog1 = platform.dialog.get();
    m_state.messages = platform.messages.get();
    m_state.clock = platform.clock.get();
    m_state.platform = &platform;
    m_state.link = m_link.get();
    m_state.ops = this;
    m_link->attach(m_commPort, m_baud, m_commStatus);

    // Runs last, once the state holds every control and service that the start-up steps use.
    Form_Load();
}

ISMmain::~ISMmain() {
    // The child windows go first, while the state they refer to still exists.
    m_state.ops = nullptr;
    deleteAllWindows();
}

void ISMmain::deleteAllWindows() {
    // Emptied first, so any lookup made while the frames are being deleted finds no window.
    m_windows.clear();
    // Every frame, the unloaded ones whose destruction still waits included:
    // the sub-windows, and the windows of their own (children of this one).
    const QList<QMdiSubWindow *> subs = m_mdi->findChildren<QMdiSubWindow *>();
    for (QMdiSubWindow *sub : subs)
        delete sub;
    // Top-level windows were given this frame as parent with Qt::Window in loadWindow, so they are
    // its direct ChildWindow children.
    const QList<ChildWindow *> topLevel = findChildren<ChildWindow *>(Qt::FindDirectChildrenOnly);
    for (ChildWindow *window : topLevel)
        delete window;
}

// ---- Toolbars and menus -------------------------------------------------------

void ISMmain::buildToolbars() {
    m_toolbar1 = new QToolBar(this);
    m_toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar1->setMovable(false);
    m_toolbar1->setFloatable(false);
    m_toolbar1->setFixedHeight(twipsToPixels(810));
    addToolBar(Qt::TopToolBarArea, m_toolbar1);

    // The first place on the bar is left empty.
    auto *placeholder = new QWidget(m_toolbar1);
    placeholder->setObjectName(QStringLiteral("Toolbar1.placeholder"));
    placeholder->setFixedWidth(twipsToPixels(120));
    m_toolbar1->addWidget(placeholder);

    struct ChipButton {
        const char *key;
        const char *caption;
        const char *toolTip;
        QIcon picture;
    };
    const QList<ChipButton> chipButtons = {
        {"TX", "ZA61", "ZA61  (transmitter) control panel ",
         chipIcon(QColor(40, 70, 130), true, false)},
        {"RX", "ZB61", "ZB61  (receiver) control panel ",
         chipIcon(QColor(30, 110, 60), false, true)},
        {"TRX", "ZE61", "ZE61 (transceiver) control panel ",
         chipIcon(QColor(90, 50, 110), true, true)},
    };
    for (const ChipButton &chip : chipButtons) {
        auto *button =
            new ToolbarButton(QString::fromLatin1(chip.key), QString::fromLatin1(chip.caption),
                              QString::fromLatin1(chip.toolTip), m_toolbar1);
        button->setIcon(chip.picture);
        // The button's list: the panel table's entries of this button, in
        // the table's order; an entry's text is the caption it writes.
        for (const PanelRow &row : panelTable()) {
            // Only table rows that have a list key and belong to this button's key become menu
            // entries.
            if (row.listKey && qstrcmp(row.button, chip.key) == 0)
                button->addButtonMenu(QString::fromLatin1(row.caption),
                                      QString::fromLatin1(row.listKey));
        }
        connect(button, &ToolbarButton::ButtonClick, this, &ISMmain::Toolbar1_ButtonClick);
        connect(button, &ToolbarButton::ButtonMenuClick, this, &ISMmain::Toolbar1_ButtonMenuClick);
        m_toolbar1->addWidget(button);
        // The key is what toolbarButton looks up. An unknown key gives a null pointer.
        m_buttons.insert(button->Key(), button);
    }
    m_toolbar1->addSeparator();

    m_commPort = new ComboBox(m_toolbar1, QStringLiteral("CommPort"));
    m_commPort->setToolTip(QStringLiteral("Select comport "));
    m_commPort->setText(QStringLiteral("COM1"));
    m_commPort->setMinimumWidth(twipsToPixels(1200));
    m_toolbar1->addWidget(m_commPort);

    m_baud = new ComboBox(m_toolbar1, QStringLiteral("cmbComPortBaudRate"));
    // Offered baud rates from 1200 to 230400. 115200 is preselected below.
    m_baud->AddItems({QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                      QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                      QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("230400")});
    m_baud->setText(QStringLiteral("115200"));
    m_baud->setMinimumWidth(twipsToPixels(1200));
    m_toolbar1->addWidget(m_baud);

    m_commStatus = new TextBox(m_toolbar1, QStringLiteral("CommStatus"));
    m_commStatus->setToolTip(QStringLiteral("Comport status"));
    m_commStatus->setText(QStringLiteral("No comm."));
    m_commStatus->setFixedWidth(twipsToPixels(1500));
    m_toolbar1->addWidget(m_commStatus);

    // The connect toolbar is never shown; it stays at the right edge.
    m_toolbar2 = new QWidget(this);
    m_toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    auto *row = new QHBoxLayout(m_toolbar2);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QStringList> connectButtons = {
        {"Connect", "Enable", "Enables the com port"},
        {"Disconnect", "Disable", "Disconnects the loadboard, releases the commport"},
    };
    for (const QStringList &entry : connectButtons) {
        auto *button = new QToolButton(m_toolbar2);
        button->setObjectName(QStringLiteral("Toolbar2.") + entry[0]);
        button->setText(entry[1]);
        button->setToolTip(entry[2]);
        const QString key = entry[0];
        // The key is captured by value, so each button reports its own key.
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar2_ButtonClick(key); });
        row->addWidget(button);
        m_toolbar2Buttons.insert(key, button);
    }
    // After hiding, resizeEvent still keeps it against the frame's right edge.
    m_toolbar2->setGeometry(twipsRect(12960, 0, 2220, 390));
    m_toolbar2->hide();
    connect(
        m_link.get(), &SerialLink::connectButtonsChanged, this,
        [this](bool connectEnabled, bool disconnectEnabled) {
            // Both keys were inserted just above, so these lookups find their buttons.
            m_toolbar2Buttons.value(QStringLiteral("Connect"))->setEnabled(connectEnabled);
            m_toolbar2Buttons.value(QStringLiteral("Disconnect"))->setEnabled(disconnectEnabled);
        });
}

void ISMmain::buildMenus() {
    QMenuBar *bar = menuBar();
    // The object name goes on both the menu and its action, so either can be found by name.
    auto addMenu = [bar](const char *name, const char *text) {
        QMenu *menu = bar->addMenu(QString::fromLatin1(text));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    // Takes a QWidget so an item can sit directly on the menu bar, as Data Terminal does. A null
    // handler leaves the item unconnected.
    auto addItem = [this](QWidget *menu, const char *name, const char *text,
                          void (ISMmain::*handler)()) {
        auto *item = new QAction(QString::fromLatin1(text), menu);
        item->setObjectName(QString::fromLatin1(name));
        menu->addAction(item);
        if (handler)
            connect(item, &QAction::triggered, this, handler);
        return item;
    };

    QMenu *file = addMenu("mnuFile", "File");
    addItem(file, "mnuFileOpen", "Open", &ISMmain::mnuFileOpen_Click);
    addItem(file, "mnuFileSave", "Save as", &ISMmain::mnuFileSave_Click);
    addItem(file, "mnuFilePreferences", "Preferences...", &ISMmain::mnuFilePreferences_Click);
    addItem(file, "mnuFileExit", "Exit", &ISMmain::mnuFileExit_Click);

    addItem(bar, "menu_terminal", "Data Terminal", &ISMmain::menu_terminal_Click);

    QMenu *window = addMenu("mnuWindow", "Window");
    addItem(window, "mnuWcascade", "Cascade", &ISMmain::mnuWcascade_Click);
    addItem(window, "mnuWTileHorizontal", "Tile Horizontally", &ISMmain::mnuWTileHorizontal_Click);
    addItem(window, "mnuWTileVertical", "Tile Vertically", &ISMmain::mnuWTileVertical_Click);
    addItem(window, "mnuWarrange", "Icon", &ISMmain::mnuWarrange_Click);

    QMenu *help = addMenu("mnuHelp", "Help");
    // These two datasheet items are hidden and have no handler.
    addItem(help, "mnuHelp8770DS", "RX datatsheet", nullptr)->setVisible(false);
    addItem(help, "mnuHelp8870DS", "TX datatsheet", nullptr)->setVisible(false);
    addItem(help, "mnuHelpProducts", "Supported Products ...", &ISMmain::mnuHelpProducts_Click);
    addItem(help, "mnuHelpAbout", "About", &ISMmain::mnuHelpAbout_Click);

    QAction *spare = addItem(bar, "mnuSpare", "", nullptr);
    spare->setVisible(false);
    spare->setEnabled(false);
}

ToolbarButton *ISMmain::toolbarButton(const QString &key) const {
    return m_buttons.value(key);
}

QToolButton *ISMmain::toolbar2Button(const QString &key) const {
    return m_toolbar2Buttons.value(key);
}

QMdiSubWindow *ISMmain::subWindow(const QString &name) const {
    ChildWindow *window = findWindow(name);
    // Null when the window is unknown or unloading. Also null for a top-level window, which has no
    // sub-window.
    return window ? m_windows.value(name).sub.data() : nullptr;
}

// ---- Start-up, resize, exit ---------------------------------------------------

void ISMmain::Form_Load() {
    m_state.CurrentPath = programFolder();
    // The first two characters of the folder path, e.g. "C:" from "C:\Corvina".
    m_state.CurrentDrive = m_state.CurrentPath.left(2);

    m_link->setUp();
    m_state.CommState = 0;
    m_state.Last15.clear();
    m_state.Last7.clear();
    m_state.Last7OK = LinkState::okPrompt();
    m_state.Last7BD = LinkState::bdPrompt();

    m_state.Terminalon = false;
    m_state.TX0on = false;
    m_state.TX1on = false;
    m_state.RXon = false;
    m_state.RxLinkOn = false;
    m_state.NellV2testOn = false;

    m_state.Pref_LoadWS = 0;
    m_state.Pref_Commport = QStringLiteral("NONE");
    m_state.Pref_CCautoLoad = 0;
    m_state.Pref_NellRevision = QStringLiteral("'D' or above");
    m_state.Pref_OonaRevision = QStringLiteral("'B' or below");
    m_state.Pref_IlseRevision = QStringLiteral("'F' or above");
    m_state.Pref_RxLinkTimeout = 50;

    // The TX button starts with the caption ZA6x, whatever panel it last showed.
    toolbarButton(QStringLiteral("TX"))->setCaption(QStringLiteral("ZA6x"));

    // A missing, unreadable or short file keeps "NONE": nothing opens.
    if (const std::optional<QString> port = readIniPort())
        m_state.Pref_Commport = *port;

    // Only a port other than "NONE" is put into the combo box and opened.
    if (m_state.Pref_Commport != QLatin1String("NONE")) {
        m_commPort->setText(m_state.Pref_Commport);
        m_link->SelectPort();
    }

    try {
        // A value of 1 restores the saved workspace. Any other value shows the splash, centred in
        // the frame.
        if (m_state.Pref_LoadWS == 1) {
            restoreWorkspace();
        } else {
            loadWindow(QStringLiteral("frmSplash"));
            placeSplash();
            showWindow(QStringLiteral("frmSplash"));
            m_state.SplashOn = true;
        }
    } catch (const PlatformError &e) {
        showStartUpFailure(e);
    }
}

// Joins the error number and description, e.g. number 53 with "File not found" gives "Error
// occured:53,File not found", then asks the user to save the workspace again.
void ISMmain::showStartUpFailure(const PlatformError &error) {
    m_state.messages->MsgBox(QStringLiteral("Error occured:") + QString::number(error.number) +
                                 QStringLiteral(",") + error.description +
                                 QStringLiteral("\r\nPlease save the workspace again!"),
                             MsgButtons::OK, MsgIcon::None, QStringLiteral("File open error"));
}

void ISMmain::restoreWorkspace() {
    // Called for each panel the workspace names. It records the panel as current and writes the
    // panel table's caption onto that panel's toolbar button.
    WorkspaceHost host{m_state, *this, [this](const QString &panel) {
                           const PanelRow *row = panelRow(panel);
                           m_currentPanel = panel;
                           toolbarButton(QString::fromLatin1(row->button))
                               ->setCaption(QString::fromLatin1(row->caption));
                       }};
    readWorkspace(host);
}

// Unlike restoreWorkspace, which lets errors reach Form_Load's handler, this reports them itself.
void ISMmain::RestoreWorkspace() {
    try {
        restoreWorkspace();
    } catch (const PlatformError &e) {
        showStartUpFailure(e);
    }
}

void ISMmain::SaveWorkspace() {
    try {
        writeWorkspace(m_state, *this);
    } catch (const PlatformError &e) {
        // The old file stays whole; nothing else changes.
        m_state.messages->MsgBox(QStringLiteral("Error occured:") + QString::number(e.number) +
                                     QStringLiteral(",") + e.description,
                                 MsgButtons::OK, MsgIcon::None, QStringLiteral("File save error"));
        return;
    }
    // Shown only when the write did not throw.
    m_state.messages->MsgBox(QStringLiteral("Workspace configuration has been saved."));
}

void ISMmain::placeSplash() {
    ChildWindow *splash = findWindow(QStringLiteral("frmSplash"));
    if (!splash)
        return;
    const QRect outer = frameGeometry();
    const double height = pixelsToTwips(outer.height());
    const double width = pixelsToTwips(outer.width());
    // The vertical centre sits 1000 twips above the frame's middle. Example: a 7500-twip frame and
    // a 3000-twip splash give (7500 - 2000) / 2 - 1500 = 1250.
    splash->setTop(roundTwips((height - 2000) / 2 - splash->Height() / 2.0));
    // Example: a 15240-twip-wide frame and a 6000-twip splash give 7620 - 3000 = 4620.
    splash->setLeft(roundTwips(width / 2 - splash->Width() / 2.0));
}

void ISMmain::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    if (m_state.SplashOn)
        placeSplash();
    // Moves horizontally only, and only when the frame is wider than 7000 twips. The y position is
    // kept.
    if (m_toolbar2 && pixelsToTwips(width()) > 7000)
        m_toolbar2->move(width() - m_toolbar2->width(), m_toolbar2->y());
}

void ISMmain::Form_Unload() {
    // Set first, so closeEvent does not run the unload a second time.
    m_unloaded = true;
    // Only windows that exist: closing never creates a panel.
    for (const QString &name : unloadList())
        unloadWindow(name);
    // Every other child window closes with the frame and runs its own steps.
    const QStringList rest = m_windows.keys();
    for (const QString &name : rest)
        unloadWindow(name);
}

void ISMmain::closeEvent(QCloseEvent *event) {
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

// ---- Hosting the child windows ---------------------------------------------------

ChildWindow *ISMmain::findWindow(const QString &name) const {
    // An unknown name gives a default Hosted with a null window, so the result is null.
    const Hosted hosted = m_windows.value(name);
    if (hosted.window && !hosted.window->isUnloading())
        return hosted.window.data();
    return nullptr;
}

ChildWindow *ISMmain::loadWindow(const QString &name) {
    if (ChildWindow *existing = findWindow(name))
        return existing;
    // Returns null when there is no factory or the factory does not know the name. Nothing is
    // added to the table in that case.
    ChildWindow *window = m_factory ? m_factory(name, m_state) : nullptr;
    if (!window)
        return nullptr;

    // In the table first: whatever runs from here on and loads the same name
    // finds this window.
    Hosted &hosted = m_windows[name];
    hosted = Hosted{window, nullptr};
    if (isTopLevelWindow(name)) {
        // Qt::Window makes it a separate top-level window that the frame still owns. The event
        // filter turns its close into an unload.
        window->setParent(this, Qt::Window);
        window->installEventFilter(this);
    } else {
        // The frame stays hidden until something shows it, and the window
        // shows with it then; nothing is activated or takes the focus while
        // the window loads.
        QMdiSubWindow *sub = m_mdi->addFrame(window);
        sub->setObjectName(name + QStringLiteral("_frame"));
        applyBorder(window, sub);
        connect(window, &ChildWindow::borderChanged, this,
                [this, window, sub] { applyBorder(window, sub); });
        // Lets eventFilter block mouse input on borderless frames and turn close-box clicks into
        // unloads.
        sub->installEventFilter(this);
        hosted.sub = sub;
    }

    // A window that sets no size of its own gets the size its layout asks.
    const QSize hint = window->frame()->sizeHint();
    // Width and height are in twips. Zero or less means the window set no size.
    if (window->Width() <= 0)
        window->setWidth(pixelsToTwips(hint.width()));
    if (window->Height() <= 0)
        window->setHeight(pixelsToTwips(hint.height()));
    window->applyGeometry();

    // Form_Load may destroy the window. The guard detects that, and then null is returned and
    // windowLoaded is not emitted.
    const ChildWindow::Guard guard(window);
    window->Form_Load();
    if (!guard.alive())
        return nullptr;
    emit windowLoaded(name);
    return window;
}

void ISMmain::applyBorder(ChildWindow *window, QMdiSubWindow *sub) {
    // Sizable gives a title bar, system menu, close box and optional min/max boxes. Fixed adds the
    // fixed-size hint to these. None gives a frameless window with the fixed-size hint.
    Qt::WindowFlags flags = Qt::SubWindow;
    // A fixed or missing border takes no resizing from the frame's edges,
    // corners or size grip; code still sets the window's size.
    if (window->border() != ChildWindow::Border::Sizable)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (window->border() == ChildWindow::Border::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (window->hasMinButton())
            flags |= Qt::WindowMinimizeButtonHint;
        if (window->hasMaxButton())
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // A sub-window's flags change in place: a shown frame stays shown and
    // active.
    sub->setWindowFlags(flags);
}

void ISMmain::unloadWindow(const QString &name) {
    ChildWindow *window = findWindow(name);
    if (!window)
        return;
    // Taken out of the table before the unload, so the window's own unload steps cannot find it or
    // unload it again.
    const Hosted hosted = m_windows.take(name);
    // Its frame hides in the unload and leaves no window active; when it was
    // the active one, the window active before it takes over.
    const bool wasActive = hosted.sub && m_mdi->activeWindow() == hosted.sub;
    // Emitted while the window still exists, so listeners can still reach it.
    emit windowUnloading(name);
    window->unloadAndDestroy();
    if (wasActive)
        activatePrevious();
}

void ISMmain::activatePrevious() {
    // The activation history ends with the most recent window.
    const QList<QMdiSubWindow *> history = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Walks back from the most recent window and skips hidden frames and frames whose window is
    // gone. If no frame qualifies, no window becomes active.
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        QMdiSubWindow *sub = *it;
        if (sub->isHidden() ||
            !ChildWindow::Guard(qobject_cast<ChildWindow *>(sub->widget())).alive())
            continue;
        // Runs its Activate and gives the focus back to its last control.
        m_mdi->setActiveSubWindow(sub);
        return;
    }
}

void ISMmain::showWindow(const QString &name) {
    // Loads the window first if needed, so showing an unloaded name creates it.
    ChildWindow *window = loadWindow(name);
    if (!window)
        return;
    const Hosted hosted = m_windows.value(name);
    // An MDI window is shown, raised and made the active sub-window. A top-level window is shown,
    // raised and activated as a window.
    if (hosted.sub) {
        hosted.sub->show();
        hosted.sub->raise();
        m_mdi->setActiveSubWindow(hosted.sub);
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void ISMmain::hideWindow(const QString &name) {
    // Does nothing for unknown or unloading names. It never loads a window.
    if (!findWindow(name))
        return;
    const Hosted hosted = m_windows.value(name);
    if (hosted.sub) {
        // Hiding the active window activates no other: the next show
        // activates its own.
        hosted.sub->hide();
    } else if (hosted.window) {
        hosted.window->hide();
    }
}

void ISMmain::unloadSplash() {
    unloadWindow(QStringLiteral("frmSplash"));
}

void ISMmain::onActiveWindowChanged(QMdiSubWindow *sub) {
    auto *window = qobject_cast<ChildWindow *>(sub->widget());
    // The guard skips a widget that is not a ChildWindow or has already been destroyed.
    if (ChildWindow::Guard(window).alive())
        window->Form_Activate();
}

bool ISMmain::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // A sub-window without border has no title bar to move it by and
        // must not be resized from its edges either (the sub-window drops
        // the fixed-size hint along with the frame), so it takes no mouse
        // of its own; its window's controls still take theirs.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched)) {
            auto *window = qobject_cast<ChildWindow *>(sub->widget());
            // Only borderless frames swallow mouse events. Other frames handle their own dragging
            // and resizing.
            if (window && window->border() == ChildWindow::Border::None)
                return true;
        }
        break;
    default:
        break;
    }
    if (event->type() == QEvent::Close) {
        ChildWindow *window = nullptr;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched))
            window = qobject_cast<ChildWindow *>(sub->widget());
        else
            window = qobject_cast<ChildWindow *>(watched);
        if (window) {
            // Closing a child by its close box unloads it.
            event->ignore();
            // Unloads only when this exact window is still registered under its name and is not
            // already unloading, e.g. a close that arrives during its own unload. The event is
            // consumed either way.
            if (!window->isUnloading() && findWindow(window->windowName()) == window)
                unloadWindow(window->windowName());
            return true;
        }
    }
    // Every event not consumed above goes on to the base class unchanged.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace corvina
