// The ZE64 panel: how long its window takes to load and show, and how long
// opening a setting file takes when every control changes (file read, all
// 32 loader steps with their handlers, label refresh).
#include "bench_main.h"
#include "panels/ze64/ze64_driver.h"
#include "support/ism_fixture.h"
#include "support/setting_lines.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvina;
using namespace corvina::test;

namespace {

using Ze64Fixture = Ze64On<IsmFixture>;

// Creating, loading and showing the window, then unloading it (the object
// lives on, as in the program).
void BM_Ze64LoadWindow(benchmark::State &state) {
    Ze64Fixture f(true);
    for (auto _ : state) {
        f.host.unloadWindow("ZE64");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.host.showWindow("ZE64");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Ze64LoadWindow)->Unit(benchmark::kMillisecond);

// Two files that differ in every field with a control, opened in turn, so
// every step changes its control and runs its handler.
void BM_Ze64OpenSettingFile(benchmark::State &state) {
    QTemporaryDir dir;
    Ze64Fixture f(true);
    QList<int> burst = defaultImage();
    QList<int> continuous = defaultImage();
    const QList<QPair<int, int>> changes{
        {0x00, 0x95}, {0x01, 0x14}, {0x02, 0x01}, {0x03, 0x9C}, {0x04, 0x10}, {0x05, 0xF3},
        {0x06, 0x90}, {0x07, 0x1E}, {0x08, 0x05}, {0x09, 0x11}, {0x0E, 0x22}, {0x14, 0x80},
        {0x15, 0x71}, {0x17, 0x21}, {0x39, 0xB8}, {0x4F, 0x66}, {0x77, 0x5C}};
    for (const auto &[reg, value] : changes)
        continuous[reg] = value;
    const QString paths[2] = {dir.filePath("burst.cfg"), dir.filePath("continuous.cfg")};
    for (int i = 0; i < 2; ++i) {
        QFile file(paths[i]);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the setting files");
        file.write(settingLines(i == 0 ? burst : continuous));
    }
    int turn = 0;
    for (auto _ : state) {
        f.dialog.answerPath(paths[turn]);
        f.panel()->OpenSettingFile64();
        turn = 1 - turn;
    }
    if (!f.messages.boxes.isEmpty())
        state.SkipWithError(qPrintable(f.messages.lastText()));
}
BENCHMARK(BM_Ze64OpenSettingFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runBenchmarks(argc, argv);
}
