/*
 * Implements the platform services on Qt and bundles them in qtPlatform. Message boxes and file
 * dialogs run modally and return what was chosen, with closes and cancels mapped to fixed answers.
 * The clock reads the wall time and an elapsed timer started at construction, and it waits by
 * running event loops until a monotonic deadline. Programs start detached, and registry reads work
 * only on Windows. Each box, dialog and wait processes events while it runs, so other handlers may
 * run before it returns.
 */
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/qt_serial_port.h"
#include "platform/qt_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace corvina {

// ---- Message boxes ----------------------------------------------------------

MsgResult QtMessageBoxes::show(const QString &text, MsgButtons buttons, MsgIcon icon,
                               const QString &title) {
    // Each button set is translated to Qt's standard buttons, so the clicked one can be mapped
    // back to a MsgResult below.
    QMessageBox::StandardButtons standard;
    switch (buttons) {
    case MsgButtons::OK:
        standard = QMessageBox::Ok;
        break;
    case MsgButtons::OKCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MsgButtons::AbortRetryIgnore:
        standard = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        break;
    case MsgButtons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        break;
    case MsgButtons::RetryCancel:
        standard = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    }
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Critical:
        qtIcon = QMessageBox::Critical;
        break;
    case MsgIcon::Question:
        qtIcon = QMessageBox::Question;
        break;
    case MsgIcon::Exclamation:
        qtIcon = QMessageBox::Warning;
        break;
    case MsgIcon::Information:
        qtIcon = QMessageBox::Information;
        break;
    }
    QString shown = text;
    // "\r\n" is replaced first so the pair becomes one line break, not two; a lone "\r" then also
    // becomes a break. For example, "a\r\nb" shows as two lines.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace('\r', '\n');

    // An empty title falls back to kProgramTitle. The active window, when there is one, parents
    // the box.
    QMessageBox box(qtIcon, title.isEmpty() ? kProgramTitle : title, shown, standard,
                    QApplication::activeWindow());
    // Texts are shown as they are: "<" and "&" are no markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();

    // Each standard button maps back to its MsgResult. Any other outcome, such as closing the
    // window, falls through to the close answers.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MsgResult::OK;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        break;
    }
    // Closed without a button: the answer a close gives for these buttons.
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::Cancel;
    }
}

// ---- Common dialog ----------------------------------------------------------

std::optional<CommonDialog::Answer> QtCommonDialog::run(const Request &request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The labels already say what they filter ("Configure(*.cfg)").
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // A save dialog accepts new names and asks before overwriting only when the request sets
    // cdlOFNOverwritePrompt.
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!(request.flags & cdlOFNOverwritePrompt))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // An open dialog insists on an existing file only when cdlOFNFileMustExist is set.
        dialog.setFileMode((request.flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    }

    QStringList nameFilters;
    for (const FilterEntry &entry : request.filters) {
        QStringList patterns;
        for (const QString &pattern : entry.patterns)
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        nameFilters << QStringLiteral("%1 (%2)").arg(entry.label, patterns.join(' '));
    }
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // filterIndex counts from 1. Zero or an index past the list selects the first filter: 3
        // with two filters gives 1.
        const int index = request.filterIndex >= 1 && request.filterIndex <= nameFilters.size()
                              ? request.filterIndex
                              : 1;
        dialog.selectNameFilter(nameFilters[index - 1]);
    }

    QString defaultExt = request.defaultExt;
    // setDefaultSuffix takes the extension without a dot, so ".cfg" becomes "cfg".
    while (defaultExt.startsWith('.'))
        defaultExt.remove(0, 1);
    if (!defaultExt.isEmpty())
        dialog.setDefaultSuffix(defaultExt);

    if (!request.initialDir.isEmpty())
        dialog.setDirectory(localPath(request.initialDir));
    // A pattern ("*.cfg") is no name to preselect.
    const bool isPattern = request.fileName.contains('*') || request.fileName.contains('?');
    if (!request.fileName.isEmpty() && !isPattern)
        dialog.selectFile(localPath(request.fileName));

    // Cancel, a close, or an accept with no file gives no answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    Answer answer;
    answer.path = dialog.selectedFiles().constFirst();
    // With the details hidden the dialog may name the chosen filter by its label.
    answer.filterIndex = request.filterIndex;
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < nameFilters.size(); ++i) {
        // nameFilters was built with one entry per request filter in the same order, so i indexes
        // both. When neither form matches, the request's own index is kept.
        if (chosen == nameFilters[i] || chosen == request.filters[i].label.trimmed()) {
            answer.filterIndex = int(i) + 1;
            break;
        }
    }
    return answer;
}

