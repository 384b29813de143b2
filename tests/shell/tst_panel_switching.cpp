// The chip toolbar, panel switching, the File, Data Terminal and Window menus.

#include "platform/controls/controls.h"
#include "platform/paths.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"
#include "support/stand_ins.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Exact text the TX button's message box is expected to show in the toolbar rows. It is compared
// verbatim, so the double space before "from" must stay.
const QString kTxBox = QStringLiteral("Please select ZA60, ZA61 or ZA62  from the dropdown list!");
// Exact text of the TRX button's box. In the toolbar rows it appears when TRX is clicked with
// nothing remembered, or with only a transmitter remembered.
const QString kTrxBox =
    QStringLiteral("Please select ZE61, ZE62, ZE63, ZE64  from the dropdown list!");

// "list:KEY" a toolbar list entry, "click:KEY" a toolbar button, "close:NAME"
// a panel's close box.
void run(ShellFixture &f, const QStringList &actions) {
    // Actions run strictly in order. Each one sees the state left by the previous one after
    // settle() has run.
    for (const QString &action : actions) {
        // section(':', 1) keeps everything after the first colon, so "click:TX" yields "TX" and a
        // key containing a colon would still arrive whole.
        const QString arg = action.section(':', 1);
        // The prefix picks the toolbar call. An unknown prefix records a failure through QFAIL,
        // which returns from run() and skips the remaining actions.
        if (action.startsWith("list:"))
            f.window->Toolbar1_ButtonMenuClick(arg);
        else if (action.startsWith("click:"))
            f.window->Toolbar1_ButtonClick(arg);
        else if (action.startsWith("close:"))
            f.closeByCloseBox(arg);
        else
            QFAIL(qPrintable("unknown action " + action));
        // Settling after every step lets queued work, such as the deferred deletion of a closed
        // panel, finish before the next action or the checks.
        ShellFixture::settle();
    }
}

// Returns the names of the IsmState flags that are set, always in this fixed order, so rows can
// compare them as an ordered list. For example, a state with only TRXon and ZE63on true gives
// {"TRXon", "ZE63on"}.
QStringList flagsOn(const IsmState &s) {
    const QList<QPair<const char *, bool>> flags = {
        {"TX0on", s.TX0on},   {"TX1on", s.TX1on},   {"TX2on", s.TX2on},   {"RXon", s.RXon},
        {"TRXon", s.TRXon},   {"TRX0on", s.TRX0on}, {"TRX1on", s.TRX1on}, {"ZE63on", s.ZE63on},
        {"ZE64on", s.ZE64on}, {"ZE65on", s.ZE65on},
    };
    QStringList on;
    for (const auto &[name, value] : flags)
        if (value)
            on << name;
    return on;
}

// Lists the toolbar buttons whose Value() is set, always in the order TX, RX, TRX, so a row
// expecting only TRX pressed reads L{"TRX"}.
QStringList pressedButtons(ISMmain &w) {
    QStringList pressed;
    for (const char *key : {"TX", "RX", "TRX"})
        if (w.toolbarButton(key)->Value())
            pressed << key;
    return pressed;
}

// Looks up a loaded child by name and casts it to the test type T. The result is nullptr when the
// cast fails or when child() returns nullptr.
template <typename T> T *placeholder(ShellFixture &f, const QString &name) {
    return dynamic_cast<T *>(f.child(name));
}

} // namespace

// Each private slot is one Qt test. A slot ending in _data feeds rows to the slot of the same name
// through QFETCH, and every test builds its own ShellFixture so no state carries over.
class TestPanelSwitching : public QObject {
    Q_OBJECT
private slots:
    void toolbar_data();
    void toolbar();
    void everyListChoiceClosesTheTerminal();
    void ze61AndZe62EntriesReloadThePanel();
    void hideOperationsUnloadCompanions();
    void rfLinkUnloadStopsTheLinkTest();
    void showFocusesUpdateAndActivationRuns();
    void ze62ShowLoadsBeforeNamingTheChip();
    void eepromOperationsLeaveTheToolbar();
    void fileMenuRouting_data();
    void fileMenuRouting();
    void dataTerminalMenuShowsItsBoxEveryTime();
    void informationMenusUnloadTheSplash();
    void browseDocumentationOpensTheChosenFile();
    void browseDocumentationCancelled();
    void windowArrangements();
    void closeBoxUnloadsAndDeletesLater();
};

