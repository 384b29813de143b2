// The control-word panels' exchanges against a misbehaving loadboard: the
// claimed status reads and IRQ polls of the ZA61, ZB61 and ZE61/ZE62 panels,
// their calibration, the ZA61 test-mode window's Read State and the RF link
// test (see misbehaving_board.h). These windows give no message for an answer
// that is wrong: they read what the tail holds and end on time. And a board
// that passes packets on in timed pieces.
#include "misbehaving_board.h"

#include "panels/receiver/ilse_v1_rflink.h"
#include "platform/controls/window_timer.h"
#include "support/temp_folders.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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
    auto *timer = rig.find<WindowTimer>("NellV2test", "SRtimeout");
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

    // A packet ends a time-out after its last piece was read, whether the
    // pieces come in one read or two, with a time-out of a few milliseconds
    // as with the usual one: not early, and not later than the bound. Timed
    // from what the board sees: the re-arm that ends the packet against the
    // board's write of its last piece.
    void packetEndsATimeoutAfterItsLastPiece_data() {
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QList<int>>("atMs");
        QTest::newRow("6 ms time-out, second piece 2 ms after the first")
            << 6 << QStringList{"ABC", "DE"} << QList<int>{40, 42};
        QTest::newRow("second character 2 ms after the first")
            << 50 << QStringList{"A", "B"} << QList<int>{40, 42};
    }
    void packetEndsATimeoutAfterItsLastPiece() {
        QFETCH(int, timeoutMs);
        QFETCH(QStringList, pieces);
        QFETCH(QList<int>, atMs);
        constexpr auto kLateBound = std::chrono::milliseconds(3);
        const auto timeout = std::chrono::milliseconds(timeoutMs);
        QStringList late;
        // A run that a busy machine made late runs again; an early end fails
        // at once.
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            PacketRig run(timeoutMs, pieces, atMs, true);
            QVERIFY(run.armed());
            // The re-arm after the packet: the arming's nine lines again.
            QVERIFY(E2eFixture::waitUntil(
                [&] { return run.rig.board.commands().size() >= 2 * kArmingLines; }));
            const QList<SimulatedLoadboard::Written> written = run.rig.board.written();
            const auto lastPiece =
                std::find_if(written.rbegin(), written.rend(),
                             [&](const auto &w) { return w.bytes == pieces.last().toLatin1(); });
            QVERIFY(lastPiece != written.rend());
            const auto ended = run.rig.board.commandTimes().at(kArmingLines);
            const auto after =
                std::chrono::duration_cast<std::chrono::microseconds>(ended - lastPiece->at);
            QVERIFY2(
                after >= timeout - kClockSlack,
                qPrintable(QStringLiteral("ended %1 us after the last piece").arg(after.count())));
            QCOMPARE(run.packets(), QStringList{pieces.join(QString())});
            if (after <= timeout + kLateBound)
                return;
            late << QString::number(after.count());
        }
        QFAIL(qPrintable(QStringLiteral("late in every run (us after the last piece: %1)")
                             .arg(late.join(QStringLiteral(", ")))));
    }

    // A silence of the time-out between two characters ends the packet
    // between them: after a prompt, when the first piece came alone, and when
    // the window was held up while the next piece came. A first piece "" is
    // the prompt alone. Times on the board's clock from the arming's last
    // line; the hold-up keeps the program busy from its first to its last
    // time.
    void silenceSplitsPackets_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QList<int>>("atMs");
        QTest::addColumn<QList<int>>("holdMs");
        QTest::addColumn<QStringList>("packets");
        QTest::newRow("two pieces 2 ms apart, then one 56 ms later")
            << QStringList{"A", "B", "C"} << QList<int>{40, 42, 98} << QList<int>{}
            << QStringList{"AB", "C"};
        QTest::newRow("one piece, then one 56 ms later")
            << QStringList{"AB", "C"} << QList<int>{40, 96} << QList<int>{}
            << QStringList{"AB", "C"};
        QTest::newRow("the prompt, the packet 2 ms later, the next 55 ms after it")
            << QStringList{"", "AB", "C"} << QList<int>{40, 42, 97} << QList<int>{}
            << QStringList{"AB", "C"};
        QTest::newRow("the prompt, the packet 4 ms later, the next 55 ms after it")
            << QStringList{"", "AB", "C"} << QList<int>{40, 44, 99} << QList<int>{}
            << QStringList{"AB", "C"};
        QTest::newRow("the window held up from 6 ms to 66 ms after the first piece")
            << QStringList{"A", "B", "C"} << QList<int>{40, 42, 98} << QList<int>{46, 106}
            << QStringList{"AB", "C"};
    }
    void silenceSplitsPackets() {
        QFETCH(QStringList, pieces);
        QFETCH(QList<int>, atMs);
        QFETCH(QList<int>, holdMs);
        QFETCH(QStringList, packets);
        PacketRig run(50, pieces, atMs, false);
        QVERIFY(run.armed());
        if (!holdMs.isEmpty()) {
            QVERIFY(E2eFixture::waitUntil(
                [&] { return run.rig.board.commandTimes().size() >= kArmingLines; }));
            const auto line = run.rig.board.commandTimes().at(kArmingLines - 1);
            const auto from = line + std::chrono::milliseconds(holdMs[0]);
            const auto to = line + std::chrono::milliseconds(holdMs[1]);
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
                from - std::chrono::steady_clock::now());
            QTimer::singleShot(std::max<int>(0, int(wait.count())), Qt::PreciseTimer, this,
                               [to] { std::this_thread::sleep_until(to); });
        }
        QVERIFY(E2eFixture::waitUntil([&] {
            return run.count() == packets.size() && !run.window->RxTimer->isActive() &&
                   run.rig.board.idleSince();
        }));
        // Nothing more follows.
        QTest::qWait(100);
        QCOMPARE(run.packets(), packets);
    }

