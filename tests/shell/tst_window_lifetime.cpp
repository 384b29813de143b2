// Window lifetime in the real main window, with the real panels and tools: a
// window closed, reset or left by Exit while its own work waits or shows a
// box runs its unload steps once, is destroyed only once that work has
// returned, loads no other window, and opens again anew. Closing the active
// window activates the one that was active before it at once; no hidden frame
// is ever the active one; minimising and restoring the main window, another
// program taking the focus and giving it back, and a modal box activate
// nothing. Finding a window never loads it, and a window loads before it is
// shown. The suite runs this test offscreen and on a desktop of its own
// (support/on_desktop.sh), where windows lose and regain the activation by
// themselves.

#include "panels/transmitter/nell_v2.h"
#include "panels/transmitter/nell_v2_test.h"
#include "platform/controls/controls.h"
#include "shell/state/child_window.h"
#include "support/desktop.h"
#include "support/shell_fixture.h"
#include "support/window_driver.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace corvina;
using namespace corvina::test;

namespace {

// When the closing comes: inside the work's next wait, inside the box the
// work shows (as an event the box's own loop dispatches), or after the work
// has started something that runs on (a timer).
enum class During { Wait, Box, After };

struct Work {
    const char *window;
    During during;
    // Windows the work itself loads on the way.
    QStringList loads;
    // Opens what the work needs; the window is loaded when it returns.
    std::function<void(ShellFixture &)> prepare;
    // The work itself.
    std::function<void(ShellFixture &, ChildWindow *)> run;
};

// The window's controls by name; a missing one stops the run.
WindowDriver<ChildWindow> drive(ChildWindow *w) {
    return WindowDriver<ChildWindow>(w);
}

void showPanel(ShellFixture &f, const QString &name) {
    f.window->showWindow(name);
}

const QMap<QString, Work> &works() {
    static const QMap<QString, Work> table{
        {"ZE63 group send",
         {"ZE63",
          During::Wait,
          {},
          [](ShellFixture &f) { showPanel(f, "ZE63"); },
          [](ShellFixture &, ChildWindow *w) { drive(w).click("cmdRegisterSend", 6); }}},
        {"ZE65 chip mode",
         {"ZE65",
          During::Wait,
          {},
          [](ShellFixture &f) { showPanel(f, "ZE65"); },
          [](ShellFixture &, ChildWindow *w) {
              emit drive(w).require<ComboBox>("cmbMCFG_Chip_Mode")->activated(3);
          }}},
        {"ZE64 field chain",
         {"ZE64",
          During::Wait,
          {},
          [](ShellFixture &f) { showPanel(f, "ZE64"); },
          [](ShellFixture &, ChildWindow *w) { drive(w).click("cmdRegisterSend", 5); }}},
        {"band scan",
         {"ZE63",
          During::Wait,
          {"Form1"},
          [](ShellFixture &f) { showPanel(f, "ZE63"); },
          [](ShellFixture &, ChildWindow *w) { drive(w).click("Command1"); }}},
        {"range message",
         {"ZE63",
          During::Box,
          {},
          [](ShellFixture &f) { showPanel(f, "ZE63"); },
          [](ShellFixture &, ChildWindow *w) {
              auto *counter = drive(w).require<TextBox>("txtMCFG_RCounter1");
              counter->selectAll();
              typeKeys(counter, "300\r");
          }}},
        {"EEPROM operation",
         {"eeprom",
          During::Box,
          {},
          [](ShellFixture &f) {
              QMetaObject::invokeMethod(f.window.get(), "ShowEepromWindow");
              // A closed port: the operation shows its warning.
              f.serial->setPortOpen(false);
          },
          [](ShellFixture &, ChildWindow *w) { drive(w).click("Read"); }}},
        {"EEPROM operation running",
         {"eeprom",
          During::After,
          {},
          [](ShellFixture &f) { QMetaObject::invokeMethod(f.window.get(), "ShowEepromWindow"); },
          [](ShellFixture &, ChildWindow *w) { drive(w).click("Read"); }}},
        {"armed RF link test",
         {"IlseV1rflink",
          During::After,
          {},
          [](ShellFixture &f) { QMetaObject::invokeMethod(f.window.get(), "ShowRfLinkWindow"); },
          [](ShellFixture &f, ChildWindow *w) {
              drive(w).click("EnRx");
              // A packet's first character: the packet timer runs.
              f.serial->receive("A");
          }}},
        {"RF link disarmed on a closed port",
         {"IlseV1rflink",
          During::Box,
          {},
          [](ShellFixture &f) { QMetaObject::invokeMethod(f.window.get(), "ShowRfLinkWindow"); },
          [](ShellFixture &f, ChildWindow *w) {
              drive(w).click("EnRx");
              f.serial->setPortOpen(false);
              drive(w).click("EnRx");
          }}},
        // The entry loads the ZA61 panel unseen; the focus stays in the
        // state box, so the window's close takes it from there.
        {"test-mode state entry",
         {"NellV2test",
          During::After,
          {"NellV2"},
          [](ShellFixture &f) {
              QMetaObject::invokeMethod(f.window.get(), "ShowNellTestWindow");
              QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
          },
          [](ShellFixture &, ChildWindow *w) {
              drive(w).require<OptionButton>("Manual")->click();
              auto *state = drive(w).require<TextBox>("GearBoxData");
              state->setFocus();
              state->selectAll();
              typeKeys(state, "9\r");
          }}},
    };
    return table;
}

struct Life : ShellFixture {
    QStringList loaded;
    QStringList unloaded;
    QObject context;

