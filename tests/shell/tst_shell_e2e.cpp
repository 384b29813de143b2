// The real main window on the real serial component and a simulated loadboard.

#include "app/window_factory.h"
#include "link/serial_link.h"
#include "platform/controls/controls.h"
#include "platform/platform.h"
#include "shell/ism_main.h"
#include "support/fake_messages.h"
#include "support/sim_loadboard.h"
#include "support/temp_folders.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

class TestShellE2e : public QObject {
    Q_OBJECT
private slots:
    void opensTheIniPortAndSendsNothingAtStart();
};

void TestShellE2e::opensTheIniPortAndSendsNothingAtStart() {
    TempFolders folders;
    SimulatedLoadboard board;
    QVERIFY(board.isValid());
    board.mapToPort(1);
    QVERIFY(TempFolders::writeFile(folders.programFile("corvina.ini"),
                                   "\"# Orlo ini file version 1.1.0\"\r\n\"COM1\"\r\n"));

    Platform platform = qtPlatform();
    // Real boxes would wait for a click; the test reads them instead.
    auto messages = std::make_unique<FakeMessageBoxes>();
    FakeMessageBoxes *boxes = messages.get();
    platform.messages = std::move(messages);
    {
        ISMmain window(platform, createWindow);
        window.show();
        QVERIFY2(boxes->boxes.isEmpty(), qPrintable(boxes->lastText()));
        QVERIFY(window.state().MSComm1->PortOpen());
        QCOMPARE(window.state().MSComm1->CommPort(), 1);
        QCOMPARE(window.state().MSComm1->Settings(), QString("115200,N,8,1"));
        QTest::qWait(200);
        QCOMPARE(board.received(), QByteArray());

        // The link is live: the board's prompt reaches the status box.
        board.send(SimulatedLoadboard::okPrompt());
        QTRY_COMPARE(window.state().CommStatus->Text(), QString("Comm. OK"));
        QCOMPARE(window.state().Last7, QString("\n\rOK\n\r>"));
        QVERIFY(window.close());
    }
    QCOMPARE(board.received(), QByteArray());
}

QTEST_MAIN(TestShellE2e)
#include "tst_shell_e2e.moc"
