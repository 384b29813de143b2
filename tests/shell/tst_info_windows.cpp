// The About box with its system-information tool, the products window, the
// data-filter help window and the band-scan window that the scans write into.

#include "app/window_factory.h"
#include "panels/register/register_panel.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "shell/about.h"
#include "shell/band_scan_window.h"
#include "shell/help_r1.h"
#include "shell/products.h"
#include "support/fake_programs.h"
#include "support/fake_registry.h"
#include "support/ism_fixture.h"
#include "support/shell_fixture.h"
#include "support/stand_ins.h"
#include "support/temp_folders.h"
#include "support/window_driver.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// First key the system-info lookup reads, value name PATH.
const QString kPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Second key, value name MSINFO, read only when the first gives nothing; it names a folder that
// must hold the tool file.
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// Text of the box shown whenever the tool is not started or its start fails.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// The shared state on the doubles with a registry and a program starter, and
// the windows of this file registered with the host.
struct InfoRig {
    // Declared first: members are built in declaration order, and the two window drivers below are
    // made from f.host.
    IsmFixture f;
    // Platform whose registry and program starter are replaced by the fakes; the shared state
    // points at it.
    Platform platform;
    // Raw pointer into the fake now owned by platform; valid for the rig's lifetime.
    FakeRegistry *registry;
    FakeProgramStarter *programs;
    WindowDriver<frmAbout> about = hostedWindow<frmAbout>(f.host, "frmAbout");
    WindowDriver<bandscan::Form1> scan = hostedWindow<bandscan::Form1>(f.host, "Form1");

    InfoRig() {
        // The raw pointers are taken before the moves below, which leave these locals empty.
        auto fakeRegistry = std::make_unique<FakeRegistry>();
        auto fakePrograms = std::make_unique<FakeProgramStarter>();
        registry = fakeRegistry.get();
        programs = fakePrograms.get();
        platform.registry = std::move(fakeRegistry);
        platform.programs = std::move(fakePrograms);
        f.state.platform = &platform;
        // ZE63 is registered so exitEndsTheScans can load that panel through the host.
        f.host.registerWindow("ZE63", [](IsmState &s) { return new ZE63(s); });
    }
};

// A main window whose factory also makes this file's windows (the shell's
// own stand-ins for everything else).
ChildWindow *infoFactory(const QString &name, IsmState &state) {
    if (name == "frmAbout")
        return new frmAbout(state);
    if (name == "Products")
        return new Products(state);
    if (name == "Help_R1")
        return new Help_R1(state);
    if (name == "Form1")
        return new bandscan::Form1(state);
    if (ChildWindow *standIn = createStandIn(name, state))
        return standIn;
    return createWindow(name, state);
}

// findChildren searches recursively, so nested labels count too; callers only test for
// containment, not order.
QStringList labelTexts(const QWidget *window) {
    QStringList texts;
    for (const Label *label : window->findChildren<Label *>())
        texts << label->text();
    return texts;
}

} // namespace

class TestInfoWindows : public QObject {
    Q_OBJECT
private slots:
    void aboutShowsItsTexts();
    void aboutClosesOnEnterAndEscape_data();
    void aboutClosesOnEnterAndEscape();
    void enterOnSystemInfoButtonStartsTheTool();
    void systemInfo_data();
    void systemInfo();
    void getKeyValueReadsOnlyLocalMachineStrings();
    void productsTexts();
    void helpWindowTextsAndClose();
    void childWindowsSitAtTheirTwips_data();
    void childWindowsSitAtTheirTwips();
    void bandScanLayout_data();
    void bandScanLayout();
    void pointRuleThroughTheInterface_data();
    void pointRuleThroughTheInterface();
    void exitEndsTheScans_data();
    void exitEndsTheScans();
    void closeBoxEndsTheScansAndExitUnloadsTheWindow();
};

// ---- About box -------------------------------------------------------------------