    Life() {
        placeholderPanels = false;
        start();
        window->unloadSplash();
        settle();
        serial->setPortOpen(true);
        QObject::connect(window.get(), &ISMmain::windowLoaded, &context,
                         [this](const QString &name) { loaded << name; });
        QObject::connect(window.get(), &ISMmain::windowUnloading, &context,
                         [this](const QString &name) { unloaded << name; });
    }

    void close(const QString &how, const QString &name) {
        if (how == "close box") {
            closeByCloseBox(name);
        } else if (how == "Reset") {
            drive(child(name)).click("cmdReset");
        } else if (how == "Exit") {
            window->findChild<QAction *>("mnuFileExit")->trigger();
        } else if (how == "ZB61 close box") {
            closeByCloseBox("IlseV1");
        } else {
            window->unloadWindow(name);
        }
    }
};

// The box the user worked in last on a panel (not the first, which a fresh
// activation would pick too), with the focus in it.
TextBox *focusLastEntry(ChildWindow *panel) {
    TextBox *entry = nullptr;
    for (TextBox *box : panel->findChildren<TextBox *>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly())
            entry = box;
    if (!entry)
        return nullptr;
    entry->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([entry] { return entry->hasFocus(); }) ? entry : nullptr;
}

} // namespace

class TestWindowLifetime : public QObject {
    Q_OBJECT
private slots:
    void closedDuringItsWork_data();
    void closedDuringItsWork();
    void closingZb61WithFocusInTheLinkWindowLoadsNothing_data();
    void closingZb61WithFocusInTheLinkWindowLoadsNothing();
    void stateEntryLoadsOneZa61PanelAndKeepsTheFocus_data();
    void stateEntryLoadsOneZa61PanelAndKeepsTheFocus();
    void closingTheActiveWindowActivatesThePreviousOne_data();
    void closingTheActiveWindowActivatesThePreviousOne();
    void noHiddenFrameIsActive_data();
    void noHiddenFrameIsActive();
    void minimiseAndRestoreActivatesNothing_data();
    void minimiseAndRestoreActivatesNothing();
    void theFocusLeavingAndComingBackActivatesNothing_data();
    void theFocusLeavingAndComingBackActivatesNothing();
    void windowLoadsBeforeItIsShown();
};

void TestWindowLifetime::closedDuringItsWork_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("how");
    const auto row = [](const char *work, const char *how) {
        QTest::addRow("%s, %s", work, how) << QString(work) << QString(how);
    };
    for (const char *work : {"ZE63 group send", "ZE65 chip mode", "ZE64 field chain", "band scan"})
        for (const char *how : {"close box", "Reset", "Exit"})
            row(work, how);
    for (const char *work :
         {"range message", "EEPROM operation", "RF link disarmed on a closed port"})
        row(work, "unload in box");
    row("range message", "Reset");
    for (const char *work : {"EEPROM operation running", "test-mode state entry"})
        for (const char *how : {"close box", "Exit"})
            row(work, how);
    for (const char *how : {"close box", "ZB61 close box", "Exit"})
        row("armed RF link test", how);
}

