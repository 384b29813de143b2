// A register panel's setting file ("*.cfg") opened from File > Open: the
// image read from it, then every control set from the image. FUZZ_PANEL names
// the panel (ZE63, ZE65 or ZE64), so one source serves the three image sizes.
#include "fuzz_rig.h"

#include "shell/state/child_window.h"
#include "shell/state/setting_files.h"

#include <QMetaObject>

CORVINA_FUZZ_INIT(FUZZ_PANEL)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace corvina;
    fuzz::FuzzRig &rig = fuzz::rig();
    const QString panelName = QStringLiteral(FUZZ_PANEL);
    ChildWindow *panel = rig.show(panelName);
    if (!panel)
        qFatal("no window %s", FUZZ_PANEL);
    const QString path = rig.folders.driveFile(QStringLiteral("fuzz.cfg"));
    test::TempFolders::writeFile(path, fuzz::bytesOf(data, size));
    rig.ism.dialog.answerPath(path);
    if (auto *files = dynamic_cast<SettingFiles *>(panel))
        files->openSettingFile();
    else if (!QMetaObject::invokeMethod(panel, "OpenSettingFile63"))
        qFatal("%s opens no setting file", FUZZ_PANEL);
    rig.settle();
    return 0;
}
