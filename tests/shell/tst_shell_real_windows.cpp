// The main window hosting the real panels and tools (not the stand-ins):
// choosing them from the toolbar, File > Save as, the Data Terminal menu and
// exit with them open; the wheel over a panel's scroll bar.

#include "panels/transmitter/nell_v2.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"
#include "tools/terminal.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace corvina;
using namespace corvina::test;

class TestShellRealWindows : public QObject {
    Q_OBJECT
private slots:
    void switchesSavesAndExitsWithTheRealWindows();
    void wheelOverAScrollBarScrollsThePanel_data();
    void wheelOverAScrollBarScrollsThePanel();
};

void TestShellRealWindows::switchesSavesAndExitsWithTheRealWindows() {
    ShellFixture f;
    f.placeholderPanels = false;
    f.writeIni("COM2");
    ISMmain &w = f.start();
    IsmState &s = f.state();
    auto *baud = w.findChild<ComboBox *>("cmbComPortBaudRate");
    baud->setText("9600");

    // ZE63 from the TRX list: the real panel, activated (it sets its rate).
    w.Toolbar1_ButtonMenuClick("ZE63");
    ShellFixture::settle();
    QVERIFY(dynamic_cast<ZE63 *>(f.child("ZE63")));
    QCOMPARE(f.shownPanels(), QStringList{"ZE63"});
    QVERIFY(s.ZE63on && w.toolbarButton("TRX")->Value());
    QCOMPARE(s.Trans, QString("ZE63"));
    QCOMPARE(baud->Text(), QString("115200"));
    QCOMPARE(f.serial->Settings(), QString("115200,N,8,1"));

    // File > Save as reaches it, also after its window was closed.
    const QString first = f.folders.programFile("first.cfg");
    f.dialog->answerPath(first);
    w.findChild<QAction *>("mnuFileSave")->trigger();
    QCOMPARE(TempFolders::readBytes(first).count("\r\n"), 256);
    f.closeByCloseBox("ZE63");
    ShellFixture::settle();
    QVERIFY(!f.child("ZE63"));
    const QString second = f.folders.programFile("second.cfg");
    f.dialog->answerPath(second);
    w.findChild<QAction *>("mnuFileSave")->trigger();
    QVERIFY(f.isShown("ZE63"));
    QCOMPARE(TempFolders::readBytes(second), TempFolders::readBytes(first));

    // ZA61 from the TX list replaces it and takes the focus on Update.
    QApplication::setActiveWindow(&w);
    w.Toolbar1_ButtonMenuClick("Nell");
    ShellFixture::settle();
    QVERIFY(dynamic_cast<NellV2 *>(f.child("NellV2")));
    QCOMPARE(f.shownPanels(), QStringList{"NellV2"});
    QVERIFY(s.TX0on && !s.ZE63on);
    QVERIFY(w.toolbarButton("TX")->Value() && !w.toolbarButton("TRX")->Value());
    QCOMPARE(QApplication::focusWidget(), f.child("NellV2")->findChild<QWidget *>("Update"));
    // Its close box runs the main window's hide operation.
    f.closeByCloseBox("NellV2");
    ShellFixture::settle();
    QVERIFY(!f.child("NellV2") && !s.TX0on && !w.toolbarButton("TX")->Value());
    w.Toolbar1_ButtonClick("TX");
    ShellFixture::settle();
    QCOMPARE(f.shownPanels(), QStringList{"NellV2"});

    // The Data Terminal menu opens the real terminal, which gets the echo.
    w.findChild<QAction *>("menu_terminal")->trigger();
    auto *terminal = dynamic_cast<Terminal *>(f.child("Terminal"));
    QVERIFY(terminal);
    QVERIFY(s.Terminalon);
    QCOMPARE(f.messages->boxes.size(), 1);
    f.serial->receive("ok\r");
    QCOMPARE(terminal->text(), QString("ok\r\n"));

    // Exit with the panels and the terminal open creates nothing and sends
    // nothing; every window runs its unload steps.
    w.Toolbar1_ButtonMenuClick("ZE63"); // closes the terminal; ZA61 hidden
    w.findChild<QAction *>("menu_terminal")->trigger();
    const auto [loaded, unloaded] = f.exitProgram();
    QVERIFY(!w.isVisible());
    QCOMPARE(loaded, QStringList());
    QCOMPARE(unloaded, (QStringList{"NellV2", "ZE63", "Terminal"}));
    QVERIFY(!s.TX0on && !s.Terminalon);
    QVERIFY(!w.toolbarButton("TX")->Value());
    QCOMPARE(f.serial->writes, QStringList());
    QVERIFY(f.messages->boxes.isEmpty());
}

