// What the three register panels share, run on each panel that has it: the
// range-checked number entry, the three-decimal displays, the synthesizer
// steps and search, and a window closed from a message box inside one of its
// own handlers.

#include "panels/register/register_panel.h"
#include "panels/ze63/ze63.h"
#include "panels/ze64/ze64.h"
#include "panels/ze65/ze65.h"
#include "platform/controls/controls.h"
#include "shell/state/setting_files.h"
#include "support/ism_fixture.h"
#include "support/setting_lines.h"
#include "support/window_driver.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Pixels two neighbouring controls of a frame may share at an edge.
constexpr int kSharedEdge = 4;

// One register panel loaded and shown on the doubles.
struct Rig : IsmFixture {
    QString name;
    explicit Rig(const QString &panel) : name(panel) {
        host.registerWindow("ZE63", [](IsmState &s) -> ChildWindow * { return new ZE63(s); });
        host.registerWindow("ZE64", [](IsmState &s) -> ChildWindow * { return new ZE64(s); });
        host.registerWindow("ZE65", [](IsmState &s) -> ChildWindow * { return new ZE65(s); });
        host.showWindow(name);
        messages.clear();
    }
    RegisterPanel *panel() const { return qobject_cast<RegisterPanel *>(host.findWindow(name)); }
    template <typename T> T *find(const QString &control, int index = -1) const {
        T *found = panel()->findChild<T *>(controlName(control, index));
        if (!found)
            qFatal("no control %s", qPrintable(controlName(control, index)));
        return found;
    }
    // The whole text at once, as a paste would put it.
    void enter(const QString &box, const QString &text) { find<TextBox>(box)->setText(text); }
    QString text(const QString &box) const { return find<TextBox>(box)->Text(); }
    QString caption(const QString &label) const { return find<Label>(label)->Caption(); }
    int reg(int r) const { return panel()->registerImage().value(r); }
};

} // namespace

class TestRegisterFamily : public QObject {
    Q_OBJECT

private slots:
    void refusedEntries_data();
    void refusedEntries();
    void roundedEntryThatFits_data();
    void roundedEntryThatFits();
    void threeDecimalDisplays_data();
    void threeDecimalDisplays();
    void frequencyDownStep_data();
    void frequencyDownStep();
    void counterSearchTies_data();
    void counterSearchTies();
    void frequencyFromCounters();
    void scansRefusedOnPageOne_data();
    void scansRefusedOnPageOne();
    void scanEndsWithTheWindow_data();
    void scanEndsWithTheWindow();
    void resetOfAClosedPanelLoadsNothing_data();
    void resetOfAClosedPanelLoadsNothing();
    void loadShowsTheImage_data();
    void loadShowsTheImage();
    void typedListTextRunsNoClickHandler_data();
    void typedListTextRunsNoClickHandler();
    void closedInsideAFieldMessage_data();
    void closedInsideAFieldMessage();
    void sharedTraffic_data();
    void sharedTraffic();
    void pagesKeepControlsApart_data();
    void pagesKeepControlsApart();
    void refreshTablesNameTheirControls_data();
    void refreshTablesNameTheirControls();
};

