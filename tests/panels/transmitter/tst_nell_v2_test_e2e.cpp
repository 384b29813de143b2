// The ZA61 test-mode window on the real serial component, talking to a
// simulated loadboard on a pseudo-terminal.

#include "panels/transmitter/nell_v2.h"
#include "panels/transmitter/nell_v2_test.h"
#include "platform/controls/controls.h"
#include "support/e2e_fixture.h"
#include "support/window_driver.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kClosedPort =
    "Commport not available, please open commport. Control words were not updated.";

struct Board {
    E2eFixture fx;
    WindowDriver<NellV2> panel = hostedWindow<NellV2>(fx.host, "NellV2");
    WindowDriver<NellV2test> ui = hostedWindow<NellV2test>(fx.host, "NellV2test");
    NellV2test *w = nullptr;

    Board() {
        fx.host.showWindow("NellV2test");
        w = ui.window();
    }

    // The board answers each "ri" with the next of these characters, placed
    // 9th from the end of what it sends; every other line gets the OK prompt.
    void answerRi(const QString &characters) {
        auto next = std::make_shared<std::atomic<int>>(0);
        const QByteArray bits = characters.toLatin1();
        fx.board.setResponder([next, bits](const QString &command) -> std::optional<QByteArray> {
            if (command != "ri")
                return std::nullopt;
            const int n = (*next)++;
            const char bit = n < bits.size() ? bits[n] : '0';
            return QByteArray(1, bit) + "\r\n\rOK\n\r>";
        });
    }
};

// What a state read shows and sends, with the milliseconds since the click.
struct ReadRecord {
    QStringList shown;
    QList<qint64> shownAt;
    QList<qint64> commandAt;
};

ReadRecord runRead(Board &b, const std::function<void()> &duringRead = {}) {
    ReadRecord record;
    QElapsedTimer clock;
    QObject context;
    QObject::connect(b.w->GearboxValue, &TextBox::Change, &context, [&] {
        record.shown << b.w->GearboxValue->Text();
        record.shownAt << clock.elapsed();
    });
    clock.start();
    b.w->ReadGearbox->click();
    if (duringRead)
        duringRead();
    E2eFixture::waitUntil(
        [&] {
            while (record.commandAt.size() < b.fx.board.commands().size())
                record.commandAt << clock.elapsed();
            return !b.w->SRtimeout->isActive() && b.fx.board.commands().size() >= 9;
        },
        5000);
    return record;
}

} // namespace

class TestNellV2testE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sendCommandBytes();
    void readStateOnItsSteps_data();
    void readStateOnItsSteps();
    void settingChangedDuringRead();
    void closedPortSendsNothing();
};

void TestNellV2testE2e::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestNellV2testE2e::sendCommandBytes() {
    Board b;
    // No answers: the link status box shows only what the window writes.
    b.fx.board.setAutoAnswer(false);
    QVERIFY(b.fx.openPort());
    b.w->Update->click();
    QVERIFY(b.fx.board.waitForCommands(1));
    QCOMPARE(b.fx.board.received(), QByteArray("SWD027\r\n"));
    QVERIFY(b.w->LabelUpdate->isHidden());

    // A text typed into the word box goes out as it stands.
    b.fx.board.clearReceived();
    b.w->Test0w->setText("D0FF");
    b.w->Update->click();
    QVERIFY(b.fx.board.waitForCommands(1));
    QCOMPARE(b.fx.board.received(), QByteArray("SWD0FF\r\n"));
    QCOMPARE(b.fx.CommStatus->Text(), QString("No comm."));
    QVERIFY(b.fx.messages.boxes.isEmpty());
    QVERIFY(!b.panel.window());
}

void TestNellV2testE2e::readStateOnItsSteps_data() {
    QTest::addColumn<bool>("deltaSigma");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("result");
    QTest::newRow("delta-sigma on")
        << true << "1011"
        << QStringList{"SWD200", "SWD020", "ri", "SWD021", "ri", "SWD022", "ri", "SWD023", "ri"}
        << "13";
    QTest::newRow("delta-sigma off")
        << false << "0110"
        << QStringList{"SWD200", "SWD0A0", "ri", "SWD0A1", "ri", "SWD0A2", "ri", "SWD0A3", "ri"}
        << "6";
}

void TestNellV2testE2e::readStateOnItsSteps() {
    QFETCH(bool, deltaSigma);
    QFETCH(QString, answers);
    QFETCH(QStringList, commands);
    QFETCH(QString, result);
    Board b;
    b.answerRi(answers);
    QVERIFY(b.fx.openPort());
    b.w->DSen->setValue(deltaSigma ? 1 : 0);
    const ReadRecord record = runRead(b);

    QCOMPARE(b.fx.board.commands(), commands);
    QCOMPARE(record.shown, (QStringList{"....", "...", "..", ".", result}));
    QCOMPARE(b.w->GearboxValue->Text(), result);
    QVERIFY(b.w->LabelUpdate->isHidden());
    // The first two words go out at the click, each "ri" and each following
    // word on the 200 ms steps (a timer may fire a little early), the
    // result after the eighth step.
    QCOMPARE(record.commandAt.size(), commands.size());
    for (int n = 2; n < commands.size(); ++n) {
        const int step = n - 1; // "ri" on odd steps, the next word on even ones
        QVERIFY2(record.commandAt[n] >= step * 200 * 9 / 10,
                 qPrintable(QString("%1 at %2 ms").arg(commands[n]).arg(record.commandAt[n])));
    }
    QVERIFY(record.shownAt.last() >= 1600 * 9 / 10);
    // The word box keeps the window's word.
    QCOMPARE(b.w->Test0w->Text(), QString(deltaSigma ? "D027" : "D0A7"));
}

void TestNellV2testE2e::settingChangedDuringRead() {
    Board b;
    b.answerRi("0000");
    QVERIFY(b.fx.openPort());
    // Manual with the state entry at 7 while the read runs: its next words
    // build on the new test word.
    runRead(b, [&] { b.w->Manual->click(); });
    QCOMPARE(b.fx.board.commands(), (QStringList{"SWD200", "SWD020", "ri", "SWD038", "ri", "SWD039",
                                                 "ri", "SWD03A", "ri"}));
    QCOMPARE(b.w->GearboxValue->Text(), QString("0"));
    QCOMPARE(b.w->Test0w->Text(), QString("D037"));
}

void TestNellV2testE2e::closedPortSendsNothing() {
    Board b;
    b.w->Update->click();
    b.w->ReadGearbox->click();
    QCOMPARE(b.fx.messages.texts(), (QStringList{kClosedPort, kClosedPort}));
    for (const auto &box : b.fx.messages.boxes) {
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.buttons, MsgButtons::OK);
    }
    // The note sits on the ZA61 panel, loaded for it and not shown.
    NellV2 *panel = b.panel.window();
    QVERIFY(panel);
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->Statusline->Text(), QString("Communication fault."));
    QVERIFY(!b.fx.state.TX0on);
    QCOMPARE(b.w->GearboxValue->Text(), QString("---"));
    QVERIFY(!b.w->LabelUpdate->isHidden());
    QVERIFY(!b.w->SRtimeout->isActive());

    QVERIFY(b.fx.openPort());
    QTest::qWait(50);
    QVERIFY(b.fx.board.received().isEmpty());
}

QTEST_MAIN(TestNellV2testE2e)
#include "tst_nell_v2_test_e2e.moc"
