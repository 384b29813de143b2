// The main window hosting the real panels and tools (not the stand-ins):
// choosing them from the toolbar, File > Save as, the Data Terminal menu and
// exit with them open.

#include "panels/transmitter/nell_v2.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"
#include "tools/terminal.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

class TestShellRealWindows : public QObject {
    Q_OBJECT
private slots:
    void switchesSavesAndExitsWithTheRealWindows();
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

QTEST_MAIN(TestShellRealWindows)
#include "tst_shell_real_windows.moc"
