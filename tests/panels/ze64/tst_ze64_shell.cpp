// The main window hosting the real ZE64 panel: the TRX list entry, File >
// Open and Save as, exit, and every control within the hosted window.

#include "panels/ze64/ze64.h"
#include "platform/controls/controls.h"
#include "support/setting_lines.h"
#include "support/shell_fixture.h"
#include "ze64_driver.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

class TestZE64Shell : public QObject {
    Q_OBJECT
private slots:
    void chosenSavedOpenedAndExited();
    void exitWithoutTheZE64SendsNothing();
    void controlsStayInsideTheWindow();
};

void TestZE64Shell::chosenSavedOpenedAndExited() {
    ShellFixture f;
    f.placeholderPanels = false;
    f.writeIni("COM2");
    ISMmain &w = f.start();
    IsmState &s = f.state();
    QVERIFY(f.serial->PortOpen());

    // The first choice creates the panel, which puts the chip in STANDBY.
    w.Toolbar1_ButtonMenuClick("ZE64");
    ShellFixture::settle();
    auto *panel = dynamic_cast<ZE64 *>(f.child("ZE64"));
    QVERIFY(panel);
    QCOMPARE(f.shownPanels(), QStringList{"ZE64"});
    QVERIFY(s.ZE64on);
    QCOMPARE(s.Trans, QString("ZE64"));
    QCOMPARE(f.serial->writes, QStringList{"M2\r"});
    QCOMPARE(f.serial->Settings(), QString("57600,N,8,1"));
    w.Toolbar1_ButtonMenuClick("ZE63");
    w.Toolbar1_ButtonMenuClick("ZE64");
    ShellFixture::settle();
    QCOMPARE(f.serial->writes, QStringList{"M2\r"});

    // File > Save as writes the whole image; after the close box it brings
    // the panel up again, and File > Open reads into the lasting image.
    const QString saved = f.folders.programFile("ze64.cfg");
    f.dialog->answerPath(saved);
    w.findChild<QAction *>("mnuFileSave")->trigger();
    QCOMPARE(TempFolders::readBytes(saved), settingLines(defaultImage()));
    f.closeByCloseBox("ZE64");
    ShellFixture::settle();
    QVERIFY(!f.child("ZE64"));
    QList<int> values = defaultImage();
    values[0x14] = 0x21;
    const QString other = f.folders.programFile("other.cfg");
    QVERIFY(TempFolders::writeFile(other, settingLines(values)));
    f.dialog->answerPath(other);
    w.findChild<QAction *>("mnuFileOpen")->trigger();
    ShellFixture::settle();
    panel = dynamic_cast<ZE64 *>(f.child("ZE64"));
    QVERIFY(panel);
    QVERIFY(f.isShown("ZE64"));
    QCOMPARE(panel->registerImage().value(0x14), 0x21);
    QCOMPARE(panel->findChild<Label *>("lblConfig_Bits(20)")->Caption(), QString("1421"));
    QCOMPARE(f.serial->writes, QStringList{"M2\r"});

    // Exit unloads the panel and sends nothing.
    const auto [loaded, unloaded] = f.exitProgram();
    QCOMPARE(loaded, QStringList());
    QVERIFY(unloaded.contains("ZE64"));
    QCOMPARE(f.serial->writes, QStringList());
    QVERIFY(f.messages->boxes.isEmpty());
}

void TestZE64Shell::exitWithoutTheZE64SendsNothing() {
    ShellFixture f;
    f.placeholderPanels = false;
    f.writeIni("COM2");
    ISMmain &w = f.start();
    w.Toolbar1_ButtonMenuClick("ZE63");
    const auto [loaded, unloaded] = f.exitProgram();
    QCOMPARE(loaded, QStringList());
    QVERIFY(!unloaded.contains("ZE64"));
    QCOMPARE(f.serial->writes, QStringList());
    QVERIFY(f.messages->boxes.isEmpty());
}

void TestZE64Shell::controlsStayInsideTheWindow() {
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    w.Toolbar1_ButtonMenuClick("ZE64");
    ShellFixture::settle();
    ChildWindow *panel = f.child("ZE64");
    QVERIFY(panel);
    auto *tabs = panel->findChild<QTabWidget *>("SSTab_ZE64");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith("qt_") ||
                !control->isVisibleTo(panel))
                continue;
            const QRect r(control->mapTo(panel, QPoint(0, 0)), control->size());
            QVERIFY2(panel->rect().contains(r),
                     qPrintable(QString("%1 on tab %2").arg(control->objectName()).arg(tab)));
            // Inside its parent too, so nothing is cut off.
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
        }
    }
}

QTEST_MAIN(TestZE64Shell)
#include "tst_ze64_shell.moc"
