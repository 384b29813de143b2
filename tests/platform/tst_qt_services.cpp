/*
 * Tests the Qt-backed services: waits and clock readings on SystemClock, message boxes from
 * QtMessageBoxes, and the open and save dialogs of QtCommonDialog. A modal window blocks inside
 * the call under test, so every test arms whenShown before making that call. The 10 ms polling
 * timer then fires inside the window's own event loop, finds the window, records what it shows and
 * closes it with a button, accept or reject. Arming after the call would be too late, because the
 * call returns only once the window has closed.
 */
#include "platform/platform_error.h"
#include "platform/qt_services.h"
#include "support/error_of.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>

using namespace corvina;
using corvina::test::errorOf;

namespace {

// Runs `act` on the modal window of type W as soon as it shows.
template <typename W> void whenShown(std::function<void(W *)> act) {
    // The timer has no parent and deletes itself once it has found a window of type W.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // qobject_cast gives null when no modal window is active or the active one is of another
        // type, and in that case the poll goes on.
        if (auto *window = qobject_cast<W *>(QApplication::activeModalWidget())) {
            // Stopping before act runs means a tick that arrives while act processes events cannot
            // run act a second time.
            poll->stop();
            poll->deleteLater();
            act(window);
        }
    });
    poll->start(10);
}

// Types a name into the dialog's file name box, as a user does.
void typeName(QFileDialog *dialog, const QString &name) {
    // Looks up the name box by its object name. If the box is not found, QVERIFY fails the test
    // and returns from this helper.
    auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
    QVERIFY(edit);
    edit->setText(name);
}

} // namespace

class TestQtServices : public QObject {
    Q_OBJECT
private slots:
    void waitRunsEventsAndDoesNotSpin();
    void clocksAgree();
    void messageBoxShowsPlainTextWithProgramTitle();
    void saveDialogTakesProperties();
    void openDialogCancelKeepsPattern();
};

// Wait must run the event loop without spinning. At 20 ms a tick, a 0.3 s wait allows about 15
// ticks, so at least 5 leaves slack. The processor time used must stay under half of the wait.
void TestQtServices::waitRunsEventsAndDoesNotSpin() {
    SystemClock clock;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);

    const double start = clock.monotonicSeconds();
    const std::clock_t cpuStart = std::clock();
    clock.Wait(0.3);
    // std::clock measures processor time rather than elapsed time, so a busy loop would show close
    // to 0.3 here.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double waited = clock.monotonicSeconds() - start;

    QVERIFY2(waited >= 0.3, qPrintable(QString::number(waited)));
    QVERIFY2(waited < 1.0, qPrintable(QString::number(waited)));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks))); // timers tick inside waits
    QVERIFY2(cpuSeconds < 0.15, qPrintable(QString::number(cpuSeconds)));
}

void TestQtServices::clocksAgree() {
    SystemClock clock;
    const double mono = clock.monotonicSeconds();
    const double wall = clock.secondsSinceMidnight();
    QVERIFY(wall >= 0 && wall < 86400);
    clock.Wait(0.05);
    QVERIFY(clock.monotonicSeconds() - mono >= 0.05);
    // A negative difference can only mean that midnight passed between the two readings. Otherwise
    // a 0.05 s wait should show as 0.03 to 1 s, which allows for the wall clock's coarser steps.
    const double elapsed = clock.secondsSinceMidnight() - wall;
    // The wall clock moved on by about the same (unless midnight passed).
    QVERIFY(elapsed < 0 || (elapsed >= 0.03 && elapsed < 1));
    // These calls carry no assertion: the test only needs them to return without hanging or
    // throwing.
    clock.Wait(0); // a zero or negative wait just processes events
    clock.Wait(-1);
}

