// Keyboard focus in the real main window, with the real panels and tools, as
// windows come and go. A window that becomes active takes the focus on a
// control the user sees (or on the one its panel names), never on a hidden
// control or a toolbar button; the data terminal takes it in its text box, so
// a line typed at once goes out; a window coming back gives the focus to its
// control that last had it. A frequency box's leave check runs only when the
// user moves on inside its own panel, before the control clicked acts (a
// button, a step arrow, a tab), and a refused click never reaches it: when
// another window takes over, the box keeps what was typed, and the check
// waits for the user's first move inside the panel, by whatever control. A
// press on the panel's frame or a label, and the frame's own move from its
// menu, move no focus. The suite runs this test offscreen and on a desktop
// of its own (support/on_desktop.sh).

#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "shell/state/child_window.h"
#include "shell/toolbar_button.h"
#include "support/desktop.h"
#include "support/shell_fixture.h"
#include "support/user_input.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace corvina;
using namespace corvina::test;

namespace {

// How the user opens a panel, and the window it shows.
struct Opening {
    QString window;
    std::function<void(ISMmain &)> open;
};

Opening fromList(const char *key, const char *window) {
    return {window, [key = QString(key)](ISMmain &w) { w.Toolbar1_ButtonMenuClick(key); }};
}

const QMap<QString, Opening> &panels() {
    static const QMap<QString, Opening> table{
        {"ZA60", fromList("za60", "za60")},
        {"ZA61", fromList("Nell", "NellV2")},
        {"ZA62", fromList("Oona", "OonaV1")},
        {"ZB61", {"IlseV1", [](ISMmain &w) { w.toolbarButton("RX")->click(); }}},
        {"ZE61", fromList("GretaV3", "GretaV3")},
        {"ZE62", fromList("ZE62", "GretaV3")},
        {"ZE63", fromList("ZE63", "ZE63")},
        {"ZE64", fromList("ZE64", "ZE64")},
        {"ZE65", fromList("ZE65", "ZE65")},
    };
    return table;
}

// The main window large enough to show a register panel whole, so the user
// can click any of its controls.
struct Desk : ShellFixture {
    Desk() {
        placeholderPanels = false;
        start();
        window->resize(1040, 900);
        window->unloadSplash();
        settle();
        serial->setPortOpen(true);
    }

    // A panel shown as the user opens it (panels()): its window.
    ChildWindow *showPanel(const QString &panel) {
        panels()[panel].open(*window);
        settle();
        return child(panels()[panel].window);
    }

    // A panel shown as the user opens it: its box of that name.
    TextBox *showBox(const QString &panel, const QString &box) {
        return WindowDriver<ChildWindow>(showPanel(panel)).require<TextBox>(box);
    }

    // A register panel shown from its menu: its frequency box 1.
    TextBox *showRegisterPanel(const QString &panel) { return showBox(panel, "txtMCFG_Freq1"); }

