#pragma once

#include "platform/platform.h"
#include "support/ism_fixture.h"
#include "support/temp_folders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace corvina {
class ChildWindow;
}

namespace corvina::fuzz {

// What every fuzz target shares, built once per process: an offscreen
// application, a temporary program folder and drive C, and the main window's
// shared state on the doubles (IsmFixture: fake port, boxes, dialog and a
// clock on virtual time) whose host loads the program's own windows by name.
struct FuzzRig {
    test::TempFolders folders;
    test::IsmFixture ism;
    Platform platform;

    FuzzRig();
    // Loads the window through the program's window factory when it is not
    // loaded, shows it and gives it (nullptr for an unknown name).
    ChildWindow *show(const QString &name);
    // Lets deferred work run and forgets what the doubles recorded, so the
    // next input starts from the same place.
    void settle();
    // Shows the windows a target uses and lets their first layout and paint
    // pass before the first input, so that is not timed as the input's.
    void warmUp(const QStringList &windows);
};

// Sets the application up (call from LLVMFuzzerInitialize) and gives the rig.
void init();
FuzzRig &rig();

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace corvina::fuzz

// Every target's LLVMFuzzerInitialize, with the windows it uses.
#define CORVINA_FUZZ_INIT(...)                                                                     \
    extern "C" int LLVMFuzzerInitialize(int *, char ***) {                                         \
        corvina::fuzz::init();                                                                     \
        corvina::fuzz::rig().warmUp(QStringList{__VA_ARGS__});                                     \
        return 0;                                                                                  \
    }