void TestInfoWindows::aboutShowsItsTexts() {
    InfoRig r;
    r.f.host.showWindow("frmAbout");
    frmAbout *about = r.about.window();
    QVERIFY(about);
    QCOMPARE(about->Caption(), QString("About Corvina"));
    QCOMPARE(r.about.require<Label>("lblVersion")->text(), QString("Version 5.1.0"));
    QCOMPARE(r.about.require<Label>("lblTitle")->text(), QString("Corvina"));
    QVERIFY(r.about.require<Label>("lblTitle")->font().bold());
    QCOMPARE(r.about.require<CommandButton>("cmdSysInfo")->text(), QString("&System Info..."));
    QCOMPARE(r.about.require<CommandButton>("cmdOK")->text(), QString("OK"));
    // picIcon is a Label holding a pixmap; only its presence is checked.
    QVERIFY(!r.about.require<Label>("picIcon")->pixmap().isNull());
    QCOMPARE(backColor(about), vb::White);
}

void TestInfoWindows::aboutClosesOnEnterAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestInfoWindows::aboutClosesOnEnterAndEscape() {
    QFETCH(int, key);
    InfoRig r;
    r.f.host.showWindow("frmAbout");
    QVERIFY(r.about.window());
    // Each key goes to the OK button; all three close the box and no message box appears.
    QTest::keyClick(r.about.require<CommandButton>("cmdOK"), Qt::Key(key));
    QVERIFY(!r.about.window());
    QVERIFY(r.f.messages.boxes.isEmpty());
}

void TestInfoWindows::enterOnSystemInfoButtonStartsTheTool() {
    InfoRig r;
    r.registry->set(kPathKey, "PATH", "/opt/tools/sysinfo");
    r.f.host.showWindow("frmAbout");
    auto *sysInfo = r.about.require<CommandButton>("cmdSysInfo");
    // The window must be active for setFocus to take, and QTRY_VERIFY waits for the focus change
    // to arrive through the event loop.
    QApplication::setActiveWindow(r.about.window());
    sysInfo->setFocus();
    QTRY_VERIFY(sysInfo->hasFocus());
    // Enter on the focused System Info button starts the tool once, and the About box stays open,
    // so OK was not triggered.
    QTest::keyClick(sysInfo, Qt::Key_Return);
    QCOMPARE(r.programs->starts.size(), 1);
    QVERIFY(r.about.window());
}

void TestInfoWindows::systemInfo_data() {
    QTest::addColumn<QString>("pathValue");     // null: the first key is missing
    QTest::addColumn<QString>("locationValue"); // null: missing; "<tools>": a temp folder
    QTest::addColumn<bool>("toolInFolder");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QString>("started"); // "<tools>" as above; null: nothing started
    QTest::addColumn<int>("reads");

    // A null QString, the marker the column comments describe.
    const QString none;
    QTest::newRow("path key") << "/opt/tools/sysinfo" << none << false << true
                              << "/opt/tools/sysinfo" << 1;
    // The PATH value carries a trailing NUL character; the program started has it stripped.
    QTest::newRow("path comes without its terminating zero")
        << QString("/opt/tools/sysinfo") + QChar(0) << none << false << true << "/opt/tools/sysinfo"
        << 1;
    // The start is still attempted once, but because it reports failure the unavailable box
    // appears as well.
    QTest::newRow("path key, start fails")
        << "/opt/tools/sysinfo" << none << false << false << "/opt/tools/sysinfo" << 1;
    // The path key is absent, so the location key is read as the second read and the tool inside
    // that folder is started.
    QTest::newRow("location key with the tool")
        << none << "<tools>" << true << true << "<tools>/MSINFO32.EXE" << 2;
    // The folder exists but holds no tool file: nothing is started and the box appears.
    QTest::newRow("location key without the tool")
        << none << "<tools>" << false << true << none << 2;
    QTest::newRow("neither key") << none << none << false << true << none << 2;
}