    // The data terminal, shown over the panel, is moved to the right edge of
    // the workspace, where it leaves the controls the rows click uncovered.
    void terminalAside() {
        QMdiSubWindow *terminal = window->subWindow("Terminal");
        terminal->move(window->mdiArea()->width() - terminal->width(), 0);
    }
};

// Does what the user does while the program's messages show as real modal
// boxes, which take the activation while they show; `whileOpen` runs while
// each shows. True when one showed.
bool withRealMessages(
    Desk &f, const std::function<void()> &act, const std::function<void()> &whileOpen = [] {},
    ActivationBack back = ActivationBack::Awaited) {
    bool shown = false;
    f.messages->onShow = [&](const FakeMessageBoxes::Box &box) {
        shown = showModalBox(f.window.get(), box.text, whileOpen, back);
    };
    act();
    f.messages->onShow = nullptr;
    return shown;
}

// What differs from a refused leave check as the user sees it: the message
// once, the box's replacement, the focus in the box and nothing sent. Empty
// when nothing does.
QString refusalFault(Desk &f, const TextBox *box, const QString &replaced) {
    ShellFixture::settle();
    if (f.messages->texts() != QStringList{"Enter valid value"})
        return "the messages: " + f.messages->texts().join(" | ");
    if (box->text() != replaced)
        return "the box reads " + box->text();
    if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
        return "the focus is not in the box";
    if (!f.serial->written().isEmpty())
        return "sent " + f.serial->written();
    return {};
}

// The control with the focus, where the user sees it: inside the window,
// shown and enabled. Empty when there is none, else the reason.
QString focusFault(const ChildWindow *window) {
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return "no control has the focus";
    if (!window->isAncestorOf(focus))
        return "the focus is on " + focus->objectName() + ", outside the window";
    if (!focus->isVisible() || !focus->isEnabled())
        return "the focus is on " + focus->objectName() + ", which the user cannot reach";
    return {};
}

// The register panels whose frequency boxes have a leave check, and the
// text that replaces a refused "100".
const QList<QStringList> &checkedChips() {
    static const QList<QStringList> chips{{"ZE63", "902"}, {"ZE65", "300"}};
    return chips;
}

// How many times a box's leave check ran.
struct CheckCount {
    explicit CheckCount(TextBox *box) {
        QObject::connect(box, &TextBox::Validate, &context, [this](bool &) { ++count; });
    }
    int count = 0;
    QObject context;
};

// Clicks into a box and types over what it holds.
void typeInto(TextBox *box, const QString &text) {
    userClick(box);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Clicks into a register panel's frequency box and types a value that its
// leave check refuses, with no message shown so far.
void typeRefusedValue(TextBox *box) {
    typeInto(box, "100");
}

} // namespace

class TestWindowFocus : public QObject {
    Q_OBJECT
private slots:
    void aShownWindowTakesTheFocus_data();
    void aShownWindowTakesTheFocus();
    void theTerminalTakesTypedLines_data();
    void theTerminalTakesTypedLines();
    void theLeaveCheckRunsOnlyInsideItsWindow_data();
    void theLeaveCheckRunsOnlyInsideItsWindow();
    void theLeaveCheckWaitsForItsWindow_data();
    void theLeaveCheckWaitsForItsWindow();
    void aPressOnItsFrameIsNoMoveOfTheFocus_data();
    void aPressOnItsFrameIsNoMoveOfTheFocus();
    void aClickInsideItsWindowRunsTheCheckFirst_data();
    void aClickInsideItsWindowRunsTheCheckFirst();
    void anAcceptedValueLetsTheArrowStep_data();
    void anAcceptedValueLetsTheArrowStep();
    void aTabClickRunsTheEntryFirst();
    void aPressOnALabelMovesNoFocus_data();
    void aPressOnALabelMovesNoFocus();
    void theFramesOwnMenuMovesNoFocus_data();
    void theFramesOwnMenuMovesNoFocus();
    void aRefusedPressNeverReachesItsButton_data();
    void aRefusedPressNeverReachesItsButton();
    void theWheelOverTheTabsChangesNothing_data();
    void theWheelOverTheTabsChangesNothing();
    void altAloneMovesNoFocus_data();
    void altAloneMovesNoFocus();
    void aPressBeforeTheWindowIsActiveAgainLeavesTheBox_data();
    void aPressBeforeTheWindowIsActiveAgainLeavesTheBox();
};

void TestWindowFocus::aShownWindowTakesTheFocus_data() {
    QTest::addColumn<QString>("name");
    // The control the panel names for the focus, or empty: any it can reach.
    QTest::addColumn<QString>("named");
    for (const QString &panel : panels().keys()) {
        const bool update = QStringList{"ZA61", "ZA62", "ZB61", "ZE61", "ZE62"}.contains(panel);
        QTest::addRow("%s", qPrintable(panel)) << panel << (update ? "Update" : QString());
    }
    QTest::newRow("ZE64 after Reset") << "ZE64 after Reset" << QString();
    QTest::newRow("ZE64 taking over when the terminal over it closes")
        << "ZE64 under the terminal" << QString();
    QTest::newRow("Preferences") << "Preferences" << QString();
    QTest::newRow("About") << "frmAbout" << QString();
}

void TestWindowFocus::aShownWindowTakesTheFocus() {
    QFETCH(QString, name);
    QFETCH(QString, named);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QString window = name;
    if (panels().contains(name)) {
        window = panels()[name].window;
        panels()[name].open(*f.window);
    } else if (name == "ZE64 after Reset") {
        window = "ZE64";
        f.window->Toolbar1_ButtonMenuClick("ZE64");
        ShellFixture::settle();
        WindowDriver<ChildWindow>(f.child(window)).click("cmdReset");
        // The reload comes from the event loop, the old window's deletion after it.
        ShellFixture::settle();
        ShellFixture::settle();
    } else if (name == "ZE64 under the terminal") {
        window = "ZE64";
        f.window->Toolbar1_ButtonMenuClick("ZE64");
        f.window->ShowDataTerminal();
        ShellFixture::settle();
        f.closeByCloseBox("Terminal");
    } else if (name == "Preferences") {
        f.window->mnuFilePreferences_Click();
    } else {
        f.window->mnuHelpAbout_Click();
    }
    ShellFixture::settle();

    ChildWindow *shown = f.child(window);
    QVERIFY(shown);
    QCOMPARE(f.window->mdiArea()->activeSubWindow(), f.window->subWindow(window));
    const QString fault = focusFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!named.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), named);
}

