#pragma once

#include "link/serial_link.h"
#include "platform/controls/controls.h"
#include "platform/qt_services.h"
#include "platform/serial_port.h"
#include "shell/state/ism_state.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"
#include "support/fake_messages.h"
#include "support/sim_loadboard.h"

#include <QWidget>

#include <memory>

namespace corvina::test {

// The main window's shared state for end-to-end tests: the real Qt serial
// component with its port mapped to a simulated loadboard on a
// pseudo-terminal, the real system clock, and doubles for the boxes and the
// file dialog. As IsmFixture: toolbar boxes CommPort, cmbComPortBaudRate
// ("115200") and CommStatus ("No comm."), the link set up with its receive
// handler, and a host that loads child windows from registered factories.
struct E2eFixture {
    SimulatedLoadboard board;
    std::unique_ptr<SerialPort> serialPort;
    SystemClock clock;
    FakeMessageBoxes messages;
    FakeCommonDialog dialog;
    QWidget toolbar;
    ComboBox *CommPort;
    ComboBox *cmbComPortBaudRate;
    TextBox *CommStatus;
    IsmState state;
    std::unique_ptr<SerialLink> link;
    FakeHost host;

    // Maps the port number to the board.
    explicit E2eFixture(int port = 1);
    ~E2eFixture();

    SerialPort &serial() const { return *serialPort; }
    // Opens the port as the port box would; false when it failed.
    bool openPort();
    // Runs an event loop until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()> &done,
                          int timeoutMs = SimulatedLoadboard::kEventLimitMs);

private:
    int m_port;
};

} // namespace corvina::test