void TestInfoWindows::systemInfo() {
    QFETCH(QString, pathValue);
    QFETCH(QString, locationValue);
    QFETCH(bool, toolInFolder);
    QFETCH(bool, startWorks);
    QFETCH(QString, started);
    QFETCH(int, reads);

    // The tools folder is always created; only the tool file inside it depends on the row.
    TempFolders folders;
    const QString tools = folders.programFile("tools");
    QVERIFY(QDir().mkpath(tools));
    if (toolInFolder)
        QVERIFY(TempFolders::writeFile(tools + "/MSINFO32.EXE", "tool"));

    InfoRig r;
    r.programs->succeed = startWorks;
    if (!pathValue.isNull())
        r.registry->set(kPathKey, "PATH", pathValue);
    if (!locationValue.isNull())
        r.registry->set(kLocationKey, "MSINFO", locationValue.replace("<tools>", tools));
    r.f.host.showWindow("frmAbout");
    r.about.click("cmdSysInfo");

    // Every registry read is recorded as "key|value name"; the path key is always read first, and
    // the location key only when that read gives nothing, even if the later start fails.
    QCOMPARE(r.registry->reads.size(), reads);
    QCOMPARE(r.registry->reads.first(), kPathKey + "|PATH");
    if (reads == 2)
        QCOMPARE(r.registry->reads[1], kLocationKey + "|MSINFO");
    if (started.isNull()) {
        QVERIFY(r.programs->starts.isEmpty());
    } else {
        QCOMPARE(r.programs->starts.size(), 1);
        const FakeProgramStarter::Start &start = r.programs->starts.first();
        QCOMPARE(start.program, started.replace("<tools>", tools));
        QVERIFY(start.arguments.isEmpty());
        // The tool starts with no arguments in a normal window.
        QCOMPARE(int(start.style), int(ProgramStarter::WindowStyle::Normal));
    }
    // The box appears when nothing was started or the start reported failure, with OK only, no
    // icon and the program title.
    const bool fails = started.isNull() || !startWorks;
    QCOMPARE(r.f.messages.texts(), fails ? QStringList{kUnavailable} : QStringList{});
    if (fails) {
        const FakeMessageBoxes::Box &box = r.f.messages.boxes.first();
        QCOMPARE(int(box.buttons), int(MsgButtons::OK));
        QCOMPARE(int(box.icon), int(MsgIcon::None));
        QCOMPARE(box.title, kProgramTitle);
    }
    // The About box stays open in every row.
    QVERIFY(r.about.window());
}

void TestInfoWindows::getKeyValueReadsOnlyLocalMachineStrings() {
    InfoRig r;
    r.registry->set(kPathKey, "PATH", "tool");
    // A 1024-character value, longer than the query's buffer.
    r.registry->set("SOFTWARE\\Long", "V", QString(1024, 'x'));
    r.f.host.loadWindow("frmAbout");
    frmAbout *about = r.about.window();

    // "stale" shows the output is overwritten on success and emptied on each failure below.
    QString value = "stale";
    QVERIFY(about->GetKeyValue(frmAbout::kHKeyLocalMachine, kPathKey, "PATH", value));
    QCOMPARE(value, QString("tool"));
    // Another root: the platform reads none, and the output is emptied.
    value = "stale";
    QVERIFY(!about->GetKeyValue(std::int32_t(0x80000001u), kPathKey, "PATH", value));
    QCOMPARE(value, QString());
    // A value longer than the query's buffer is not read.
    value = "stale";
    QVERIFY(!about->GetKeyValue(frmAbout::kHKeyLocalMachine, "SOFTWARE\\Long", "V", value));
    QCOMPARE(value, QString());
    // Without a registry at all (the state of a bare test): not read.
    r.f.state.platform = nullptr;
    // With no platform the read fails, and StartSysInfo then falls back to the unavailable box.
    QVERIFY(!about->GetKeyValue(frmAbout::kHKeyLocalMachine, kPathKey, "PATH", value));
    about->StartSysInfo();
    QCOMPARE(r.f.messages.texts(), QStringList{kUnavailable});
}

// ---- Products and the data-filter help -------------------------------------------

