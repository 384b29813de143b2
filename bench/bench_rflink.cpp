// The RF link test window's receive path: a packet arriving at the serial
// component, through the receive handler's echo into the real window's
// buffer, then the end-of-packet tick that shows it in the monitor, and the
// prompt of the next command that empties the buffer.
//
// Figures are packet characters per second (items_per_second), for packets
// of 4 KB and 64 KB.
//
// Run: build/bench/bench_rflink [--benchmark_filter=...]

#include "bench_main.h"
#include "panels/receiver/ilse_v1_rflink.h"
#include "platform/controls/controls.h"
#include "support/ism_fixture.h"

#include <benchmark/benchmark.h>

using namespace corvina;
using namespace corvina::test;

namespace {

// Printable characters without CR, LF or the prompt's ">".
QByteArray packetOf(qsizetype size) {
    QByteArray out(size, 'a');
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char('a' + i % 26);
    return out;
}

void BM_RfLinkWindowPacket(benchmark::State &state) {
    IsmFixture fx;
    fx.openPort();
    IlseV1rflink window(fx.state);
    window.Form_Load();
    // The monitor shows only the last packet, so it does not grow between
    // iterations.
    window.findChild<CheckBox *>(QStringLiteral("AutoClear"))->setValue(1);
    const QByteArray packet = packetOf(state.range(0));
    const QByteArray prompt = "\n\rOK\n\r>";
    for (auto _ : state) {
        fx.serial.receive(packet);
        window.RxTimer_Timer();
        fx.serial.receive(prompt);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * packet.size());
    window.Form_Unload();
}
BENCHMARK(BM_RfLinkWindowPacket)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runBenchmarks(argc, argv);
}
