/*
 * Tests the installer's main form against a RecordingLauncher: the window's layout, each button's
 * text, tooltip, font and place, and what clicks start, report or end. Expected positions are
 * written in twips and converted with install::twipsToPixels before they are compared with widget
 * geometry. init builds a new launcher and a shown form before each test function, and cleanup
 * destroys the form before the launcher it was built on. The path tests build their expectations
 * with the platform separator, so the same rows hold on Windows and elsewhere.
 */
#include "install/form1.h"
#include "install/recording_launcher.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using install::Form1;
using install::RecordingLauncher;
using install::twipsToPixels;

namespace {

// Converts x, y, width and height one by one, so the pixel size comes from the twip size and not
// from the difference of two converted corners.
QRect pixels(const QRect &twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

// QDir::separator() is a backslash on Windows and a slash elsewhere; expected paths use it so the
// rows match what the form builds on either platform.
const QString Sep = QString(QDir::separator());

} // namespace

class TstInstall : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingLauncher> launcher;
    // Declared after launcher, so even without cleanup the form is destroyed first, because
    // members are destroyed in reverse order.
    std::unique_ptr<Form1> form;

    // Finds a push button by object name; a missing one aborts the whole run through qFatal,
    // because every caller would otherwise dereference a null pointer.
    QPushButton *button(const QString &name) const {
        auto *b = form->findChild<QPushButton *>(name);
        if (!b)
            qFatal("no button %s", qPrintable(name));
        return b;
    }

private slots:
    // Runs before each test function, so each test has its own launcher and form, and buttons
    // disabled by one test are enabled again in the next.
    void init() {
        launcher = std::make_unique<RecordingLauncher>();
        form = std::make_unique<Form1>(*launcher);
        form->show();
    }
    // Destroys the form before the launcher it was constructed with.
    void cleanup() {
        form.reset();
        launcher.reset();
    }

    void window() {
        QCOMPARE(form->objectName(), "Form1");
        QCOMPARE(form->windowTitle(), "Corvina");
        QCOMPARE(form->size(), QSize(twipsToPixels(11700), twipsToPixels(5580)));
        auto *label = form->findChild<QLabel *>("Label1");
        QVERIFY(label);
        QCOMPARE(label->text(), "Corvina 5.1");
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 13.5);
        QCOMPARE(label->geometry(), pixels({3990, 3240, 3765, 375}));
        // Each image must have a pixmap loaded and must scale that pixmap to its geometry.
        for (const auto &[name, place] : {std::pair{"Image1", QRect(4560, 105, 2805, 1110)},
                                          std::pair{"Image2", QRect(4635, 1455, 2355, 1545)}}) {
            auto *image = form->findChild<QLabel *>(name);
            QVERIFY(image);
            QVERIFY(image->hasScaledContents());
            QVERIFY(!image->pixmap().isNull());
            QCOMPARE(image->geometry(), pixels(place));
        }
    }

    // One row per button; the three install buttons share one size and a 12 point font, while EXIT
    // is smaller and uses 9.75 points.
    void buttons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<double>("points");
        QTest::addColumn<QRect>("place"); // twips
        QTest::newRow("Command1") << "Command1"
                                  << "Install Corvina"
                                  << "Click to Install" << 12.0 << QRect(360, 1560, 3735, 1380);
        QTest::newRow("Command2") << "Command2"
                                  << "Install USB Drivers for XP"
                                  << "Click to Install" << 12.0 << QRect(7560, 1560, 3735, 1380);
        QTest::newRow("Command4") << "Command4"
                                  << "Install USB Drivers for Win 7"
                                  << "Click to Install" << 12.0 << QRect(7560, 3120, 3735, 1380);
        QTest::newRow("Command3") << "Command3"
                                  << "EXIT"
                                  << "Click to Exit" << 9.75 << QRect(5400, 4920, 1095, 480);
    }
    void buttons() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        QFETCH(double, points);
        QFETCH(QRect, place);
        QPushButton *b = button(name);
        QCOMPARE(b->text(), text);
        QCOMPARE(b->toolTip(), tooltip);
        QVERIFY(b->font().bold());
        QCOMPARE(b->font().pointSizeF(), points);
        QCOMPARE(b->geometry(), pixels(place));
        // All four buttons start enabled; buttonsWorkOnce and failedStart show which clicks
        // disable them.
        QVERIFY(b->isEnabled());
    }

    // The current folder, a separator and the fixed name, passed on as
    // built (a root folder gives two separators in a row).
    void paths_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("setup") << "C:\\Setup"
                               << "Command1"
                               << "C:\\Setup" + Sep + "setup.exe";
        QTest::newRow("XP drivers") << "/media/cd"
                                    << "Command2"
                                    << "/media/cd" + Sep + "CP210x_VCP_Win2K_XP_S2K3.exe";
        QTest::newRow("Win 7 drivers, root folder") << "C:\\"
                                                    << "Command4"
                                                    << "C:\\" + Sep + "CP210x_VCP_Win7.exe";
    }
    // The folder set on the launcher is the one each expected path is built from; a click that
    // succeeds records exactly one started path and no report.
    void paths() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        launcher->folder = folder;
        QTest::mouseClick(button(name), Qt::LeftButton);
        QCOMPARE(launcher->started, QStringList{path});
        QVERIFY(launcher->reports.isEmpty());
    }

    // Each install button works once per run; the others stay usable.
    void buttonsWorkOnce() {
        // Clicking Command1 a second time must start nothing, because a disabled QPushButton
        // ignores mouse clicks; this is why started holds three paths, in click order.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QVERIFY(!button("Command1")->isEnabled());
        QVERIFY(button("Command2")->isEnabled() && button("Command4")->isEnabled());
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QCOMPARE(
            launcher->started,
            (QStringList{"C:\\Setup" + Sep + "setup.exe", "C:\\Setup" + Sep + "CP210x_VCP_Win7.exe",
                         "C:\\Setup" + Sep + "CP210x_VCP_Win2K_XP_S2K3.exe"}));
        QVERIFY(!button("Command2")->isEnabled() && !button("Command4")->isEnabled());
        QVERIFY(button("Command3")->isEnabled());
        // None of these clicks is on EXIT, so the launcher was never asked to end.
        QCOMPARE(launcher->ends, 0);
    }

    // A file that cannot be started is named in a message, and the button
    // stays usable for another try.
    void failedStart() {
        // With succeed false, the launcher reports a failure to start and the form has to show the
        // message.
        launcher->succeed = false;
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        const QString path = "C:\\Setup" + Sep + "CP210x_VCP_Win2K_XP_S2K3.exe";
        QCOMPARE(launcher->reports, QStringList{"The program could not be started:\n" + path});
        QVERIFY(button("Command2")->isEnabled());
        launcher->succeed = true;
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        // started records every attempt, the failed one included, so the same path appears twice:
        // first the failure, then the success.
        QCOMPARE(launcher->started, QStringList(2, path));
        QVERIFY(!button("Command2")->isEnabled());
        QCOMPARE(launcher->ends, 0);
    }

    // EXIT and closing the form each count one end, so ends reaches 2 when both happen; no
    // installer is started along the way.
    void exitAndCloseEnd() {
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(launcher->ends, 1);
        QVERIFY(launcher->started.isEmpty());
        form->close();
        QCOMPARE(launcher->ends, 2);
    }
};

QTEST_MAIN(TstInstall)
#include "tst_install.moc"