void TestInfoWindows::productsTexts() {
    IsmFixture f;
    WindowDriver<Products> products = hostedWindow<Products>(f.host, "Products");
    f.host.showWindow("Products");
    // The trailing blank is part of the caption as compared.
    QCOMPARE(products.window()->Caption(), QString("Supported Products "));
    QCOMPARE(products.require<Label>("lblTitle")->text(), QString("Corvina"));
    QCOMPARE(products.require<Frame>("Frame1")->title(), QString("ZLV RFIC Radios"));
    QStringList chips;
    // The lblChip array is walked until control() gives null, so the count comes from the window
    // and the comparison fixes it at nine.
    for (int i = 0; products.control<Label>("lblChip", i); ++i)
        chips << products.require<Label>("lblChip", i)->text();
    // Names are compared with their irregular spacing, e.g. one space after ZB61 and a trailing
    // blank on the ZE63 entry.
    QCOMPARE(
        chips,
        (QStringList{"ZA60  FSK Transmitter IC", "ZA61  FSK Transmitter IC",
                     "ZA62  FSK Transmitter IC", "ZB61 FSK Receiver IC", "ZE61 FSK Transceiver IC",
                     "ZE62 FSK Transceiver IC", "ZE63 OOK/FSK HUHF Transceiver ",
                     "ZE64 2.4GHz GFSK Transceiver IC", "ZE65 OOK/FSK LUHF Transceiver IC"}));
    // The products window carries no command buttons at all.
    QVERIFY(products.window()->findChildren<CommandButton *>().isEmpty());
}

void TestInfoWindows::helpWindowTextsAndClose() {
    IsmFixture f;
    WindowDriver<Help_R1> help = hostedWindow<Help_R1>(f.host, "Help_R1");
    f.host.showWindow("Help_R1");
    QCOMPARE(help.window()->Caption(), QString("Data Filter Block Diagram"));
    const QStringList texts = labelTexts(help.window());
    // Each text must match a label exactly, spelling included; QVERIFY2 prints the missing one.
    for (const QString &expected : {
             QString("The goal of the data filter block is to eliminate the noise from the "
                     "demodulated data."),
             QString("*"),
             QString(": The OOK mode is available only in the ZB61 "),
             QString("Digital Low Pass Filter"),
             QString("this is a digital realization of an analog RC filter followed by a "
                     "comparator with hysteresis. The time constant is automatically adjusted "
                     "to the bit rate defined by the Data Rate Command."),
             QString("Analog Low Pass Filter"),
             QString("The analog filter is basicly a RC low pass filter. If this filter is "
                     "seleced, an external capacitor should be connected to pin 7 of the chip. "
                     "The time constant must be set by the capacitor to cca. 1/3 of the databit "
                     "time. The value of the internal resistor is 10kohm +/-15%."),
             QString("Digital Low Pass Filter in OOK mode (available only in the ZB61)"),
             QString("For receiving On/Off keying (OOK) signals, only the digital LP filter mode "
                     "is available. In this case the RSSI (Received Signal Strength Indicator) "
                     "information of the baseband signal is connected to the input of the "
                     "digital LP filter. This mode is available in rev. F or higher."),
             QString("Tip For Beginners:"),
             QString("Use the default settings. Filter type: Digital LPF, DQD  parameter: 4"),
         })
        QVERIFY2(texts.contains(expected), qPrintable(expected));

    // The three headings stand out in the highlight colour.
    for (const Label *label : help.window()->findChildren<Label *>()) {
        // Two headings share the "Digital Low Pass Filter" prefix; the analog heading is matched
        // exactly.
        if (label->text().startsWith("Digital Low Pass Filter") ||
            label->text() == "Analog Low Pass Filter") {
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText), vbColor(vb::Highlight));
        }
    }
    // The diagram child must exist and grab to a non-null pixmap.
    QVERIFY(!help.window()->findChild<DataFilterDiagram *>("picDiagram")->grab().isNull());

    help.click("Close");
    // The Close button unloads the window, so the driver finds none.
    QVERIFY(!help.window());
}

