// The receive path: bytes arriving at the serial component, through the
// receive handler, to the tails, the status box and the two echo windows.
//
// Figures are characters per second (items_per_second). The terminal variants
// pre-fill the terminal with 0, 1 MB or 10 MB of lines (up to 200 characters)
// to show that the cost per character does not grow with its text.
//
// Run: build/bench/bench_receive_path [--benchmark_filter=...]

#include "bench_main.h"
#include "support/e2e_fixture.h"
#include "support/ism_fixture.h"
#include "support/string_sink.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace corvina;
using namespace corvina::test;

namespace {

// A data terminal as the design asks for it: a read-mostly QPlainTextEdit
// without undo whose screen updates are batched: echoes collect in a pending
// string, one insert at the end per event-loop pass (or per 30 ms).
class TerminalSink : public EchoSink {
public:
    TerminalSink() {
        view.setUndoRedoEnabled(false);
        view.setReadOnly(true);
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
        view.resize(640, 480);
        view.show();
        flushTimer.setSingleShot(true);
        flushTimer.setInterval(30);
        QObject::connect(&flushTimer, &QTimer::timeout, [this] { flush(); });
    }
    void appendEcho(const QString &t) override {
        pending += t;
        if (!flushTimer.isActive())
            flushTimer.start();
    }
    void flush() {
        flushTimer.stop();
        if (pending.isEmpty())
            return;
        QTextCursor end(view.document());
        end.movePosition(QTextCursor::End);
        end.insertText(pending);
        pending.clear();
        // The caret follows the text, as the echo moves it to the end.
        view.setTextCursor(end);
    }
    qsizetype size() const { return view.document()->characterCount() + pending.size(); }

    QPlainTextEdit view;
    QString pending;
    QTimer flushTimer;
};

// Terminal-like traffic: lines of up to 200 characters ended by CR LF, with
// an OK prompt now and then.
QByteArray traffic(qsizetype size, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray out;
    out.reserve(size + 256);
    while (out.size() < size) {
        const int length = int(rng.bounded(1, 201));
        for (int i = 0; i < length; ++i)
            out += char(' ' + rng.bounded(95));
        out += "\r\n";
        if (rng.bounded(8) == 0)
            out += "\n\rOK\n\r>";
    }
    out.truncate(size);
    return out;
}

QString prefill(qsizetype size) {
    QByteArray bytes = traffic(size, 7);
    bytes.replace("\r\n", "\n");
    return QString::fromLatin1(bytes);
}

// The link on the fake port, opened.
struct FakeLink : IsmFixture {
    FakeLink() { openPort(); }
};

constexpr qsizetype kBlock = 4096;

void reportRate(benchmark::State &state, qsizetype characters) {
    state.SetItemsProcessed(int64_t(state.iterations()) * characters);
    state.counters["ns_per_char"] =
        benchmark::Counter(double(state.iterations()) * double(characters),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The handler alone: tails and status, no echo window open.
void BM_TailsAndStatus(benchmark::State &state) {
    FakeLink fx;
    const QByteArray block = traffic(kBlock, 1);
    for (auto _ : state) {
        fx.serial.receive(block);
        benchmark::DoNotOptimize(fx.state.Last15.constData());
    }
    reportRate(state, kBlock);
}
BENCHMARK(BM_TailsAndStatus);

// Both echo windows open; the terminal starts with range(0) characters.
void BM_BothEchoes(benchmark::State &state) {
    FakeLink fx;
    StringSink rf; // the RF link window's stand-in: a plain growing string
    TerminalSink terminal;
    terminal.view.setPlainText(prefill(state.range(0)));
    QCoreApplication::processEvents();
    fx.state.rfLinkEcho = &rf;
    fx.state.terminalEcho = &terminal;
    fx.state.RxLinkOn = true;
    fx.state.Terminalon = true;
    const QByteArray block = traffic(kBlock, 2);
    for (auto _ : state) {
        fx.serial.receive(block);
        // One event-loop pass: the terminal's batched insert and repaint.
        terminal.flush();
        QCoreApplication::processEvents();
        // The RF link window parses and forgets its packets; keep the
        // stand-in from growing without bound between iterations.
        if (rf.text.size() > (1 << 20))
            rf.text.clear();
    }
    reportRate(state, kBlock);
    state.counters["terminal_MB_end"] = double(terminal.size()) / 1e6;
}
BENCHMARK(BM_BothEchoes)->Arg(0)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// Through the real Qt serial component over a pseudo-terminal: the board
// writes a block, the event loop delivers it, the handler echoes it.
void BM_QtComponentOverPty(benchmark::State &state) {
    E2eFixture fx;
    StringSink terminal;
    fx.state.terminalEcho = &terminal;
    fx.state.Terminalon = true;
    if (!fx.openPort()) {
        state.SkipWithError("the board's port does not open");
        return;
    }

    const QByteArray block = traffic(kBlock, 3);
    QByteArray shownBlock = block;
    shownBlock.replace("\n", "");
    shownBlock.replace("\r", "\r\n");
    bool ok = true;
    for (auto _ : state) {
        terminal.text.clear();
        fx.board.send(block);
        QElapsedTimer limit;
        limit.start();
        while (terminal.text.size() < shownBlock.size() && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        ok = ok && terminal.text.size() == shownBlock.size();
    }
    if (!ok)
        state.SkipWithError("characters lost on the pseudo-terminal");
    reportRate(state, kBlock);
}
BENCHMARK(BM_QtComponentOverPty)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return runBenchmarks(argc, argv);
}
