#pragma once

#include "link/link_state.h"
#include "shell/state/lasting_objects.h"

#include <QString>

namespace corvina {

class Clock;
class ComboBox;
class CommonDialog;
class MainWindowOps;
class MessageBoxes;
class ProgramStarter;
class SerialLink;
class SerialPort;
class TextBox;
struct Platform;

// The main window's public members: one instance for the program's life, read
// and written directly by the panels and tools. The link state (CommState, the
// tails and prompts, Terminalon, RxLinkOn) comes from LinkState.
struct IsmState : LinkState {
    int Pref_LoadWS = 0;
    QString Pref_Commport = QStringLiteral("NONE");
    int Pref_CCautoLoad = 0;
    QString Pref_NellRevision = QStringLiteral("'D' or above");
    QString Pref_OonaRevision = QStringLiteral("'B' or below");
    QString Pref_IlseRevision = QStringLiteral("'F' or above");
    int Pref_RxLinkTimeout = 50;
    // The data terminal's line being typed, as character codes.
    QString Buf1;
    QString CurrentPath;
    QString CurrentDrive;
    bool EEPROMon = false;
    bool TX0on = false;
    bool TX1on = false;
    bool TX2on = false;
    bool RXon = false;
    bool TRXon = false;
    bool TRX0on = false;
    bool TRX1on = false;
    bool ZE63on = false;
    bool ZE64on = false;
    bool ZE65on = false;
    QString Trans;
    bool SplashOn = false;
    bool NellV2testOn = false;

    // The main window's controls and services that panels use directly. Set
    // by the main window before any panel loads; a test may set them alone.
    SerialPort *MSComm1 = nullptr;
    TextBox *CommStatus = nullptr;
    ComboBox *cmbComPortBaudRate = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
    MessageBoxes *messages = nullptr;
    Clock *clock = nullptr;
    Platform *platform = nullptr;
    SerialLink *link = nullptr;
    // The main window's public operations (show, hide, load, unload).
    MainWindowOps *ops = nullptr;

    // The panel and tool objects that outlive their windows, for the run of
    // this main window.
    LastingObjects objects;

    // The receive tails (Last7, Last15) as whatever judges an answer reads
    // them: what rests in the driver is taken in first, through the receive
    // handler, so the judgement sees every character that has arrived.
    const LinkState &tailsNow();
};

} // namespace corvina