// ---- Clock ------------------------------------------------------------------

SystemClock::SystemClock() {
    // monotonicSeconds counts from this start, so it begins near 0 at construction.
    m_started.start();
}

double SystemClock::secondsSinceMidnight() {
    // Wall-clock time at millisecond resolution: 01:00:00.500 gives 3600.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double SystemClock::monotonicSeconds() {
    return m_started.nsecsElapsed() / 1e9;
}

void SystemClock::waitProcessingEvents(double seconds) {
    // The deadline uses the monotonic clock, so a change of the wall clock does not shorten or
    // stretch the wait.
    const double end = monotonicSeconds() + seconds;
    // Pending events run once even when seconds is zero or negative, in which case the loop below
    // never runs.
    processPendingEvents();
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds()) {
        // Sleep in the event loop until the end or the next event.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The remaining time is rounded up to whole milliseconds, and at least 1: 0.0003 s left
        // gives a 1 ms timer. The loop then re-tests the deadline.
        timer.start(std::max(1, int(std::ceil((end - now) * 1000))));
        loop.exec();
    }
}

void SystemClock::processPendingEvents() {
    QCoreApplication::processEvents();
}

// ---- Programs ---------------------------------------------------------------

bool QtProgramStarter::start(const QString &program, const QStringList &arguments,
                             WindowStyle style) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
#ifdef Q_OS_WIN
    // On Windows a minimized start shows the window minimized without activating it; elsewhere the
    // style has no effect.
    if (style == WindowStyle::Minimized)
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = SW_SHOWMINNOACTIVE;
        });
#else
    Q_UNUSED(style);
#endif
    // The process runs on its own after startDetached, so this QProcess may go out of scope at
    // return.
    return process.startDetached();
}

bool QtProgramStarter::openDocument(const QString &path) {
    // The path becomes a file URL for the desktop's handler; false when none could open it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// ---- Registry ---------------------------------------------------------------

std::optional<QString> QtRegistry::readString(const QString &key, const QString &value) {
#ifdef Q_OS_WIN
    // The key is read below HKEY_LOCAL_MACHINE. An empty value name reads the entry "Default", and
    // a missing entry gives nullopt; other systems always give nullopt.
    QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, QSettings::NativeFormat);
    const QString name = value.isEmpty() ? QStringLiteral("Default") : value;
    if (!settings.contains(name))
        return std::nullopt;
    return settings.value(name).toString();
#else
    Q_UNUSED(key);
    Q_UNUSED(value);
    return std::nullopt;
#endif
}

// ---- The bundle -------------------------------------------------------------

Platform qtPlatform() {
    Platform platform;
    platform.serial = std::make_unique<QtSerialPort>();
    platform.messages = std::make_unique<QtMessageBoxes>();
    platform.clock = std::make_unique<SystemClock>();
    platform.dialog = std::make_unique<QtCommonDialog>();
    // makeDialog builds a new dialog on every call, separate from the shared platform.dialog.
    platform.makeDialog = [] { return std::unique_ptr<CommonDialog>(new QtCommonDialog); };
    platform.programs = std::make_unique<QtProgramStarter>();
    platform.registry = std::make_unique<QtRegistry>();
    return platform;
}

} // namespace corvina