// Each row gives the actions to run, then the expected state: shown panels, set flags, pressed
// buttons, TX and TRX captions, Trans, CurrentPanel, whether the splash form is shown, and the
// message-box texts in order.
void TestPanelSwitching::toolbar_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QString>("txCaption");
    QTest::addColumn<QString>("trxCaption");
    QTest::addColumn<QString>("trans");
    QTest::addColumn<QString>("currentPanel");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QStringList>("boxes");

    using L = QStringList;
    // clang-format off
    QTest::newRow("TX before any choice") << L{"click:TX"}
        << L{} << L{} << L{} << "ZA6x" << "ZE61" << "" << "" << false << L{kTxBox};
    // A ZE61 choice presses TRX and sets both Trans and CurrentPanel to ZE61. A later TX click
    // then raises the TX box without disturbing that panel.
    QTest::newRow("TX after ZE61") << L{"list:GretaV3", "click:TX"}
        << L{"GretaV3"} << L{"TRXon"} << L{"TRX"} << "ZA6x" << "ZE61" << "ZE61" << "ZE61" << false << L{kTxBox};
    QTest::newRow("TX after ZE62") << L{"list:ZE62", "click:TX"}
        << L{"GretaV3"} << L{"TRXon"} << L{"TRX"} << "ZA6x" << "ZE62" << "ZE62" << "ZE62" << false << L{kTxBox};
    // After a ZE63 choice, TX raises no box, unlike the ZE61 and ZE62 rows above.
    QTest::newRow("TX after ZE63 only closes the splash") << L{"list:ZE63", "click:TX"}
        << L{"ZE63"} << L{"ZE63on"} << L{"TRX"} << "ZA6x" << "ZE63" << "ZE63" << "ZE63" << false << L{};
    // A ZA entry renames the TX caption and sets CurrentPanel to the panel's name, while Trans
    // stays empty.
    QTest::newRow("ZA61") << L{"list:Nell"}
        << L{"NellV2"} << L{"TX0on"} << L{"TX"} << "ZA61" << "ZE61" << "" << "NellV2" << false << L{};
    // Choosing the same ZA entry twice toggles its panel off, clears its flag and button, and
    // brings the splash form back.
    QTest::newRow("ZA61 again hides it") << L{"list:Nell", "list:Nell"}
        << L{} << L{} << L{} << "ZA61" << "ZE61" << "" << "NellV2" << true << L{};
    QTest::newRow("ZA62 then TX hides it") << L{"list:Oona", "click:TX"}
        << L{} << L{} << L{} << "ZA62" << "ZE61" << "" << "OonaV1" << true << L{};
    // With ZA62 toggled off, TX shows the panel remembered in CurrentPanel again and sets TX1on.
    QTest::newRow("TX again shows it") << L{"list:Oona", "click:TX", "click:TX"}
        << L{"OonaV1"} << L{"TX1on"} << L{"TX"} << "ZA62" << "ZE61" << "" << "OonaV1" << false << L{};
    QTest::newRow("ZA60") << L{"list:za60"}
        << L{"za60"} << L{"TX2on"} << L{"TX"} << "ZA60" << "ZE61" << "" << "za60" << false << L{};
    QTest::newRow("ZA60 again") << L{"list:za60", "list:za60"}
        << L{} << L{} << L{} << "ZA60" << "ZE61" << "" << "za60" << true << L{};
    // RX shows IlseV1 while the TX caption and CurrentPanel keep ZA61. That is what lets the next
    // row's TX click restore NellV2.
    QTest::newRow("RX replaces ZA61") << L{"list:Nell", "click:RX"}
        << L{"IlseV1"} << L{"RXon"} << L{"RX"} << "ZA61" << "ZE61" << "" << "NellV2" << false << L{};
    QTest::newRow("then TX brings ZA61 back") << L{"list:Nell", "click:RX", "click:TX"}
        << L{"NellV2"} << L{"TX0on"} << L{"TX"} << "ZA61" << "ZE61" << "" << "NellV2" << false << L{};
    QTest::newRow("RX twice") << L{"click:RX", "click:RX"}
        << L{} << L{} << L{} << "ZA6x" << "ZE61" << "" << "" << true << L{};
    // Unlike the ZA entries, a ZE63 entry chosen twice leaves its panel shown rather than toggling
    // it.
    QTest::newRow("ZE63 twice stays shown") << L{"list:ZE63", "list:ZE63"}
        << L{"ZE63"} << L{"ZE63on"} << L{"TRX"} << "ZA6x" << "ZE63" << "ZE63" << "ZE63" << false << L{};
    QTest::newRow("ZE64") << L{"click:RX", "list:ZE64"}
        << L{"ZE64"} << L{"ZE64on"} << L{"TRX"} << "ZA6x" << "ZE64" << "ZE64" << "ZE64" << false << L{};
    // The ZE65 entry sets the TRX caption and CurrentPanel to ZE65, but Trans to ZE64.
    QTest::newRow("ZE65 names ZE64 as the chip") << L{"list:ZE65"}
        << L{"ZE65"} << L{"ZE65on"} << L{"TRX"} << "ZA6x" << "ZE65" << "ZE64" << "ZE65" << false << L{};
    QTest::newRow("ZE61 replaces ZE63") << L{"list:ZE63", "list:GretaV3"}
        << L{"GretaV3"} << L{"TRXon"} << L{"TRX"} << "ZA6x" << "ZE61" << "ZE61" << "ZE61" << false << L{};
    QTest::newRow("ZA61 replaces ZE61") << L{"list:GretaV3", "list:Nell"}
        << L{"NellV2"} << L{"TX0on"} << L{"TX"} << "ZA61" << "ZE61" << "ZE61" << "NellV2" << false << L{};
    // The close box hides ZE63 but leaves ZE63on and the TRX button set, and the splash form does
    // not return.
    QTest::newRow("ZE63 closed keeps flag and button") << L{"list:ZE63", "close:ZE63"}
        << L{} << L{"ZE63on"} << L{"TRX"} << "ZA6x" << "ZE63" << "ZE63" << "ZE63" << false << L{};
    // The next panel choice clears the stale ZE63 flag and button, while the TRX caption and Trans
    // keep ZE63.
    QTest::newRow("then ZA61 releases TRX") << L{"list:ZE63", "close:ZE63", "list:Nell"}
        << L{"NellV2"} << L{"TX0on"} << L{"TX"} << "ZA61" << "ZE63" << "ZE63" << "NellV2" << false << L{};
    // Closing a ZA61 panel by its close box clears its flag and button, unlike the ZE63 row above.
    QTest::newRow("ZA61 closed runs its hide") << L{"list:Nell", "close:NellV2"}
        << L{} << L{} << L{} << "ZA61" << "ZE61" << "" << "NellV2" << false << L{};
    QTest::newRow("ZB61 closed runs its hide") << L{"click:RX", "close:IlseV1"}
        << L{} << L{} << L{} << "ZA6x" << "ZE61" << "" << "" << false << L{};
    QTest::newRow("ZE61 closed runs its hide") << L{"list:GretaV3", "close:GretaV3"}
        << L{} << L{} << L{} << "ZA6x" << "ZE61" << "ZE61" << "ZE61" << false << L{};
    // TRX with nothing remembered only raises the TRX box and changes no panel.
    QTest::newRow("TRX with nothing remembered") << L{"click:TRX"}
        << L{} << L{} << L{} << "ZA6x" << "ZE61" << "" << "" << false << L{kTrxBox};
    QTest::newRow("TRX with a transmitter remembered") << L{"list:Nell", "click:TRX"}
        << L{"NellV2"} << L{"TX0on"} << L{"TX"} << "ZA61" << "ZE61" << "" << "NellV2" << false << L{kTrxBox};
    // TRX toggles a shown ZE63 off and brings the splash form back. A second click (next rows)
    // shows the remembered panel again.
    QTest::newRow("TRX hides ZE63") << L{"list:ZE63", "click:TRX"}
        << L{} << L{} << L{} << "ZA6x" << "ZE63" << "ZE63" << "ZE63" << true << L{};
    QTest::newRow("TRX shows ZE65 again") << L{"list:ZE65", "click:TRX", "click:TRX"}
        << L{"ZE65"} << L{"ZE65on"} << L{"TRX"} << "ZA6x" << "ZE65" << "ZE64" << "ZE65" << false << L{};
    QTest::newRow("TRX hides ZE61") << L{"list:GretaV3", "click:TRX"}
        << L{} << L{} << L{} << "ZA6x" << "ZE61" << "ZE61" << "ZE61" << true << L{};
    QTest::newRow("TRX brings ZE62 back") << L{"list:ZE62", "click:TRX", "click:TRX"}
        << L{"GretaV3"} << L{"TRXon"} << L{"TRX"} << "ZA6x" << "ZE62" << "ZE62" << "ZE62" << false << L{};
    // After RX replaced ZE61, TRX restores the ZE61 panel and its flag.
    QTest::newRow("TRX brings ZE61 back after RX") << L{"list:GretaV3", "click:RX", "click:TRX"}
        << L{"GretaV3"} << L{"TRXon"} << L{"TRX"} << "ZA6x" << "ZE61" << "ZE61" << "ZE61" << false << L{};
    // clang-format on
}

