// The transmitter panels' start state as the main window opens them: the
// window is shown inside its frame before it loads, and the focus that
// passes then must not run an entry of the panel.

#include "platform/controls/controls.h"
#include "shell/state/child_window.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

class TestTransmitterStartShell : public QObject {
    Q_OBJECT
private slots:
    void startFrequencyFromTheList_data();
    void startFrequencyFromTheList();
};

void TestTransmitterStartShell::startFrequencyFromTheList_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("word");
    QTest::newRow("ZA61") << "Nell"
                          << "NellV2"
                          << "315"
                          << "A7D0";
    QTest::newRow("ZA62") << "Oona"
                          << "OonaV1"
                          << "435"
                          << "A7D0";
}

void TestTransmitterStartShell::startFrequencyFromTheList() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QString, centre);
    QFETCH(QString, word);
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    QApplication::setActiveWindow(&w);
    w.Toolbar1_ButtonMenuClick(entry);
    ShellFixture::settle();
    ChildWindow *panel = f.child(window);
    QVERIFY(panel);
    QCOMPARE(panel->findChild<TextBox *>("FreqCenter")->Text(), centre);
    QCOMPARE(panel->findChild<TextBox *>("Freqw")->Text(), word);
}

QTEST_MAIN(TestTransmitterStartShell)
#include "tst_transmitter_start_shell.moc"