void TestInfoWindows::childWindowsSitAtTheirTwips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("About") << "frmAbout"
                           << "mnuHelpAbout" << QRect(2340, 1935, 5730, 3270);
    QTest::newRow("Products") << "Products"
                              << "mnuHelpProducts" << QRect(6345, 2970, 4470, 5025);
    // No menu item: the help window is shown directly by name.
    QTest::newRow("Help_R1") << "Help_R1" << QString() << QRect(45, 330, 8415, 7470);
}

// In the real main window: opened from the Help menu, a fixed frame without
// minimise or maximise buttons, at the form's place and size.
void TestInfoWindows::childWindowsSitAtTheirTwips() {
    QFETCH(QString, name);
    QFETCH(QString, menuItem);
    QFETCH(QRect, twips);
    ShellFixture f;
    f.factory = infoFactory;
    ISMmain &w = f.start();
    // Opening through the Help menu also removes the splash.
    if (menuItem.isEmpty()) {
        w.showWindow(name);
    } else {
        w.findChild<QAction *>(menuItem)->trigger();
        QVERIFY(!f.child("frmSplash"));
    }
    QVERIFY(f.isShown(name));
    QMdiSubWindow *sub = w.subWindow(name);
    // The MDI subwindow's pixel geometry must equal the row's twips rectangle converted by
    // twipsRect.
    QCOMPARE(sub->geometry(), twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Fixed single border, matching the absent minimise and maximise hints.
    QCOMPARE(int(f.child(name)->border()), int(ChildWindow::Border::FixedSingle));
}

// ---- Band-scan window --------------------------------------------------------------

void TestInfoWindows::bandScanLayout_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("bar 0") << "ProgressBar1" << 0 << QRect(840, 0, 255, 6015);
    // Bars are 240 twips apart from 840, so bar 39 sits at 840 + 240 * 39 = 10200 twips.
    QTest::newRow("bar 39") << "ProgressBar1" << 39 << QRect(840 + 240 * 39, 0, 255, 6015);
    // Text1(0) is the band label, placed apart from the boxes.
    QTest::newRow("band label") << "Text1" << 0 << QRect(5040, 6480, 1695, 285);
    // Text1(i) sits under bar i - 1 at 840 + 240 * (i - 1); box 1 is 645 high, boxes 2 to 5 are
    // 765, and from box 6 on 285.
    QTest::newRow("box 1") << "Text1" << 1 << QRect(840, 6000, 255, 645);
    QTest::newRow("box 2") << "Text1" << 2 << QRect(1080, 6000, 255, 765);
    QTest::newRow("box 5") << "Text1" << 5 << QRect(1800, 6000, 255, 765);
    QTest::newRow("box 6") << "Text1" << 6 << QRect(2040, 6000, 255, 285);
    QTest::newRow("box 40") << "Text1" << 40 << QRect(840 + 240 * 39, 6000, 255, 285);
    // Index -1 marks a control that is not part of an array.
    QTest::newRow("Exit") << "Command1" << -1 << QRect(8760, 6360, 1215, 495);
}

void TestInfoWindows::bandScanLayout() {
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QRect, twips);
    InfoRig r;
    r.f.host.loadWindow("Form1");
    bandscan::Form1 *form = r.scan.window();
    QCOMPARE(form->Caption(), QString("Form1"));
    // The form's own place and size in twips, with a sizable border unlike the Help windows.
    QCOMPARE(QRect(form->Left(), form->Top(), form->Width(), form->Height()),
             QRect(60, 450, 11235, 6930));
    QCOMPARE(int(form->border()), int(ChildWindow::Border::Sizable));
    auto *widget = r.scan.require<QWidget>(control, index);
    QCOMPARE(widget->geometry(),
             twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));

    // Bars are vertical, range 0 to 165 and start empty; every box is frameless and centred, only
    // Text1(0) starts with text, and the boxes under the bars take the button-face colour.
    if (auto *bar = qobject_cast<ProgressBar *>(widget)) {
        QCOMPARE(bar->orientation(), Qt::Vertical);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 165);
        QCOMPARE(bar->value(), 0);
    } else if (auto *box = qobject_cast<TextBox *>(widget)) {
        QVERIFY(!box->hasFrame());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->Text(), index == 0 ? QString("Text1") : QString());
        if (index > 0)
            QCOMPARE(backColor(box), vb::ButtonFace);
    } else {
        // The only other row is the Exit button.
        QCOMPARE(qobject_cast<CommandButton *>(widget)->text(), QString("Exit"));
    }
}