void TestPanelSwitching::toolbar() {
    QFETCH(QStringList, actions);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, flags);
    QFETCH(QStringList, pressed);
    QFETCH(QString, txCaption);
    QFETCH(QString, trxCaption);
    QFETCH(QString, trans);
    QFETCH(QString, currentPanel);
    QFETCH(bool, splash);
    QFETCH(QStringList, boxes);

    ShellFixture f;
    ISMmain &w = f.start();
    // A fresh fixture per row, so each row's expectations depend only on its own action list.
    run(f, actions);

    QCOMPARE(f.shownPanels(), shown);
    QCOMPARE(flagsOn(f.state()), flags);
    QCOMPARE(pressedButtons(w), pressed);
    QCOMPARE(w.toolbarButton("TX")->Caption(), txCaption);
    // No row changes the RX caption.
    QCOMPARE(w.toolbarButton("RX")->Caption(), QString("ZB61"));
    QCOMPARE(w.toolbarButton("TRX")->Caption(), trxCaption);
    QCOMPARE(f.state().Trans, trans);
    QCOMPARE(w.CurrentPanel(), currentPanel);
    QCOMPARE(f.isShown("frmSplash"), splash);
    // SplashOn is expected false in every row, even where frmSplash is shown again.
    QVERIFY(!f.state().SplashOn);
    QCOMPARE(f.messages->texts(), boxes);
    // Every box raised by the toolbar carries no icon and the plain title.
    for (const FakeMessageBoxes::Box &box : f.messages->boxes) {
        QCOMPARE(box.icon, MsgIcon::None);
        QCOMPARE(box.title, QString("Corvina"));
    }
    // Switching panels sends nothing.
    QCOMPARE(f.serial->writes, QStringList());
    // A panel switched off by its entry is gone only for the ZA60.
    if (actions == QStringList{"list:za60", "list:za60"})
        QVERIFY(!f.child("za60"));
}

