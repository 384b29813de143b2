// Every test's application uses the program's font, as main() does, so
// what a test measures of a window's texts is what a user sees.

#include "platform/program_font.h"

#include <QApplication>

namespace {

void useTheProgramsFont() {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        corvina::useProgramFont();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useTheProgramsFont)
