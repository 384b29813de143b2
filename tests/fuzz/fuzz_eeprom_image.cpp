// An EEPROM image file ("*.asc") loaded into the EEPROM programmer's buffer,
// then the buffer's data digits counted as Program and Verify count them.
#include "fuzz_rig.h"

#include "platform/platform_error.h"
#include "support/fake_dialog.h"
#include "tools/eeprom.h"

CORVINA_FUZZ_INIT("eeprom")

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace corvina;
    fuzz::FuzzRig &rig = fuzz::rig();
    auto *programmer = qobject_cast<eeprom *>(rig.show(QStringLiteral("eeprom")));
    if (!programmer || !programmer->commonDialog())
        qFatal("no EEPROM programmer");
    auto &dialog = *static_cast<test::FakeCommonDialog *>(programmer->commonDialog());
    const QString path = rig.folders.driveFile(QStringLiteral("fuzz.asc"));
    test::TempFolders::writeFile(path, fuzz::bytesOf(data, size));
    dialog.answers.clear();
    dialog.shown.clear();
    dialog.answerPath(path);
    programmer->loadeefile_Click();
    try {
        eepromDataDigits(programmer->editorText());
        eepromDigitCount(programmer->editorText());
    } catch (const PlatformError &) {
    }
    rig.settle();
    return 0;
}