// Every list choice unloads the Data Terminal and clears Terminalon, including a choice that
// toggles a panel off. The toolbar buttons leave it loaded.
void TestPanelSwitching::everyListChoiceClosesTheTerminal() {
    ShellFixture f;
    ISMmain &w = f.start();
    // The second "list:Nell" toggles ZA61 off, which shows the terminal closes even when the
    // choice hides a panel.
    for (const QStringList &actions : {QStringList{"list:Nell"}, QStringList{"list:Nell"},
                                       QStringList{"list:ZE63"}, QStringList{"list:GretaV3"}}) {
        w.ShowDataTerminal();
        QVERIFY(f.state().Terminalon);
        run(f, actions);
        // The failure message names the action list, so a failing iteration can be told apart.
        QVERIFY2(!f.child("Terminal"), qPrintable(actions.join(',')));
        QVERIFY(!f.state().Terminalon);
    }
    // The buttons leave it open.
    w.ShowDataTerminal();
    run(f, {"click:RX", "click:TX"});
    QVERIFY(f.child("Terminal"));
}

void TestPanelSwitching::ze61AndZe62EntriesReloadThePanel() {
    ShellFixture f;
    f.start();
    run(f, {"list:GretaV3"});
    // A QPointer goes null once this first instance is destroyed, which the check after the ZE62
    // choice relies on.
    QPointer<ChildWindow> first = f.child("GretaV3");
    QCOMPARE(first->Caption(), QString("ZE61 Transceiver Design Assistant"));
    // Help_R1 is opened here so that unloading the GretaV3 panel can be seen closing it.
    f.window->showWindow("Help_R1");

    run(f, {"list:ZE62"});
    ChildWindow *second = f.child("GretaV3");
    QVERIFY(!first);
    QCOMPARE(second->Caption(), QString("ZE62 Transceiver Design Assistant"));
    // Its unload closed the help window.
    QVERIFY(!f.child("Help_R1"));

    // Choosing ZE62 again is only checked to leave a shown GretaV3 with the ZE62 caption. Whether
    // it is the same instance is not checked.
    run(f, {"list:ZE62"});
    QVERIFY(f.child("GretaV3") != nullptr);
    QCOMPARE(f.child("GretaV3")->Caption(), QString("ZE62 Transceiver Design Assistant"));
    QVERIFY(f.isShown("GretaV3"));

    // Switching back to the ZE61 entry restores the ZE61 caption.
    run(f, {"list:GretaV3"});
    QCOMPARE(f.child("GretaV3")->Caption(), QString("ZE61 Transceiver Design Assistant"));
}

