/*
 * Saves a control-word panel's settings. save drives the common save dialog and completes the
 * chosen path through completeSavePath. When the completed path differs and a file of that name
 * exists, it asks before replacing it. It then calls write, which collects every record's current
 * value through values and writes one record per line. controlValue is the one place where a
 * control's kind decides how its value is read.
 */
#include "panels/control_word/panel_configuration_file.h"

#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/message_boxes.h"
#include "platform/paths.h"
#include "platform/platform_error.h"

namespace corvina {

namespace {

// These flags are reset before each ShowSave because the dialog writes its result flags back into
// the same field, and the extension check reads them from there.
constexpr int kAskBeforeOverwriteHideReadOnly =
    CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly;

// The casts are tried in this order and the first match wins. A null control, such as a name
// findChild did not find, fails every cast and reaches qFatal, which does not return.
RecordField controlValue(const QWidget *control, const QString &name) {
    if (auto *text = qobject_cast<const TextBox *>(control))
        return text->Text();
    if (auto *list = qobject_cast<const ComboBox *>(control))
        return list->Text();
    if (auto *option = qobject_cast<const OptionButton *>(control))
        return option->Value();
    if (auto *check = qobject_cast<const CheckBox *>(control))
        return check->Value();
    if (auto *scroll = qobject_cast<const ScrollBar *>(control))
        return scroll->Value();
    qFatal("configuration record names no control of its kind: %s", qPrintable(name));
}

} // namespace

SavePath completeSavePath(SavePathRule rule, const QString &path, const QString &extension) {
    switch (rule) {
    case SavePathRule::DropDoubledExtension:
        // With extension ".tc", the path "x.tc.tc" ends in ".tc.tc", and chopped(3) gives "x.tc",
        // marked changed. The path "etc.tc" fails the test and is kept unchanged.
        if (path.endsWith(extension + extension))
            return {path.chopped(extension.size()), true};
        return {path, false};
    case SavePathRule::AppendMissingExtension:
        if (!path.endsWith(extension))
            return {path + extension, true};
        return {path, false};
    case SavePathRule::KeepPath:
        return {path, false};
    }
    // Reached only for a rule value outside the enumerators. The path is kept as it is.
    return {path, false};
}

QString PanelConfigurationFile::initialFolder() {
    return localPath(programFolder() + QStringLiteral("\\..\\Project_Configurations"));
}

QList<RecordField> PanelConfigurationFile::values(const QWidget &window) const {
    QList<RecordField> out;
    for (const Record &record : records) {
        // A widget pointer takes precedence over a name. A name is looked up among the window's
        // descendants with findChild, which returns the first child with that object name.
        if (record.widget)
            out << controlValue(record.widget, record.widget->objectName());
        else if (!record.control.isEmpty())
            out << controlValue(window.findChild<QWidget *>(record.control), record.control);
        else
            out << record.value;
    }
    return out;
}

void PanelConfigurationFile::write(const QWidget &window, const QString &path) const {
    RecordWriter file(path);
    // values(window) is evaluated once, before the loop, so every control is read before the first
    // record is written.
    for (const RecordField &value : values(window))
        file.write({value});
    file.commit();
}

bool PanelConfigurationFile::save(const QWidget &window, CommonDialog &dialog,
                                  MessageBoxes &messages) const {
    if (startInProjectFolder)
        dialog.InitDir = initialFolder();
    if (!title.isEmpty())
        dialog.DialogTitle = title;
    try {
        // The loop repeats only when the user declines to replace an existing file. Every other
        // path leaves through a return.
        for (;;) {
            // FileName and Flags are set again on every pass because the previous ShowSave
            // overwrote both.
            dialog.FileName = pattern;
            dialog.Flags = kAskBeforeOverwriteHideReadOnly;
            dialog.ShowSave();
            if (dialog.Flags & CommonDialog::cdlOFNExtensionDifferent) {
                messages.MsgBox(QStringLiteral("File type not supported!") +
                                    QStringLiteral(" Please try again!"),
                                MsgButtons::OK, MsgIcon::None, QStringLiteral("File open error"));
                return false;
            }
            const SavePath target = completeSavePath(rule, dialog.FileName, extension);
            if (target.changed && fileExists(target.path)) {
                const MsgResult answer = messages.MsgBox(
                    QStringLiteral("File already exist:") + target.path +
                        QStringLiteral("\r\nDo you want to replace it?"),
                    MsgButtons::YesNo, MsgIcon::None, QStringLiteral("File save error"));
                if (answer != MsgResult::Yes)
                    continue;
            }
            // This check comes after the rule on purpose. A cancelled "*.rc" already ends in
            // ".rc", so AppendMissingExtension keeps it equal to the pattern and nothing is
            // written.
            if (target.path == pattern)
                return false;
            write(window, target.path);
            return true;
        }
    } catch (const PlatformError &error) {
        messages.MsgBox(QStringLiteral("Error occured:") + QString::number(error.number) +
                            QStringLiteral(",") + error.description +
                            QStringLiteral("\r\nPlease try again"),
                        MsgButtons::OK, MsgIcon::None, QStringLiteral("File save error"));
        return false;
    }
}

} // namespace corvina