void TestWindowLifetime::closedDuringItsWork() {
    QFETCH(QString, work);
    QFETCH(QString, how);
    const Work &w = works()[work];
    const QString name = w.window;
    Life f;
    if (how == "ZB61 close box")
        showPanel(f, "IlseV1");
    w.prepare(f);
    ShellFixture::settle();
    QPointer<ChildWindow> old = f.child(name);
    QVERIFY(old);
    old->setProperty("lifetimeTest", true);
    f.loaded.clear();

    bool closed = false;
    const auto closeNow = [&] {
        if (!std::exchange(closed, true))
            f.close(how, name);
    };
    if (w.during == During::Wait) {
        f.clock->duringNextWait = closeNow;
    } else if (w.during == During::Box) {
        f.messages->onShow = [&](const FakeMessageBoxes::Box &) {
            // A modal box runs its own loop: the unload comes as an event,
            // and the loop goes on after it.
            QTimer::singleShot(0, closeNow);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
    }
    // Destroyed only once the work has returned.
    bool working = true;
    bool destroyedUnderTheWork = false;
    QObject::connect(old, &QObject::destroyed, &f.context,
                     [&] { destroyedUnderTheWork = working; });
    w.run(f, old);
    working = false;
    QVERIFY(!destroyedUnderTheWork);
    if (w.during == During::After)
        closeNow();
    QVERIFY2(closed, "the work neither waited nor showed a box");
    f.messages->onShow = nullptr;
    // A Reset that came after the work's last wait unloads from the event
    // loop; the deletion follows in the next pass.
    ShellFixture::settle();
    ShellFixture::settle();

    QVERIFY(!old);
    QCOMPARE(f.unloaded.count(name), 1);
    QStringList expectedLoads = w.loads;
    if (how == "Reset")
        expectedLoads << name;
    QCOMPARE(f.loaded, expectedLoads);
    if (how == "Exit")
        return;

    // The window opens again, anew.
    f.loaded.clear();
    f.window->showWindow(name);
    ChildWindow *again = f.child(name);
    QVERIFY(again);
    QVERIFY(!again->property("lifetimeTest").isValid());
    QVERIFY(f.isShown(name));
}

void TestWindowLifetime::closingZb61WithFocusInTheLinkWindowLoadsNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("box");
    for (const char *how : {"ZB61 close box", "Exit"})
        for (const char *box : {"EOP", "PL"})
            QTest::addRow("%s, focus in %s", how, box) << QString(how) << QString(box);
}

void TestWindowLifetime::closingZb61WithFocusInTheLinkWindowLoadsNothing() {
    QFETCH(QString, how);
    QFETCH(QString, box);
    Life f;
    showPanel(f, "IlseV1");
    QMetaObject::invokeMethod(f.window.get(), "ShowRfLinkWindow");
    ShellFixture::settle();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *entry = drive(f.child("IlseV1rflink")).require<TextBox>(box);
    entry->setFocus();
    QTRY_VERIFY(entry->hasFocus());
    f.loaded.clear();

    f.close(how, "IlseV1");
    ShellFixture::settle();

    QVERIFY(!f.child("IlseV1"));
    QVERIFY(!f.child("IlseV1rflink"));
    QCOMPARE(f.loaded, QStringList());
    QCOMPARE(f.unloaded.count("IlseV1"), 1);
    QCOMPARE(f.unloaded.count("IlseV1rflink"), 1);
    QCOMPARE(f.window->findChildren<QMdiSubWindow *>(QString("IlseV1_frame")).size(), 0);
}

void TestWindowLifetime::stateEntryLoadsOneZa61PanelAndKeepsTheFocus_data() {
    QTest::addColumn<bool>("chooseFromList");
    QTest::newRow("state entered") << false;
    QTest::newRow("ZA61 chosen from the TX list") << true;
}

void TestWindowLifetime::stateEntryLoadsOneZa61PanelAndKeepsTheFocus() {
    QFETCH(bool, chooseFromList);
    Life f;
    QMetaObject::invokeMethod(f.window.get(), "ShowNellTestWindow");
    ShellFixture::settle();
    auto *test = qobject_cast<NellV2test *>(f.child("NellV2test"));
    QVERIFY(test);
    test->Manual->click();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    test->GearBoxData->setFocus();
    QTRY_VERIFY(test->GearBoxData->hasFocus());
    f.loaded.clear();

    if (chooseFromList) {
        test->GearBoxData->setText("9");
        f.window->Toolbar1_ButtonMenuClick("Nell");
    } else {
        QTest::keyClicks(test->GearBoxData, "9");
        QTest::keyClick(test->GearBoxData, Qt::Key_Return);
    }
    ShellFixture::settle();

    QCOMPARE(f.loaded, QStringList{"NellV2"});
    QCOMPARE(f.window->findChildren<NellV2 *>().size(), 1);
    QCOMPARE(f.window->findChildren<QMdiSubWindow *>(QString("NellV2_frame")).size(), 1);
    if (!chooseFromList) {
        QVERIFY(!f.isShown("NellV2"));
        QCOMPARE(QApplication::focusWidget(), test->GearBoxData);
    }
}