// A refused value shows its message, stores nothing and changes no display;
// the box is put back where its field says so. The test is made on the typed
// value, and a value that passes it but rounds beyond the field's bits is
// refused too.
void TestRegisterFamily::refusedEntries_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("boxAfter");
    QTest::newRow("ZE63 clock divider below 0")
        << "ZE63"
        << "txtOSCCFG_Clk_freq"
        << "-0.3"
        << "Enter value between 0-31" << 0x1B << "lblOSCCFG_Clkout_freq"
        << "-0.3";
    QTest::newRow("ZE63 D below 0")
        << "ZE63"
        << "txtMCFG_Bit_Rate_D"
        << "-0.4"
        << "Enter the value between 0 to 127." << 0x03 << "lblMCFG_DeltaFreq"
        << "7";
    QTest::newRow("ZE63 FIFO threshold rounding to 64") << "ZE63"
                                                        << "txtMCFG_FIFO_Int"
                                                        << "63.5"
                                                        << "Enter value between 0-63" << 0x05 << ""
                                                        << "63.5";
    QTest::newRow("ZE63 counter rounding to 256") << "ZE63"
                                                  << "txtMCFG_RCounter1"
                                                  << "255.5"
                                                  << "Enter value between 0-255" << 0x06 << ""
                                                  << "255.5";
    QTest::newRow("ZE63 counter just below 0") << "ZE63"
                                               << "txtMCFG_RCounter1"
                                               << "-0.4"
                                               << "Enter value between 0-255" << 0x06 << ""
                                               << "-0.4";
    QTest::newRow("ZE65 counter 300") << "ZE65"
                                      << "txtMCFG_RCounter1"
                                      << "300"
                                      << "Enter value between 0-255" << 0x06 << ""
                                      << "300";
    QTest::newRow("ZE65 counter rounding to 256") << "ZE65"
                                                  << "txtMCFG_PCounter2"
                                                  << "255.5"
                                                  << "Enter value between 0-255" << 0x0A << ""
                                                  << "255.5";
    QTest::newRow("ZE65 RSSI threshold rounding to 256")
        << "ZE65"
        << "txtIRQCFG_RSSI_thld"
        << "255.5"
        << " Enter value between 0-255" << 0x0F << ""
        << "255.5";
    QTest::newRow("ZE65 C rounding to 256")
        << "ZE65"
        << "txtMCFG_Bit_Rate_D"
        << "255.5"
        << "Enter the value between 0 to 255." << 0x03 << "lblMCFG_DeltaFreq"
        << "7";
}

void TestRegisterFamily::refusedEntries() {
    QFETCH(QString, panel);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, reg);
    QFETCH(QString, display);
    QFETCH(QString, boxAfter);
    Rig r(panel);
    const int before = r.reg(reg);
    const QString shown = display.isEmpty() ? QString() : r.caption(display);
    const QString frequency = r.text("txtMCFG_Freq1");
    r.enter(box, typed);
    QCOMPARE(r.messages.texts(), QStringList{message});
    QCOMPARE(r.reg(reg), before);
    if (!display.isEmpty())
        QCOMPARE(r.caption(display), shown);
    QCOMPARE(r.text("txtMCFG_Freq1"), frequency);
    QCOMPARE(r.text(box), boxAfter);
}

// Where the rounded value still fits the field, the field's own test stands.
void TestRegisterFamily::roundedEntryThatFits_data() {
    QTest::addColumn<QString>("panel");
    QTest::newRow("ZE63") << "ZE63";
    QTest::newRow("ZE65") << "ZE65";
}

void TestRegisterFamily::roundedEntryThatFits() {
    QFETCH(QString, panel);
    Rig r(panel);
    r.enter("txtPKTCFG_Pkt_len", "63.5");
    QVERIFY(r.messages.boxes.isEmpty());
    QCOMPARE(r.reg(0x1C) & 0x7F, 64);
}

// Exact halves of three-decimal texts go away from zero.
void TestRegisterFamily::threeDecimalDisplays_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("shown");
    for (const char *panel : {"ZE63", "ZE65"}) {
        QTest::addRow("%s crystal 25", panel) << panel << "txtfreq_xtal"
                                              << "25"
                                              << "lblMCFG_DeltaFreq"
                                              << "\u00B1 195.313";
        QTest::addRow("%s R 255", panel) << panel << "txtMCFG_Freq_Dev_R"
                                         << "255"
                                         << "lblMCFG_DeltaFreq"
                                         << "\u00B1 1.563";
        QTest::addRow("%s preset 1.5", panel) << panel << "cmbMCFG_Bit_Rate"
                                              << "1.5"
                                              << "cmbMCFG_Bit_Rate"
                                              << "1.563";
    }
}

void TestRegisterFamily::threeDecimalDisplays() {
    QFETCH(QString, panel);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, display);
    QFETCH(QString, shown);
    Rig r(panel);
    if (auto *list = r.panel()->findChild<ComboBox *>(box)) {
        emit list->activated(list->findExact(typed));
        QCOMPARE(list->Text(), shown);
    } else {
        r.enter(box, typed);
        QCOMPARE(r.caption(display), shown);
    }
}

