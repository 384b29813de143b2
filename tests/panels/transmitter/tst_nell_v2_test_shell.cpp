// The ZA61 test-mode window in the real main window: its opener, the ZA61
// panel it loads unseen, and the hide operations that close it.

#include "panels/transmitter/nell_v2.h"
#include "panels/transmitter/nell_v2_test.h"
#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"

#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using namespace corvina;
using namespace corvina::test;

namespace {

struct Shell : ShellFixture {
    Shell() {
        // Turned off before start, so the child named NellV2 can be cast to the real NellV2 type.
        placeholderPanels = false;
        start();
        settle();
    }
    NellV2test *openTestWindow() {
        // The opener is called by name, so it must stay invokable on the main window.
        QMetaObject::invokeMethod(window.get(), "ShowNellTestWindow");
        settle();
        // Returns null when no such child exists or it is of another type.
        return qobject_cast<NellV2test *>(child("NellV2test"));
    }
    void enterState(NellV2test *w, const QString &text) {
        w->GearBoxData->setText(text);
        int key = 13;
        emit w->GearBoxData->KeyPress(key);
    }
};

} // namespace

class TestNellV2testShell : public QObject {
    Q_OBJECT
private slots:
    void openerShowsWindow();
    void entryLoadsZa61PanelUnseen();
    void panelHideClosesWindow_data();
    void panelHideClosesWindow();
    void exitCreatesNothing();
};

void TestNellV2testShell::openerShowsWindow() {
    Shell s;
    // The splash stays up until the test window opens.
    QVERIFY(s.child("frmSplash"));
    NellV2test *w = s.openTestWindow();
    QVERIFY(w);
    QVERIFY(s.isShown("NellV2test"));
    QVERIFY(!s.child("frmSplash"));
    QVERIFY(s.state().NellV2testOn);
    QCOMPARE(s.window->subWindow("NellV2test")->pos(),
             QPoint(twipsToPixels(45), twipsToPixels(330)));
    QCOMPARE(w->Test0w->Text(), QString("D027"));
    // Opening the window writes nothing to the serial port.
    QVERIFY(s.serial->writes.isEmpty());
}

void TestNellV2testShell::entryLoadsZa61PanelUnseen() {
    Shell s;
    NellV2test *w = s.openTestWindow();
    w->Manual->click();
    s.enterState(w, "9");
    auto *panel = qobject_cast<NellV2 *>(s.child("NellV2"));
    QVERIFY(panel);
    QCOMPARE(panel->Statusline->Text(), QString(" "));
    // Committing the entry loads the panel without showing it or switching the TX button on.
    QVERIFY(!s.isShown("NellV2"));
    QVERIFY(!s.state().TX0on);
    QVERIFY(!s.window->toolbarButton("TX")->Value());
    QCOMPARE(s.window->toolbarButton("TX")->Caption(), QString("ZA6x"));
    QVERIFY(s.isShown("NellV2test"));

    // Chosen from the list later, the panel loaded unseen is the one shown.
    s.window->Toolbar1_ButtonMenuClick("Nell");
    ShellFixture::settle();
    // The later menu choice shows the instance loaded earlier instead of creating a second one.
    QCOMPARE(s.child("NellV2"), panel);
    QVERIFY(s.isShown("NellV2"));
}

void TestNellV2testShell::panelHideClosesWindow_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("ZA61 panel") << "Nell";
    QTest::newRow("ZA62 panel") << "Oona";
}

void TestNellV2testShell::panelHideClosesWindow() {
    QFETCH(QString, entry);
    Shell s;
    s.window->Toolbar1_ButtonMenuClick(entry);
    NellV2test *w = s.openTestWindow();
    QVERIFY(w);
    // With the port marked open, the read starts and its timer runs.
    s.serial->setPortOpen(true);
    w->ReadGearbox->click();
    QVERIFY(w->SRtimeout->isActive());
    // The same entry again hides its panel, and the test-mode window with it.
    s.window->Toolbar1_ButtonMenuClick(entry);
    // The window is gone at once and its flag is cleared, even though a read was running.
    QVERIFY(!s.child("NellV2test"));
    QVERIFY(!s.state().NellV2testOn);
    ShellFixture::settle();
    // The sub-window frame disappears only after the pending events run.
    QVERIFY(!s.window->subWindow("NellV2test"));
}

void TestNellV2testShell::exitCreatesNothing() {
    Shell s;
    NellV2test *w = s.openTestWindow();
    w->Manual->click();
    s.enterState(w, "3");
    // The focus in the state entry: the window's close moves it away.
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    w->GearBoxData->setFocus();
    QTRY_VERIFY(w->GearBoxData->hasFocus());
    const ShellFixture::ExitRecord record = s.exitProgram();
    // Moving focus out of the entry on close must not commit it, since committing would load the
    // ZA61 panel during exit; each window loaded then is listed in the failure text.
    QVERIFY2(record.loaded.isEmpty(), qPrintable(record.loaded.join(", ")));
    QVERIFY(record.unloaded.contains("NellV2test"));
    QVERIFY(record.unloaded.contains("NellV2"));
}

QTEST_MAIN(TestNellV2testShell)
#include "tst_nell_v2_test_shell.moc"