void TestWindowLifetime::closingTheActiveWindowActivatesThePreviousOne_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("how");
    QTest::newRow("terminal over the ZE65, close box") << "ZE65"
                                                       << "close box";
    QTest::newRow("terminal over the ZE63, close box") << "ZE63"
                                                       << "close box";
    QTest::newRow("terminal over the ZE65, close box in the RSSI scan's wait")
        << "ZE65"
        << "close box in a wait";
    QTest::newRow("terminal under the ZE65, close box") << "ZE65"
                                                        << "not active";
    QTest::newRow("terminal over the hidden ZE65, close box") << "ZE65"
                                                              << "panel hidden";
    QTest::newRow("ZE63 over the terminal, Reset") << "ZE63"
                                                   << "Reset";
    QTest::newRow("terminal over the ZE65 restored from the workspace file, close box")
        << "ZE65"
        << "restored";
}

// The data terminal opened over a register panel and closed: the panel is the
// active window again at once (also while a wait is open), its Activate
// writes its rate into the baud box and its last box has the focus back.
// Closing a window that was not active activates nothing; with no other
// window shown none is active; a Reset leaves the new panel active.
void TestWindowLifetime::closingTheActiveWindowActivatesThePreviousOne() {
    QFETCH(QString, panel);
    QFETCH(QString, how);
    Life f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QMdiArea *mdi = f.window->mdiArea();
    ComboBox *baud = f.state().cmbComPortBaudRate;
    const bool terminalFirst = how == "not active" || how == "Reset";
    if (terminalFirst)
        f.window->ShowDataTerminal();
    showPanel(f, panel);
    ShellFixture::settle();
    ChildWindow *shown = f.child(panel);
    TextBox *entry = focusLastEntry(shown);
    QVERIFY(entry);
    if (!terminalFirst)
        f.window->ShowDataTerminal();
    if (how == "panel hidden")
        f.window->ZE65_hide();
    if (how == "restored") {
        // A file with the terminal alone open: the restore opens it again
        // where it is.
        QByteArray file = "\"# Corvina workspace file version 1.0.0\"\r\n#TRUE#\r\n";
        for (int n = 1; n < 8; ++n)
            file += "#FALSE#\r\n";
        QVERIFY(TempFolders::writeFile(f.folders.programFile("corvina.wsp"), file));
        QVERIFY(QMetaObject::invokeMethod(f.window.get(), "RestoreWorkspace"));
        QVERIFY(f.messages->boxes.isEmpty());
    }
    ShellFixture::settle();
    QCOMPARE(mdi->activeSubWindow(), f.window->subWindow(terminalFirst ? panel : "Terminal"));
    baud->setText("9600");

    // The active frame by name: a frame may be gone by the time it is read.
    struct Seen {
        QString active;
        QString baud;
        QPointer<QWidget> focus;
    } seen;
    const auto look = [&] {
        QMdiSubWindow *active = mdi->activeSubWindow();
        seen = {active ? active->objectName() : QString("none"), baud->Text(),
                QApplication::focusWidget()};
    };
    if (how == "close box in a wait") {
        // The scan reads once more after the wait in which it is stopped.
        f.serial->pollable = "1420\r\n";
        f.clock->duringNextWait = [&] {
            f.closeByCloseBox("Terminal");
            look();
            drive(shown).click("Command2");
        };
        drive(shown).click("Command1");
        QVERIFY(!f.clock->duringNextWait);
    } else if (how == "Reset") {
        drive(shown).click("cmdReset");
        ShellFixture::settle();
        ShellFixture::settle();
        shown = f.child(panel);
        QVERIFY(shown);
        look();
    } else {
        f.closeByCloseBox("Terminal");
        look();
    }
    ShellFixture::settle();

    QCOMPARE(f.child("Terminal") != nullptr, how == "Reset");
    const bool activated = how != "not active" && how != "panel hidden";
    QCOMPARE(seen.baud, QString(activated ? "115200" : "9600"));
    if (how == "panel hidden") {
        QCOMPARE(seen.active, QString("none"));
        QVERIFY(!mdi->activeSubWindow());
        QVERIFY(!seen.focus || seen.focus->isVisible());
        return;
    }
    QCOMPARE(seen.active, panel + "_frame");
    QCOMPARE(mdi->activeSubWindow(), f.window->subWindow(panel));
    if (how == "Reset")
        QVERIFY(shown->isAncestorOf(seen.focus));
    else
        QCOMPARE(seen.focus.data(), static_cast<QWidget *>(entry));
    QCOMPARE(QApplication::focusWidget(), seen.focus.data());
}