void TestQtServices::messageBoxShowsPlainTextWithProgramTitle() {
    QtMessageBoxes boxes;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    // The text holds tag-like markup, a CRLF and an ampersand. The expected result keeps the
    // markup literally in plain-text format and turns CRLF into a single LF.
    const MsgResult result = boxes.MsgBox("Save <b>changes</b>?\r\nAll & more",
                                          MsgButtons::YesNoCancel, MsgIcon::Exclamation);
    QCOMPARE(result, MsgResult::No);
    QCOMPARE(title, kProgramTitle);
    QCOMPARE(text, QString("Save <b>changes</b>?\nAll & more"));
    QCOMPARE(format, Qt::PlainText);
    // MsgIcon::Exclamation must appear as Qt's Warning icon, and YesNoCancel as three buttons.
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, 3);

    whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    // A title given as an argument replaces kProgramTitle, and the OK button maps to
    // MsgResult::OK.
    QCOMPARE(boxes.MsgBox("Done", MsgButtons::OK, MsgIcon::None, "Own title"), MsgResult::OK);
}

void TestQtServices::saveDialogTakesProperties() {
    QTemporaryDir dir;
    QtCommonDialog dialog;
    dialog.DialogTitle = "Save setting file";
    dialog.InitDir = dir.path();
    dialog.FileName = "*.cfg";
    dialog.DefaultExt = "cfg";
    dialog.Filter = "Text (*.txt)|*.txt|Configure(*.cfg)| *.cfg ";
    dialog.FilterIndex = 2;

    QString shownDir, shownFilter, shownName, title;
    bool confirms = true;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        title = d->windowTitle();
        shownDir = d->directory().path();
        shownFilter = d->selectedNameFilter();
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        // A name typed without an extension gets DefaultExt, so "board" becomes board.cfg inside
        // InitDir.
        typeName(d, "board");
        static_cast<QDialog *>(d)->accept();
    });
    dialog.ShowSave();
    QCOMPARE(title, QString("Save setting file"));
    QCOMPARE(shownDir, dir.path());
    QVERIFY(shownFilter.startsWith("Configure(*.cfg)"));
    QVERIFY(!confirms); // no overwrite prompt without flag 2
    QCOMPARE(dialog.FileName, dir.filePath("board.cfg"));
    QCOMPARE(dialog.FilterIndex, 2);
    // The flag stays clear because the saved name ends in the default extension.
    QVERIFY(!(dialog.Flags & CommonDialog::cdlOFNExtensionDifferent));

    // Assigning Flags replaces the whole value rather than adding to it.
    dialog.Flags = CommonDialog::cdlOFNOverwritePrompt;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        shownName = d->selectedFiles().value(0);
        // Choosing the first filter and typing a .txt name must set FilterIndex to 1 and raise
        // cdlOFNExtensionDifferent, because "txt" differs from DefaultExt.
        d->selectNameFilter(d->nameFilters().value(0));
        typeName(d, "notes.txt");
        static_cast<QDialog *>(d)->accept();
    });
    dialog.ShowSave();
    QVERIFY(confirms);
    QCOMPARE(shownName, dir.filePath("board.cfg")); // the last name is preselected
    QCOMPARE(dialog.FileName, dir.filePath("notes.txt"));
    QCOMPARE(dialog.FilterIndex, 1);
    QVERIFY(dialog.Flags & CommonDialog::cdlOFNExtensionDifferent);
}

void TestQtServices::openDialogCancelKeepsPattern() {
    QTemporaryDir dir;
    QtCommonDialog dialog;
    dialog.InitDir = dir.path();
    dialog.FileName = "*.cfg";
    dialog.Filter = "Configure(*.cfg)|*.cfg";
    // With cdlOFNFileMustExist, the dialog opens in ExistingFile mode.
    dialog.Flags = CommonDialog::cdlOFNFileMustExist;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        mode = d->fileMode();
        accept = d->acceptMode();
        d->reject();
    });
    dialog.ShowOpen();
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(accept, QFileDialog::AcceptOpen);
    // Cancelling leaves FileName holding the pattern it had before.
    QCOMPARE(dialog.FileName, QString("*.cfg"));

    // With CancelError set, cancelling raises err::DialogCancelled instead of returning quietly.
    dialog.CancelError = true;
    whenShown<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QCOMPARE(errorOf([&dialog] { dialog.ShowOpen(); }), err::DialogCancelled);
}

QTEST_MAIN(TestQtServices)
#include "tst_qt_services.moc"
