/*
 * Builds the real main window over fake platform services in a temporary folder and picks the
 * child-window factory it uses. The constructor moves each fake into the Platform and keeps raw
 * pointers for tests; start hands that Platform to ISMmain, so the doubles must be prepared first.
 * settle flushes deferred deletions, which the destructor and exitProgram rely on.
 */
#include "support/shell_fixture.h"

#include <QAction>

#include "platform/twips.h"
#include "shell/band_scan_window.h"
#include "shell/preferences.h"
#include "shell/splash.h"
#include "shell/state/child_window.h"
#include "support/stand_ins.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

namespace corvina::test {

ChildWindow *shellWindows(const QString &name, IsmState &state) {
    if (ChildWindow *standIn = createStandIn(name, state))
        return standIn;
    if (name == QLatin1String("frmSplash"))
        return new frmSplash(state);
    if (name == QLatin1String("Preferences"))
        return new Preferences(state);
    if (name == QLatin1String("Form1"))
        return new bandscan::Form1(state);
    return nullptr;
}

ISMmain::WindowFactory &programWindows() {
    // A function-local static, so program_windows.cpp can set it during static initialisation
    // whatever order the files initialise in.
    static ISMmain::WindowFactory factory;
    return factory;
}

ShellFixture::ShellFixture() {
    auto fakeSerial = std::make_unique<FakeSerialPort>();
    auto fakeMessages = std::make_unique<FakeMessageBoxes>();
    auto fakeClock = std::make_unique<FakeClock>();
    auto fakeDialog = std::make_unique<FakeCommonDialog>();
    auto fakePrograms = std::make_unique<FakeProgramStarter>();
    // The pointers are taken before std::move empties the unique_ptrs.
    serial = fakeSerial.get();
    messages = fakeMessages.get();
    clock = fakeClock.get();
    dialog = fakeDialog.get();
    programs = fakePrograms.get();
    platform.serial = std::move(fakeSerial);
    platform.messages = std::move(fakeMessages);
    platform.clock = std::move(fakeClock);
    platform.dialog = std::move(fakeDialog);
    platform.programs = std::move(fakePrograms);
    // Every further dialog the window asks for is a fresh FakeCommonDialog, not the recorded one.
    platform.makeDialog = [] { return std::make_unique<FakeCommonDialog>(); };
}

ShellFixture::~ShellFixture() {
    // The reset comes before settle, so deletions the window posts while closing run here, while
    // platform still holds the doubles.
    window.reset();
    settle();
}

void ShellFixture::writeIni(const QString &port) {
    writeIniBytes("\"# Orlo ini file version 1.1.0\"\r\n\"" + port.toLatin1() + "\"\r\n");
}

void ShellFixture::writeIniBytes(const QByteArray &bytes) {
    TempFolders::writeFile(iniPath(), bytes);
}

ISMmain &ShellFixture::start() {
    ISMmain::WindowFactory windows = factory;
    // An explicit factory wins, then the placeholder doubles, then the program's own factory,
    // which is set only when the whole program is linked.
    if (!windows && placeholderPanels) {
        windows = shellWindows;
    } else if (!windows) {
        windows = programWindows();
        if (!windows)
            qFatal("This test shows the real panels: link it with the whole program");
    }
    window = std::make_unique<ISMmain>(platform, windows);
    // The main window's design size in twips.
    window->resize(twipsToPixels(15240), twipsToPixels(7500));
    window->show();
    QCoreApplication::processEvents();
    return *window;
}

ChildWindow *ShellFixture::startAndShow(const QString &name) {
    // Forces the program's own factory.
    placeholderPanels = false;
    ISMmain &w = start();
    if (name != QLatin1String("frmSplash"))
        w.unloadSplash();
    w.showWindow(name);
    settle();
    return child(name);
}

ChildWindow *ShellFixture::child(const QString &name) const {
    return window ? window->findWindow(name) : nullptr;
}

bool ShellFixture::isShown(const QString &name) const {
    QMdiSubWindow *sub = window ? window->subWindow(name) : nullptr;
    return sub && !sub->isHidden();
}

QStringList ShellFixture::shownPanels() const {
    static const QStringList panels = {"NellV2", "OonaV1", "za60", "IlseV1", "GretaV3",
                                       "ZE62",   "ZE63",   "ZE64", "ZE65"};
    QStringList shown;
    for (const QString &name : panels)
        if (isShown(name))
            shown << name;
    return shown;
}

void ShellFixture::closeByCloseBox(const QString &name) {
    if (QMdiSubWindow *sub = window->subWindow(name))
        sub->close();
}

void ShellFixture::settle() {
    // A plain processEvents outside a running loop does not deliver DeferredDelete events, so they
    // are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

ShellFixture::ExitRecord ShellFixture::exitProgram() {
    settle();
    // Only what exiting produces remains for the test to see.
    serial->clearWrites();
    messages->clear();
    ExitRecord record;
    // The connections are tied to context, so they end when this function returns and record is
    // gone.
    QObject context;
    QObject::connect(window.get(), &ISMmain::windowLoaded, &context,
                     [&](const QString &name) { record.loaded << name; });
    QObject::connect(window.get(), &ISMmain::windowUnloading, &context,
                     [&](const QString &name) { record.unloaded << name; });
    window->findChild<QAction *>(QStringLiteral("mnuFileExit"))->trigger();
    settle();
    return record;
}

} // namespace corvina::test
