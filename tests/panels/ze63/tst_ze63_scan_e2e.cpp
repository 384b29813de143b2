// The ZE63 band scan through the real serial component and a simulated
// loadboard on a pseudo-terminal.

#include "shell/band_scan_window.h"
#include "support/e2e_fixture.h"
#include "ze63_driver.h"

#include <QTimer>
#include <QtTest>

#include <atomic>

using namespace corvina;
using namespace corvina::test;

namespace {

// The RSSI the board reads at its n-th "R" (from 0): some above the bars'
// range of 165.
int rssiFor(int n) {
    return (n * 37 + 11) % 256;
}

QByteArray answerWithRssi(int rssi) {
    QByteArray answer;
    for (int reg = 0; reg < 32; ++reg)
        answer += QStringLiteral("%1%2\r\n")
                      .arg(reg, 2, 16, QLatin1Char('0'))
                      .arg(reg == 0x14 ? rssi : reg, 2, 16, QLatin1Char('0'))
                      .toUpper()
                      .toLatin1();
    return answer;
}

// The point's frequency text for a band's base.
QString pointText(int base, int point) {
    QString text = QString::number(base + 1 + 0.3 * point, 'f', 1);
    if (text.endsWith(".0"))
        text.chop(2);
    return text;
}

struct ScanE2e : Ze63On<E2eFixture> {
    WindowDriver<bandscan::Form1> scan = hostedWindow<bandscan::Form1>(host, "Form1");
    // The read that gets a short answer (and so runs into the time limit).
    std::atomic<int> failingRead{-1};
    std::atomic<int> answered{0};

    ScanE2e() {
        openPort();
        board.setResponder([this](const QString &command) -> std::optional<QByteArray> {
            // The register writes go unanswered: on a busy machine their OK
            // prompts could still be on the way when the read starts, and the
            // read would take them as the start of its answer.
            if (command.startsWith('W'))
                return QByteArray();
            if (command != "R")
                return std::nullopt;
            const int n = answered++;
            if (n == failingRead)
                return QByteArray("0000\r\n");
            return answerWithRssi(rssiFor(n));
        });
    }

    int reads() const { return int(board.commands().count("R")); }

    // Clicks "Scan Band"; `step` runs at every event-loop pass of the scan's
    // waits; the scan flag goes to 0 once `reads` reads were answered (during
    // the sends of the next point, which completes unseen).
    bool runScan(int readsWanted, const std::function<void()> &step = {}) {
        QTimer timer;
        bool stopped = false;
        QElapsedTimer elapsed;
        elapsed.start();
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (stopped)
                return;
            if (step)
                step();
            if (reads() >= readsWanted || elapsed.elapsed() > 60000) {
                panel()->band_scan = 0;
                stopped = true;
            }
        });
        timer.start(0);
        click("Command1");
        return elapsed.elapsed() <= 60000;
    }

    ProgressBar *bar(int i) const { return scan.require<ProgressBar>("ProgressBar1", i); }
    TextBox *text1(int k) const { return scan.require<TextBox>("Text1", k); }
    ComboBox *band() const { return require<ComboBox>("cmbMCFG_Band"); }

    // What the panel itself sends for these frequency texts written in turn
    // into frequency box 1 of a fresh panel, each followed by the read.
    QStringList expectedCommands(const QStringList &texts) {
        click("cmdReset");
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList commands;
        for (const QString &text : texts) {
            require<TextBox>("txtMCFG_Freq1")->setText(text);
            for (int reg = 6; reg <= 8; ++reg)
                commands << "W" + require<Label>("lblConfig_Bits", reg)->Caption();
            commands << "R";
        }
        return commands;
    }
};

} // namespace

class TestZE63ScanEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wholeCycleAndWrap();
    void bandChangedMidScan();
    void pointsBeyondTheFrequencyBoxRanges();
    void failedReadRepeatsThePoint();
    void exitEndsTheScan();
};

