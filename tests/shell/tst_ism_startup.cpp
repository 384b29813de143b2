// Start-up of the main window, the ini file, the Preferences window, the
// splash and the resize rules.

#include "platform/controls/controls.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/ini_file.h"
#include "shell/state/child_window.h"
#include "support/shell_fixture.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace corvina;
using namespace corvina::test;

namespace {
// Row markers: kMissing writes no ini file, kFolder makes a folder at the ini path so it cannot be
// read as a file.
const QByteArray kMissing = "<missing>";
const QByteArray kFolder = "<folder>";
// Box text shown when the preferred port fails to open.
const QString kPortBox = QStringLiteral("Invalid operation! COM port is not available!");
} // namespace

class TestIsmStartup : public QObject {
    Q_OBJECT
private slots:
    void iniFileAtStart_data();
    void iniFileAtStart();
    void startStateAndNothingSent();
    void splashPlacementFollowsResizeUntilClicked();
    void toolbar2StaysAtRightEdgeOfWideFrames();
    void splashClicks_data();
    void splashClicks();
    void preferencesSaveWritesIniAndOpensNothing();
    void preferencesCancelWritesNothing();
    void preferencesSaveFailureKeepsWindowAndPreference();
};

void TestIsmStartup::iniFileAtStart_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("missingPorts");
    QTest::addColumn<QString>("preference");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("portBox");
    QTest::addColumn<QStringList>("boxes");

    // Header record as Preferences Save writes it; on reading, any first record is accepted.
    const QByteArray header = "\"# Orlo ini file version 1.1.0\"\r\n";
    // With no port record readable, the preference is NONE, nothing opens, and the port is left at
    // 1 with the box showing COM1.
    QTest::newRow("missing file") << kMissing << QList<int>{} << "NONE" << false << 1 << "COM1"
                                  << QStringList{};
    QTest::newRow("unreadable") << kFolder << QList<int>{} << "NONE" << false << 1 << "COM1"
                                << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QList<int>{} << "NONE" << false << 1 << "COM1"
                                << QStringList{};
    QTest::newRow("header only") << header << QList<int>{} << "NONE" << false << 1 << "COM1"
                                 << QStringList{};
    QTest::newRow("NONE") << header + "\"NONE\"\r\n"
                          << QList<int>{} << "NONE" << false << 1 << "COM1" << QStringList{};
    QTest::newRow("COM3") << header + "\"COM3\"\r\n"
                          << QList<int>{} << "COM3" << true << 3 << "COM3" << QStringList{};
    // A port listed in missingPorts fails to open: its number is still set, and one box appears.
    QTest::newRow("COM3 missing") << header + "\"COM3\"\r\n"
                                  << QList<int>{3} << "COM3" << false << 3 << "COM3"
                                  << QStringList{kPortBox};
    // COM16 is the highest port that opens; COM17 is kept as the preference and shown in the box,
    // but the port stays at 1.
    QTest::newRow("COM16") << header + "\"COM16\"\r\n"
                           << QList<int>{} << "COM16" << true << 16 << "COM16" << QStringList{};
    QTest::newRow("COM17 opens nothing")
        << header + "\"COM17\"\r\n"
        << QList<int>{} << "COM17" << false << 1 << "COM17" << QStringList{};
    // Inside quotes the text must match exactly: lower case or a trailing blank opens nothing and
    // is kept as it stands.
    QTest::newRow("lower case opens nothing")
        << header + "\"com3\"\r\n"
        << QList<int>{} << "com3" << false << 1 << "com3" << QStringList{};
    QTest::newRow("trailing blank opens nothing")
        << header + "\"COM3 \"\r\n"
        << QList<int>{} << "COM3 " << false << 1 << "COM3 " << QStringList{};
    QTest::newRow("any header") << QByteArray("\"anything at all\"\r\n\"COM2\"\r\n") << QList<int>{}
                                << "COM2" << true << 2 << "COM2" << QStringList{};
    // Unquoted records are trimmed, so " COM5 " opens port 5.
    QTest::newRow("unquoted records") << QByteArray("hello\r\n COM5 \r\n") << QList<int>{} << "COM5"
                                      << true << 5 << "COM5" << QStringList{};
}

