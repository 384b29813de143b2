#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvina {

// The common file dialog with the classic properties, which persist between
// uses. The showing itself is the backend's; the property rules live here.
class CommonDialog {
public:
    enum Flag {
        cdlOFNOverwritePrompt = 0x2,
        cdlOFNHideReadOnly = 0x4,
        cdlOFNExtensionDifferent = 0x400,
        cdlOFNFileMustExist = 0x1000,
    };

    virtual ~CommonDialog() = default;

    QString DialogTitle;
    QString InitDir;
    QString FileName;
    QString DefaultExt;
    // "text|pattern|text|pattern"; blanks around patterns are allowed.
    QString Filter;
    int FilterIndex = 1;
    int Flags = 0;
    bool CancelError = false;

    // Show the dialog. On OK FileName holds the full path and Flags tells by
    // 0x400 whether the chosen extension differs from DefaultExt. On cancel
    // FileName is unchanged and, with CancelError set, 32755 is thrown.
    void ShowOpen();
    void ShowSave();

    // The filter as (label, patterns) pairs.
    struct FilterEntry {
        QString label;
        QStringList patterns;
    };
    static QList<FilterEntry> parseFilter(const QString &filter);

protected:
    struct Request {
        bool save = false;
        QString title;
        QString initialDir;
        QString fileName; // the current FileName, maybe a pattern
        QList<FilterEntry> filters;
        int filterIndex = 1; // 1-based
        int flags = 0;
        QString defaultExt;
    };
    struct Answer {
        QString path;
        int filterIndex = 1;
    };
    // Shows the dialog; nullopt on cancel.
    virtual std::optional<Answer> run(const Request &request) = 0;

private:
    void show(bool save);
};

} // namespace corvina
