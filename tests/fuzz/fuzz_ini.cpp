// The ini file "corvina.ini" as start-up reads it: the port record, then the
// port box set to it and the port selected, as the main window's load does.
#include "fuzz_rig.h"

#include "shell/ini_file.h"

CORVINA_FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace corvina;
    fuzz::FuzzRig &rig = fuzz::rig();
    test::TempFolders::writeFile(iniFilePath(), fuzz::bytesOf(data, size));
    if (const std::optional<QString> port = readIniPort(); port && *port != QLatin1String("NONE")) {
        rig.ism.CommPort->setText(*port);
        rig.ism.link.SelectPort();
    }
    rig.ism.serial.setPortOpen(false);
    rig.settle();
    return 0;
}