void TestIsmStartup::iniFileAtStart() {
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, missingPorts);
    QFETCH(QString, preference);
    QFETCH(bool, open);
    QFETCH(int, portNumber);
    QFETCH(QString, portBox);
    QFETCH(QStringList, boxes);

    ShellFixture f;
    if (ini == kFolder)
        QVERIFY(QDir().mkpath(f.iniPath()));
    else if (ini != kMissing)
        f.writeIniBytes(ini);
    // Set before start so the opening attempt at start-up sees them.
    f.serial->missingPorts = missingPorts;
    ISMmain &w = f.start();

    QCOMPARE(f.state().Pref_Commport, preference);
    QCOMPARE(f.serial->PortOpen(), open);
    QCOMPARE(f.serial->CommPort(), portNumber);
    QCOMPARE(w.findChild<ComboBox *>("CommPort")->Text(), portBox);
    QCOMPARE(f.messages->texts(), boxes);
    // The splash follows whatever the port did, and nothing is sent.
    QVERIFY(f.isShown("frmSplash"));
    QVERIFY(f.state().SplashOn);
    QCOMPARE(f.serial->writes, QStringList());
}

void TestIsmStartup::startStateAndNothingSent() {
    ShellFixture f;
    f.writeIni("COM1");
    ISMmain &w = f.start();
    IsmState &s = f.state();

    QCOMPARE(w.windowTitle(), QString("Corvina"));
    QCOMPARE(s.CurrentPath, programFolder());
    // The drive is the first two characters of the program folder.
    QCOMPARE(s.CurrentDrive, programFolder().left(2));
    // The two replies are kept as written: OK ends lines with \n\r, BD with \r\n.
    QCOMPARE(s.Last7OK, QString("\n\rOK\n\r>"));
    QCOMPARE(s.Last7BD, QString("\r\nBD\r\n>"));
    QVERIFY(s.Last7.isEmpty() && s.Last15.isEmpty());
    QCOMPARE(s.CommState, 0);
    QCOMPARE(s.Pref_LoadWS, 0);
    QCOMPARE(s.Pref_CCautoLoad, 0);
    QCOMPARE(s.Pref_NellRevision, QString("'D' or above"));
    QCOMPARE(s.Pref_OonaRevision, QString("'B' or below"));
    QCOMPARE(s.Pref_IlseRevision, QString("'F' or above"));
    QCOMPARE(s.Pref_RxLinkTimeout, 50);
    for (bool flag : {s.Terminalon, s.EEPROMon, s.TX0on, s.TX1on, s.TX2on, s.RXon, s.TRXon,
                      s.TRX0on, s.TRX1on, s.ZE63on, s.ZE64on, s.ZE65on, s.RxLinkOn, s.NellV2testOn})
        QVERIFY(!flag);
    QVERIFY(s.Trans.isEmpty());
    QVERIFY(w.CurrentPanel().isEmpty());

    // The shared state reaches the main window's own things.
    QCOMPARE(s.ops, static_cast<MainWindowOps *>(&w));
    QCOMPARE(s.MSComm1, static_cast<SerialPort *>(f.serial));
    QCOMPARE(s.CommStatus, w.findChild<TextBox *>("CommStatus"));
    QCOMPARE(s.cmbComPortBaudRate, w.findChild<ComboBox *>("cmbComPortBaudRate"));
    QCOMPARE(s.CommonDialog1, static_cast<CommonDialog *>(f.dialog));

    QVERIFY(f.serial->PortOpen());
    // The port is opened at 115200, N, 8, 1 with every threshold at 1 and no handshaking.
    QCOMPARE(f.serial->Settings(), QString("115200,N,8,1"));
    QCOMPARE(f.serial->InputLen, 1);
    QCOMPARE(f.serial->RThreshold, 1);
    QCOMPARE(f.serial->SThreshold, 1);
    QCOMPARE(f.serial->Handshaking, 0);
    QCOMPARE(s.CommStatus->Text(), QString("No comm."));
    auto *portBox = w.findChild<ComboBox *>("CommPort");
    // The main window's port box lists COM1 to COM16.
    QCOMPARE(portBox->ListCount(), 16);
    QCOMPARE(portBox->List(0), QString("COM1"));
    QCOMPARE(portBox->List(15), QString("COM16"));

    auto *version = f.child("frmSplash")->findChild<Label *>("Label3");
    QCOMPARE(version->Caption(), QString("Version 5.1.0"));

    // A short wait lets any pending timers run; still nothing is written.
    QTest::qWait(20);
    QCOMPARE(f.serial->writes, QStringList());
}

