// The ZB61 panel in the main window, tried as a new user would: opened from
// the toolbar, a setting changed on every tab, Update pressed, the help
// window opened and the panel closed.

#include "panels/receiver/ilse_v1.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

class TestIlseV1Shell : public QObject {
    Q_OBJECT
private slots:
    void newUserChangesEveryTabAndUpdates();
};

void TestIlseV1Shell::newUserChangesEveryTabAndUpdates() {
    ShellFixture f;
    // The real panel is loaded rather than a placeholder. The ini is written before start, so the
    // shell reads COM1 from it.
    f.placeholderPanels = false;
    f.writeIni("COM1");
    ISMmain &w = f.start();
    QApplication::setActiveWindow(&w);
    // The RX toolbar button opens the panel, turns on both RXon and the button, and gives Update
    // the focus; settle runs before these are checked.
    w.Toolbar1_ButtonClick("RX");
    ShellFixture::settle();
    auto *panel = dynamic_cast<IlseV1 *>(f.child("IlseV1"));
    QVERIFY(panel);
    QCOMPARE(f.shownPanels(), QStringList{"IlseV1"});
    QVERIFY(f.state().RXon && w.toolbarButton("RX")->Value());
    QCOMPARE(QApplication::focusWidget(), panel->findChild<QWidget *>("Update"));
    // The window is placed at the top left and shows its whole design area.
    QMdiSubWindow *sub = w.subWindow("IlseV1");
    QCOMPARE(sub->pos(), QPoint(0, 0));
    QVERIFY(panel->width() >= panel->sizeHint().width());
    QVERIFY(panel->height() >= panel->sizeHint().height());

    const auto find = [panel](const char *name) { return panel->findChild<QWidget *>(name); };
    QTabBar *tabs = panel->findChild<TabStrip *>("TabStrip1")->tabBar();
    // Tabs are numbered from 1, like their frames: tab n is clicked at tabRect(n - 1) and must
    // then show Frame(n).
    const auto chooseTab = [&](int index) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index - 1).center());
        QVERIFY(find(qPrintable(QString("Frame(%1)").arg(index)))->isVisible());
    };
    // Selects the whole text first so the typed value replaces it, then ends with Return, as a
    // user would to commit it.
    const auto typeInto = [&](const char *name, const QString &text) {
        auto *box = static_cast<TextBox *>(find(name));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    // Checks that the control is visible on the chosen tab, then clicks 6 pixels in from its left
    // edge, halfway down.
    const auto click = [&](const char *name) {
        QWidget *control = find(name);
        QVERIFY2(control->isVisible(), name);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    };
    // setCurrentIndex alone does not emit activated, which Qt keeps for user picks, so the lambda
    // emits it to run the list's handler.
    const auto pick = [&](const char *name, const QString &entry) {
        auto *combo = static_cast<ComboBox *>(find(name));
        const int index = combo->findExact(entry);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };

    chooseTab(1);
    typeInto("WKUPM", "10");
    chooseTab(2);
    click("enlowdc");
    chooseTab(3);
    pick("CLKout", "2 MHz");
    chooseTab(4);
    click("afcoen");
    chooseTab(5);
    typeInto("DATARATEDIV", "15");
    chooseTab(6);
    typeInto("StatefiltNr", "6");
    // H_R1 opens the Help_R1 window, which closing the panel must close too.
    click("H_R1");
    QVERIFY(f.isShown("Help_R1"));
    chooseTab(7);
    click("fmodeen");
    pick("LNAgain", "-14 dB");

    // Writes are cleared so only Update's are compared: ten register words, then a final HH, the
    // only one ending in CR LF.
    f.serial->clearWrites();
    click("Update");
    QCOMPARE(f.serial->writes,
             (QStringList{"SW813C\r", "SWA7D0\r", "SWC091\r", "SWE10A\r", "SWCC09\r", "SWC260\r",
                          "SWC6FD\r", "SWC80F\r", "SWC42E\r", "SWCE89\r", "HH\r\n"}));
    QCOMPARE(static_cast<TextBox *>(find("DUTY_CALC"))->Text(), QString("90"));
    QVERIFY(find("LabelUpdate")->isHidden());
    QVERIFY(f.messages->boxes.isEmpty());

    // Closing the panel closes the help window and releases RX.
    f.closeByCloseBox("IlseV1");
    ShellFixture::settle();
    QVERIFY(!f.child("IlseV1") && !f.child("Help_R1"));
    QVERIFY(!f.state().RXon && !w.toolbarButton("RX")->Value());
}

QTEST_MAIN(TestIlseV1Shell)
#include "tst_ilse_v1_shell.moc"