void TestInfoWindows::pointRuleThroughTheInterface_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("reading");
    QTest::addColumn<int>("barValue");
    QTest::newRow("first point") << 0 << 42 << 42;
    QTest::newRow("last point") << 39 << 7 << 7;
    QTest::newRow("bar maximum") << 12 << 165 << 165;
    // A reading above 165 leaves the bar at its maximum, while the box's tool tip still names 255.
    QTest::newRow("above the bar's range") << 12 << 255 << 165;
    // -1 stands for a record that is no hex: the bar stays at 0 and the tool tip reads "-1".
    QTest::newRow("record that is no hex") << 3 << -1 << 0;
}

void TestInfoWindows::pointRuleThroughTheInterface() {
    QFETCH(int, point);
    QFETCH(int, reading);
    QFETCH(int, barValue);
    InfoRig r;
    // The display opens the band-scan window and returns the interface the scans write into; while
    // the window is open, findBandScanDisplay returns the same object.
    BandScanDisplay *display = showBandScanDisplay(r.f.state);
    QVERIFY(display);
    QVERIFY(r.scan.window()->isVisible());
    QCOMPARE(findBandScanDisplay(r.f.state), display);

    display->setScanCaption(" Band Scan");
    display->setBandLabel("902-915 Mhz");
    display->setBarToolTip(point, "903.3");
    display->showReading(point, reading);

    QCOMPARE(r.scan.window()->Caption(), QString(" Band Scan"));
    auto *bar = r.scan.require<ProgressBar>("ProgressBar1", point);
    QCOMPARE(bar->toolTip(), QString("903.3"));
    QCOMPARE(bar->value(), barValue);
    // The box under bar i is Text1(i + 1); it names the exact reading and
    // shows no text. Text1(0) is the band label.
    auto *box = r.scan.require<TextBox>("Text1", point + 1);
    // The tool tip is QString::number of the raw reading, unclamped.
    QCOMPARE(box->toolTip(), QString::number(reading));
    QCOMPARE(box->Text(), QString());
    auto *band = r.scan.require<TextBox>("Text1", 0);
    QCOMPARE(band->Text(), QString("902-915 Mhz"));
    QCOMPARE(band->toolTip(), QString());
    // Only the given point changes; neighbours outside 0 to 39 are skipped, e.g. point 0 checks
    // only point 1.
    for (int other : {point - 1, point + 1}) {
        if (other < 0 || other > 39)
            continue;
        QCOMPARE(r.scan.require<ProgressBar>("ProgressBar1", other)->value(), 0);
        QCOMPARE(r.scan.require<TextBox>("Text1", other + 1)->toolTip(), QString());
    }

    // Points past the bars are ignored.
    display->showReading(40, 9);
    // A negative point is ignored in the same way.
    display->setBarToolTip(-1, "x");
}

void TestInfoWindows::exitEndsTheScans_data() {
    QTest::addColumn<bool>("ze63Open");
    QTest::addColumn<bool>("ze65Object");
    QTest::addColumn<int>("scanFlag");
    // Rows combine whether a ZE63 window and a ZE65 object exist with the scan flag set on each
    // one that does.
    QTest::newRow("no panels, no scan") << false << false << 0;
    QTest::newRow("both panels, no scan") << true << true << 0;
    QTest::newRow("both panels scanning") << true << true << 1;
    QTest::newRow("only ZE63 scanning") << true << false << 1;
    QTest::newRow("only ZE65 scanning") << false << true << 1;
}

