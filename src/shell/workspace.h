#pragma once

// The workspace file "corvina.wsp" in the program's folder: which panels and
// tool windows are open and where they stand, so that a later start can open
// them again at the same places.
//
// Records, one per line ended by CR LF: the header; the eight window flags
// Terminalon, EEPROMon, TX0on, TX1on, RXon, RxLinkOn, NellV2testOn, TRXon as
// #TRUE#/#FALSE#; then, for each flag that is true and in that order, its
// window's numbers (none for the data terminal; top and left for the panels
// and the test-mode window; top, left, height and width for the EEPROM
// programmer and the RF link test window), twips in plain decimal.

#include <QString>

#include <functional>

namespace corvina {

class MainWindowOps;
struct IsmState;

inline const QString kWorkspaceHeader = QStringLiteral("# Corvina workspace file version 1.0.0");
// The failure of a file whose header is not the one above.
constexpr int kWrongWorkspaceVersion = 1226;

QString workspaceFilePath();

// What the workspace file reaches of the main window.
struct WorkspaceHost {
    IsmState &state;
    MainWindowOps &ops;
    // Remembers a transmitter panel ("NellV2", "OonaV1") as the chip last
    // chosen and captions its toolbar button, as its list entry would.
    std::function<void(const QString &panel)> rememberTransmitter;
};

// Replaces the file with the flags and the positions of the open windows, as
// they stand on screen. Throws PlatformError when it cannot; the old file is
// then kept whole.
void writeWorkspace(const IsmState &state, const MainWindowOps &ops);

// Reads the file back and opens its windows in the file's order: each flag is
// taken over when its window's turn comes, the window loaded unseen, placed
// and shown. Throws PlatformError on a missing or unreadable file, a missing
// or unreadable record, or another header (kWrongWorkspaceVersion); the
// windows opened before the failure stay open, and the flags of those not yet
// reached keep their values.
void readWorkspace(WorkspaceHost &host);

} // namespace corvina
