#pragma once

#include "link/serial_link.h"
#include "platform/controls/controls.h"
#include "shell/state/ism_state.h"
#include "support/fake_clock.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"
#include "support/fake_messages.h"
#include "support/fake_serial.h"

#include <QWidget>

namespace corvina::test {

// The main window's shared state on the doubles, without the main window: a
// fake port, boxes and clock, the toolbar boxes the panels write into, the
// link with its receive handler, and a host that loads child windows. A panel
// or tool test registers its window with `host` and drives it.
struct IsmFixture {
    FakeSerialPort serial;
    FakeMessageBoxes messages;
    FakeClock clock;
    FakeCommonDialog dialog;
    QWidget toolbar;
    ComboBox *CommPort;
    ComboBox *cmbComPortBaudRate;
    TextBox *CommStatus;
    IsmState state;
    SerialLink link;
    FakeHost host;

    IsmFixture();
    // Opens the fake port on the given number.
    void openPort(int port = 1);
};

} // namespace corvina::test
