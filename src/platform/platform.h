#pragma once

#include "platform/clock.h"
#include "platform/common_dialog.h"
#include "platform/message_boxes.h"
#include "platform/program_start.h"
#include "platform/registry.h"
#include "platform/serial_port.h"

#include <functional>
#include <memory>

namespace corvina {

// The services the main window receives at construction. The real bundle
// comes from qtPlatform(); tests build one from the doubles in tests/support.
struct Platform {
    std::unique_ptr<SerialPort> serial;
    std::unique_ptr<MessageBoxes> messages;
    std::unique_ptr<Clock> clock;
    // The main window's CommonDialog1, lent to the register panels.
    std::unique_ptr<CommonDialog> dialog;
    // A dialog of its own for every window that owns one.
    std::function<std::unique_ptr<CommonDialog>()> makeDialog;
    std::unique_ptr<ProgramStarter> programs;
    std::unique_ptr<Registry> registry;
};

// The Qt-backed services: QSerialPort, QMessageBox, QFileDialog, the system
// clock, QProcess and QDesktopServices, QSettings.
Platform qtPlatform();

} // namespace corvina
