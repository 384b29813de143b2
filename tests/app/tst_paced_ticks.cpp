// The ticks that pace an exchange with the loadboard, timed from what the
// board sees: each step's commands come no sooner than the step's interval
// after the previous step's commands, and not much later on a machine that is
// not busy. A run that the machine made late runs again; an early step fails
// at once, unless the program's own ticks show that it was the board that
// read the step before late (a busy machine), and then the run runs again.
#include "misbehaving_board.h"

#include "platform/controls/window_timer.h"
#include "support/temp_folders.h"

#include <QStringList>

#include <chrono>

using namespace corvina;
using namespace corvina::test;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

// The command lines of one tick: lines the board read less than this apart.
constexpr milliseconds kOneTick(15);
// The board and the program read the same clock at slightly different
// moments.
constexpr microseconds kClockSlack(1000);
// Later than this after its interval, a step was held back by the machine.
constexpr milliseconds kLateBound(5);
constexpr int kAttempts = 10;

struct Step {
    QStringList lines;
    SimulatedLoadboard::SteadyTime first;
    SimulatedLoadboard::SteadyTime last;
};

// The board's command lines, grouped by the tick that sent them.
QList<Step> stepsSeen(const SimulatedLoadboard &board) {
    const QStringList lines = board.commands();
    const QList<SimulatedLoadboard::SteadyTime> times = board.commandTimes();
    QList<Step> steps;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (steps.isEmpty() || times[n] - steps.last().last >= kOneTick)
            steps.append({{}, times[n], times[n]});
        steps.last().lines << lines[n];
        steps.last().last = times[n];
    }
    return steps;
}

} // namespace

class TestPacedTicks : public QObject {
    Q_OBJECT
    TempFolders folders;

private slots:
    void stepsNeverComeEarly_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("timer");
        // Whether the click itself sends the first step.
        QTest::addColumn<bool>("clickSends");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("stepCount");
        // Each state bit is read 400 ms after its word and 200 ms after its
        // "ri": SWD200 and SWD020 at the click, then one line a step.
        QTest::newRow("ZA61 test mode, Read State")
            << "NellV2test"
            << "SRtimeout" << true << "ReadGearbox" << 200
            << QStringList{"SWD200", "SWD020", "ri", "SWD021", "ri", "SWD022", "ri", "SWD023", "ri"}
            << 8;
        // The AFC is off while the status is read.
        QTest::newRow("ZB61 status read")
            << "IlseV1"
            << "Timer3" << false << "ReadStatus" << 50
            << QStringList{"SWC6FE", "HH", "LL", "LL", "RR", "RR", "HH", "SWC6FF"} << 3;
        QTest::newRow("EEPROM status (Update)")
            << "eeprom"
            << "EEprog_timer" << true << "Command1" << 50
            << QStringList{"S106", "L2", "WS05", "RS", "H2"} << 3;
    }
    void stepsNeverComeEarly() {
        QFETCH(QString, window);
        QFETCH(QString, timer);
        QFETCH(bool, clickSends);
        QFETCH(QString, button);
        QFETCH(int, intervalMs);
        QFETCH(QStringList, lines);
        QFETCH(int, stepCount);
        const milliseconds interval(intervalMs);
        QStringList again;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            BoardRig rig;
            QVERIFY(rig.openPort() && rig.show(window));
            rig.settle();
            auto *ticking = rig.find<WindowTimer>(window, timer);
            QVERIFY(ticking);
            // When the program sent each step: the click, then each tick.
            const TickWatch ticks(*ticking, rig.board);
            const auto clicked = std::chrono::steady_clock::now();
            QVERIFY(rig.click(window, button));
            QVERIFY(E2eFixture::waitUntil([&] { return claimFreeAndIdle(rig, window); }));
            const QList<Step> steps = stepsSeen(rig.board);
            QStringList seen;
            for (const Step &step : steps)
                seen << step.lines;
            QCOMPARE(seen, lines);
            QCOMPARE(steps.size(), stepCount);
            QList<SimulatedLoadboard::SteadyTime> sent;
            if (clickSends)
                sent << clicked;
            for (const TickWatch::Tick &tick : ticks.ticks())
                sent << tick.at;
            QVERIFY(sent.size() >= steps.size());
            QStringList gaps;
            bool rerun = false;
            for (qsizetype n = 1; n < steps.size(); ++n) {
                const auto seenAfter =
                    std::chrono::duration_cast<microseconds>(steps[n].first - steps[n - 1].last);
                gaps << QString::number(seenAfter.count());
                if (seenAfter < interval - kClockSlack) {
                    // Early as the board saw it: early for real when the
                    // program sent it early.
                    const auto sentAfter =
                        std::chrono::duration_cast<microseconds>(sent[n] - sent[n - 1]);
                    QVERIFY2(sentAfter >= interval - kClockSlack,
                             qPrintable(QStringLiteral("step %1 came %2 us after the one before, "
                                                       "sent %3 us after it")
                                            .arg(n + 1)
                                            .arg(seenAfter.count())
                                            .arg(sentAfter.count())));
                    rerun = true;
                }
                rerun = rerun || seenAfter > interval + kLateBound;
            }
            if (!rerun)
                return;
            again << gaps.join(QLatin1Char('/'));
        }
        QFAIL(qPrintable(QStringLiteral("never on time (us between steps as the board saw "
                                        "them: %1)")
                             .arg(again.join(QStringLiteral(", ")))));
    }

private:
    // The exchange is over and the board has answered all of it.
    static bool claimFreeAndIdle(BoardRig &rig, const QString &window) {
        if (window == QLatin1String("NellV2test")) {
            auto *timer = rig.find<WindowTimer>(window, "SRtimeout");
            if (!timer || timer->isActive())
                return false;
        } else if (rig.state.CommState != 0) {
            return false;
        }
        return rig.board.idleSince().has_value();
    }
};

QTEST_MAIN(TestPacedTicks)
#include "tst_paced_ticks.moc"
