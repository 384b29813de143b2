// A window's timer paces exchanges with the loadboard: no tick comes before
// its interval has passed since the previous tick's handler returned, so a
// late or long tick pushes the next one back instead of shortening its step.
#include "platform/controls/window_timer.h"
#include "support/sim_loadboard.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimerEvent>

#include <chrono>

using namespace corvina;

class TestWindowTimer : public QObject {
    Q_OBJECT

private slots:
    void stepsAreNeverShort_data() {
        QTest::addColumn<int>("intervalMs");
        // How long each tick's handler runs.
        QTest::addColumn<int>("handlerMs");
        QTest::newRow("50 ms, quick handler") << 50 << 0;
        QTest::newRow("20 ms, handler longer than the interval") << 20 << 30;
        QTest::newRow("7 ms, handler of 3 ms") << 7 << 3;
    }
    void stepsAreNeverShort() {
        QFETCH(int, intervalMs);
        QFETCH(int, handlerMs);
        constexpr int kTicks = 6;
        WindowTimer timer(nullptr, "Timer1", intervalMs);
        QCOMPARE(timer.interval(), intervalMs);
        QElapsedTimer clock;
        QList<qint64> starts, ends;
        connect(&timer, &WindowTimer::Timer, this, [&] {
            starts << clock.nsecsElapsed();
            if (handlerMs > 0)
                QThread::msleep(handlerMs);
            ends << clock.nsecsElapsed();
            if (starts.size() == kTicks)
                timer.stop();
        });
        clock.start();
        ends << clock.nsecsElapsed();
        timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10000);
        QCOMPARE(starts.size(), kTicks);
        for (int n = 0; n < kTicks; ++n) {
            // ends[n] is when the count for tick n began: the start, then
            // the end of the tick before.
            const qint64 step = starts[n] - ends[n];
            QVERIFY2(step >= qint64(intervalMs) * 1000000,
                     qPrintable(QStringLiteral("tick %1 came %2 us after the count began")
                                    .arg(n + 1)
                                    .arg(step / 1000)));
        }
    }

    // Interval 0 never ticks; "disable, set the interval, enable" counts the
    // new interval from then.
    void zeroNeverTicksAndRestartCountsAnew() {
        WindowTimer timer(nullptr, "SRtimeout", 0);
        int ticks = 0;
        connect(&timer, &WindowTimer::Timer, this, [&] { ++ticks; });
        timer.start();
        QTest::qWait(30);
        QCOMPARE(ticks, 0);
        QVERIFY(timer.isActive());
        timer.stop();
        timer.setInterval(40);
        QElapsedTimer clock;
        clock.start();
        timer.start();
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000);
        QVERIFY(clock.elapsed() >= 40);
        timer.stop();
        QVERIFY(!timer.isActive());
    }

    // A timer event before the interval is up (a precise timer should send
    // none) is held back: the tick comes at its time, and a TickWatch counts
    // and times only the tick.
    void earlyTimerEventIsHeldBack() {
        constexpr int kIntervalMs = 100;
        WindowTimer timer(nullptr, "Timer1", kIntervalMs);
        test::SimulatedLoadboard board;
        const test::TickWatch watch(timer, board);
        QElapsedTimer clock;
        QList<qint64> ticks;
        connect(&timer, &WindowTimer::Timer, this, [&] {
            ticks << clock.elapsed();
            timer.stop();
        });
        const auto started = std::chrono::steady_clock::now();
        clock.start();
        timer.start();
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&timer);
        QCOMPARE(timers.size(), 1);
        QTimerEvent early(timers.first().timerId);
        QCoreApplication::sendEvent(&timer, &early);
        QVERIFY(ticks.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 5000);
        QCOMPARE(ticks.size(), 1);
        QVERIFY(ticks.first() >= kIntervalMs);
        QCOMPARE(watch.ticks().size(), 1);
        QVERIFY(watch.ticks().first().at - started >= std::chrono::milliseconds(kIntervalMs));
    }

    // A tick's handler that sets the interval to 0 leaves the timer enabled
    // and silent, as when it is set outside a tick.
    void zeroSetInsideTickNeverTicks_data() {
        QTest::addColumn<bool>("viaStart");
        QTest::newRow("setInterval(0) inside the tick") << false;
        QTest::newRow("start(0) inside the tick") << true;
    }
    void zeroSetInsideTickNeverTicks() {
        QFETCH(bool, viaStart);
        WindowTimer timer(nullptr, "Timer1", 10);
        int ticks = 0;
        connect(&timer, &WindowTimer::Timer, this, [&] {
            ++ticks;
            if (viaStart)
                timer.start(0);
            else
                timer.setInterval(0);
        });
        timer.start();
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000);
        QTest::qWait(50);
        QCOMPARE(ticks, 1);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 0);
    }
};

QTEST_MAIN(TestWindowTimer)
#include "tst_window_timer.moc"