void TestWindowFocus::theTerminalTakesTypedLines_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("frame");
    for (const QString &panel : panels().keys()) {
        // The chips that take a line in the ETX frame hide the range test.
        const bool etx = panel == "ZE63" || panel == "ZE64" || panel == "ZE65";
        QTest::addRow("over the %s", qPrintable(panel)) << panel
                                                        << QString(etx ? "\x02"
                                                                         "ab\r\x03"
                                                                       : "\x02"
                                                                         "ab\r\x04");
    }
}

// The data terminal opened from its menu over a panel: once its box is
// closed, the focus is in its text box, so a line typed at once, then Enter,
// goes out in the chip's frame.
void TestWindowFocus::theTerminalTakesTypedLines() {
    QFETCH(QString, panel);
    QFETCH(QString, frame);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.showPanel(panel);
    QVERIFY(withRealMessages(f, [&] { f.window->menu_terminal_Click(); }));
    ShellFixture::settle();

    ChildWindow *terminal = f.child("Terminal");
    QVERIFY(terminal);
    QCOMPARE(QApplication::focusWidget(), terminal->findChild<QWidget *>("Text1"));
    f.serial->writes.clear();
    QWidget *typedInto = QApplication::focusWidget();
    QTest::keyClicks(typedInto, "ab");
    QTest::keyClick(typedInto, Qt::Key_Return);
    QCOMPARE(f.serial->written(), frame);
}

void TestWindowFocus::theLeaveCheckRunsOnlyInsideItsWindow_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("validates");
    QTest::addColumn<int>("lostFocus");
    // The control with the focus at the end, or empty where another panel has it.
    QTest::addColumn<QString>("focus");
    const QString box = "txtMCFG_Freq1";
    const QString send = "cmdRegisterSend(6)";
    QTest::newRow("Tab to the next control of its window")
        << "Tab" << 1 << 1 << "txtMCFG_RCounter1";
    QTest::newRow("a click on a button of its window") << "its button" << 1 << 1 << send;
    QTest::newRow("a click into another child window") << "another child" << 0 << 1 << "Text1";
    QTest::newRow("a click on a control of the main window")
        << "the baud box" << 0 << 1 << "cmbComPortBaudRate";
    QTest::newRow("its window hides") << "another panel" << 0 << 1 << QString();
    QTest::newRow("the main window minimised and restored") << "minimised" << 0 << 0 << box;
    QTest::newRow("another program takes the focus") << "another program" << 0 << 0 << box;
    QTest::newRow("a press on its title bar") << "its title bar" << 0 << 0 << box;
    // A closing window falls silent: no handler of its runs on the way out.
    QTest::newRow("a click on its close box") << "its close box" << 0 << 0 << "Text1";
    QTest::newRow("another child window, then a button of its window")
        << "another child, its button" << 1 << 1 << send;
    QTest::newRow("another child window, then the box again")
        << "another child, the box" << 0 << 1 << box;
    QTest::newRow("another child window, then its title bar")
        << "another child, its title bar" << 0 << 1 << box;
    QTest::newRow("another child window, which then closes")
        << "another child, it closes" << 0 << 1 << box;
    QTest::newRow("its window hides, then shows again")
        << "another panel, this panel" << 0 << 1 << box;
    QTest::newRow("another child window, then minimised and restored")
        << "another child, minimised" << 0 << 1 << "Text1";
}

