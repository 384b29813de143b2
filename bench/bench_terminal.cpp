// The data terminal under load: the cost of appending a received line as the
// text grows, and how long a typed key waits while the board streams.
#include "bench_main.h"
#include "support/ism_fixture.h"
#include "tools/terminal_rig.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace corvina;
using namespace corvina::test;

namespace {

// One received line of 100 characters, as the echo shows it (CR as CR LF).
QString echoLine(int n) {
    QString line = QStringLiteral("%1 ").arg(n, 8, 10, QChar('0'));
    while (line.size() < 100)
        line += QChar(char16_t('A' + line.size() % 26));
    return line + QStringLiteral("\r\n");
}

// A shown terminal on the doubles, holding about `megabytes` of received text.
struct TerminalRig {
    TerminalOn<IsmFixture> f;
    Terminal *t = nullptr;

    explicit TerminalRig(int megabytes) {
        f.openPort();
        t = f.open();
        const qint64 target = qint64(megabytes) * 1024 * 1024;
        QString batch;
        for (qint64 size = 0, n = 0; size < target; ++n) {
            batch += echoLine(int(n));
            size += 102;
            if (batch.size() > 1024 * 1024 || size >= target) {
                t->appendEcho(batch);
                t->text1()->flushPending();
                batch.clear();
            }
        }
        QCoreApplication::processEvents();
    }
};

// Appending one 100-character line at a text of 0, 1 and 10 MB; with the
// second argument 1 the box is painted after every line.
void BM_AppendLine(benchmark::State &state) {
    TerminalRig rig(int(state.range(0)));
    const bool paint = state.range(1) != 0;
    TerminalTextBox *box = rig.t->text1();
    int n = 0;
    for (auto _ : state) {
        rig.t->appendEcho(echoLine(n++));
        box->flushPending();
        if (paint)
            box->viewport()->repaint();
    }
    state.counters["blocks"] = box->document()->blockCount();
}
BENCHMARK(BM_AppendLine)
    ->ArgsProduct({{0, 1, 10}, {0, 1}})
    ->ArgNames({"MB", "paint"})
    ->Unit(benchmark::kMicrosecond);

// Appending 100 characters to a line without breaks that already holds 0 or
// 1 MB, with painting.
void BM_AppendToLongLine(benchmark::State &state) {
    TerminalRig rig(0);
    TerminalTextBox *box = rig.t->text1();
    rig.t->appendEcho(QString(int(state.range(0)) * 1024 * 1024, QChar('x')));
    box->flushPending();
    const QString piece(100, QChar('y'));
    for (auto _ : state) {
        rig.t->appendEcho(piece);
        box->flushPending();
        box->viewport()->repaint();
    }
}
BENCHMARK(BM_AppendToLongLine)->Arg(0)->Arg(1)->ArgName("MB")->Unit(benchmark::kMicrosecond);

// Fires right after the events posted before it (the typed key) are handled.
class Marker : public QObject {
public:
    QElapsedTimer clock;
    qint64 handledNs = -1;
    bool event(QEvent *e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        handledNs = clock.nsecsElapsed();
        return true;
    }
};

// A key typed while the board streams 100-character lines at 230400 baud
// (23040 characters a second, delivered every 5 ms as the driver hands them
// over) through the receive handler: the time from the key's event to the
// end of its handling, the box's display included.
void BM_KeyWhileStreaming(benchmark::State &state) {
    TerminalRig rig(int(state.range(0)));
    TerminalTextBox *box = rig.t->text1();
    QByteArray stream;
    for (int n = 0; n < 2000; ++n)
        stream += echoLine(n).left(100).toLatin1() + "\r\n";
    qsizetype at = 0;
    qint64 delivered = 0;
    QElapsedTimer streamClock;
    streamClock.start();
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        // As many characters as 230400 baud brings by now.
        const qint64 due = streamClock.nsecsElapsed() * 23040 / 1000000000 - delivered;
        if (due <= 0)
            return;
        QByteArray chunk;
        while (chunk.size() < due) {
            const qsizetype take = std::min<qsizetype>(due - chunk.size(), stream.size() - at);
            chunk += stream.mid(at, take);
            at = (at + take) % stream.size();
        }
        delivered += chunk.size();
        rig.f.serial.receiveLater(chunk);
    });
    feed.start(5);

    Marker marker;
    marker.clock.start();
    qint64 worstNs = 0;
    int keys = 0;
    for (auto _ : state) {
        // Let the stream run for a while, then type.
        QEventLoop loop;
        QTimer::singleShot(17 + keys % 13, &loop, &QEventLoop::quit);
        loop.exec();
        marker.handledNs = -1;
        const qint64 postedNs = marker.clock.nsecsElapsed();
        QCoreApplication::postEvent(
            box, new QKeyEvent(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k")));
        QCoreApplication::postEvent(&marker, new QEvent(QEvent::User));
        while (marker.handledNs < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 latency = marker.handledNs - postedNs;
        worstNs = std::max(worstNs, latency);
        state.SetIterationTime(double(latency) / 1e9);
        ++keys;
    }
    feed.stop();
    state.counters["worst_ms"] = double(worstNs) / 1e6;
    state.counters["stream_chars_per_s"] =
        double(delivered) / (double(streamClock.nsecsElapsed()) / 1e9);
}
BENCHMARK(BM_KeyWhileStreaming)
    ->Arg(0)
    ->Arg(10)
    ->ArgName("MB")
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runBenchmarks(argc, argv);
}