void TestWindowLifetime::noHiddenFrameIsActive_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("activeAfter");
    QTest::newRow("ZA60 to ZE64 with the port closed, in the closed-port box") << "ZA60 to ZE64"
                                                                               << "ZE64";
    QTest::newRow("ZE65 hidden under the closed terminal, main window restored from minimised")
        << "minimised"
        << "";
    QTest::newRow("ZE65 hidden with the focus in its last box") << "hidden with the focus"
                                                                << "";
    QTest::newRow("terminal over the ZE65 closed with the focus in its text")
        << "closed with the focus"
        << "ZE65";
}

// A hidden frame is never the active child: not while the ZE64 warns of the
// closed port with the ZA60's frame hidden and waiting for its destruction,
// not when the main window comes back from minimised with no window active
// (Qt's area would take up its latest child, which is hidden; the hidden ZE65
// would write its rate), and not while the focus leaves a frame that hides
// or closes: it is deactivated first, so its focus goes before it hides.
void TestWindowLifetime::noHiddenFrameIsActive() {
    QFETCH(QString, way);
    QFETCH(QString, activeAfter);
    Life f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QMdiArea *mdi = f.window->mdiArea();
    ComboBox *baud = f.state().cmbComPortBaudRate;
    QStringList seen;
    const auto look = [&] {
        QMdiSubWindow *active = mdi->activeSubWindow();
        seen << (!active ? QString("none")
                         : active->objectName() + (active->isHidden() ? " (hidden)" : ""));
    };
    QObject::connect(qApp, &QApplication::focusChanged, &f.context, look);
    if (way == "ZA60 to ZE64") {
        f.window->Toolbar1_ButtonMenuClick("za60");
        ShellFixture::settle();
        QCOMPARE(mdi->activeSubWindow(), f.window->subWindow("za60"));
        f.serial->setPortOpen(false);
        f.messages->onShow = [&](const FakeMessageBoxes::Box &) { look(); };
        f.window->Toolbar1_ButtonMenuClick("ZE64");
        f.messages->onShow = nullptr;
        QVERIFY(!seen.isEmpty());
    } else if (way == "hidden with the focus") {
        showPanel(f, "ZE65");
        QVERIFY(focusLastEntry(f.child("ZE65")));
        f.window->ZE65_hide();
    } else if (way == "closed with the focus") {
        showPanel(f, "ZE65");
        f.window->ShowDataTerminal();
        QWidget *text = f.child("Terminal")->findChild<QWidget *>("Text1");
        text->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(text->hasFocus());
        f.closeByCloseBox("Terminal");
    } else {
        showPanel(f, "ZE65");
        f.window->ShowDataTerminal();
        f.window->ZE65_hide();
        f.closeByCloseBox("Terminal");
        ShellFixture::settle();
        QVERIFY(!mdi->activeSubWindow());
        baud->setText("9600");
        QVERIFY(minimiseAndRestore(*f.window));
        QCOMPARE(baud->Text(), QString("9600"));
    }
    ShellFixture::settle();
    look();

    for (const QString &active : seen)
        QVERIFY2(!active.endsWith("(hidden)"), qPrintable(seen.join(", ")));
    QCOMPARE(mdi->activeSubWindow(),
             activeAfter.isEmpty() ? nullptr : f.window->subWindow(activeAfter));
}

void TestWindowLifetime::minimiseAndRestoreActivatesNothing_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("rate");
    QTest::newRow("ZE63") << "ZE63"
                          << "115200";
    QTest::newRow("ZE64") << "ZE64"
                          << "57600";
    QTest::newRow("ZE65") << "ZE65"
                          << "115200";
}