void TestIsmStartup::splashPlacementFollowsResizeUntilClicked() {
    ShellFixture f;
    ISMmain &w = f.start();
    ChildWindow *splash = f.child("frmSplash");
    QVERIFY(splash);
    QCOMPARE(splash->Width(), 6525);
    QCOMPARE(splash->Height(), 4725);
    // Its centre lies 1000 twips above the centre of the frame's outer size.
    auto expectPlacement = [&] {
        const QRect outer = w.frameGeometry();
        const double height = pixelsToTwips(outer.height());
        const double width = pixelsToTwips(outer.width());
        // Top = (H - 2000) / 2 - 4725 / 2 in twips, rounded to nearest; e.g. an outer height of
        // 9000 twips gives 3500 - 2362.5 = 1137.5, which rounds to 1138.
        QCOMPARE(splash->Top(), int(std::nearbyint((height - 2000) / 2 - 4725 / 2.0)));
        QCOMPARE(splash->Left(), int(std::nearbyint(width / 2 - 6525 / 2.0)));
        QCOMPARE(w.subWindow("frmSplash")->pos(),
                 QPoint(twipsToPixels(splash->Left()), twipsToPixels(splash->Top())));
    };
    expectPlacement();
    w.resize(1200, 600);
    expectPlacement();
    // After the resize the placement is recomputed, carrying Left past 5000 twips.
    QVERIFY(splash->Left() > 5000);

    // The click closes the splash and clears SplashOn; only while SplashOn is set does the
    // placement follow resizes.
    QTest::mouseClick(splash, Qt::LeftButton);
    QVERIFY(!f.state().SplashOn);
    QVERIFY(!f.child("frmSplash"));

    // A splash brought back by switching a panel off stays where it was put.
    w.Toolbar1_ButtonMenuClick("Nell");
    // Switching Nell on and then off brings the splash back without setting SplashOn, so the
    // resize below leaves it in place.
    w.Toolbar1_ButtonMenuClick("Nell");
    QVERIFY(f.isShown("frmSplash"));
    QVERIFY(!f.state().SplashOn);
    const QPoint before = w.subWindow("frmSplash")->pos();
    w.resize(1000, 500);
    QCOMPARE(w.subWindow("frmSplash")->pos(), before);
}

void TestIsmStartup::toolbar2StaysAtRightEdgeOfWideFrames() {
    ShellFixture f;
    ISMmain &w = f.start();
    QWidget *bar = w.toolbar2();
    QVERIFY(bar->isHidden());
    // Hidden, yet already placed against the frame's right edge.
    QCOMPARE(bar->x(), w.width() - bar->width());

    // Moved away by hand; the right-edge rule applies only to frames wider than 7000 twips.
    const QPoint kept(3, bar->y());
    bar->move(kept);
    w.resize(466, 500); // 6990 twips: not wider than 7000
    QCOMPARE(bar->pos(), kept);
    w.resize(467, 500); // 7005 twips
    QCOMPARE(bar->x(), 467 - bar->width());
}

void TestIsmStartup::splashClicks_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("closes");
    // Clicks on these close the splash; clicks on the four images below leave it open.
    for (const char *name : {"Frame1", "Image1", "Image2", "Label1", "Label2", "Label3", "Label5"})
        QTest::newRow(name) << name << true;
    for (const char *name : {"Image3", "Image4", "Image5", "Image6"})
        QTest::newRow(name) << name << false;
}

void TestIsmStartup::splashClicks() {
    QFETCH(QString, target);
    QFETCH(bool, closes);
    ShellFixture f;
    f.start();
    auto *widget = f.child("frmSplash")->findChild<QWidget *>(target);
    QVERIFY(widget);
    // Clicked at (2, 2) inside the target widget.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(!f.child("frmSplash"), closes);
    QCOMPARE(f.state().SplashOn, !closes);
}

