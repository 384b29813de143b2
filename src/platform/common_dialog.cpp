/*
 * Shows the file dialog through the backend's run and applies the property rules: show packs the
 * properties and the parsed filter into a Request and runs it in a nested-loop scope. An answer
 * writes back FileName, FilterIndex and the extension flag. A cancel changes nothing and throws
 * only with CancelError set.
 */
#include "platform/common_dialog.h"

#include "platform/nested_loops.h"

#include "platform/platform_error.h"

#include <QFileInfo>

namespace corvina {

QList<CommonDialog::FilterEntry> CommonDialog::parseFilter(const QString &filter) {
    QList<FilterEntry> entries;
    const QStringList parts = filter.split('|');
    // Parts are taken in label-pattern pairs, so a trailing label without patterns is dropped:
    // "Text|*.txt; *.log|All" gives one entry with two patterns.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry{parts[i], {}};
        for (const QString &p : parts[i + 1].split(';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                entry.patterns << p.trimmed();
        entries << entry;
    }
    return entries;
}

void CommonDialog::ShowOpen() {
    show(false);
}
void CommonDialog::ShowSave() {
    show(true);
}

void CommonDialog::show(bool save) {
    Request request{save,        DialogTitle, InitDir,   FileName, parseFilter(Filter),
                    FilterIndex, Flags,       DefaultExt};
    std::optional<Answer> answer;
    {
        NestedLoops::Scope loop;
        answer = run(request);
    }
    if (!answer) {
        if (CancelError)
            throw PlatformError(err::DialogCancelled);
        return;
    }
    FileName = answer->path;
    FilterIndex = answer->filterIndex;
    // Compared ignoring case: "a.TXT" with DefaultExt "txt" clears 0x400.
    const QString ext = QFileInfo(answer->path).suffix();
    if (ext.compare(DefaultExt, Qt::CaseInsensitive) != 0)
        Flags |= cdlOFNExtensionDifferent;
    else
        Flags &= ~cdlOFNExtensionDifferent;
}

} // namespace corvina