// Hiding a ZA panel unloads its companion windows, while the panel itself stays loaded for a later
// TX click.
void TestPanelSwitching::hideOperationsUnloadCompanions() {
    ShellFixture f;
    ISMmain &w = f.start();
    run(f, {"list:Nell"});
    w.ShowNellTestWindow();
    QVERIFY(f.state().NellV2testOn);
    run(f, {"list:Oona"}); // hides ZA61, which closes its test window
    QVERIFY(!f.child("NellV2test"));
    QVERIFY(!f.state().NellV2testOn);
    QVERIFY(f.child("NellV2")); // hidden, still loaded

    // Second round: the test window and za62 are opened while ZA62 is up. TX then toggles ZA62
    // off, which unloads both.
    w.ShowNellTestWindow();
    w.showWindow("za62");
    run(f, {"click:TX"}); // hides ZA62
    QVERIFY(!f.child("za62"));
    QVERIFY(!f.child("NellV2test"));
    QVERIFY(f.child("OonaV1"));
}

// Toggling the RX panel off unloads its RF link window and clears RxLinkOn. A serial command goes
// out only when the port is open.
void TestPanelSwitching::rfLinkUnloadStopsTheLinkTest() {
    ShellFixture f;
    ISMmain &w = f.start();
    run(f, {"click:RX"});
    w.ShowRfLinkWindow();
    QVERIFY(f.state().RxLinkOn);
    QCOMPARE(f.child("IlseV1rflink")->Height(), 6400);
    // The third RX click below toggles IlseV1 back on after this one hides it.
    run(f, {"click:RX"}); // port closed: nothing sent
    QVERIFY(!f.child("IlseV1rflink"));
    QVERIFY(!f.state().RxLinkOn);
    QCOMPARE(f.serial->writes, QStringList());

    // With the port open, replacing the RX panel through a list choice also stops the link test.
    // It writes exactly one command and sets CommStatus to "Sent".
    f.serial->setPortOpen(true);
    run(f, {"click:RX"});
    w.ShowRfLinkWindow();
    run(f, {"list:Nell"});
    QCOMPARE(f.serial->writes, QStringList{"F0\r"});
    QCOMPARE(f.state().CommStatus->Text(), QString("Sent"));
}

// Showing a panel runs its activation once and moves focus to its update button. Showing it again
// counts another activation.
void TestPanelSwitching::showFocusesUpdateAndActivationRuns() {
    ShellFixture f;
    ISMmain &w = f.start();
    // The main window is made active so that QApplication::focusWidget() reports focus inside it.
    QApplication::setActiveWindow(&w);
    run(f, {"click:RX"});
    auto *ilse = placeholder<PlaceholderWindow>(f, "IlseV1");
    QCOMPARE(ilse->activations, 1);
    QCOMPARE(QApplication::focusWidget(), ilse->updateButton());

    run(f, {"list:ZE63"});
    auto *ze63 = placeholder<PlaceholderWindow>(f, "ZE63");
    QCOMPARE(ze63->activations, 1);
    // Switching to ZE64 and back counts a second activation on the same ze63 object.
    run(f, {"list:ZE64", "list:ZE63"});
    QCOMPARE(ze63->activations, 2);
    // Choosing the panel on screen again shows it again.
    run(f, {"list:ZE63"});
    QVERIFY(f.isShown("ZE63"));
    // The panel shown again also becomes the MDI area's active subwindow.
    QCOMPARE(w.mdiArea()->activeSubWindow(), w.subWindow("ZE63"));
}