// Where the focus goes from a box of a panel in the workspace, with a value
// its check accepts. The check runs only when the focus moves on to another
// control of the box's own window: at once, or, when another window took over
// meanwhile, once the user moves on inside the panel again. Coming back into
// the box, or into its window by the frame or as it becomes active again,
// runs none: the window gives the focus back to the box. A press on the
// panel's frame moves no focus. LostFocus runs once for every loss of the
// focus to another control or to none.
void TestWindowFocus::theLeaveCheckRunsOnlyInsideItsWindow() {
    QFETCH(QString, way);
    QFETCH(int, validates);
    QFETCH(int, lostFocus);
    QFETCH(QString, focus);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The terminal shows over the panel before the panel is used, so the
    // panel has lost the activation once with the focus on its first control.
    f.window->Toolbar1_ButtonMenuClick("ZE63");
    f.window->ShowDataTerminal();
    ShellFixture::settle();
    f.terminalAside();
    const WindowDriver<ChildWindow> panel(f.child("ZE63"));
    QPointer<TextBox> box = panel.require<TextBox>("txtMCFG_Freq1");
    QWidget *terminalText = f.child("Terminal")->findChild<QWidget *>("Text1");
    QMdiSubWindow *frame = f.window->subWindow("ZE63");
    userClick(box);
    QTRY_VERIFY(box->hasFocus());

    CheckCount validated(box);
    QSignalSpy lost(box, &TextBox::LostFocus);
    const QStringList steps = way.split(", ");
    for (const QString &step : steps) {
        if (step == "Tab") {
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (step == "its button") {
            userClick(panel.require<CommandButton>("cmdRegisterSend", 6));
        } else if (step == "another child") {
            userClick(terminalText);
            QTRY_VERIFY(terminalText->hasFocus());
        } else if (step == "the baud box") {
            userClick(f.state().cmbComPortBaudRate->lineEdit());
        } else if (step == "another panel") {
            f.window->Toolbar1_ButtonMenuClick("ZE65");
        } else if (step == "this panel") {
            f.window->Toolbar1_ButtonMenuClick("ZE63");
        } else if (step == "it closes") {
            f.closeByCloseBox("Terminal");
        } else if (step == "minimised") {
            QVERIFY(minimiseAndRestore(*f.window));
        } else if (step == "another program") {
            QVERIFY(leaveAndComeBack(*f.window, [] {}));
        } else if (step == "its title bar") {
            pressOnTitleBar(frame);
        } else if (step == "its close box") {
            clickCloseBox(frame);
        } else if (step == "the box") {
            userClick(box);
        }
        ShellFixture::settle();
    }

    QCOMPARE(validated.count, validates);
    QCOMPARE(lost.count(), lostFocus);
    if (!focus.isEmpty()) {
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
}

void TestWindowFocus::theLeaveCheckWaitsForItsWindow_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("replaced");
    const QList<QStringList> chips{{"ZE63", "ZE65", "902"}, {"ZE65", "ZE63", "300"}};
    for (const QStringList &chip : chips) {
        for (const char *way : {"the terminal opens", "another panel is chosen",
                                "the baud box is clicked", "the main window is minimised"}) {
            for (const char *back :
                 {"into the box, then Tab", "by the send button", "by another tab"})
                QTest::addRow("%s, %s, back %s", qPrintable(chip[0]), way, back)
                    << chip[0] << chip[1] << QString(way) << QString(back) << chip[2];
        }
    }
}

// A refused value typed into a panel's frequency box, then another window
// takes over: no leave check runs and the box keeps the typed text. Back in
// the panel, the first move of the focus inside it runs the check once,
// whether the user leaves the box by Tab or clicks the send button or
// another tab straight away: the message, the box's replacement, the focus
// in the box, and the button or the tab does not act.
void TestWindowFocus::theLeaveCheckWaitsForItsWindow() {
    QFETCH(QString, panel);
    QFETCH(QString, other);
    QFETCH(QString, way);
    QFETCH(QString, back);
    QFETCH(QString, replaced);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    QPointer<CommandButton> send =
        WindowDriver<ChildWindow>(f.child(panel)).require<CommandButton>("cmdRegisterSend", 6);
    typeRefusedValue(box);

    if (way == "the terminal opens") {
        f.window->menu_terminal_Click();
        f.terminalAside();
    } else if (way == "another panel is chosen") {
        f.window->Toolbar1_ButtonMenuClick(other);
    } else if (way == "the baud box is clicked") {
        userClick(f.state().cmbComPortBaudRate->lineEdit());
        QTRY_VERIFY(f.state().cmbComPortBaudRate->hasFocus());
    } else {
        QVERIFY(minimiseAndRestore(*f.window));
    }
    ShellFixture::settle();
    QVERIFY(box);
    QVERIFY2(!f.messages->texts().contains("Enter valid value"),
             qPrintable(f.messages->texts().join(" | ")));
    QCOMPARE(box->text(), QString("100"));

    // Back in the panel: chosen again where it was hidden.
    if (way == "another panel is chosen")
        f.window->Toolbar1_ButtonMenuClick(panel);
    ShellFixture::settle();
    if (back == "into the box, then Tab") {
        userClick(box);
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString("100"));
    }
    f.messages->clear();
    f.serial->clearWrites();
    // The refusal is a real modal box, which takes the activation while it
    // shows, as the program's own does.
    QTabWidget *tabs = f.child(panel)->findChild<QTabWidget *>();
    const int tab = tabs->currentIndex();
    QVERIFY(withRealMessages(f, [&] {
        if (back == "into the box, then Tab")
            QTest::keyClick(box, Qt::Key_Tab);
        else if (back == "by the send button")
            userClick(send);
        else
            userClick(tabs->tabBar(), tabs->tabBar()->tabRect(0).center());
    }));
    const QString fault = refusalFault(f, box, replaced);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(tabs->currentIndex(), tab);
}

