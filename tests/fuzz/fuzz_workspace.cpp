// The workspace file "corvina.wsp" read back at start: flags, then the
// windows it names loaded, placed and shown at its positions.
#include "fuzz_rig.h"

#include "platform/platform_error.h"
#include "platform/twips.h"
#include "shell/workspace.h"

#include <cstdint>

// A position anywhere in the int range converts without overflow (constant
// evaluation refuses an overflow, so this fails to compile rather than pass).
static_assert(corvina::twipsToPixels(INT32_MAX) == 143165576);
static_assert(corvina::twipsToPixels(INT32_MIN) == -143165577);
static_assert(corvina::pixelsToTwips(INT32_MAX) == INT32_MAX);
static_assert(corvina::pixelsToTwips(-143165577) == INT32_MIN);

CORVINA_FUZZ_INIT("Terminal", "eeprom", "NellV2", "OonaV1", "IlseV1", "IlseV1rflink", "NellV2test",
                  "GretaV3")

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace corvina;
    fuzz::FuzzRig &rig = fuzz::rig();
    test::TempFolders::writeFile(workspaceFilePath(), fuzz::bytesOf(data, size));
    WorkspaceHost host{rig.ism.state, rig.ism.host, {}};
    try {
        readWorkspace(host);
    } catch (const PlatformError &) {
    }
    rig.settle();
    return 0;
}