// Calling ze62_show directly sets TRX1on rather than TRXon, and sets Trans to ZE62.
void TestPanelSwitching::ze62ShowLoadsBeforeNamingTheChip() {
    ShellFixture f;
    ISMmain &w = f.start();
    w.ze62_show();
    QVERIFY(f.state().TRX1on);
    QVERIFY(!f.state().TRXon);
    QCOMPARE(f.state().Trans, QString("ZE62"));
    QVERIFY(w.toolbarButton("TRX")->Value());
    QVERIFY(f.isShown("GretaV3"));
    // Unlike choosing ZE62 from the list, the panel still carries the ZE61 caption after this
    // direct call.
    QCOMPARE(f.child("GretaV3")->Caption(), QString("ZE61 Transceiver Design Assistant"));
}

// Showing and hiding the EEPROM window leaves the toolbar and the ZA61 panel untouched. A hide
// when it is not loaded does nothing.
void TestPanelSwitching::eepromOperationsLeaveTheToolbar() {
    ShellFixture f;
    ISMmain &w = f.start();
    run(f, {"list:Nell"});
    w.EEPROM_show();
    QVERIFY(f.isShown("eeprom"));
    QVERIFY(f.state().EEPROMon);
    QCOMPARE(f.child("eeprom")->Width(), 3100);
    QCOMPARE(pressedButtons(w), QStringList{"TX"});
    w.EEPROM_hide();
    QVERIFY(!f.child("eeprom"));
    QVERIFY(!f.state().EEPROMon);
    QCOMPARE(pressedButtons(w), QStringList{"TX"});
    QVERIFY(f.isShown("NellV2"));
    w.EEPROM_hide(); // not open: nothing
    QVERIFY(!f.child("eeprom"));
}

// Open and Save reach only a remembered ZE63 or ZE64 panel, even one that is hidden or closed. Any
// other remembered panel, or none, makes them do nothing.
void TestPanelSwitching::fileMenuRouting_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("saved");
    using L = QStringList;
    QTest::newRow("open ZE63") << L{"list:ZE63"} << "mnuFileOpen"
                               << "ZE63" << 1 << 0;
    QTest::newRow("save ZE63") << L{"list:ZE63"} << "mnuFileSave"
                               << "ZE63" << 0 << 1;
    QTest::newRow("open ZE64") << L{"list:ZE64"} << "mnuFileOpen"
                               << "ZE64" << 1 << 0;
    QTest::newRow("save ZE64") << L{"list:ZE64"} << "mnuFileSave"
                               << "ZE64" << 0 << 1;
    // RX hides ZE63 but CurrentPanel still names it, so Open still reaches it.
    QTest::newRow("ZE63 hidden by RX") << L{"list:ZE63", "click:RX"} << "mnuFileOpen"
                                       << "ZE63" << 1 << 0;
    // A panel closed by its close box is loaded again when the menu routes to it, since the test
    // then finds it by name.
    QTest::newRow("ZE64 closed") << L{"list:ZE64", "close:ZE64"} << "mnuFileSave"
                                 << "ZE64" << 0 << 1;
    QTest::newRow("ZE63 closed") << L{"list:ZE63", "close:ZE63"} << "mnuFileOpen"
                                 << "ZE63" << 1 << 0;
    // The six other list keys each add a row expecting no effect.
    for (const char *key : {"Nell", "Oona", "za60", "GretaV3", "ZE62", "ZE65"})
        QTest::newRow(qPrintable(QString("open with %1").arg(key)))
            << L{QString("list:") + key} << "mnuFileOpen"
            << "" << 0 << 0;
    QTest::newRow("nothing remembered") << L{} << "mnuFileSave"
                                        << "" << 0 << 0;
}

void TestPanelSwitching::fileMenuRouting() {
    QFETCH(QStringList, actions);
    QFETCH(QString, menu);
    QFETCH(QString, panel);
    QFETCH(int, opened);
    QFETCH(int, saved);

    ShellFixture f;
    ISMmain &w = f.start();
    run(f, actions);
    // Snapshots are taken before the menu fires, so the no-op rows can prove that nothing changed.
    const QStringList shownBefore = f.shownPanels();
    const bool splashBefore = f.isShown("frmSplash");
    w.findChild<QAction *>(menu)->trigger();

    // The no-op case: same panels shown, no ZE63 or ZE64 loaded, splash unchanged and no message
    // box.
    if (panel.isEmpty()) {
        QCOMPARE(f.shownPanels(), shownBefore);
        QVERIFY(!f.child("ZE63") && !f.child("ZE64"));
        QCOMPARE(f.isShown("frmSplash"), splashBefore);
        QVERIFY(f.messages->boxes.isEmpty());
        return;
    }
    // Only ZE63Placeholder and ZE64Placeholder carry counters, and the other casts leave both
    // counts at zero.
    auto *files = dynamic_cast<SettingFiles *>(f.child(panel));
    QVERIFY(files);
    int actualOpened = 0, actualSaved = 0;
    if (auto *p = dynamic_cast<ZE63Placeholder *>(files))
        actualOpened = p->opened, actualSaved = p->saved;
    if (auto *p = dynamic_cast<ZE64Placeholder *>(files))
        actualOpened = p->opened, actualSaved = p->saved;
    QCOMPARE(actualOpened, opened);
    QCOMPARE(actualSaved, saved);
    QCOMPARE(w.CurrentPanel(), panel);
}