void TestInfoWindows::exitEndsTheScans() {
    QFETCH(bool, ze63Open);
    QFETCH(bool, ze65Object);
    QFETCH(int, scanFlag);
    InfoRig r;
    // ZE63 is loaded through the host; ZE65 is a RegisterPanelObject obtained by name, built on
    // first use.
    ZE63 *ze63 = ze63Open ? qobject_cast<ZE63 *>(r.f.host.loadWindow("ZE63")) : nullptr;
    RegisterPanelObject *ze65 = nullptr;
    if (ze65Object)
        ze65 = &r.f.state.objects.obtain<RegisterPanelObject>(
            "ZE65", [] { return std::make_unique<RegisterPanelObject>(34); });
    if (ze63)
        ze63->band_scan = std::int16_t(scanFlag);
    if (ze65)
        ze65->band_scan = std::int16_t(scanFlag);

    QVERIFY(showBandScanDisplay(r.f.state));
    bandscan::Form1 *form = r.scan.window();
    // Command1 is the Exit button.
    r.scan.click("Command1");

    QVERIFY(!form->isVisible());
    QVERIFY(!r.scan.window());
    // A scan's point under way finds no window to write into.
    QVERIFY(!findBandScanDisplay(r.f.state));
    // Exit sets band_scan to 0 on each existing panel, including those already at 0.
    if (ze63)
        QCOMPARE(ze63->band_scan, std::int16_t(0));
    if (ze65)
        QCOMPARE(ze65->band_scan, std::int16_t(0));
    // Panels that were not open stay closed.
    QCOMPARE(bool(r.f.host.findWindow("ZE63")), ze63Open);
    QCOMPARE(bool(r.f.state.objects.find<RegisterPanelObject>("ZE65")), ze65Object);

    // The next scan gets a fresh window.
    BandScanDisplay *again = showBandScanDisplay(r.f.state);
    // The band label back at its default text shows the window is new.
    QVERIFY(again);
    QCOMPARE(r.scan.require<TextBox>("Text1", 0)->Text(), QString("Text1"));
}

// In the real main window: a top-level window of its own; its close box ends
// the scans like Exit, and leaving the program unloads it.
void TestInfoWindows::closeBoxEndsTheScansAndExitUnloadsTheWindow() {
    ShellFixture f;
    // Real panels, so the toolbar menu creates an actual ZE63 window.
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    IsmState &s = f.state();
    w.Toolbar1_ButtonMenuClick("ZE63");
    auto *ze63 = qobject_cast<ZE63 *>(f.child("ZE63"));
    QVERIFY(ze63);
    auto &ze65 = s.objects.obtain<RegisterPanelObject>(
        "ZE65", [] { return std::make_unique<RegisterPanelObject>(34); });

    ze63->band_scan = 1;
    ze65.band_scan = 1;
    QVERIFY(showBandScanDisplay(s));
    ChildWindow *form = f.child("Form1");
    // A top-level window: it is not placed in an MDI subwindow.
    QVERIFY(form->isWindow());
    QVERIFY(!w.subWindow("Form1"));
    QVERIFY(form->isVisible());
    form->close();
    // settle runs the pending events so the window is gone before the checks.
    ShellFixture::settle();
    QVERIFY(!f.child("Form1"));
    QCOMPARE(ze63->band_scan, std::int16_t(0));
    QCOMPARE(ze65.band_scan, std::int16_t(0));

    // Opened again so leaving the program has a band-scan window to unload; the exit record lists
    // the unloaded names.
    QVERIFY(showBandScanDisplay(s));
    const ShellFixture::ExitRecord exit = f.exitProgram();
    QVERIFY(exit.unloaded.contains("Form1"));
    QVERIFY(!f.child("Form1"));
}

QTEST_MAIN(TestInfoWindows)
#include "tst_info_windows.moc"
