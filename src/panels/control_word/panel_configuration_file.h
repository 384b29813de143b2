#pragma once

#include "platform/record_file.h"

#include <QList>
#include <QString>

class QWidget;

namespace corvina {

class CommonDialog;
class MessageBoxes;

// How a configuration save completes the path the dialog returned.
enum class SavePathRule {
    // A path that ends in the extension twice ("x.tc.tc") loses the second
    // one; any other path is kept ("etc.tc" stays).
    DropDoubledExtension,
    // A path that does not end in the extension (case-sensitive) gets it
    // appended ("x" becomes "x.tc1", "x.RC" becomes "x.RC.rc").
    AppendMissingExtension,
    // The path as the dialog returned it.
    KeepPath,
};

// The path a save writes, and whether the rule changed it. Only a changed
// path is tested for an existing file by the save itself: the dialog asked
// about the path it returned.
struct SavePath {
    QString path;
    bool changed = false;
};
SavePath completeSavePath(SavePathRule rule, const QString &path, const QString &extension);

// The configuration file of a control-word panel: the panel's settings, one
// record per line in the panel's fixed order, saved to a file chosen in the
// panel's own save dialog. Nothing reads these files back.
//
// A record is a control of the panel named by its object name, written by
// its kind (a text box's or list's text as a quoted string, an option
// button's state as #TRUE#/#FALSE#, a check box's as 0 or 1, a scroll bar's
// value as a number), or a fixed value (a header, a preference).
//
// The save (`save`):
//  1. sets the dialog's initial folder (the folder "Project_Configurations"
//     beside the program folder) and title, its file name to the pattern
//     ("*.tc") and its flags to 6, and shows it;
//  2. a returned extension that differs from the dialog's default extension
//     (flag 0x400) ends the save with "File type not supported!";
//  3. the path rule completes the path; when that changed it and a file of
//     the new name exists, a Yes/No box asks to replace it: No shows the
//     dialog again, Yes writes;
//  4. a path still equal to the pattern (a cancelled dialog) writes nothing;
//  5. otherwise the records are written. A file is replaced only once every
//     record is written; a failure leaves an earlier file as it was and
//     shows "Error occured:" with the error's number and description.
//
// Usage, from a panel's save click (the dialog's default extension and
// filter are set once, at the panel's load):
//
//   PanelConfigurationFile file;
//   file.title = QStringLiteral("Save LQ8870 Configuration File");
//   file.pattern = QStringLiteral("*.rc");
//   file.extension = QStringLiteral(".rc");
//   file.rule = SavePathRule::AppendMissingExtension;
//   file.records = {PanelConfigurationFile::fixed(QStringLiteral("# header")),
//                   PanelConfigurationFile::fixed(ism().Pref_RxLinkTimeout),
//                   PanelConfigurationFile::control(QStringLiteral("Band315")), ...};
//   file.save(*this, *CommonDialog1, *ism().messages);
struct PanelConfigurationFile {
    struct Record {
        // The control, by its object name or itself; neither for a fixed
        // value. The control's kind gives the record's kind.
        QString control;
        RecordField value;
        const QWidget *widget = nullptr;
    };
    static Record control(const QString &name) { return {name, QString()}; }
    static Record control(const QWidget *widget) { return {QString(), QString(), widget}; }
    static Record fixed(RecordField value) { return {QString(), std::move(value)}; }

    // The dialog's title at the save; empty: the title it has.
    QString title;
    // The save starts the dialog in the project folder (below); otherwise
    // the dialog keeps the folder it has.
    bool startInProjectFolder = true;
    // The dialog's file name at each showing; a path still equal to it after
    // the dialog means nothing was chosen.
    QString pattern;
    // With its dot (".tc").
    QString extension;
    SavePathRule rule = SavePathRule::AppendMissingExtension;
    QList<Record> records;

    // The records' values as they stand in the window now. A control that
    // the window does not have stops the program: the record tables are the
    // program's own.
    QList<RecordField> values(const QWidget &window) const;
    // Writes the records to the path (a local path); throws PlatformError.
    void write(const QWidget &window, const QString &path) const;
    // The whole save with its questions and messages. True when a file was
    // written.
    bool save(const QWidget &window, CommonDialog &dialog, MessageBoxes &messages) const;

    // The dialog's initial folder: "Project_Configurations" beside the
    // program folder.
    static QString initialFolder();
};

} // namespace corvina
