// The ZE61/ZE62 panel in the main window: chosen from the TRX list, a
// setting changed on the main area and on a tab, Update pressed, the other
// chip chosen (the panel starts afresh) and the panel closed.

#include "panels/transceiver/greta_v3.h"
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

class TestGretaV3Shell : public QObject {
    Q_OBJECT
private slots:
    void chooseChipsFromTheList();
};

void TestGretaV3Shell::chooseChipsFromTheList() {
    ShellFixture f;
    // Placeholder panels are turned off so the real GretaV3 is created, which the dynamic_cast
    // below depends on.
    f.placeholderPanels = false;
    f.writeIni("COM1");
    ISMmain &w = f.start();
    // The main window is made active so that mouse clicks reach the panel's controls.
    QApplication::setActiveWindow(&w);
    w.Toolbar1_ButtonMenuClick("ZE62");
    ShellFixture::settle();
    auto *panel = dynamic_cast<GretaV3 *>(f.child("GretaV3"));
    QVERIFY(panel);
    QCOMPARE(f.shownPanels(), QStringList{"GretaV3"});
    QVERIFY(f.state().TRXon);
    QCOMPARE(panel->Caption(), QString("ZE62 Transceiver Design Assistant"));
    QCOMPARE(w.subWindow("GretaV3")->pos(), QPoint(0, 0));

    const auto find = [&panel](const char *name) { return panel->findChild<QWidget *>(name); };
    // The click lands 6 px from the left edge at mid-height, which hits a check box's box rather
    // than its caption. The control must be visible, since a hidden control would take no click.
    const auto click = [&](const char *name) {
        QWidget *control = find(name);
        QVERIFY2(control->isVisible(), name);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    };
    click("chb_er");
    click("Check2");
    QTabBar *tabs = panel->findChild<TabStrip *>("TabStrip1")->tabBar();
    // Tab 6 is selected so that ffillen, which sits on that tab, is visible before it is clicked.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(6).center());
    click("ffillen");

    f.serial->clearWrites();
    click("Update");
    // This list differs from the ZE62 start list in the link test in three words, which follow
    // from the three controls clicked above.
    QCOMPARE(f.serial->writes,
             (QStringList{"SW8013\r", "SWA620\r", "SW8280\r", "SW92C0\r", "SW9800\r", "SWE196\r",
                          "SWC80E\r", "SWC000\r", "SWC465\r", "SWC623\r", "SWC22C\r", "SWCA82\r",
                          "SWCED4\r", "SWCC06\r", "HH\r"}));
    QVERIFY(find("LabelUpdate")->isHidden());
    QCOMPARE(static_cast<TextBox *>(find("status(1)"))->Text(), QString("FFIT"));

    // The other chip: a new window from its start state.
    w.Toolbar1_ButtonMenuClick("GretaV3");
    ShellFixture::settle();
    panel = dynamic_cast<GretaV3 *>(f.child("GretaV3"));
    QVERIFY(panel);
    QCOMPARE(panel->Caption(), QString("ZE61 Transceiver Design Assistant"));
    QCOMPARE(static_cast<TextBox *>(find("PowerW"))->Text(), QString("8200"));
    QVERIFY(find("Text15")->isHidden());
    QVERIFY(f.messages->boxes.isEmpty());

    // Closing the panel through its close box removes the child, clears TRXon and releases the TRX
    // toolbar button.
    f.closeByCloseBox("GretaV3");
    ShellFixture::settle();
    QVERIFY(!f.child("GretaV3"));
    QVERIFY(!f.state().TRXon && !w.toolbarButton("TRX")->Value());
}

QTEST_MAIN(TestGretaV3Shell)
#include "tst_greta_v3_shell.moc"
