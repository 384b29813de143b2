// The ticks that pace an exchange with the loadboard, timed from what the
// board sees: each step's commands come no sooner than the step's interval
// after the previous step's commands, and not much later on a machine that is
// not busy. A run that the machine made late runs again; an early step fails
// at once.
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
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("stepCount");
        // Each state bit is read 400 ms after its word and 200 ms after its
        // "ri": SWD200 and SWD020 at the click, then one line a step.
        QTest::newRow("ZA61 test mode, Read State")
            << "NellV2test"
            << "ReadGearbox" << 200
            << QStringList{"SWD200", "SWD020", "ri", "SWD021", "ri", "SWD022", "ri", "SWD023", "ri"}
            << 8;
        // The AFC is off while the status is read.
        QTest::newRow("ZB61 status read")
            << "IlseV1"
            << "ReadStatus" << 50
            << QStringList{"SWC6FE", "HH", "LL", "LL", "RR", "RR", "HH", "SWC6FF"} << 3;
        QTest::newRow("EEPROM status (Update)")
            << "eeprom"
            << "Command1" << 50 << QStringList{"S106", "L2", "WS05", "RS", "H2"} << 3;
    }
    void stepsNeverComeEarly() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, intervalMs);
        QFETCH(QStringList, lines);
        QFETCH(int, stepCount);
        const milliseconds interval(intervalMs);
        QStringList late;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            BoardRig rig;
            QVERIFY(rig.openPort() && rig.show(window));
            rig.settle();
            QVERIFY(rig.click(window, button));
            QVERIFY(E2eFixture::waitUntil([&] { return claimFreeAndIdle(rig, window); }));
            const QList<Step> steps = stepsSeen(rig.board);
            QStringList seen;
            for (const Step &step : steps)
                seen << step.lines;
            QCOMPARE(seen, lines);
            QCOMPARE(steps.size(), stepCount);
            QStringList gaps;
            bool inTime = true;
            for (qsizetype n = 1; n < steps.size(); ++n) {
                const auto after =
                    std::chrono::duration_cast<microseconds>(steps[n].first - steps[n - 1].last);
                gaps << QString::number(after.count());
                QVERIFY2(after >= interval - kClockSlack,
                         qPrintable(QStringLiteral("step %1 came %2 us after the one before")
                                        .arg(n + 1)
                                        .arg(after.count())));
                inTime = inTime && after <= interval + kLateBound;
            }
            if (inTime)
                return;
            late << gaps.join(QLatin1Char('/'));
        }
        QFAIL(qPrintable(QStringLiteral("late in every run (us between steps: %1)")
                             .arg(late.join(QStringLiteral(", ")))));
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