private:
    static constexpr int kAttempts = 10;
    static constexpr int kArmingLines = 9;
    // The board and the program date the same moment a little apart.
    static constexpr auto kClockSlack = std::chrono::microseconds(500);

    // The RF link test armed on the board, which answers the arming's last
    // command (the run word) once with its prompt and the packet in timed
    // pieces; each packet ends a line of the monitor.
    struct PacketRig {
        BoardRig rig;
        IlseV1rflink *window = nullptr;
        bool ready = false;

        PacketRig(int timeoutMs, const QStringList &pieces, const QList<int> &atMs, bool rearm) {
            rig.state.Pref_RxLinkTimeout = timeoutMs;
            if (!rig.openPort() || !rig.show("IlseV1") || !rig.show("IlseV1rflink"))
                return;
            window = qobject_cast<IlseV1rflink *>(rig.host.findWindow("IlseV1rflink"));
            if (!window)
                return;
            rig.find<CheckBox>("IlseV1rflink", "ContRx")->setValue(rearm ? 1 : 0);
            rig.find<CheckBox>("IlseV1rflink", "AddCR")->setValue(1);
            rig.settle();
            const QByteArray prompt = SimulatedLoadboard::okPrompt();
            // The last arming command, "SW" + the run word (its low two bits
            // set).
            const QRegularExpression runWord(QStringLiteral("^SW[0-9A-F]{3}[37BF]$"));
            auto answered = std::make_shared<std::atomic<bool>>(false);
            rig.board.setResponder(
                [runWord, prompt, answered, packet = pieces.join(QString()).toLatin1()](
                    const QString &command) -> std::optional<QByteArray> {
                    if (!runWord.match(command).hasMatch() || answered->exchange(true))
                        return std::nullopt;
                    return prompt + packet;
                });
            SimulatedLoadboard::Split split{runWord, {}};
            for (qsizetype n = 0; n < pieces.size(); ++n)
                split.pieces.append({(n == 0 ? prompt.size() : 0) + pieces[n].size(), atMs[n]});
            rig.board.setSplit(split);
            ready = rig.click("IlseV1rflink", "EnRx");
        }
        bool armed() const { return ready; }
        int count() { return rig.find<TextBox>("IlseV1rflink", "PCnt")->Text().toInt(); }
        QStringList packets() {
            QStringList out = rig.find<QPlainTextEdit>("IlseV1rflink", "Monitor")
                                  ->toPlainText()
                                  .split(QLatin1Char('\n'));
            out.removeLast();
            return out;
        }
    };
};

QTEST_MAIN(TestMisbehavingBoardLinks)
#include "tst_misbehaving_board_links.moc"