// Each trigger of the Data Terminal item raises the same info box, unloads the splash and reuses
// one Terminal window.
void TestPanelSwitching::dataTerminalMenuShowsItsBoxEveryTime() {
    ShellFixture f;
    ISMmain &w = f.start();
    QAction *item = w.findChild<QAction *>("menu_terminal");
    item->trigger();
    QVERIFY(!f.child("frmSplash"));
    QVERIFY(f.isShown("Terminal"));
    QVERIFY(f.state().Terminalon);
    ChildWindow *terminal = f.child("Terminal");
    item->trigger();
    // The second trigger keeps the already loaded Terminal rather than creating another.
    QCOMPARE(f.child("Terminal"), terminal);
    QCOMPARE(f.messages->boxes.size(), 2);
    for (const FakeMessageBoxes::Box &box : f.messages->boxes) {
        QCOMPARE(box.text, QString("\r\nSend or Receiver raw Data from the keyboard\r\n"
                                   "         Data Sent After pressing  'Return'  "));
        QCOMPARE(box.title, QString(" Corvina  Data Terminal Info"));
        QCOMPARE(box.icon, MsgIcon::Information);
        QCOMPARE(box.buttons, MsgButtons::OK);
    }
    // The receive echo reaches the terminal while it is loaded.
    f.serial->setPortOpen(true);
    f.serial->receive("ab\r");
    QTRY_COMPARE(terminal->findChild<QPlainTextEdit *>("Text1")->toPlainText(), QString("ab\n"));
}

void TestPanelSwitching::informationMenusUnloadTheSplash() {
    // Each item runs in its own fixture, so the splash form is shown before every trigger.
    const QList<QPair<QString, QString>> items = {{"mnuHelpAbout", "frmAbout"},
                                                  {"mnuHelpProducts", "Products"},
                                                  {"mnuFilePreferences", "Preferences"}};
    for (const auto &[item, window] : items) {
        ShellFixture f;
        ISMmain &w = f.start();
        QVERIFY(f.isShown("frmSplash"));
        w.findChild<QAction *>(item)->trigger();
        QVERIFY2(!f.child("frmSplash"), qPrintable(item));
        QVERIFY2(f.isShown(window), qPrintable(window));
    }
}

// The Browse dialog's settings are pinned, and the chosen path is handed to the desktop as a
// document.
void TestPanelSwitching::browseDocumentationOpensTheChosenFile() {
    ShellFixture f;
    ISMmain &w = f.start();
    f.dialog->answerPath("/docs/ZE63 data sheet.pdf");
    w.BrowseDocumentation();
    QVERIFY(!f.child("frmSplash"));
    QCOMPARE(f.dialog->shown.size(), 1);
    const FakeCommonDialog::Request &shown = f.dialog->lastShown();
    QVERIFY(!shown.save);
    QCOMPARE(shown.title, QString("Browse documentation "));
    // The start folder is built from the program folder plus a backslash-relative part, passed
    // through localPath.
    QCOMPARE(shown.initialDir, localPath(programFolder() + "\\..\\Documentation"));
    QCOMPARE(shown.defaultExt, QString("pdf"));
    QCOMPARE(shown.fileName, QString("*.pdf"));
    QCOMPARE(shown.flags, 4100);
    QCOMPARE(shown.filterIndex, 1);
    QCOMPARE(f.dialog->Filter, QString("Documentation files (*.PDF)|*.pdf|All files (*.*)|*.*"));
    // Opened by the desktop, never through a command interpreter.
    QCOMPARE(f.programs->documents, QStringList{"/docs/ZE63 data sheet.pdf"});
    // No program start is requested, only the document open.
    QVERIFY(f.programs->starts.isEmpty());
}

