#pragma once

#include "platform/platform.h"
#include "shell/ism_main.h"
#include "support/fake_clock.h"
#include "support/fake_dialog.h"
#include "support/fake_messages.h"
#include "support/fake_programs.h"
#include "support/fake_serial.h"
#include "support/temp_folders.h"

#include <memory>

class QMdiSubWindow;

namespace corvina::test {

// The whole main window on the doubles: a fake port, boxes, clock, dialog and
// program starter, in a temporary program folder. Prepare the doubles and the
// ini file first, then start() builds the window (its start-up runs).
struct ShellFixture {
    TempFolders folders;
    FakeSerialPort *serial;
    FakeMessageBoxes *messages;
    FakeClock *clock;
    FakeCommonDialog *dialog;
    FakeProgramStarter *programs;
    Platform platform;
    std::unique_ptr<ISMmain> window;

    ShellFixture();
    ~ShellFixture();
    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    QString iniPath() const { return folders.programFile(QStringLiteral("corvina.ini")); }
    // The ini file as the Preferences window writes it, or any bytes.
    void writeIni(const QString &port);
    void writeIniBytes(const QByteArray &bytes);

    // The panels and tools are doubles (support/stand_ins.h), not the real
    // panels, so the tests see the switching alone. Set before start(); false
    // takes the program's own factory, in a test that links the whole
    // program (support/program_windows.cpp).
    bool placeholderPanels = true;
    // When set, the main window's factory instead (a test's own windows).
    ISMmain::WindowFactory factory;

    // Builds and shows the main window at its design size.
    ISMmain &start();
    // Starts the main window on the program's own windows and shows the
    // window of that name in it, as a menu or toolbar would (the splash goes
    // first unless it is the one shown). The window, or nullptr.
    ChildWindow *startAndShow(const QString &name);
    IsmState &state() { return window->state(); }

    // The loaded child window of that name, or nullptr.
    ChildWindow *child(const QString &name) const;
    // Loaded and its sub-window not hidden.
    bool isShown(const QString &name) const;
    // The chip panels that are loaded and shown, in a fixed order.
    QStringList shownPanels() const;
    // Closes a child window by its sub-window's close box.
    void closeByCloseBox(const QString &name);
    // Runs pending deletions (windows are destroyed later).
    static void settle();

    // File > Exit, after forgetting what was written and shown so far: the
    // windows loaded and unloaded on the way, in order.
    struct ExitRecord {
        QStringList loaded;
        QStringList unloaded;
    };
    ExitRecord exitProgram();
};

// The main window's windows for its own tests: the doubles of the panels and
// tools, the program's stand-ins and the shell's own windows.
ChildWindow *shellWindows(const QString &name, IsmState &state);

// The program's window factory where a test links the whole program
// (support/program_windows.cpp sets it), else empty.
ISMmain::WindowFactory &programWindows();

} // namespace corvina::test