// The down button reads the box by its leading number, like every range
// test; the up button alone needs a plain number.
void TestRegisterFamily::frequencyDownStep_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("messages");
    const QStringList refused{"Enter valid value"};
    QTest::newRow("ZE63 down below 902 with a unit") << "ZE63"
                                                     << "868 MHz" << 0 << "868 MHz" << refused;
    QTest::newRow("ZE63 down with a unit") << "ZE63"
                                           << "915 MHz" << 0 << "914.999" << QStringList();
    QTest::newRow("ZE63 up with a unit") << "ZE63"
                                         << "915 MHz" << 1 << "915 MHz" << QStringList();
    QTest::newRow("ZE65 down below 300 with a unit") << "ZE65"
                                                     << "290 MHz" << 0 << "290 MHz" << refused;
    QTest::newRow("ZE65 down with a unit") << "ZE65"
                                           << "433.92 MHz" << 0 << "433.919" << QStringList();
}

void TestRegisterFamily::frequencyDownStep() {
    QFETCH(QString, panel);
    QFETCH(QString, start);
    QFETCH(int, index);
    QFETCH(QString, after);
    QFETCH(QStringList, messages);
    Rig r(panel);
    r.openPort();
    r.enter("txtMCFG_Freq1", start);
    r.messages.clear();
    r.find<CommandButton>("cmdMCFG_Freq1", index)->click();
    QCOMPARE(r.text("txtMCFG_Freq1"), after);
    QCOMPARE(r.messages.texts(), messages);
}

// Equal distances give the candidate above, compared in exact integers.
void TestRegisterFamily::counterSearchTies_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("302.596") << "302.596" << QStringList{"W0647\r", "W0713\r", "W080D\r"};
    QTest::newRow("433.347") << "433.347" << QStringList{"W067F\r", "W0732\r", "W081B\r"};
}

void TestRegisterFamily::counterSearchTies() {
    QFETCH(QString, frequency);
    QFETCH(QStringList, writes);
    Rig r("ZE65");
    r.openPort();
    r.enter("txtMCFG_Freq1", frequency);
    r.serial.clearWrites();
    typeKeys(r.find<TextBox>("txtMCFG_Freq1"), "\r");
    QCOMPARE(r.serial.writes, writes);
}

// 14.4 x k / (R + 1) is 309.26249999... in double precision: rounding the
// number gives .262.
void TestRegisterFamily::frequencyFromCounters() {
    Rig r("ZE65");
    r.enter("txtMCFG_RCounter1", "127");
    r.enter("txtMCFG_PCounter1", "34");
    r.enter("txtMCFG_SCounter1", "124");
    QCOMPARE(r.text("txtMCFG_Freq1"), QString("309.262"));
}

// While page 1 is shown, columns 6 to 8 hold page-1 registers: the band and
// MICS scans write no counters there and send nothing.
void TestRegisterFamily::scansRefusedOnPageOne_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("band scan") << "Command4";
    QTest::newRow("MICS band scan") << "Command3";
}

void TestRegisterFamily::scansRefusedOnPageOne() {
    QFETCH(QString, button);
    Rig r("ZE65");
    r.openPort();
    auto *page = r.find<ComboBox>("Page_Sel");
    emit page->activated(1);
    const RegisterImage before = r.panel()->registerImage();
    r.serial.clearWrites();
    r.messages.clear();
    r.find<CommandButton>(button)->click();
    QCOMPARE(r.messages.texts(),
             QStringList{"Select register page 0 before starting a band scan."});
    QVERIFY(r.serial.writes.isEmpty());
    QVERIFY(r.panel()->registerImage() == before);
    QCOMPARE(r.panel()->panelObject().band_scan, std::int16_t(0));
}

