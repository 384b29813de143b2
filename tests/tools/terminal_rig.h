#pragma once

#include "support/window_driver.h"
#include "tools/terminal.h"

namespace corvina::test {

// A fixture (IsmFixture on the doubles, E2eFixture on the simulated
// loadboard) with the data terminal registered with its host.
template <typename Fixture> struct TerminalOn : Fixture {
    using Fixture::Fixture;
    WindowDriver<Terminal> terminal = hostedWindow<Terminal>(this->host, "Terminal");

    // Shows the terminal, loading it first when it is not loaded.
    Terminal *open() {
        this->host.showWindow("Terminal");
        return terminal.window();
    }
};

} // namespace corvina::test