void TestPanelSwitching::browseDocumentationCancelled() {
    // With CancelError both false and true, a cancelled dialog ends quietly: nothing opened,
    // nothing started, no box.
    for (bool cancelError : {false, true}) {
        ShellFixture f;
        ISMmain &w = f.start();
        f.dialog->CancelError = cancelError;
        f.dialog->answerCancel();
        w.BrowseDocumentation();
        QVERIFY(f.programs->documents.isEmpty());
        QVERIFY(f.programs->starts.isEmpty());
        QVERIFY(f.messages->boxes.isEmpty());
    }
}

void TestPanelSwitching::windowArrangements() {
    ShellFixture f;
    ISMmain &w = f.start();
    // The splash is unloaded so only the three windows shown below take part in the arrangements.
    w.unloadSplash();
    for (const char *name : {"Terminal", "eeprom", "frmAbout"})
        w.showWindow(name);
    const QList<QMdiSubWindow *> subs = {w.subWindow("Terminal"), w.subWindow("eeprom"),
                                         w.subWindow("frmAbout")};
    // The viewport rectangle is the reference for every width, height and bottom edge checked
    // below.
    const QRect area = w.mdiArea()->viewport()->rect();

    // Horizontal tiling must give each visible subwindow the full width and stack them down the
    // area without overlap, ending within its height.
    w.findChild<QAction *>("mnuWTileHorizontal")->trigger();
    int top = 0;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
        // Hidden subwindows take no space and are skipped.
        if (sub->isHidden())
            continue;
        QCOMPARE(sub->width(), area.width());
        QVERIFY(sub->y() >= top);
        top = sub->y() + sub->height();
    }
    QVERIFY(top <= area.height());
    // Three distinct tops show each window got its own row.
    QSet<int> tops;
    for (QMdiSubWindow *sub : subs)
        tops << sub->y();
    QCOMPARE(tops.size(), 3);

    // Vertical tiling must place each window at the top with full height and a distinct left edge.
    w.findChild<QAction *>("mnuWTileVertical")->trigger();
    QSet<int> lefts;
    for (QMdiSubWindow *sub : subs) {
        QCOMPARE(sub->y(), 0);
        QCOMPARE(sub->height(), area.height());
        lefts << sub->x();
    }
    QCOMPARE(lefts.size(), 3);

    // Cascade is only checked to offset the first two windows.
    w.findChild<QAction *>("mnuWcascade")->trigger();
    QVERIFY(subs[0]->pos() != subs[1]->pos());

    // Two windows are minimized and one is moved away, so the arrange action must bring both to
    // the bottom edge, one at x 0, without overlap.
    subs[0]->showMinimized();
    subs[1]->showMinimized();
    subs[0]->move(300, 10);
    w.findChild<QAction *>("mnuWarrange")->trigger();
    QCOMPARE(subs[0]->geometry().bottom(), area.bottom());
    QCOMPARE(subs[1]->geometry().bottom(), area.bottom());
    QVERIFY(subs[0]->x() == 0 || subs[1]->x() == 0);
    QVERIFY(!subs[0]->geometry().intersects(subs[1]->geometry()));
}

void TestPanelSwitching::closeBoxUnloadsAndDeletesLater() {
    ShellFixture f;
    ISMmain &w = f.start();
    QStringList unloaded;
    // Records every name announced by windowUnloading.
    connect(&w, &ISMmain::windowUnloading, this, [&](const QString &name) { unloaded << name; });
    run(f, {"list:ZE63"});
    QPointer<QMdiSubWindow> sub = w.subWindow("ZE63");
    QPointer<ChildWindow> panel = f.child("ZE63");
    // Cleared so only unloads caused by the close are compared.
    unloaded.clear();
    sub->close();
    QCOMPARE(unloaded, QStringList{"ZE63"});
    QVERIFY(!f.child("ZE63"));
    // The panel is out of the fixture's lookup but not yet destroyed, because its deletion is
    // deferred until events are processed.
    QVERIFY(panel); // destroyed later, not inside its own close
    // Processing events runs the deferred deletion, so both QPointers become null.
    ShellFixture::settle();
    QVERIFY(!panel);
    QVERIFY(!sub);
}

QTEST_MAIN(TestPanelSwitching)
#include "tst_panel_switching.moc"
