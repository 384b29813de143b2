#include "platform/program_font.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace corvina {

namespace {

// Tahoma from Debian's fonts-wine: drawn to the widths of the classic 8-point
// dialog font, scalable, with a bold face. The package keeps its files out of
// the system's font folders, so the program loads them itself.
constexpr char kFamily[] = "Tahoma";
const char *const kFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                              "/usr/share/wine/fonts/tahomabd.ttf"};
// Without it, a face with Arial's metrics (fonts-liberation2, fonts-croscore)
// comes closest of what fontconfig may have; else the desktop's sans serif.
const char *const kFallbacks[] = {"Liberation Sans", "Arimo"};

QString &familyInUse() {
    static QString family;
    return family;
}

bool haveFamily(const char *family) {
    return QFontDatabase::families().contains(QString::fromLatin1(family));
}

QString chooseFamily() {
    if (!haveFamily(kFamily)) {
        for (const char *file : kFiles) {
            if (QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
    }
    if (haveFamily(kFamily))
        return QString::fromLatin1(kFamily);
    for (const char *family : kFallbacks) {
        if (haveFamily(family))
            return QString::fromLatin1(family);
    }
    return {};
}

} // namespace

QString useProgramFont() {
    static bool done = false;
    if (done)
        return dialogFontFamily();
    done = true;
    QFont font = QApplication::font();
    familyInUse() = chooseFamily();
    if (!familyInUse().isEmpty())
        font.setFamily(familyInUse());
    font.setPointSizeF(kDialogFontPoints);
    QApplication::setFont(font);
    return dialogFontFamily();
}

QString dialogFontFamily() {
    return familyInUse().isEmpty() ? QApplication::font().family() : familyInUse();
}

} // namespace corvina