void TestWindowFocus::aPressOnItsFrameIsNoMoveOfTheFocus_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("typed");
    for (const char *panel : {"ZE63", "ZE65"}) {
        QTest::addRow("%s, its title bar", panel) << panel << "title bar"
                                                  << "100";
        QTest::addRow("%s, its close box", panel) << panel << "close box"
                                                  << "100";
        QTest::addRow("%s, its close box, an accepted value", panel)
            << panel << "close box" << QString();
    }
}

// A press on the panel's own frame takes the focus to no control: the box
// keeps it and its text, no check runs and no LostFocus; the close box closes
// the window at the first click, whatever the box holds.
void TestWindowFocus::aPressOnItsFrameIsNoMoveOfTheFocus() {
    QFETCH(QString, panel);
    QFETCH(QString, press);
    QFETCH(QString, typed);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    if (typed.isEmpty()) {
        userClick(box);
        QTRY_VERIFY(box->hasFocus());
        typed = box->text();
    } else {
        typeRefusedValue(box);
    }
    f.messages->clear();
    QSignalSpy lost(box, &TextBox::LostFocus);
    QMdiSubWindow *frame = f.window->subWindow(panel);

    if (press == "title bar") {
        pressOnTitleBar(frame);
        ShellFixture::settle();
        QVERIFY(box->hasFocus());
        QCOMPARE(lost.count(), 0);
    } else {
        clickCloseBox(frame);
        ShellFixture::settle();
        QVERIFY(!f.child(panel));
    }
    QCOMPARE(f.messages->texts(), QStringList());
    if (box)
        QCOMPARE(box->text(), typed);
}

void TestWindowFocus::aClickInsideItsWindowRunsTheCheckFirst_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("replaced");
    // The control clicked, by name, or "another tab".
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("terminalFirst");
    for (const QStringList &chip : checkedChips()) {
        for (const char *control :
             {"cmdMCFG_Freq1(1)", "cmdMCFG_Freq1(0)", "cmdMCFG_RCounter1(1)", "another tab"}) {
            for (const bool terminalFirst : {false, true})
                QTest::addRow("%s, %s%s", qPrintable(chip[0]), control,
                              terminalFirst ? ", after the terminal" : "")
                    << chip[0] << chip[1] << QString(control) << terminalFirst;
        }
    }
}

// A refused value in a frequency box, then a click on a step arrow or a tab
// of the panel, at once or after the terminal has shown over the panel (the
// check waits then): the check runs before the control acts. The message
// shows once, the box takes its replacement and the focus, and the arrow
// neither steps nor sends; the tab stays.
void TestWindowFocus::aClickInsideItsWindowRunsTheCheckFirst() {
    QFETCH(QString, panel);
    QFETCH(QString, replaced);
    QFETCH(QString, control);
    QFETCH(bool, terminalFirst);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    ChildWindow *window = f.child(panel);
    typeRefusedValue(box);
    if (terminalFirst) {
        f.window->menu_terminal_Click();
        ShellFixture::settle();
        f.terminalAside();
        QCOMPARE(box->text(), QString("100"));
    }
    QTabWidget *tabs = window->findChild<QTabWidget *>();
    const int tab = tabs->currentIndex();
    f.messages->clear();
    f.serial->clearWrites();
    QWidget *clicked =
        control == "another tab" ? tabs->tabBar() : window->findChild<QWidget *>(control);
    QVERIFY(clicked);
    const QPoint at =
        control == "another tab" ? tabs->tabBar()->tabRect(tab == 0 ? 1 : 0).center() : QPoint();
    QVERIFY(withRealMessages(f, [&] { userClick(clicked, at); }));

    const QString fault = refusalFault(f, box, replaced);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(tabs->currentIndex(), tab);
}

void TestWindowFocus::anAcceptedValueLetsTheArrowStep_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("ZE63") << "ZE63"
                          << "915.001";
    QTest::newRow("ZE65") << "ZE65"
                          << "433.921";
}