// The scan flag belongs to the register base: closing a panel or its Reset
// clears it, also where the panel's object outlives the window.
void TestRegisterFamily::scanEndsWithTheWindow_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("byReset"); // else by closing
    for (const char *panel : {"ZE64", "ZE65"}) {
        QTest::addRow("%s closed", panel) << panel << false;
        QTest::addRow("%s reset", panel) << panel << true;
    }
}

void TestRegisterFamily::scanEndsWithTheWindow() {
    QFETCH(QString, panel);
    QFETCH(bool, byReset);
    Rig r(panel);
    r.panel()->panelObject().band_scan = 1;
    if (byReset) {
        r.panel()->Reset();
        QCoreApplication::processEvents();
        QVERIFY(r.panel());
    } else {
        r.host.unloadWindow(panel);
        QVERIFY(!r.panel());
    }
    QCOMPARE(r.state.objects.find<RegisterPanelObject>(panel)->band_scan, std::int16_t(0));
}

// Reset reloads the panel from the event loop; a panel closed before that
// stays closed.
void TestRegisterFamily::resetOfAClosedPanelLoadsNothing_data() {
    QTest::addColumn<QString>("panel");
    for (const char *panel : {"ZE63", "ZE64", "ZE65"})
        QTest::newRow(panel) << panel;
}

void TestRegisterFamily::resetOfAClosedPanelLoadsNothing() {
    QFETCH(QString, panel);
    Rig r(panel);
    r.panel()->Reset();
    r.host.unloadWindow(panel);
    QCoreApplication::processEvents();
    QVERIFY(!r.panel());
}

// A setting file's load ends with every register label showing the image,
// also a register that no control shows and that no step's handler touched
// (the second file differs from the first in that register alone).
void TestRegisterFamily::loadShowsTheImage_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");
    QTest::newRow("ZE63 read-only 0x14") << "ZE63" << 0x14 << 0x55;
    QTest::newRow("ZE64 0x04, bits without control") << "ZE64" << 0x04 << 0x25;
    QTest::newRow("ZE65 read-only 0x14") << "ZE65" << 0x14 << 0x55;
}

void TestRegisterFamily::loadShowsTheImage() {
    QFETCH(QString, panel);
    QFETCH(int, reg);
    QFETCH(int, value);
    QTemporaryDir dir;
    Rig r(panel);
    r.openPort();
    const auto open = [&r, &dir](const QList<int> &values) {
        const QString path = dir.filePath(QStringLiteral("load%1.cfg").arg(values.size()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(settingLines(values));
        file.close();
        r.dialog.answerPath(path);
        if (auto *files = dynamic_cast<SettingFiles *>(r.panel()))
            files->openSettingFile();
        else
            QVERIFY(QMetaObject::invokeMethod(r.panel(), "OpenSettingFile63"));
    };
    QList<int> values;
    for (int column = 0; column < r.panel()->registerImage().registers(); ++column)
        values << r.panel()->registerImage().value(column);
    open(values);
    const QString before = r.caption(controlName("lblConfig_Bits", reg));
    values[reg] = value;
    open(values);
    QCOMPARE(r.reg(reg), value);
    QVERIFY(before != r.caption(controlName("lblConfig_Bits", reg)));
    QCOMPARE(r.caption(controlName("lblConfig_Bits", reg)),
             QString("%1%2").arg(reg, 2, 16, QChar('0')).arg(value, 2, 16, QChar('0')).toUpper());
}

// A list with a Click handler only: text typed into its edit field runs no
// handler, even when it names an entry that a pick would store.
void TestRegisterFamily::typedListTextRunsNoClickHandler_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::newRow("ZE63 band") << "ZE63"
                               << "cmbMCFG_Band"
                               << "902 -915 MHz";
    QTest::newRow("ZE64 data rate") << "ZE64"
                                    << "cmbDR"
                                    << "250 kbps";
    QTest::newRow("ZE65 preamble") << "ZE65"
                                   << "cmbPKTCFG_Preamb_len"
                                   << "1";
}

void TestRegisterFamily::typedListTextRunsNoClickHandler() {
    QFETCH(QString, panel);
    QFETCH(QString, list);
    QFETCH(QString, typed);
    Rig r(panel);
    // An open port shows any send a handler would make.
    r.openPort();
    r.serial.writes.clear();
    const RegisterImage before = r.panel()->registerImage();
    QLineEdit *edit = r.find<ComboBox>(list)->lineEdit();
    edit->selectAll();
    typeKeys(edit, typed);
    QCOMPARE(edit->text(), typed);
    QVERIFY(r.panel()->registerImage() == before);
    QVERIFY(r.messages.boxes.isEmpty());
    QCOMPARE(r.serial.written(), QString());
}

// Typed key by key: the box's own key handling goes on after the handler
// whose message closed the window.
void TestRegisterFamily::closedInsideAFieldMessage_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::newRow("ZE63 counter") << "ZE63"
                                  << "txtMCFG_RCounter1"
                                  << "300";
    QTest::newRow("ZE63 clock divider") << "ZE63"
                                        << "txtOSCCFG_Clk_freq"
                                        << "40";
    QTest::newRow("ZE65 counter") << "ZE65"
                                  << "txtMCFG_SCounter2"
                                  << "300";
    QTest::newRow("ZE65 RSSI threshold") << "ZE65"
                                         << "txtIRQCFG_RSSI_thld"
                                         << "300";
    QTest::newRow("ZE64 channel") << "ZE64"
                                  << "txtCh_Num_Value"
                                  << "500";
}

