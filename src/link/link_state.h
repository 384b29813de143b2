#pragma once

#include "link/link_claim.h"

#include <QString>

namespace corvina {

// A window that shows the raw traffic: the receive handler appends every shown
// character to it (CR already turned into CR LF). Appending is cheap and in
// order; the window may batch its screen updates.
class EchoSink {
public:
    virtual ~EchoSink() = default;
    virtual void appendEcho(const QString &text) = 0;
};

// The link state of the main window: the receive tails, the two prompts, the
// link claim and the echo switches. Part of the main window's public members.
struct LinkState {
    // The link claim: 0 is free (see LinkClaim).
    LinkClaim CommState;
    // The last 7 and 15 characters received, oldest first.
    QString Last7;
    QString Last7OK;
    QString Last7BD;
    QString Last15;
    bool Terminalon = false;
    bool RxLinkOn = false;

    // Where the echo goes while the switches are on; the windows set these
    // when they load and clear them when they unload.
    EchoSink *rfLinkEcho = nullptr;
    EchoSink *terminalEcho = nullptr;

    static QString okPrompt() { return QStringLiteral("\n\rOK\n\r>"); }
    static QString bdPrompt() { return QStringLiteral("\r\nBD\r\n>"); }
};

} // namespace corvina