// The box holds an accepted value: a click on its up arrow steps it, and the
// set's three counter registers go out twice, with nothing shown.
void TestWindowFocus::anAcceptedValueLetsTheArrowStep() {
    QFETCH(QString, panel);
    QFETCH(QString, stepped);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    const WindowDriver<ChildWindow> driver(f.child(panel));
    userClick(box);
    QTRY_VERIFY(box->hasFocus());
    f.messages->clear();
    f.serial->clearWrites();
    userClick(driver.require<CommandButton>("cmdMCFG_Freq1", 1));
    ShellFixture::settle();

    QCOMPARE(box->text(), stepped);
    QString registers;
    const QStringList counters{"txtMCFG_RCounter1", "txtMCFG_PCounter1", "txtMCFG_SCounter1"};
    for (int i = 0; i < 3; ++i) {
        const int value = driver.require<TextBox>(counters[i])->text().trimmed().toInt();
        registers += QString("W%1%2\r")
                         .arg(6 + i, 2, 16, QChar('0'))
                         .arg(value, 2, 16, QChar('0'))
                         .toUpper();
    }
    QCOMPARE(f.serial->written(), registers + registers);
    QCOMPARE(f.messages->texts(), QStringList());
}

// The ZB61's centre frequency takes its entry when the box is left: a click
// on another tab runs it before the tab changes.
void TestWindowFocus::aTabClickRunsTheEntryFirst() {
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    ChildWindow *window = f.showPanel("ZB61");
    const WindowDriver<ChildWindow> driver(window);
    QPointer<TextBox> centre = driver.require<TextBox>("FreqCenter");
    QCOMPARE(centre->text(), QString("315"));
    typeInto(centre, "315.1233");
    QTabBar *tabs = window->findChild<TabStrip *>("TabStrip1")->tabBar();
    const int other = tabs->currentIndex() == 0 ? 1 : 0;
    userClick(tabs, tabs->tabRect(other).center());
    ShellFixture::settle();

    QCOMPARE(centre->text(), QString("315.1225"));
    QCOMPARE(driver.require<TextBox>("Freqw")->text(), QString("A801"));
    QCOMPARE(tabs->currentIndex(), other);
}

void TestWindowFocus::aPressOnALabelMovesNoFocus_data() {
    QTest::addColumn<QString>("panel");
    for (const QStringList &chip : checkedChips())
        QTest::newRow(qPrintable(chip[0])) << chip[0];
}

// A press on a label of the panel lands on no control that takes the focus:
// the box keeps it and its text, and nothing runs.
void TestWindowFocus::aPressOnALabelMovesNoFocus() {
    QFETCH(QString, panel);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    ChildWindow *window = f.child(panel);
    typeRefusedValue(box);
    f.messages->clear();
    QSignalSpy lost(box, &TextBox::LostFocus);
    Label *heading = nullptr;
    for (Label *label : window->findChildren<Label *>()) {
        if (label->text() == "Frequency 1 Setting")
            heading = label;
    }
    QVERIFY(heading);
    userClick(heading);
    ShellFixture::settle();

    QCOMPARE(f.messages->texts(), QStringList());
    QCOMPARE(box->text(), QString("100"));
    QVERIFY(box->hasFocus());
    QCOMPARE(lost.count(), 0);
}

void TestWindowFocus::theFramesOwnMenuMovesNoFocus_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("replaced");
    // The menu's entry, by its access key. (The panels' frames have a fixed
    // size: their menus offer no Size.)
    QTest::addColumn<QString>("entry");
    for (const QStringList &chip : checkedChips()) {
        for (const char *entry : {"Move", "Close"})
            QTest::addRow("%s, %s", qPrintable(chip[0]), entry) << chip[0] << chip[1] << entry;
    }
}