void TestRegisterFamily::closedInsideAFieldMessage() {
    QFETCH(QString, panel);
    QFETCH(QString, box);
    QFETCH(QString, keys);
    Rig r(panel);
    QPointer<RegisterPanel> old = r.panel();
    r.messages.onShow = [&r](const FakeMessageBoxes::Box &) {
        r.host.unloadWindow(r.name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto *edit = r.find<TextBox>(box);
    edit->selectAll();
    typeKeys(edit, keys);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(r.messages.boxes.size(), 1);
}

void TestRegisterFamily::pagesKeepControlsApart_data() {
    QTest::addColumn<QString>("panel");
    for (const char *panel : {"ZE63", "ZE64", "ZE65"})
        QTest::newRow(panel) << panel;
}

// On every tab the frames and the tab's own buttons a user sees stand apart,
// each frame holds its controls within its border, and the controls of a
// frame other than its labels stand apart.
void TestRegisterFamily::pagesKeepControlsApart() {
    QFETCH(QString, panel);
    Rig r(panel);
    QStringList faults;
    for (QTabWidget *tabs : r.panel()->findChildren<QTabWidget *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QWidget *page = tabs->widget(tab);
            QList<QWidget *> placed;
            for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!child->isHidden() &&
                    (qobject_cast<Frame *>(child) || qobject_cast<CommandButton *>(child)))
                    placed << child;
            for (qsizetype i = 0; i < placed.size(); ++i)
                for (qsizetype j = i + 1; j < placed.size(); ++j)
                    if (placed[i]->geometry().intersects(placed[j]->geometry()))
                        faults << placed[i]->objectName() + " / " + placed[j]->objectName();
            for (Frame *frame : page->findChildren<Frame *>(Qt::FindDirectChildrenOnly)) {
                QList<QWidget *> controls;
                for (QWidget *control :
                     frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (control->isHidden())
                        continue;
                    if (!frame->rect().contains(control->geometry()))
                        faults << frame->objectName() + " > " + control->objectName();
                    if (!qobject_cast<Label *>(control))
                        controls << control;
                }
                // A control a user works lies over none of its neighbours;
                // rows set closer than a list's height may share an edge of
                // a few pixels.
                for (qsizetype i = 0; i < controls.size(); ++i)
                    for (qsizetype j = i + 1; j < controls.size(); ++j)
                        if (const QRect common = controls[i]->geometry() & controls[j]->geometry();
                            std::min(common.width(), common.height()) > kSharedEdge)
                            faults << controls[i]->objectName() + " / " + controls[j]->objectName();
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

// The register traffic of the base, with each panel's own figures:
// activation baud, one register sent or refused, the send-all and a read
// that succeeds or runs into its limit.
void TestRegisterFamily::sharedTraffic_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("register0");
    QTest::addColumn<int>("sendAllCount");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<QString>("readList");
    QTest::newRow("ZE63") << "ZE63"
                          << "115200"
                          << "W0020\r" << 31 << 192 << "lstZE63Terminal";
    QTest::newRow("ZE64") << "ZE64"
                          << "57600"
                          << "W0028\r" << 29 << 144 << "lstZE64Terminal";
    QTest::newRow("ZE65") << "ZE65"
                          << "115200"
                          << "W002F\r" << 33 << 192 << "lstZE63Terminal";
}

void TestRegisterFamily::sharedTraffic() {
    QFETCH(QString, panel);
    QFETCH(int, sendAllCount);
    QFETCH(int, readLength);
    QFETCH(QString, readList);
    Rig r(panel);
    const QString closedPort =
        "Commport not available, please open commport. Control commands were not updated.";

    r.cmbComPortBaudRate->setText("9600");
    r.host.activate(panel);
    QTEST(r.cmbComPortBaudRate->Text(), "baud");

    // One register: refused with the port closed, sent with it open.
    r.serial.clearWrites();
    r.find<CommandButton>("cmdRegisterSend", 0)->click();
    QCOMPARE(r.messages.texts(), QStringList{closedPort});
    QVERIFY(r.serial.writes.isEmpty());
    r.openPort();
    r.messages.clear();
    r.serial.clearWrites();
    r.find<CommandButton>("cmdRegisterSend", 0)->click();
    QTEST(r.serial.writes.join(QString()), "register0");
    QCOMPARE(r.CommStatus->Text(), QString("Sent..."));

    // The send-all: one "SW" command per register of the panel's order.
    r.serial.clearWrites();
    r.find<CommandButton>("cmdUpdate", 0)->click();
    QCOMPARE(r.serial.writes.filter(QRegularExpression("^SW[0-9A-F]{4}\r$")).size(), sendAllCount);
    QVERIFY(r.messages.boxes.isEmpty());

    // A read of the panel's whole answer lists a record per six characters;
    // one character short, it runs into its limit, shows the port error and
    // lists nothing.
    r.serial.clearWrites();
    r.clock.stepPerReading = 0.01;
    r.serial.pollable = QByteArray(readLength, 'A');
    r.find<CommandButton>("cmdReadConfig")->click();
    QCOMPARE(r.serial.writes, QStringList{"R\r"});
    QVERIFY(r.messages.boxes.isEmpty());
    auto *list = r.find<ListBox>(readList);
    QCOMPARE(list->ListCount(), readLength / 6);
    QCOMPARE(list->List(0), QString("AAAA"));
    r.serial.pollable = QByteArray(readLength - 1, 'A');
    r.find<CommandButton>("cmdReadConfig")->click();
    QCOMPARE(r.messages.texts(), QStringList{"COM port error!"});
    QCOMPARE(list->ListCount(), 0);
}

// Every step of a panel's controls-from-image table names a control of the
// panel of its kind (the runner would skip and warn of one that does not).
void TestRegisterFamily::refreshTablesNameTheirControls_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("steps");
    QTest::newRow("ZE63") << "ZE63" << 67;
    QTest::newRow("ZE64") << "ZE64" << 40;
    QTest::newRow("ZE65") << "ZE65" << 71;
}

void TestRegisterFamily::refreshTablesNameTheirControls() {
    QFETCH(QString, panel);
    QFETCH(int, steps);
    Rig r(panel);
    const std::span<const RefreshStep> table = panel == "ZE63"   ? ZE63::settingRefreshSteps()
                                               : panel == "ZE64" ? ZE64::settingRefreshSteps()
                                                                 : ZE65::settingRefreshSteps();
    QCOMPARE(int(table.size()), steps);
    QCOMPARE(r.panel()->missingRefreshControls(table), QStringList());
}

QTEST_MAIN(TestRegisterFamily)
#include "tst_register_family.moc"
