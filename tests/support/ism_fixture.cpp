/*
 * Wires the doubles, toolbar boxes, link and host into one IsmState so that a panel can run
 * without the main window; the port opens on the fake.
 */
#include "support/ism_fixture.h"

namespace corvina::test {

IsmFixture::IsmFixture()
    : CommPort(new ComboBox(&toolbar, "CommPort")),
      cmbComPortBaudRate(new ComboBox(&toolbar, "cmbComPortBaudRate")),
      CommStatus(new TextBox(&toolbar, "CommStatus")), link(serial, state, messages, clock),
      host(state) {
    cmbComPortBaudRate->setText("115200");
    CommStatus->setText("No comm.");
    state.MSComm1 = &serial;
    state.CommStatus = CommStatus;
    state.cmbComPortBaudRate = cmbComPortBaudRate;
    state.CommonDialog1 = &dialog;
    state.messages = &messages;
    state.clock = &clock;
    state.link = &link;
    state.ops = &host;
    // attach and setUp come last, once the state holds every double and both box texts are set.
    link.attach(CommPort, cmbComPortBaudRate, CommStatus);
    link.setUp();
}

void IsmFixture::openPort(int port) {
    serial.setCommPort(port);
    serial.setPortOpen(true);
}

} // namespace corvina::test