void TestZE63ScanEndToEnd::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestZE63ScanEndToEnd::wholeCycleAndWrap() {
    ScanE2e f;
    QCOMPARE(f.band()->ListIndex(), 0);
    QVERIFY(f.runScan(41));

    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.scan.window()->Caption(), QString(" Band Scan"));
    QCOMPARE(f.text1(0)->Text(), QString("902-915 Mhz"));
    QCOMPARE(f.bar(0)->toolTip(), QString("903"));
    QCOMPARE(f.bar(1)->toolTip(), QString("903.3"));
    QCOMPARE(f.bar(39)->toolTip(), QString("914.7"));
    QStringList texts;
    for (int i = 0; i < 40; ++i) {
        texts << pointText(902, i);
        QCOMPARE(f.bar(i)->toolTip(), texts.last());
        // Point 0 was measured again in the second cycle (read 40); point 1
        // of that cycle was under way when the scan ended and shows nothing.
        const int reading = rssiFor(i == 0 ? 40 : i);
        QCOMPARE(f.bar(i)->value(), std::min(reading, 165));
        QCOMPARE(f.text1(i + 1)->toolTip(), QString::number(reading));
        QCOMPARE(f.text1(i + 1)->Text(), QString());
    }
    // 42 points went out: a whole cycle, then points 0 and 1 again at the
    // same frequencies as in the first cycle.
    const QStringList sent = f.board.commands();
    texts << texts[0] << texts[1];
    QCOMPARE(sent, f.expectedCommands(texts));
    QCOMPARE(sent.mid(40 * 4, 8), sent.mid(0, 8));
}

void TestZE63ScanEndToEnd::bandChangedMidScan() {
    ScanE2e f;
    QVERIFY(f.runScan(5, [&f] {
        // During the sends of point 2.
        if (f.reads() == 2 && f.band()->ListIndex() == 0)
            f.band()->setListIndex(1);
    }));
    // The change takes effect at the next point, without starting again.
    QCOMPARE(f.bar(2)->toolTip(), QString("903.6"));
    QCOMPARE(f.bar(3)->toolTip(), QString("916.9"));
    QCOMPARE(f.bar(4)->toolTip(), QString("917.2"));
    QCOMPARE(f.text1(0)->Text(), QString("915-928 Mhz"));
}

void TestZE63ScanEndToEnd::pointsBeyondTheFrequencyBoxRanges() {
    ScanE2e f;
    f.band()->setListIndex(2);
    QVERIFY(f.runScan(6));
    QCOMPARE(f.text1(0)->Text(), QString("868-879 Mhz"));
    const QStringList tips{"869", "869.3", "869.6", "869.9", "870.2", "870.5"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f.bar(i)->toolTip(), tips[i]);
    // From 870.2 MHz on the counters keep the setting of 869.9 MHz.
    const QStringList sent = f.board.commands();
    QCOMPARE(sent.mid(4 * 4, 3), sent.mid(3 * 4, 3));
    QCOMPARE(sent.mid(5 * 4, 3), sent.mid(3 * 4, 3));
    QVERIFY(sent.mid(2 * 4, 3) != sent.mid(3 * 4, 3));
}

void TestZE63ScanEndToEnd::failedReadRepeatsThePoint() {
    ScanE2e f;
    f.failingRead = 1;
    QVERIFY(f.runScan(3));
    QCOMPARE(f.messages.texts(), QStringList{"COM port error!"});
    const QStringList sent = f.board.commands();
    // Point 1 went out twice, at the same frequency.
    QCOMPARE(sent.mid(8, 4), sent.mid(4, 4));
    QCOMPARE(f.bar(0)->value(), std::min(rssiFor(0), 165));
    QCOMPARE(f.text1(2)->toolTip(), QString::number(rssiFor(2)));
    QCOMPARE(f.text1(3)->toolTip(), QString());
    QCOMPARE(f.bar(1)->toolTip(), QString("903.3"));
}

void TestZE63ScanEndToEnd::exitEndsTheScan() {
    ScanE2e f;
    bool exited = false;
    QVERIFY(f.runScan(1000, [&] {
        if (!exited && f.reads() == 2) {
            f.scan.click("Command1");
            exited = true;
        }
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.scan.window());
    QCOMPARE(f.panel()->band_scan, 0);
    // The point under way finished its send and read; no other followed.
    QCOMPARE(f.reads(), 3);
    QVERIFY(f.messages.boxes.isEmpty());
}

QTEST_MAIN(TestZE63ScanEndToEnd)
#include "tst_ze63_scan_e2e.moc"