// A refused value in the box, then Move chosen from the frame's own menu:
// the frame takes the keyboard for it, the arrow keys move the window and
// Enter ends it. Nothing runs: no message, no LostFocus, and the
// box has the focus and its text back; the check runs at the next move on
// (Tab). Close from the same menu closes the window at once.
void TestWindowFocus::theFramesOwnMenuMovesNoFocus() {
    QFETCH(QString, panel);
    QFETCH(QString, replaced);
    QFETCH(QString, entry);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    typeRefusedValue(box);
    f.messages->clear();
    QSignalSpy lost(box, &TextBox::LostFocus);
    QMdiSubWindow *frame = f.window->subWindow(panel);
    const QPoint before = frame->pos();
    QVERIFY(openFrameMenu(frame));
    // The keys go to the window that has the keyboard, which gives them to
    // the open menu; the move reads and moves the pointer itself.
    QWindow *window = f.window->windowHandle();
    userKey(window, Qt::Key(entry.at(0).unicode()));
    if (entry == "Close") {
        QTRY_VERIFY(!f.child(panel));
        QCOMPARE(f.messages->texts(), QStringList());
        return;
    }
    for (int i = 0; i < 3; ++i)
        userKey(window, Qt::Key_Right);
    userKey(window, Qt::Key_Return);

    QCOMPARE(f.messages->texts(), QStringList());
    QCOMPARE(lost.count(), 0);
    QCOMPARE(box->text(), QString("100"));
    QTRY_VERIFY(box->hasFocus());
    QVERIFY2(frame->x() > before.x(), qPrintable(QString::number(frame->x())));

    QVERIFY(withRealMessages(f, [&] { QTest::keyClick(box, Qt::Key_Tab); }));
    const QString fault = refusalFault(f, box, replaced);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestWindowFocus::aRefusedPressNeverReachesItsButton_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<bool>("letGoWhileShown");
    for (const QStringList &chip : checkedChips()) {
        QTest::addRow("%s, let go while the message shows", qPrintable(chip[0]))
            << chip[0] << chip[1] << true;
        QTest::addRow("%s, let go after the message closed", qPrintable(chip[0]))
            << chip[0] << chip[1] << false;
    }
}

// A refused value, then a press on the send button whose message the user
// reads for a while, letting go of the button while it shows or only after
// it closed: the press never reaches the button, also when the desktop gives
// the window its activation back only after the press has gone on. Nothing
// is sent, the button is not left pressed, and the focus is in the box.
void TestWindowFocus::aRefusedPressNeverReachesItsButton() {
    QFETCH(QString, panel);
    QFETCH(QString, replaced);
    QFETCH(bool, letGoWhileShown);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    QPointer<CommandButton> send =
        WindowDriver<ChildWindow>(f.child(panel)).require<CommandButton>("cmdRegisterSend", 6);
    typeRefusedValue(box);
    f.messages->clear();
    f.serial->clearWrites();
    QVERIFY(withRealMessages(
        f, [&] { userPress(send); },
        [&] {
            QTest::qWait(600);
            if (letGoWhileShown)
                userRelease(send);
        },
        ActivationBack::Later));
    if (!letGoWhileShown)
        userRelease(send);
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    const QString fault = refusalFault(f, box, replaced);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!send->isDown());
}

void TestWindowFocus::theWheelOverTheTabsChangesNothing_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("ZE63") << "ZE63"
                          << "txtMCFG_Freq1"
                          << "100";
    QTest::newRow("ZE65") << "ZE65"
                          << "txtMCFG_Freq1"
                          << "100";
    QTest::newRow("ZB61") << "ZB61"
                          << "FreqCenter"
                          << "315.1233";
    QTest::newRow("ZE64") << "ZE64"
                          << "txtCh_Num_Value"
                          << "41";
}

// A value typed into a box on a panel's tabs, then one notch of the wheel
// over the tab that is shown: the tabs do not hold the focus, so the wheel
// changes no tab, as it picks nothing in a list that does not hold it. The
// box keeps its text and the focus, and nothing runs.
void TestWindowFocus::theWheelOverTheTabsChangesNothing() {
    QFETCH(QString, panel);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    ChildWindow *window = f.showPanel(panel);
    QPointer<TextBox> entry = WindowDriver<ChildWindow>(window).require<TextBox>(box);
    auto *strip = window->findChild<TabStrip *>();
    QTabBar *tabs = strip ? strip->tabBar() : window->findChild<QTabWidget *>()->tabBar();
    typeInto(entry, typed);
    f.messages->clear();
    QSignalSpy lost(entry, &TextBox::LostFocus);
    const int tab = tabs->currentIndex();
    // Towards the user the wheel goes to the next tab; from the last one,
    // away from the user, to the one before.
    userWheel(tabs, tabs->tabRect(tab).center(), tab + 1 < tabs->count() ? -1 : 1);
    ShellFixture::settle();

    QCOMPARE(tabs->currentIndex(), tab);
    QCOMPARE(f.messages->texts(), QStringList());
    QCOMPARE(entry->text(), typed);
    QVERIFY(entry->hasFocus());
    QCOMPARE(lost.count(), 0);
}

