// Keyboard focus in the real main window, with the real panels and tools, as
// windows come and go. A window that becomes active takes the focus on a
// control the user sees (or on the one its panel names), never on a hidden
// control or a toolbar button; the data terminal takes it in its text box, so
// a line typed at once goes out; a window coming back gives the focus to its
// control that last had it. A frequency box's leave check runs only when the
// focus moves on inside its own panel: when another window takes over, the
// box keeps what was typed, and the check waits for the user's first move
// inside the panel, by whatever control. A press on the panel's frame moves
// no focus. The suite runs this test offscreen and on a desktop of its own
// (support/on_desktop.sh).

#include "platform/controls/controls.h"
#include "shell/state/child_window.h"
#include "shell/toolbar_button.h"
#include "support/desktop.h"
#include "support/shell_fixture.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace corvina;
using namespace corvina::test;

namespace {

struct Desk : ShellFixture {
    Desk() {
        placeholderPanels = false;
        start();
        window->unloadSplash();
        settle();
        serial->setPortOpen(true);
    }
};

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

// Clicks into a register panel's frequency box and types a value that its
// leave check refuses, with no message shown so far.
void typeRefusedValue(TextBox *box) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, "100");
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
    panels()[panel].open(*f.window);
    ShellFixture::settle();
    bool boxShown = false;
    f.messages->onShow = [&](const FakeMessageBoxes::Box &box) {
        boxShown = showModalBox(f.window.get(), box.text, [] {});
    };
    f.window->menu_terminal_Click();
    f.messages->onShow = nullptr;
    QVERIFY(boxShown);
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
    const WindowDriver<ChildWindow> panel(f.child("ZE63"));
    QPointer<TextBox> box = panel.require<TextBox>("txtMCFG_Freq1");
    QWidget *terminalText = f.child("Terminal")->findChild<QWidget *>("Text1");
    QMdiSubWindow *frame = f.window->subWindow("ZE63");
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());

    int validated = 0;
    QObject counting;
    connect(box, &TextBox::Validate, &counting, [&](bool &) { ++validated; });
    QSignalSpy lost(box, &TextBox::LostFocus);
    const QStringList steps = way.split(", ");
    for (const QString &step : steps) {
        if (step == "Tab") {
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (step == "its button") {
            QTest::mouseClick(panel.require<CommandButton>("cmdRegisterSend", 6), Qt::LeftButton);
        } else if (step == "another child") {
            QTest::mouseClick(terminalText, Qt::LeftButton);
            QTRY_VERIFY(terminalText->hasFocus());
        } else if (step == "the baud box") {
            QTest::mouseClick(f.state().cmbComPortBaudRate->lineEdit(), Qt::LeftButton);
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
            QTest::mouseClick(box, Qt::LeftButton);
        }
        ShellFixture::settle();
    }

    QCOMPARE(validated, validates);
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
// whether the user leaves the box by Tab or clicks the send button straight
// away: the message, the box's replacement, the focus in the box, and the
// button does not act. Another tab clicked hides the box's page, which
// passes the focus on inside the panel: the check runs so too.
void TestWindowFocus::theLeaveCheckWaitsForItsWindow() {
    QFETCH(QString, panel);
    QFETCH(QString, other);
    QFETCH(QString, way);
    QFETCH(QString, back);
    QFETCH(QString, replaced);
    Desk f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->Toolbar1_ButtonMenuClick(panel);
    ShellFixture::settle();
    const WindowDriver<ChildWindow> driver(f.child(panel));
    QPointer<TextBox> box = driver.require<TextBox>("txtMCFG_Freq1");
    QPointer<CommandButton> send = driver.require<CommandButton>("cmdRegisterSend", 6);
    typeRefusedValue(box);

    if (way == "the terminal opens") {
        f.window->menu_terminal_Click();
    } else if (way == "another panel is chosen") {
        f.window->Toolbar1_ButtonMenuClick(other);
    } else if (way == "the baud box is clicked") {
        QTest::mouseClick(f.state().cmbComPortBaudRate->lineEdit(), Qt::LeftButton);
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
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString("100"));
    }
    f.messages->clear();
    f.serial->clearWrites();
    // The refusal is a real modal box, which takes the activation while it
    // shows, as the program's own does.
    bool boxShown = false;
    f.messages->onShow = [&](const FakeMessageBoxes::Box &shown) {
        boxShown = showModalBox(f.window.get(), shown.text, [] {});
    };
    if (back == "into the box, then Tab") {
        QTest::keyClick(box, Qt::Key_Tab);
    } else if (back == "by the send button") {
        QTest::mouseClick(send, Qt::LeftButton);
    } else {
        // The tabs take no focus: the box's page goes, and the focus with it.
        QTabBar *tabs = f.child(panel)->findChild<QTabWidget *>()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    }
    f.messages->onShow = nullptr;
    ShellFixture::settle();
    QVERIFY(boxShown);
    QCOMPARE(f.messages->texts(), QStringList{"Enter valid value"});
    QCOMPARE(box->text(), replaced);
    if (back != "by another tab")
        QVERIFY(box->hasFocus());
    QCOMPARE(f.serial->written(), QString());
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
    f.window->Toolbar1_ButtonMenuClick(panel);
    ShellFixture::settle();
    QPointer<TextBox> box =
        WindowDriver<ChildWindow>(f.child(panel)).require<TextBox>("txtMCFG_Freq1");
    if (typed.isEmpty()) {
        QTest::mouseClick(box, Qt::LeftButton);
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

QTEST_MAIN(TestWindowFocus)
#include "tst_window_focus.moc"
