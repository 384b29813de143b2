// The control-word panels' exchanges against a misbehaving loadboard: the
// claimed status reads and IRQ polls of the ZA61, ZB61 and ZE61/ZE62 panels,
// their calibration, the ZA61 test-mode window's Read State and the RF link
// test (see misbehaving_board.h). Their Parts give no message for an answer
// that is wrong: they read what the tail holds and end on time. And a board
// that passes a packet on in two pieces.
#include "misbehaving_board.h"

#include "panels/receiver/ilse_v1_rflink.h"
#include "support/temp_folders.h"

#include <QPlainTextEdit>

using namespace corvina;
using namespace corvina::test;

namespace {

std::optional<QString> noBox(Misbehaviour) {
    return std::nullopt;
}

std::function<bool(BoardRig &)> panel(const char *name) {
    return [name](BoardRig &rig) {
        return rig.openPort() && rig.show(QString::fromLatin1(name)) != nullptr;
    };
}

std::function<void(BoardRig &)> clicking(const char *window, const char *button) {
    return [=](BoardRig &rig) {
        QVERIFY2(rig.click(QString::fromLatin1(window), QString::fromLatin1(button)), button);
    };
}

bool claimEnded(BoardRig &rig) {
    return claimFree(rig);
}

// Calibration, the RF link test's arming and the like wait for nothing: let
// the answers come in for a moment.
bool afterAnswers(BoardRig &) {
    QTest::qWait(300);
    return true;
}

bool readStateEnded(BoardRig &rig) {
    auto *timer = rig.find<QTimer>("NellV2test", "SRtimeout");
    return timer && !timer->isActive();
}

const QList<Exchange> &exchanges() {
    // Status reads: a handful of ticks of 50-100 ms; IRQ polls likewise.
    static const QList<Exchange> table = {
        {"ZA61 status read", "", panel("NellV2"), clicking("NellV2", "ReadStatus"), claimEnded,
         8000, noBox},
        {"ZB61 status read", "", panel("IlseV1"), clicking("IlseV1", "ReadStatus"), claimEnded,
         8000, noBox},
        {"ZE61/ZE62 status read", "", panel("GretaV3"), clicking("GretaV3", "ReadStatus"),
         claimEnded, 8000, noBox},
        {"ZA61 IRQ poll", "", panel("NellV2"), clicking("NellV2", "IRQpoll"), claimEnded, 8000,
         noBox},
        {"ZB61 IRQ poll", "", panel("IlseV1"), clicking("IlseV1", "IRQpoll"), claimEnded, 8000,
         noBox},
        {"ZE61/ZE62 IRQ poll", "", panel("GretaV3"), clicking("GretaV3", "IRQpoll"), claimEnded,
         8000, noBox},
        {"ZA61 calibration", "", panel("NellV2"), clicking("NellV2", "CalibratePLL"), afterAnswers,
         8000, noBox},
        {"ZB61 calibration", "", panel("IlseV1"), clicking("IlseV1", "CalibratePLL"), afterAnswers,
         8000, noBox},
        {"ZE61/ZE62 calibration", "", panel("GretaV3"), clicking("GretaV3", "CalibratePLL"),
         afterAnswers, 8000, noBox},
        {"ZA61 test mode Read State", "", panel("NellV2test"),
         clicking("NellV2test", "ReadGearbox"), readStateEnded, 8000, noBox},
        {"RF link test", "^F",
         [](BoardRig &rig) {
             return rig.openPort() && rig.show("IlseV1") && rig.show("IlseV1rflink");
         },
         clicking("IlseV1rflink", "EnRx"), afterAnswers, 8000, noBox},
    };
    return table;
}

} // namespace

class TestMisbehavingBoardLinks : public QObject {
    Q_OBJECT
    TempFolders folders;

private slots:
    void exchange_data() { addRows(exchanges()); }
    void exchange() {
        QFETCH(int, exchange);
        QFETCH(int, misbehaviour);
        runRow(exchanges()[exchange], Misbehaviour(misbehaviour));
    }

    // The RF link test with a time-out shorter than the serial port's read
    // rest: a packet whose last characters come in a second piece, while the
    // port rests from the first, is one packet that ends a time-out after
    // them, not two.
    void packetInTwoPieces() {
        constexpr int kTimeoutMs = 6;
        // Runs whose ticks the machine made late for the board run again.
        constexpr int kAttempts = 10;
        // The last arming command, "SW" + the run word (its low two bits
        // set): the board passes the packet on after its prompt.
        const QRegularExpression runWord(QStringLiteral("^SW[0-9A-F]{3}[37BF]$"));
        const QByteArray prompt = SimulatedLoadboard::okPrompt();
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            BoardRig rig;
            rig.state.Pref_RxLinkTimeout = kTimeoutMs;
            QVERIFY(rig.openPort() && rig.show("IlseV1") && rig.show("IlseV1rflink"));
            auto *window = qobject_cast<IlseV1rflink *>(rig.host.findWindow("IlseV1rflink"));
            QVERIFY(window);
            rig.find<CheckBox>("IlseV1rflink", "ContRx")->setValue(0);
            rig.find<CheckBox>("IlseV1rflink", "AutoClear")->setValue(1);
            rig.settle();
            rig.board.responder = [runWord, prompt](const QString &command) {
                return runWord.match(command).hasMatch()
                           ? std::optional<QByteArray>(prompt + "ABCDE")
                           : std::nullopt;
            };
            // The prompt and "ABC" once the arming's answers are taken in,
            // "DE" 2 ms later.
            rig.board.split = {runWord, prompt.size() + 3, 40, 42};
            const TickWatch ticks(*window->RxTimer, rig.board);
            QVERIFY(rig.click("IlseV1rflink", "EnRx"));
            QVERIFY(E2eFixture::waitUntil([&] {
                return !window->isArmed() && !window->RxTimer->isActive() && rig.board.idleSince();
            }));
            // A second packet would follow the first at once.
            QTest::qWait(50);
            if (!ticks.allInTime())
                continue;
            QCOMPARE(rig.find<QPlainTextEdit>("IlseV1rflink", "Monitor")->toPlainText(),
                     QStringLiteral("ABCDE"));
            QCOMPARE(rig.find<TextBox>("IlseV1rflink", "PCnt")->Text(), QStringLiteral("1"));
            QVERIFY(ticks.lastTickAfterBoard() >= std::chrono::milliseconds(kTimeoutMs));
            return;
        }
        QSKIP("the machine was too busy for the board to answer before any tick");
    }
};

QTEST_MAIN(TestMisbehavingBoardLinks)
#include "tst_misbehaving_board_links.moc"