// The user picks another rate on a register panel, then minimises and
// restores the main window: that activates no window, so the panel's Activate
// does not write its own rate again. The panel stays active, with the focus
// back on its last control.
void TestWindowLifetime::minimiseAndRestoreActivatesNothing() {
    QFETCH(QString, panel);
    QFETCH(QString, rate);
    Life f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    ComboBox *baud = f.state().cmbComPortBaudRate;
    f.window->Toolbar1_ButtonMenuClick(panel);
    ShellFixture::settle();
    QCOMPARE(baud->Text(), rate);
    TextBox *entry = focusLastEntry(f.child(panel));
    QVERIFY(entry);
    const int pick = baud->findExact("9600");
    baud->setCurrentIndex(pick);
    emit baud->activated(pick);
    QCOMPARE(f.serial->Settings(), QString("9600,N,8,1"));

    QVERIFY(minimiseAndRestore(*f.window));

    QCOMPARE(baud->Text(), QString("9600"));
    QCOMPARE(f.serial->Settings(), QString("9600,N,8,1"));
    QCOMPARE(f.window->mdiArea()->activeSubWindow(), f.window->subWindow(panel));
    QCOMPARE(QApplication::focusWidget(), entry);
}

void TestWindowLifetime::theFocusLeavingAndComingBackActivatesNothing_data() {
    QTest::addColumn<QString>("away");
    QTest::addColumn<bool>("drawnActiveMeanwhile");
    QTest::newRow("another program") << "another program" << false;
    QTest::newRow("a modal box") << "a modal box" << true;
}

// Another program taking the focus and giving it back, or a modal box, changes
// no child: the active panel stays active, its Activate does not run again
// and its last control has the focus back. Meanwhile its frame is drawn as Qt
// draws it: inactive while another program has the focus, active under the
// program's own box.
void TestWindowLifetime::theFocusLeavingAndComingBackActivatesNothing() {
    QFETCH(QString, away);
    QFETCH(bool, drawnActiveMeanwhile);
    Life f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QMdiArea *mdi = f.window->mdiArea();
    ComboBox *baud = f.state().cmbComPortBaudRate;
    showPanel(f, "ZE65");
    ShellFixture::settle();
    QCOMPARE(baud->Text(), QString("115200"));
    TextBox *entry = focusLastEntry(f.child("ZE65"));
    QVERIFY(entry);
    baud->setText("9600");

    QMdiSubWindow *frame = f.window->subWindow("ZE65");
    bool drawnActive = !drawnActiveMeanwhile;
    const auto look = [&] { drawnActive = frame->windowState() & Qt::WindowActive; };
    if (away == "another program") {
        QVERIFY(leaveAndComeBack(*f.window, look));
    } else {
        QVERIFY(showModalBox(f.window.get(), "A box", look));
    }
    ShellFixture::settle();

    QCOMPARE(drawnActive, drawnActiveMeanwhile);
    QCOMPARE(mdi->activeSubWindow(), frame);
    QCOMPARE(baud->Text(), QString("9600"));
    QCOMPARE(QApplication::focusWidget(), entry);
}

namespace {

// A window that only tells when its Load and Activate ran.
class Logged : public ChildWindow {
public:
    Logged(IsmState &state, QStringList &log) : ChildWindow(state, "ZE63"), m_log(log) {
        new TextBox(this, "Text1");
    }
    void Form_Load() override { m_log << "Load"; }
    void Form_Activate() override { m_log << "Activate"; }

private:
    QStringList &m_log;
};

} // namespace

void TestWindowLifetime::windowLoadsBeforeItIsShown() {
    ShellFixture f;
    QStringList log;
    f.factory = [&](const QString &name, IsmState &state) -> ChildWindow * {
        if (name == "ZE63")
            return new Logged(state, log);
        return shellWindows(name, state);
    };
    f.start();
    f.window->unloadSplash();
    ShellFixture::settle();

    f.window->loadWindow("ZE63");
    ShellFixture::settle();
    QCOMPARE(log, QStringList{"Load"});
    QVERIFY(!f.isShown("ZE63"));

    f.window->showWindow("ZE63");
    ShellFixture::settle();
    QCOMPARE(log, (QStringList{"Load", "Activate"}));
}

QTEST_MAIN(TestWindowLifetime)
#include "tst_window_lifetime.moc"