void TestWindowFocus::altAloneMovesNoFocus_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("typed");
    // Escape, or the data terminal chosen from the menu bar by its keys.
    QTest::addColumn<QString>("then");
    // The box and the ZB61's control word at the end (the ZE63 has none).
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("lostFocus");
    QTest::newRow("ZB61, Escape") << "ZB61"
                                  << "315.1233"
                                  << "Escape"
                                  << "315.1233"
                                  << "A7D0" << 0;
    QTest::newRow("ZE63, Escape") << "ZE63"
                                  << "100"
                                  << "Escape"
                                  << "100" << QString() << 0;
    QTest::newRow("ZB61, the data terminal from the menu bar") << "ZB61"
                                                               << "315.1233"
                                                               << "the terminal"
                                                               << "315.1225"
                                                               << "A801" << 1;
    QTest::newRow("ZE63, the data terminal from the menu bar") << "ZE63"
                                                               << "100"
                                                               << "the terminal"
                                                               << "100" << QString() << 1;
}

// A value typed into a frequency box, then Alt pressed and let go alone: the
// menu bar is marked for the keyboard, and the box's entry and check do not
// run. Escape brings the focus back to the box, as it went. A command chosen
// there that shows another window takes the focus on from the menu bar, as
// from the box: LostFocus runs (the ZB61 takes its entry), and the ZE63's
// check waits for the user's return.
void TestWindowFocus::altAloneMovesNoFocus() {
    QFETCH(QString, panel);
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QString, box);
    QFETCH(QString, word);
    QFETCH(int, lostFocus);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> entry = f.showBox(panel, panel == "ZB61" ? "FreqCenter" : "txtMCFG_Freq1");
    QPointer<TextBox> controlWord;
    if (!word.isEmpty())
        controlWord =
            WindowDriver<ChildWindow>(f.child(panels()[panel].window)).require<TextBox>("Freqw");
    typeInto(entry, typed);
    f.messages->clear();
    QSignalSpy lost(entry, &TextBox::LostFocus);
    QWindow *window = f.window->windowHandle();
    userKey(window, Qt::Key_Alt);
    QVERIFY(f.window->menuBar()->hasFocus());
    if (then == "Escape") {
        userKey(window, Qt::Key_Escape);
    } else {
        // From File, the next entry of the bar.
        userKey(window, Qt::Key_Right);
        userKey(window, Qt::Key_Return);
    }
    ShellFixture::settle();

    QVERIFY2(!f.messages->texts().contains("Enter valid value"),
             qPrintable(f.messages->texts().join(" | ")));
    QCOMPARE(lost.count(), lostFocus);
    QCOMPARE(entry->text(), box);
    if (controlWord)
        QCOMPARE(controlWord->text(), word);
    if (then == "Escape") {
        QVERIFY(entry->hasFocus());
    } else {
        QWidget *terminalText = f.child("Terminal")->findChild<QWidget *>("Text1");
        QCOMPARE(QApplication::focusWidget(), terminalText);
    }
}

void TestWindowFocus::aPressBeforeTheWindowIsActiveAgainLeavesTheBox_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("ZE63") << "ZE63"
                          << "902.001";
    QTest::newRow("ZE65") << "ZE65"
                          << "300.001";
}

// A refused value, its message answered, and at once a click on the up
// arrow, before the desktop gives the window its activation back: the box's
// replacement is accepted, the focus moves on to the arrow, which steps, and
// LostFocus runs once. The box has left: a later click on the send button
// runs no check of it.
void TestWindowFocus::aPressBeforeTheWindowIsActiveAgainLeavesTheBox() {
    QFETCH(QString, panel);
    QFETCH(QString, stepped);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QPointer<TextBox> box = f.showRegisterPanel(panel);
    const WindowDriver<ChildWindow> driver(f.child(panel));
    CommandButton *send = driver.require<CommandButton>("cmdRegisterSend", 6);
    CommandButton *up = driver.require<CommandButton>("cmdMCFG_Freq1", 1);
    typeRefusedValue(box);
    CheckCount validated(box);
    QSignalSpy lost(box, &TextBox::LostFocus);
    // The hand goes to the arrow while the message shows, and its click is on
    // its way as the message is answered, ahead of the activation.
    QVERIFY(withRealMessages(
        f, [&] { userClick(send); },
        [&] {
            moveHand(up);
            QTimer::singleShot(0, up, [up] { userClick(up); });
        },
        ActivationBack::Later));
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    ShellFixture::settle();

    QCOMPARE(validated.count, 2);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(box->text(), stepped);
    QVERIFY(up->hasFocus());
    f.messages->clear();
    userClick(send);
    ShellFixture::settle();
    QCOMPARE(validated.count, 2);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(f.messages->texts(), QStringList());
}

QTEST_MAIN(TestWindowFocus)
#include "tst_window_focus.moc"
