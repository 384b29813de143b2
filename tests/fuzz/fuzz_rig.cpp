/*
 * Builds one rig per process that every fuzz target shares. init creates an offscreen QApplication
 * and the rig only once, and rig() calls init, so a target gets the rig even without its
 * initializer. The constructor gives the state a platform with fake dialogs and registers each
 * factory window by name. settle then clears what the doubles recorded after each input.
 */
#include "fuzz_rig.h"

#include "app/window_factory.h"
#include "shell/state/child_window.h"
#include "support/fake_dialog.h"

#include <QApplication>
#include <QElapsedTimer>

namespace corvina::fuzz {

namespace {

FuzzRig *g_rig = nullptr;

} // namespace

FuzzRig::FuzzRig() {
    // The EEPROM target casts its programmer's dialog to FakeCommonDialog, which holds only
    // because every dialog the platform makes is this fake.
    platform.makeDialog = [] { return std::make_unique<test::FakeCommonDialog>(); };
    ism.state.platform = &platform;
    for (const QString &name : windowNames())
        ism.host.registerWindow(name,
                                [name](IsmState &state) { return createWindow(name, state); });
}

ChildWindow *FuzzRig::show(const QString &name) {
    ism.host.showWindow(name);
    return ism.host.findWindow(name);
}

void FuzzRig::settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ism.messages.clear();
    ism.messages.answers.clear();
    ism.dialog.shown.clear();
    ism.dialog.answers.clear();
    ism.serial.clearWrites();
    ism.serial.pollable.clear();
    ism.host.calls.clear();
}

void FuzzRig::warmUp(const QStringList &windows) {
    for (const QString &name : windows)
        show(name);
    QElapsedTimer passed;
    passed.start();
    // Runs events for 300 ms of real time, waiting up to 50 ms per pass.
    while (passed.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle();
}

void init() {
    // A later call, from rig() or another initializer, keeps the rig already built.
    if (g_rig)
        return;
    // Set before the QApplication exists, since Qt chooses the platform plugin when the
    // application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives to the end of the process, like the program's own application.
    static int argc = 1;
    static char name[] = "corvina-fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    g_rig = new FuzzRig;
}

FuzzRig &rig() {
    init();
    return *g_rig;
}

} // namespace corvina::fuzz