void TestIsmStartup::preferencesSaveWritesIniAndOpensNothing() {
    ShellFixture f;
    f.writeIni("NONE");
    ISMmain &w = f.start();
    w.findChild<QAction *>("mnuFilePreferences")->trigger();
    QVERIFY(!f.child("frmSplash"));
    ChildWindow *prefs = f.child("Preferences");
    QVERIFY(prefs);
    QCOMPARE(prefs->Caption(), QString("Preferences"));
    QCOMPARE(prefs->Height(), 3960);
    QCOMPARE(prefs->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!prefs->hasMinButton() && !prefs->hasMaxButton());
    auto *box = prefs->findChild<ComboBox *>("Commport");
    QCOMPARE(box->Text(), QString("NONE"));
    QStringList entries;
    for (int i = 0; i < box->ListCount(); ++i)
        entries << box->List(i);
    QCOMPARE(entries,
             (QStringList{"NONE", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));

    // Typed text is written as it stands.
    box->setText("COM4 usb");
    // Save writes the header and the typed record, sets the preference, closes the window, and
    // neither opens a port nor shows a box.
    prefs->findChild<CommandButton *>("Save")->click();
    QCOMPARE(TempFolders::readBytes(f.iniPath()),
             QByteArray("\"# Orlo ini file version 1.1.0\"\r\n\"COM4 usb\"\r\n"));
    QCOMPARE(f.state().Pref_Commport, QString("COM4 usb"));
    QVERIFY(!f.child("Preferences"));
    QCOMPARE(f.serial->opens, 0);
    QVERIFY(f.messages->boxes.isEmpty());

    box->setText("ignored: the window is gone");
    ShellFixture::settle();
    w.findChild<QAction *>("mnuFilePreferences")->trigger();
    box = f.child("Preferences")->findChild<ComboBox *>("Commport");
    // Reopened, the window shows the last saved preference.
    QCOMPARE(box->Text(), QString("COM4 usb"));
    box->setText("COM2");
    f.child("Preferences")->findChild<CommandButton *>("Save")->click();
    QCOMPARE(TempFolders::readBytes(f.iniPath()),
             QByteArray("\"# Orlo ini file version 1.1.0\"\r\n\"COM2\"\r\n"));
    // readIniPort reads the saved record back; the port stays closed after saving.
    QCOMPARE(readIniPort(), std::optional<QString>("COM2"));
    QVERIFY(!f.serial->PortOpen());
}

void TestIsmStartup::preferencesCancelWritesNothing() {
    ShellFixture f;
    f.writeIni("COM2");
    const QByteArray before = TempFolders::readBytes(f.iniPath());
    ISMmain &w = f.start();
    w.findChild<QAction *>("mnuFilePreferences")->trigger();
    ChildWindow *prefs = f.child("Preferences");
    prefs->findChild<ComboBox *>("Commport")->setText("COM7");
    // The Exit button is labelled Cancel; it closes the window without touching the file or the
    // preference.
    QCOMPARE(prefs->findChild<CommandButton *>("Exit")->text(), QString("Cancel"));
    prefs->findChild<CommandButton *>("Exit")->click();
    QVERIFY(!f.child("Preferences"));
    QCOMPARE(TempFolders::readBytes(f.iniPath()), before);
    QCOMPARE(f.state().Pref_Commport, QString("COM2"));
}

void TestIsmStartup::preferencesSaveFailureKeepsWindowAndPreference() {
    ShellFixture f;
    ISMmain &w = f.start();
    // A folder where the file should be: it cannot be replaced.
    QVERIFY(QDir().mkpath(f.iniPath()));
    // The folder is created after start, so start-up itself saw no ini file.
    w.findChild<QAction *>("mnuFilePreferences")->trigger();
    ChildWindow *prefs = f.child("Preferences");
    prefs->findChild<ComboBox *>("Commport")->setText("COM3");
    prefs->findChild<CommandButton *>("Save")->click();

    QCOMPARE(f.messages->boxes.size(), 1);
    // The text must read "Error occured:" as spelled, then digits, a comma and non-blank text.
    QVERIFY2(
        QRegularExpression("^Error occured:\\d+,\\S.*$").match(f.messages->lastText()).hasMatch(),
        qPrintable(f.messages->lastText()));
    QCOMPARE(f.messages->boxes[0].title, QString("File save error"));
    // The same window stays open, and the preference keeps NONE, the value when no ini file was
    // read.
    QCOMPARE(f.child("Preferences"), prefs);
    QCOMPARE(f.state().Pref_Commport, QString("NONE"));
}

QTEST_MAIN(TestIsmStartup)
#include "tst_ism_startup.moc"
