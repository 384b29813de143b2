#pragma once

#include "link/link_state.h"

#include <QString>

namespace corvina::test {

// An echo window's stand-in: collects what the receive handler shows.
struct StringSink : EchoSink {
    void appendEcho(const QString &t) override { text += t; }
    QString text;
};

} // namespace corvina::test
