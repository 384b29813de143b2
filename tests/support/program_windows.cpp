// The program's own window factory for the fixture, in the tests that drive
// the real panels and tools inside the main window.

#include "app/window_factory.h"
#include "support/shell_fixture.h"

namespace {

const bool registered = [] {
    corvina::test::programWindows() = corvina::createWindow;
    return true;
}();

} // namespace
