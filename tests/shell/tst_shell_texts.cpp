// The texts of the main window's menus, toolbars and boxes, and how the
// toolbar buttons answer real clicks.

#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/state/child_window.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace corvina;
using namespace corvina::test;

// Each case starts its own ShellFixture without writing an ini, so the boxes show their defaults.
class TestShellTexts : public QObject {
    Q_OBJECT
private slots:
    void menuTexts_data();
    void menuTexts();
    void menuBarOrder();
    void toolbarButtons_data();
    void toolbarButtons();
    void toolbarBoxes();
    void toolbar2Buttons();
    void splashTexts();
    void preferencesTexts();
    void userClicksNeverTogglePressedState();
    void toolbar2ClicksDriveTheLink();
};

// Each row holds a menu's object name, its title and its items in order, written as
// objectName=text.
void TestShellTexts::menuTexts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menuText");
    // objectName=text, with a leading "-" for a hidden item.
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "mnuFile"
                          << "File"
                          << QStringList{"mnuFileOpen=Open", "mnuFileSave=Save as",
                                         "mnuFilePreferences=Preferences...", "mnuFileExit=Exit"};
    QTest::newRow("Window") << "mnuWindow"
                            << "Window"
                            << QStringList{"mnuWcascade=Cascade",
                                           "mnuWTileHorizontal=Tile Horizontally",
                                           "mnuWTileVertical=Tile Vertically", "mnuWarrange=Icon"};
    QTest::newRow("Help") << "mnuHelp"
                          << "Help"
                          << QStringList{
                                 "-mnuHelp8770DS=RX datatsheet", "-mnuHelp8870DS=TX datatsheet",
                                 "mnuHelpProducts=Supported Products ...", "mnuHelpAbout=About"};
}

void TestShellTexts::menuTexts() {
    QFETCH(QString, menu);
    QFETCH(QString, menuText);
    QFETCH(QStringList, items);
    ShellFixture f;
    ISMmain &w = f.start();
    auto *m = w.findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), menuText);
    QStringList actual;
    // Builds each item in the same form as the data rows, with a leading "-" for a hidden item, so
    // one comparison checks order, names, texts and visibility together.
    for (QAction *item : m->actions())
        actual << (item->isVisible() ? "" : "-") + item->objectName() + "=" + item->text();
    QCOMPARE(actual, items);
}

void TestShellTexts::menuBarOrder() {
    ShellFixture f;
    ISMmain &w = f.start();
    const QList<QAction *> top = w.menuBar()->actions();
    QStringList texts;
    for (QAction *a : top)
        texts << a->text();
    // The fifth top-level entry has empty text, and the lines below check that it is hidden and
    // disabled.
    QCOMPARE(texts, (QStringList{"File", "Data Terminal", "Window", "Help", ""}));
    QCOMPARE(top[1]->objectName(), QString("menu_terminal"));
    // Data Terminal is a plain action on the bar with no submenu, so triggering it acts at once.
    QVERIFY(!top[1]->menu());
    QVERIFY(!top[4]->isVisible());
    QVERIFY(!top[4]->isEnabled());
}

// Entries are written as text/objectName. RX has no list, so its row is empty.
void TestShellTexts::toolbarButtons_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("TX") << "TX"
                        << "ZA6x"
                        << "ZA61  (transmitter) control panel "
                        << QStringList{"ZA60/za60", "ZA61/Nell", "ZA62/Oona"};
    QTest::newRow("RX") << "RX"
                        << "ZB61"
                        << "ZB61  (receiver) control panel " << QStringList{};
    QTest::newRow("TRX") << "TRX"
                         << "ZE61"
                         << "ZE61 (transceiver) control panel "
                         << QStringList{"ZE61/GretaV3", "ZE62/ZE62", "ZE63/ZE63", "ZE64/ZE64",
                                        "ZE65/ZE65"};
}

void TestShellTexts::toolbarButtons() {
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QStringList, entries);
    ShellFixture f;
    ISMmain &w = f.start();
    ToolbarButton *button = w.toolbarButton(key);
    QVERIFY(button);
    QCOMPARE(button->Key(), key);
    QCOMPARE(button->Caption(), caption);
    // The tooltips keep their trailing spaces, so the comparison is exact.
    QCOMPARE(button->ToolTipText(), toolTip);
    // No chip button starts pressed.
    QVERIFY(!button->Value());
    // A picture from the toolbar's image list, caption and all within the bar.
    QVERIFY(!button->icon().isNull());
    QVERIFY(button->sizeHint().height() <= w.toolbar1()->height());
    QStringList actual;
    for (QAction *entry : button->ButtonMenus())
        actual << entry->text() + "/" + entry->objectName();
    QCOMPARE(actual, entries);
}

void TestShellTexts::toolbarBoxes() {
    ShellFixture f;
    ISMmain &w = f.start();
    QToolBar *bar = w.toolbar1();
    QCOMPARE(bar->objectName(), QString("Toolbar1"));
    // The bar's height is given as 810 twips and converted with twipsToPixels, so the check
    // follows the screen's resolution.
    QCOMPARE(bar->height(), twipsToPixels(810));
    // An empty place, the three chip buttons, then the link's boxes.
    QStringList order;
    for (QAction *a : bar->actions())
        if (QWidget *widget = a->isSeparator() ? nullptr : bar->widgetForAction(a))
            order << widget->objectName();
    QCOMPARE(order, (QStringList{"Toolbar1.placeholder", "Toolbar1.TX", "Toolbar1.RX",
                                 "Toolbar1.TRX", "CommPort", "cmbComPortBaudRate", "CommStatus"}));

    auto *port = bar->findChild<ComboBox *>("CommPort");
    QCOMPARE(port->toolTip(), QString("Select comport "));
    // With no ini written, the port box shows COM1 and the rate box shows 115200.
    QCOMPARE(port->Text(), QString("COM1"));
    auto *baud = bar->findChild<ComboBox *>("cmbComPortBaudRate");
    QCOMPARE(baud->Text(), QString("115200"));
    QStringList rates;
    // Reads the rate list item by item through ListCount and List, in list order from 1200 to
    // 230400.
    for (int i = 0; i < baud->ListCount(); ++i)
        rates << baud->List(i);
    QCOMPARE(rates, (QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "57600",
                                 "115200", "230400"}));
    auto *status = bar->findChild<TextBox *>("CommStatus");
    QCOMPARE(status->toolTip(), QString("Comport status"));
    QCOMPARE(status->Text(), QString("No comm."));
}

