// Closing the main window: the unload list and the other child windows.

#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"

#include <QAction>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

// Runs each case on a fresh ShellFixture, so no window, port or state carries over from one test
// to the next.
class TestShellExit : public QObject {
    Q_OBJECT
private slots:
    void exitUnloadsOpenWindowsInListOrder();
    void exitWithNothingOpenedCreatesNothing();
};

void TestShellExit::exitUnloadsOpenWindowsInListOrder() {
    ShellFixture f;
    f.writeIni("COM2");
    ISMmain &w = f.start();
    QVERIFY(f.serial->PortOpen());
    // Each choice from a list goes through the same handler as a click on a list entry; choosing
    // GretaV3 last leaves it the one shown while the earlier panels stay loaded but hidden.
    w.Toolbar1_ButtonMenuClick("Nell");
    w.Toolbar1_ButtonMenuClick("ZE63");
    w.Toolbar1_ButtonMenuClick("GretaV3"); // shown; ZA61 and ZE63 hidden
    w.showWindow("Help_R1");
    w.EEPROM_show();
    w.findChild<QAction *>("menu_terminal")->trigger();
    // exitProgram gives the names of the windows loaded and unloaded during the exit, so an empty
    // loaded list shows that the exit created no window.
    const auto [loaded, unloaded] = f.exitProgram();

    QVERIFY(!w.isVisible());
    QCOMPARE(loaded, QStringList());
    // The list's windows first, each running its own steps (the ZE61/ZE62
    // panel closes the help window), then the rest.
    QCOMPARE(unloaded.mid(0, 4), (QStringList{"NellV2", "GretaV3", "Help_R1", "ZE63"}));
    // Past the first four, the order of Terminal and eeprom is not fixed, so they are compared as
    // a set.
    QCOMPARE(QSet<QString>(unloaded.begin() + 4, unloaded.end()),
             (QSet<QString>{"Terminal", "eeprom"}));
    // ZE64 was never opened and must still be absent, which also shows that exit loaded nothing on
    // the way.
    for (const char *name : {"NellV2", "GretaV3", "ZE63", "ZE64", "Terminal", "eeprom"})
        QVERIFY2(!f.child(name), name);

    const IsmState &s = f.state();
    QVERIFY(!s.TX0on && !s.TRXon && !s.ZE63on && !s.Terminalon && !s.EEPROMon);
    QVERIFY(!w.toolbarButton("TX")->Value() && !w.toolbarButton("TRX")->Value());
    // Nothing is written even though the ini's port was opened at start.
    QCOMPARE(f.serial->writes, QStringList());
    QVERIFY(f.messages->boxes.isEmpty());
    // Nothing is saved at exit.
    QCOMPARE(TempFolders::readBytes(f.iniPath()),
             QByteArray("\"# Orlo ini file version 1.1.0\"\r\n\"COM2\"\r\n"));
}

// Closing straight after start, with only the splash loaded, unloads just the splash.
void TestShellExit::exitWithNothingOpenedCreatesNothing() {
    ShellFixture f;
    ISMmain &w = f.start();
    // The port is marked open by hand, so an empty writes list shows that close sends nothing even
    // on a live link.
    f.serial->setPortOpen(true);
    QStringList loaded, unloaded;
    // The window is closed with close() rather than through exitProgram, so its load and unload
    // signals are collected here.
    connect(&w, &ISMmain::windowLoaded, this, [&](const QString &name) { loaded << name; });
    connect(&w, &ISMmain::windowUnloading, this, [&](const QString &name) { unloaded << name; });
    QVERIFY(w.close());
    QCOMPARE(loaded, QStringList());
    QCOMPARE(unloaded, QStringList{"frmSplash"});
    QCOMPARE(f.serial->writes, QStringList());
    QVERIFY(f.messages->boxes.isEmpty());
}

QTEST_MAIN(TestShellExit)
#include "tst_shell_exit.moc"
