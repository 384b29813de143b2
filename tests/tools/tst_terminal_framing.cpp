// The data terminal's framing follows the transceiver last chosen from the
// TRX list, and only that list: a transmitter chosen afterwards changes
// nothing, so "ZE63, then ZA61" keeps the ZE63's ETX frame and hides the
// range test.

#include "shell/ism_main.h"
#include "support/shell_fixture.h"
#include "tools/terminal.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

class TestTerminalFraming : public QObject {
    Q_OBJECT
private slots:
    void framingFollowsTheTransceiverList_data();
    void framingFollowsTheTransceiverList();
};

// Each row lists toolbar menu keys clicked in order and the Trans, frame and button visibility
// expected after them.
void TestTerminalFraming::framingFollowsTheTransceiverList_data() {
    QTest::addColumn<QStringList>("choices"); // list entry keys, in order
    QTest::addColumn<QString>("trans");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("rangeTest");
    QTest::newRow("nothing chosen") << QStringList{} << ""
                                    << "\x02"
                                       "ab\r\x04"
                                    << true;
    QTest::newRow("ZE63, then ZA61") << QStringList{"ZE63", "Nell"} << "ZE63"
                                     << "\x02"
                                        "ab\r\x03"
                                     << false;
    // Choosing ZE65 leaves Trans set to "ZE64", and the transmitter chosen after it changes
    // nothing.
    QTest::newRow("ZE65, then ZA62") << QStringList{"ZE65", "Oona"} << "ZE64"
                                     << "\x02"
                                        "ab\r\x03"
                                     << false;
    // Choosing ZE61 after ZE63 switches back to the EOT frame and shows the range-test button
    // again.
    QTest::newRow("ZE63, then ZE61") << QStringList{"ZE63", "GretaV3"} << "ZE61"
                                     << "\x02"
                                        "ab\r\x04"
                                     << true;
}

void TestTerminalFraming::framingFollowsTheTransceiverList() {
    QFETCH(QStringList, choices);
    QFETCH(QString, trans);
    QFETCH(QString, frame);
    QFETCH(bool, rangeTest);
    ShellFixture f;
    f.placeholderPanels = false;
    f.writeIni("COM1");
    ISMmain &w = f.start();
    for (const QString &key : choices)
        w.Toolbar1_ButtonMenuClick(key);
    QCOMPARE(f.state().Trans, trans);

    w.ShowDataTerminal();
    auto *terminal = qobject_cast<Terminal *>(f.child("Terminal"));
    QVERIFY(terminal);
    // isHidden is checked, so the result does not depend on whether the window is actually on
    // screen.
    QCOMPARE(!terminal->command1()->isHidden(), rangeTest);
    // Drops earlier writes, so only the frame produced by the typing is compared.
    f.serial->clearWrites();
    // Real key events, including Return, take the same path as a user typing into the box.
    QTest::keyClicks(terminal->text1(), "ab");
    QTest::keyClick(terminal->text1(), Qt::Key_Return);
    QCOMPARE(f.serial->writes, QStringList{frame});
}

QTEST_MAIN(TestTerminalFraming)
#include "tst_terminal_framing.moc"