void TestShellTexts::toolbar2Buttons() {
    ShellFixture f;
    ISMmain &w = f.start();
    // The second toolbar starts hidden, but its buttons already carry their texts and tooltips.
    QVERIFY(w.toolbar2()->isHidden());
    QCOMPARE(w.toolbar2Button("Connect")->text(), QString("Enable"));
    QCOMPARE(w.toolbar2Button("Connect")->toolTip(), QString("Enables the com port"));
    QCOMPARE(w.toolbar2Button("Disconnect")->text(), QString("Disable"));
    QCOMPARE(w.toolbar2Button("Disconnect")->toolTip(),
             QString("Disconnects the loadboard, releases the commport"));
}

void TestShellTexts::splashTexts() {
    ShellFixture f;
    f.start();
    ChildWindow *splash = f.child("frmSplash");
    // The splash has no border. Its four labels are checked by caption, and six pictures, Image1
    // to Image6, must exist.
    QCOMPARE(splash->border(), ChildWindow::Border::None);
    const QList<QPair<QString, QString>> labels = {{"Label1", "Welcome to the"},
                                                   {"Label2", "Corvina"},
                                                   {"Label3", "Version 5.1.0"},
                                                   {"Label5", "Orlo"}};
    for (const auto &[name, text] : labels)
        QCOMPARE(splash->findChild<Label *>(name)->Caption(), text);
    for (int i = 1; i <= 6; ++i)
        QVERIFY(splash->findChild<QWidget *>(QString("Image%1").arg(i)));
}

void TestShellTexts::preferencesTexts() {
    ShellFixture f;
    ISMmain &w = f.start();
    // Opens Preferences through the menu's click handler rather than through the action.
    w.mnuFilePreferences_Click();
    ChildWindow *prefs = f.child("Preferences");
    QCOMPARE(prefs->findChild<Label *>("Label1")->Caption(), QString("Startup options:"));
    QCOMPARE(prefs->findChild<Label *>("Label2")->Caption(), QString("Automatic connect on port:"));
    // The doubled ampersand shows as one.
    QCOMPARE(prefs->findChild<CommandButton *>("Save")->text(), QString("Save && Exit"));
    QCOMPARE(prefs->findChild<CommandButton *>("Exit")->text(), QString("Cancel"));
}

// The pressed look of a chip button follows whether its panel is shown, not the mouse press
// itself.
void TestShellTexts::userClicksNeverTogglePressedState() {
    ShellFixture f;
    ISMmain &w = f.start();
    ToolbarButton *rx = w.toolbarButton("RX");
    // A click on RX shows IlseV1 and the button reads pressed; a second click hides IlseV1 and the
    // button reads released.
    QTest::mouseClick(rx, Qt::LeftButton);
    QVERIFY(f.isShown("IlseV1"));
    QVERIFY(rx->Value());
    QTest::mouseClick(rx, Qt::LeftButton);
    QVERIFY(!f.isShown("IlseV1"));
    QVERIFY(!rx->Value());

    ToolbarButton *tx = w.toolbarButton("TX");
    // A press 3 pixels from the left edge of TX opens no panel and leaves the button released; one
    // message box is recorded instead.
    QTest::mouseClick(tx, Qt::LeftButton, {}, QPoint(3, tx->height() / 2));
    QVERIFY(!tx->Value());
    QCOMPARE(f.messages->boxes.size(), 1);
    // A list entry chosen by the user.
    tx->ButtonMenus().at(1)->trigger();
    QVERIFY(f.isShown("NellV2"));
    QVERIFY(tx->Value());
    QCOMPARE(tx->Caption(), QString("ZA61"));
}

void TestShellTexts::toolbar2ClicksDriveTheLink() {
    ShellFixture f;
    ISMmain &w = f.start();
    // Enable closes the splash, opens the port and writes a single "i\r".
    w.toolbar2Button("Connect")->click();
    QVERIFY(!f.child("frmSplash"));
    QVERIFY(f.serial->PortOpen());
    QCOMPARE(f.serial->writes, QStringList{"i\r"});
    // Enable and Disable swap their enabled states on each click.
    QVERIFY(!w.toolbar2Button("Connect")->isEnabled());
    QVERIFY(w.toolbar2Button("Disconnect")->isEnabled());
    // The status is set to "Comm. OK" by hand, so the later reset to "No comm." shows that Disable
    // cleared it.
    f.state().CommStatus->setText("Comm. OK");
    w.toolbar2Button("Disconnect")->click();
    QVERIFY(!f.serial->PortOpen());
    QCOMPARE(f.state().CommStatus->Text(), QString("No comm."));
    QVERIFY(w.toolbar2Button("Connect")->isEnabled());
    QVERIFY(!w.toolbar2Button("Disconnect")->isEnabled());
}

QTEST_MAIN(TestShellTexts)
#include "tst_shell_texts.moc"
