/*
 * Pulls pending port input into the tails before returning them.
 */
#include "shell/state/ism_state.h"

#include "platform/serial_port.h"

namespace corvina {

const LinkState &IsmState::tailsNow() {
    if (MSComm1)
        MSComm1->receiveNow();
    return *this;
}

} // namespace corvina
