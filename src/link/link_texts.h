#pragma once

#include <QString>

// Message texts about the loadboard link that more than one window shows, and
// the closed-port and port-not-available warnings of the tools and panels,
// kept in one place so the windows cannot drift apart. Each is the program's
// own wording, blanks and all.
//
// Near twins of these texts stay with their windows, which word them
// differently: the EEPROM programmer's "Commport is busy. Please try again
// later!", the ZE64 panel's "COM port not available, please open COM port.
// Control commands were not updated." and "Com port error!", and the ZE63
// and ZE65 panels' "Com port error!.".
namespace corvina::linktext {

// A timed exchange asked for while another one holds the link claim.
inline QString commportBusy() {
    return QStringLiteral("Commport is busy. Please retry later!");
}
// A timed exchange asked for on a closed port.
inline QString loadboardNotConnected() {
    return QStringLiteral("Commport not available, Loadboard not connected!");
}
// A read that found no complete answer in time.
inline QString comPortError() {
    return QStringLiteral("COM port error!");
}
// The note a control-word panel writes into its status line when a send
// finds the port closed.
inline QString communicationFault() {
    return QStringLiteral("Communication fault.");
}

// Closed-port warnings of the link tools: the data terminal's typed line,
// the note its range test writes instead of starting, and the RF link test's
// arming and disarming.
inline QString commportNotAvailable() {
    return QStringLiteral("Commport not available!");
}
inline QString comPortNotOpen() {
    return QStringLiteral("Com Port NOT Open");
}
inline QString openCommport() {
    return QStringLiteral("Commport not available, please open commport!");
}
// The hidden connect toolbar's Connect or Disconnect failed.
inline QString commportOperationFailed() {
    return QStringLiteral("Error during commport operation. Commport not available!");
}

// Closed-port warnings of the sending operations.
inline QString controlWordsNotUpdated() {
    return QStringLiteral(
        "Commport not available, please open commport. Control words were not updated.");
}
inline QString controlCommandsNotUpdated() {
    return QStringLiteral(
        "Commport not available, please open commport. Control commands were not updated.");
}
inline QString synthesizerNotCalibrated() {
    return QStringLiteral(
        "Commport not available, please open commport. Synthesizer was not calibrated!");
}
inline QString psuNotUpdated() {
    return QStringLiteral(
        "Commport not available, please open commport. PSU setting was not updated.");
}

} // namespace corvina::linktext