namespace {

// Counts the wheel events that reach a widget (as its parent, past a child
// that ignored them).
struct WheelCount : QObject {
    int wheels = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
};

// One notch down over the control, as the window system delivers it.
void turnWheel(QWidget *control) {
    const QPointF at(control->width() / 2, control->height() / 2);
    QWheelEvent notch(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    qApp->notify(control, &notch);
}

} // namespace

void TestShellRealWindows::wheelOverAScrollBarScrollsThePanel_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab"); // 1-based; 0: the window has no tabs
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("word");
    const auto row = [](const char *name, const char *window, int tab, const char *bar,
                        const char *focus, const char *word) {
        QTest::newRow(name) << QString(window) << tab << QString(bar) << QString(focus)
                            << QString(word);
    };
    row("ZE61/ZE62 data filter", "GretaV3", 6, "STATEFILT", "FreqCenter", "Datafiltw");
    row("ZE61/ZE62 FIFO level", "GretaV3", 7, "ITLEVEL", "FreqCenter", "FIFOw");
    row("ZB61 FIFO level", "IlseV1", 7, "ITLEVEL", "FreqCenter", "FIFOw");
    row("ZA61 test mode gear box", "NellV2test", 0, "GearBoxScroll", "GearBoxData", "Test0w");
}

// The wheel over a panel's scroll bar while the focus is elsewhere goes on to
// the panel's frame (and the workspace, which scrolls) and changes no
// setting, so no update is needed; once the bar has the focus, the wheel
// moves it.
void TestShellRealWindows::wheelOverAScrollBarScrollsThePanel() {
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QString, bar);
    QFETCH(QString, focus);
    QFETCH(QString, word);
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    w.unloadSplash();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (window == "GretaV3")
        w.Toolbar1_ButtonMenuClick("GretaV3");
    else
        w.showWindow(window);
    ShellFixture::settle();
    ChildWindow *panel = f.child(window);
    QVERIFY(panel);
    if (auto *manual = panel->findChild<OptionButton *>("Manual"))
        manual->click(); // the test mode's gear box takes entries in manual mode only
    if (tab) {
        QTabBar *tabs = panel->findChild<TabStrip *>("TabStrip1")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab - 1).center());
    }
    auto *scroll = panel->findChild<ScrollBar *>(bar);
    auto *entry = panel->findChild<QWidget *>(focus);
    auto *wordBox = panel->findChild<TextBox *>(word);
    auto *updateNeeded = panel->findChild<Label *>("LabelUpdate");
    QVERIFY(scroll && entry && wordBox && updateNeeded);
    QVERIFY(scroll->isVisible() && scroll->isEnabled());
    // The settings sent: no update needed.
    f.serial->setPortOpen(true);
    panel->findChild<CommandButton *>("Update")->click();
    entry->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(entry->hasFocus());
    QVERIFY(updateNeeded->isHidden());
    const int value = scroll->Value();
    const QString command = wordBox->Text();
    WheelCount frame;
    w.subWindow(window)->installEventFilter(&frame);

    turnWheel(scroll);
    QCOMPARE(scroll->Value(), value);
    QCOMPARE(wordBox->Text(), command);
    QVERIFY(updateNeeded->isHidden());
    QVERIFY(entry->hasFocus());
    QCOMPARE(frame.wheels, 1);

    // With the focus on the bar, the notch is its own.
    scroll->setFocus(Qt::MouseFocusReason);
    turnWheel(scroll);
    QCOMPARE(frame.wheels, 1);
    QVERIFY(scroll->Value() != value);
    QVERIFY(wordBox->Text() != command);
    QVERIFY(!updateNeeded->isHidden());
}

QTEST_MAIN(TestShellRealWindows)
#include "tst_shell_real_windows.moc"
