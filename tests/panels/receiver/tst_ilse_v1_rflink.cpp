// The RF link test window of the ZB61 panel: arming and disarming, the
// receive command, the receive buffer and its prompts, the end of a packet
// and its options, the time-out preference, the window's life; on the
// doubles and, as a new user would try it, on the simulated loadboard.

#include "ilse_v1_rig.h"
#include "panels/receiver/ilse_v1_rflink.h"
#include "support/e2e_fixture.h"
#include "support/ism_fixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace corvina;
using namespace corvina::test;

namespace {

// Rig for the RF link window, built on the ZB61 panel rig. The fixture parameter lets one set of
// helpers run both on the doubles (Fake) and on the simulated loadboard. Members of the base are
// reached through this-> because the base depends on the template parameter.
template <typename Fixture> struct LinkRig : IlseV1Rig<Fixture> {
    // The driver is made with the rig, before the window exists. open() shows the window by name
    // and returns what the driver then holds, so link.window() is null again once the window
    // unloads.
    WindowDriver<IlseV1rflink> link = hostedWindow<IlseV1rflink>(this->host, "IlseV1rflink");
    IlseV1rflink *open() {
        this->host.showWindow("IlseV1rflink");
        return link.window();
    }
    // Looks a control up by name through the driver. The type defaults to TextBox, so l("PCnt")
    // reads a text box, while other kinds are named, as in l<CommandButton>("EnRx").
    template <typename T = TextBox> T *l(const QString &name) const {
        return link.template require<T>(name);
    }
    QString monitor() const { return l<MultiLineTextBox>("Monitor")->toPlainText(); }
    // armed and idle each check three signs together: whether RXActive is enabled, its back
    // colour, and the caption EnRx offers. A window can match neither, so the tests assert the
    // state they expect instead of negating the other.
    bool armed() const {
        auto *box = l("RXActive");
        return box->isEnabled() && backColor(box) == 0x00FFFF00 &&
               l<CommandButton>("EnRx")->text() == "Disable";
    }
    bool idle() const {
        auto *box = l("RXActive");
        return !box->isEnabled() && backColor(box) == vb::ButtonFace &&
               l<CommandButton>("EnRx")->text() == "Enable";
    }
};

struct Fake : LinkRig<IsmFixture> {
    // Returns the writes since the last call and clears them, so each comparison sees only the
    // step before it. A call whose result is dropped just discards earlier traffic, such as an
    // arming's nine words.
    QStringList writes() {
        const QStringList w = fx.serial.writes;
        fx.serial.clearWrites();
        return w;
    }
    void receive(const QByteArray &bytes) { fx.serial.receive(bytes); }
};

// The nine CR-ended words of one arming: a register write with the start word, the fixed HH, LL,
// LL, RR, RR, HH run, the receive command, then a register write with the run word. For example,
// arming("CE89", "F1,13,100", "CE8B") starts with "SWCE89\r" and ends with "SWCE8B\r".
QStringList arming(const QString &start, const QString &command, const QString &run) {
    return {"SW" + start + "\r", "HH\r",           "LL\r", "LL\r", "RR\r", "RR\r", "HH\r",
            command + "\r",      "SW" + run + "\r"};
}

// The prompt that answers each command. On receiving it the window drops it, together with
// everything before it in the receive buffer, and stops its packet timer (see
// promptsAreSwallowed).
const QByteArray kPrompt = "\n\rOK\n\r>";

} // namespace

// Each slot with a _data twin runs once per row of that twin; QFETCH and QTEST read the current
// row's columns by name.
class TestIlseV1rflink : public QObject {
    Q_OBJECT
private slots:
    void loadsAndBuildsItsCommand();
    void armingBytesByRevision_data();
    void armingBytesByRevision();
    void withoutThePanelItsStartValues_data();
    void withoutThePanelItsStartValues();
    void commandBuilding_data();
    void commandBuilding();
    void rebuildWhileArmedSendsNothing();
    void promptsAreSwallowed();
    void endOfPacketOptions();
    void packetCounterCountsOn_data();
    void packetCounterCountsOn();
    void packetEndsAfterSilence();
    void idleTickSendsNothing();
    void tickWithoutRearmShowsEachCharacterOnce_data();
    void tickWithoutRearmShowsEachCharacterOnce();
    void bufferIsBoundedAndKeepsItsTail();
    void timeoutPreference();
    void closedPort();
    void unloadSendsF0();
    void layoutMinimum();
    void newUserReceivesPackets();
};

// The state right after load, before any arming. The command comes from EOP 13, PL 100 and the
// ENeoppl option. The timer takes the 50 ms time-out as its interval but is not running. Loading
// writes nothing.
void TestIlseV1rflink::loadsAndBuildsItsCommand() {
    Fake r;
    IlseV1rflink *w = r.open();
    QVERIFY(w);
    QCOMPARE(w->Caption(), QString("RF link test application"));
    QCOMPARE(w->Height(), 6400);
    QCOMPARE(w->Width(), 6050);
    // Loading marks the link on and makes the window the state's echo sink; closing the window
    // clears both (see closedPort and unloadSendsF0).
    QVERIFY(r.fx.state.RxLinkOn);
    QCOMPARE(r.fx.state.rfLinkEcho, static_cast<EchoSink *>(w));
    QCOMPARE(w->rxCommand(), QString("F1,13,100"));
    QCOMPARE(r.l("RxLinkTimeout")->Text(), QString("50"));
    QCOMPARE(w->RxTimer->interval(), 50);
    QVERIFY(!w->RxTimer->isActive());
    QVERIFY(r.idle());
    QVERIFY(r.l<CheckBox>("ContRx")->Value() == 1);
    // The receive buffer is no control: nothing shows it.
    QVERIFY(!w->findChild<QWidget *>("Text1") && w->receiveBuffer().isEmpty());
    QVERIFY(r.fx.serial.writes.isEmpty());
}

// Each row gives the revision setting, the panel settings applied before arming, and the words the
// arming must send. The revision and the FIFO settings choose the start and run words, and whether
// the command gains a ",1" field.
void TestIlseV1rflink::armingBytesByRevision_data() {
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QStringList>("fifo");
    QTest::addColumn<QStringList>("bytes");
    QTest::newRow("F, CE88") << "'F' or above" << QStringList{}
                             << arming("CE89", "F1,13,100", "CE8B");
    QTest::newRow("E, CE8B") << "'E' or below" << QStringList{"ffillen=1", "fmodeen=1"}
                             << arming("CE88", "F1,13,100,1", "CE8B");
    QTest::newRow("F, level 3 always")
        << "'F' or above" << QStringList{"ITlevelNr=3", "FIFOstrt=Always", "ffillen=1"}
        << arming("CE3D", "F1,13,100", "CE3F");
}

// The settings go into the panel before the port opens and the window loads, so the arming takes
// its words from them.
void TestIlseV1rflink::armingBytesByRevision() {
    QFETCH(QString, revision);
    QFETCH(QStringList, fifo);
    Fake r;
    r.set("Revision", revision);
    r.apply(fifo);
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    r.l<CommandButton>("EnRx")->click();
    QTEST(r.writes(), "bytes");
    QVERIFY(r.armed() && w->isArmed());
    QCOMPARE(r.fx.CommStatus->Text(), QString("Sent"));

    // Disarming sends the panel's FIFO word as it is now.
    r.set("ITLEVEL", "2");
    // ITLEVEL changes only after arming, and CommStatus gets a marker. So the FIFOw word proves
    // the disarm reads the panel at that moment, and "Sent" proves the disarm itself set the
    // status.
    r.fx.CommStatus->setText("before");
    r.l<CommandButton>("EnRx")->click();
    QCOMPARE(r.writes(), (QStringList{"FF\r", "SW" + r.text("FIFOw") + "\r"}));
    QVERIFY(r.idle());
    QCOMPARE(r.fx.CommStatus->Text(), QString("Sent"));
}

// With no ZB61 panel loaded the window uses what the panel would start with:
// the revision the preference names, else the panel's own, and its FIFO word.
void TestIlseV1rflink::withoutThePanelItsStartValues_data() {
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QStringList>("bytes");
    QTest::newRow("F") << "'F' or above" << arming("CE89", "F1,13,100", "CE8B");
    QTest::newRow("E") << "'E' or below" << arming("CE88", "F1,13,100,1", "CE8B");
    // A revision text that matches neither form arms the same way 'F' or above does.
    QTest::newRow("a text that names no revision")
        << "'G' or above" << arming("CE89", "F1,13,100", "CE8B");
}

void TestIlseV1rflink::withoutThePanelItsStartValues() {
    QFETCH(QString, revision);
    QFETCH(QStringList, bytes);
    Fake r;
    // The panel is unloaded before the preference is set and the window is shown, so the window
    // has to find its start values without the panel.
    r.host.unloadWindow("IlseV1");
    r.fx.state.Pref_IlseRevision = revision;
    r.fx.openPort();
    r.open();
    // Clears first, then clicks EnRx twice, so each call returns exactly one arming followed by
    // its disarm. Without the panel, the disarm sends FF and SWCE88.
    const auto armAndDisarm = [&r] {
        r.fx.serial.clearWrites();
        r.l<CommandButton>("EnRx")->click();
        r.l<CommandButton>("EnRx")->click();
        return r.writes();
    };
    const QStringList withoutPanel = armAndDisarm();
    QCOMPARE(withoutPanel, bytes + QStringList({"FF\r", "SWCE88\r"}));
    // The panel loaded now, with the same preference, gives the same words.
    QVERIFY(r.host.loadWindow("IlseV1"));
    QCOMPARE(armAndDisarm(), withoutPanel);
}

// Columns: the option button clicked, the texts put into EOP and PL, the command expected, and
// what each box shows afterwards, because the rebuild writes a kept-in-range value back. Numeric
// PL goes to 1..255, and non-numbers or an empty PL become 1. Numeric EOP goes to 0..255, while
// letters stay. In-range texts such as "12.5x" and "99.5" pass unchanged.
void TestIlseV1rflink::commandBuilding_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("eop");
    QTest::addColumn<QString>("pl");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("eopBox");
    QTest::addColumn<QString>("plBox");
    QTest::newRow("start") << "ENeoppl"
                           << "13"
                           << "100"
                           << "F1,13,100"
                           << "13"
                           << "100";
    QTest::newRow("length above") << "ENeoppl"
                                  << "13"
                                  << "300"
                                  << "F1,13,255"
                                  << "13"
                                  << "255";
    QTest::newRow("length 0") << "ENeoppl"
                              << "13"
                              << "0"
                              << "F1,13,1"
                              << "13"
                              << "1";
    QTest::newRow("length letters") << "ENeoppl"
                                    << "13"
                                    << "abc"
                                    << "F1,13,1"
                                    << "13"
                                    << "1";
    QTest::newRow("length empty") << "ENeoppl"
                                  << "13"
                                  << ""
                                  << "F1,13,1"
                                  << "13"
                                  << "1";
    QTest::newRow("length bounds") << "ENeoppl"
                                   << "255"
                                   << "1"
                                   << "F1,255,1"
                                   << "255"
                                   << "1";
    QTest::newRow("character above") << "ENeoppl"
                                     << "300"
                                     << "100"
                                     << "F1,255,100"
                                     << "255"
                                     << "100";
    QTest::newRow("character negative") << "ENeoppl"
                                        << "-5"
                                        << "100"
                                        << "F1,0,100"
                                        << "0"
                                        << "100";
    QTest::newRow("character letters stay") << "ENeoppl"
                                            << "abc"
                                            << "100"
                                            << "F1,abc,100"
                                            << "abc"
                                            << "100";
    QTest::newRow("typed as typed") << "ENeoppl"
                                    << "12.5x"
                                    << "99.5"
                                    << "F1,12.5x,99.5"
                                    << "12.5x"
                                    << "99.5";
    QTest::newRow("huge") << "ENeoppl"
                          << "1e20"
                          << "99999999999"
                          << "F1,255,255"
                          << "255"
                          << "255";
    // The option sets the command's first field: ENeoppl gives F1, ENeop gives F2, ENpl gives F3.
    QTest::newRow("character only") << "ENeop"
                                    << "10"
                                    << "20"
                                    << "F2,10,20"
                                    << "10"
                                    << "20";
    QTest::newRow("length only") << "ENpl"
                                 << "10"
                                 << "20"
                                 << "F3,10,20"
                                 << "10"
                                 << "20";
}

void TestIlseV1rflink::commandBuilding() {
    QFETCH(QString, option);
    QFETCH(QString, eop);
    QFETCH(QString, pl);
    Fake r;
    IlseV1rflink *w = r.open();
    r.l("EOP")->setText(eop);
    r.l("PL")->setText(pl);
    // Both the Return in PL and the option click happen before the command is read, so each row
    // checks the state after both. No port is opened, so nothing may be written.
    QTest::keyClick(r.l("PL"), Qt::Key_Return);
    r.l<OptionButton>(option)->click();
    QTEST(w->rxCommand(), "command");
    QTEST(r.l("EOP")->Text(), "eopBox");
    QTEST(r.l("PL")->Text(), "plBox");
    QVERIFY(r.fx.serial.writes.isEmpty());
}

void TestIlseV1rflink::rebuildWhileArmedSendsNothing() {
    Fake r;
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    r.l<CommandButton>("EnRx")->click();
    // Drops the first arming's words so the later empty check covers only the rebuild.
    r.writes();
    r.l<OptionButton>("ENeop")->click();
    r.l("EOP")->setText("10");
    QTest::keyClick(r.l("EOP"), Qt::Key_Return);
    QVERIFY(r.fx.serial.writes.isEmpty());
    QCOMPARE(w->rxCommand(), QString("F2,10,100"));
    // The next re-arm sends the new command with the words of the arming.
    r.receive("x");
    // This tick re-arms because ContRx is checked from load. It sends the rebuilt command wrapped
    // in the same start and run words as before.
    w->RxTimer_Timer();
    QCOMPARE(r.writes(), arming("CE89", "F2,10,100", "CE8B"));
}

void TestIlseV1rflink::promptsAreSwallowed() {
    Fake r;
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    // The window is not armed here: received bytes alone fill the buffer, and no tick runs, so
    // nothing reaches the monitor.
    r.receive(kPrompt);
    QCOMPARE(w->receiveBuffer(), QString());
    QVERIFY(!w->RxTimer->isActive());
    r.receive("ab");
    QCOMPARE(w->receiveBuffer(), QString("ab"));
    QVERIFY(w->RxTimer->isActive());
    // A packet followed by a prompt goes with the prompt.
    r.receive("c" + kPrompt + kPrompt + "de");
    QCOMPARE(w->receiveBuffer(), QString("de"));
    QVERIFY(w->RxTimer->isActive());
    r.receive(kPrompt);
    QCOMPARE(w->receiveBuffer(), QString());
    QVERIFY(!w->RxTimer->isActive());
    QCOMPARE(r.monitor(), QString());
    // A CR of a packet is kept as CR LF.
    r.receive("x\ry");
    QCOMPARE(w->receiveBuffer(), QString("x\r\ny"));
}

// Starts armed, with ContRx checked from load; each step below ends a packet a different way.
void TestIlseV1rflink::endOfPacketOptions() {
    Fake r;
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    r.l<CommandButton>("EnRx")->click();
    r.writes();

    // Continuous: shown, counted, armed again.
    r.receive("abc");
    // The timer ends the packet by itself.
    QTRY_COMPARE_WITH_TIMEOUT(r.monitor(), QString("abc"), 3000);
    // The real 50 ms timer ended the packet: it was shown, the counter went from 0 to 1, the same
    // nine words were sent again, and the timer stays stopped until the next character.
    QCOMPARE(r.l("PCnt")->Text(), QString("1"));
    QCOMPARE(r.writes(), arming("CE89", "F1,13,100", "CE8B"));
    QVERIFY(r.armed() && !w->RxTimer->isActive());

    // Auto clear and CR: the last packet alone, then CR LF.
    r.receive(kPrompt);
    // The prompt answering the re-arm empties the buffer first, so the next packet is "de" alone.
    // AutoClear then replaces the monitor's text with that packet, and AddCR puts a line end after
    // it.
    r.l<CheckBox>("AutoClear")->setValue(1);
    r.l<CheckBox>("AddCR")->setValue(1);
    // A counter text with no leading number counts from 0, so the next packet makes it 1.
    r.l("PCnt")->setText("x7");
    r.receive("de");
    w->RxTimer_Timer();
    QCOMPARE(r.monitor(), QString("de\n"));
    QCOMPARE(r.l("PCnt")->Text(), QString("1"));

    // Not continuous: back to idle, nothing sent.
    r.writes();
    // With ContRx unchecked, the tick ends the packet and goes idle. The prompt ahead of "fg"
    // again clears the buffer.
    r.l<CheckBox>("ContRx")->setValue(0);
    r.receive(kPrompt + "fg");
    w->RxTimer_Timer();
    QVERIFY(r.fx.serial.writes.isEmpty());
    QVERIFY(r.idle());
    QCOMPARE(r.l("PCnt")->Text(), QString("2"));

    r.l<CommandButton>("ResetPC")->click();
    QCOMPARE(r.l("PCnt")->Text(), QString("0"));
    r.l<CommandButton>("Clear")->click();
    QCOMPARE(r.monitor(), QString());
}

// The counter is the leading number of its text plus one, whatever its size.
void TestIlseV1rflink::packetCounterCountsOn_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("small") << "41"
                           << "42";
    QTest::newRow("past the largest 32-bit number") << "2147483647"
                                                    << "2147483648";
    QTest::newRow("eleven digits") << "99999999999"
                                   << "100000000000";
    QTest::newRow("a fraction") << "2.5"
                                << "3.5";
}

// No port is opened and nothing is armed, so the tick only shows the packet and counts on the
// counter's text.
void TestIlseV1rflink::packetCounterCountsOn() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    Fake r;
    IlseV1rflink *w = r.open();
    r.l("PCnt")->setText(before);
    r.receive("a");
    w->RxTimer_Timer();
    QCOMPARE(r.l("PCnt")->Text(), after);
}

void TestIlseV1rflink::idleTickSendsNothing() {
    Fake r;
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    // Before the first arming a packet is shown and counted, nothing sent.
    r.receive("abc");
    w->RxTimer_Timer();
    QCOMPARE(r.monitor(), QString("abc"));
    QCOMPARE(r.l("PCnt")->Text(), QString("1"));
    QVERIFY(r.fx.serial.writes.isEmpty() && r.idle());
    // After Disable no silent re-arm either.
    r.l<CommandButton>("EnRx")->click();
    r.l<CommandButton>("EnRx")->click();
    // Enable then Disable leaves the window idle. A re-arm needs the window to be armed when the
    // tick comes; having been armed once is not enough.
    r.writes();
    r.receive("d");
    w->RxTimer_Timer();
    QVERIFY(r.fx.serial.writes.isEmpty() && r.idle());
}

// A tick that sends no re-arm leaves no prompt to come that would empty the
// buffer: the tick empties it, so "X", tick, "Y", tick shows "XY".
void TestIlseV1rflink::tickWithoutRearmShowsEachCharacterOnce_data() {
    // Three ways a tick ends a packet without re-arming: never armed, armed without ContRx, or the
    // port closed at the tick.
    QTest::addColumn<bool>("arm");
    QTest::addColumn<int>("continuous");
    QTest::addColumn<bool>("portClosedAfterArming");
    QTest::newRow("never armed") << false << 1 << false;
    QTest::newRow("armed, not continuous") << true << 0 << false;
    QTest::newRow("armed, port gone") << true << 1 << true;
}

void TestIlseV1rflink::tickWithoutRearmShowsEachCharacterOnce() {
    QFETCH(bool, arm);
    QFETCH(int, continuous);
    QFETCH(bool, portClosedAfterArming);
    Fake r;
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    // ContRx is set before any arming. When arm is set, the prompt after the arming empties the
    // buffer, so "X" starts a fresh packet.
    r.l<CheckBox>("ContRx")->setValue(continuous);
    if (arm) {
        r.l<CommandButton>("EnRx")->click();
        r.receive(kPrompt);
    }
    r.writes();
    r.receive("X");
    // A port gone at the tick: no re-arm.
    if (portClosedAfterArming)
        r.fx.serial.setPortOpen(false);
    // The port is closed only around this tick and reopened before "Y". So the second tick's
    // silence comes from the window being idle, not from the port.
    w->RxTimer_Timer();
    if (portClosedAfterArming)
        r.fx.serial.setPortOpen(true);
    QVERIFY(r.idle());
    r.receive("Y");
    w->RxTimer_Timer();
    // Each tick shows just the characters since the previous tick and empties the buffer, hence
    // "XY" and a count of 2.
    QCOMPARE(r.monitor(), QString("XY"));
    QCOMPARE(r.l("PCnt")->Text(), QString("2"));
    QVERIFY(w->receiveBuffer().isEmpty());
    QVERIFY(r.fx.serial.writes.isEmpty());
}

// A character within the time-out keeps the packet open: it ends a whole
// time-out after the last character, not after the first.
void TestIlseV1rflink::packetEndsAfterSilence() {
    // The time-out is set before the window loads, because the load takes the timer interval from
    // it.
    Fake r;
    r.fx.state.Pref_RxLinkTimeout = 300;
    r.fx.openPort();
    IlseV1rflink *w = r.open();
    r.receive("a");
    QTest::qWait(150);
    // If the first packet already ended during the 150 ms wait, the timing premise has failed, so
    // the test is skipped rather than failed.
    if (r.l("PCnt")->Text() != "0")
        QSKIP("the machine paused longer than the time-out");
    r.receive("b");
    QElapsedTimer sinceLast;
    sinceLast.start();
    QTRY_COMPARE_WITH_TIMEOUT(r.l("PCnt")->Text(), QString("1"), 5000);
    // The count may only turn a whole time-out after "b". The bound of 290 leaves 10 ms of slack
    // under the 300 ms time-out; the 5000 ms limit only bounds the wait.
    QVERIFY2(sinceLast.elapsed() >= 290, qPrintable(QString::number(sinceLast.elapsed())));
    QCOMPARE(r.monitor(), QString("ab"));
    // The time-out stays the timer's interval.
    QCOMPARE(w->RxTimer->interval(), 300);
}

// Characters beyond the bound push the oldest out; the prompt is still
// found on the tail.
void TestIlseV1rflink::bufferIsBoundedAndKeepsItsTail() {
    // One append of 2 x limit + 3 characters. The buffer must keep between limit and 1.5 x limit
    // of them, ending with the newest limit characters: limit - 3 b's followed by "end".
    Fake r;
    IlseV1rflink *w = r.open();
    const qsizetype limit = IlseV1rflink::kBufferLimit;
    w->appendEcho(QString(limit, QLatin1Char('a')) + QString(limit, QLatin1Char('b')) + "end");
    QVERIFY(w->receiveBuffer().size() <= limit + limit / 2);
    QVERIFY(w->receiveBuffer().size() >= limit);
    QVERIFY(w->receiveBuffer().endsWith(QString(limit - 3, QLatin1Char('b')) + "end"));
    QVERIFY(w->RxTimer->isActive());
    // This prompt has CR LF where kPrompt has LF CR. Found on the tail, it too empties the buffer
    // and stops the timer.
    w->appendEcho("\r\nOK\r\n>");
    QVERIFY(w->receiveBuffer().isEmpty());
    QVERIFY(!w->RxTimer->isActive());
}

void TestIlseV1rflink::timeoutPreference() {
    Fake r;
    IlseV1rflink *w = r.open();
    auto *box = r.l("RxLinkTimeout");
    // Emptying the box stores 0. Each key typed then stores the value so far (1, 10, 100), while
    // the open window keeps its 50 ms interval.
    box->setText("");
    QCOMPARE(r.fx.state.Pref_RxLinkTimeout, 0);
    QList<int> seen;
    for (const char *key : {"1", "0", "0"}) {
        QTest::keyClicks(box, key);
        seen << r.fx.state.Pref_RxLinkTimeout;
    }
    QCOMPARE(seen, (QList<int>{1, 10, 100}));
    QCOMPARE(w->RxTimer->interval(), 50);
    // A fraction is cut to its whole part, so 12.5 stores 12. A value beyond int stores
    // 2147483647, the largest 32-bit int.
    box->setText("12.5");
    QCOMPARE(r.fx.state.Pref_RxLinkTimeout, 12);
    box->setText("1e20");
    QCOMPARE(r.fx.state.Pref_RxLinkTimeout, 2147483647);

    // The interval comes from the next load, kept to 1..65535 ms; the
    // preference stays as stored.
    const QList<std::pair<int, int>> loads{{100, 100}, {0, 1}, {-5, 1}, {70000, 65535}};
    // Each round unloads, stores a value and loads again. The interval is kept to 1..65535, so 0
    // and -5 give 1 and 70000 gives 65535, while the box and the preference keep the stored
    // number.
    for (const auto &[stored, interval] : loads) {
        r.host.unloadWindow("IlseV1rflink");
        r.fx.state.Pref_RxLinkTimeout = stored;
        w = r.open();
        QCOMPARE(w->RxTimer->interval(), interval);
        QCOMPARE(r.fx.state.Pref_RxLinkTimeout, stored);
        QCOMPARE(r.l("RxLinkTimeout")->Text(), QString::number(stored));
    }
}

// With the port closed, Enable shows the exclamation box once, stays idle and sends nothing.
void TestIlseV1rflink::closedPort() {
    Fake r;
    IlseV1rflink *w = r.open();
    const QString closed = "Commport not available, please open commport!";
    r.l<CommandButton>("EnRx")->click();
    QCOMPARE(r.fx.messages.texts(), QStringList{closed});
    QCOMPARE(r.fx.messages.boxes.last().icon, MsgIcon::Exclamation);
    QVERIFY(r.idle());
    QVERIFY(r.fx.serial.writes.isEmpty());

    r.fx.openPort();
    r.l<CommandButton>("EnRx")->click();
    r.writes();
    // With the port closed while armed, Disable shows the same box a second time and the window
    // stays armed.
    r.fx.serial.setPortOpen(false);
    r.l<CommandButton>("EnRx")->click();
    QCOMPARE(r.fx.messages.boxes.size(), 2);
    QVERIFY(r.armed());
    // A re-arm tick on a closed port goes idle without a box.
    r.receive("a");
    w->RxTimer_Timer();
    QVERIFY(r.idle());
    QCOMPARE(r.fx.messages.boxes.size(), 2);
    QVERIFY(r.fx.serial.writes.isEmpty());
    // Closing with the port closed sends and shows nothing.
    r.host.unloadWindow("IlseV1rflink");
    QVERIFY(r.fx.serial.writes.isEmpty());
    QCOMPARE(r.fx.messages.boxes.size(), 2);
    // The link flag and the echo sink are cleared on unload even though nothing was written.
    QVERIFY(!r.fx.state.RxLinkOn && !r.fx.state.rfLinkEcho);
}

void TestIlseV1rflink::unloadSendsF0() {
    Fake r;
    r.fx.openPort();
    r.open();
    // CommStatus gets a marker so that "Sent" after the unload shows the F0 set it.
    r.fx.CommStatus->setText("before");
    r.host.unloadWindow("IlseV1rflink");
    QCOMPARE(r.writes(), QStringList{"F0\r"});
    QCOMPARE(r.fx.CommStatus->Text(), QString("Sent"));
    QVERIFY(!r.fx.state.RxLinkOn);
    // Hiding the receiver panel closes the window too.
    r.open();
    // Hiding the panel unloads the link window, so the driver then holds no window, and the unload
    // writes F0 once more.
    r.host.IlseV1_hide();
    QVERIFY(!r.link.window());
    QCOMPARE(r.writes(), QStringList{"F0\r"});
    // The echo no longer reaches a closed window.
    r.receive("abc");
}

// Sizes are in twips. Resizing below the design size leaves Width and Height at 6050 by 6400.
// Positions are compared after a pixel-to-twip round trip so both sides round alike: EnRx sits 460
// twips above the bottom, Clear 1247 twips from the right, and Monitor is 4200 twips shorter than
// the window.
void TestIlseV1rflink::layoutMinimum() {
    Fake r;
    IlseV1rflink *w = r.open();
    w->resize(twipsToPixels(5000), twipsToPixels(6000));
    QCOMPARE(w->Height(), 6400);
    QCOMPARE(w->Width(), 6050);
    const int height = pixelsToTwips(w->height());
    QCOMPARE(r.l<QWidget>("EnRx")->y(), twipsToPixels(height - 460));
    w->resize(twipsToPixels(8000), twipsToPixels(8000));
    QCOMPARE(r.l<QWidget>("Clear")->x(), twipsToPixels(pixelsToTwips(w->width()) - 1247));
    QCOMPARE(r.l<QWidget>("Monitor")->height(), twipsToPixels(pixelsToTwips(w->height()) - 4200));
}

// Skipped where no pseudo-terminal can be made. The board records each command without its CR, so
// the arming is compared as nine bare words.
void TestIlseV1rflink::newUserReceivesPackets() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
    LinkRig<E2eFixture> r;
    // A busy machine may pause between the characters of one packet; the
    // window's own advice for slow machines is a longer time-out.
    r.fx.state.Pref_RxLinkTimeout = 500;
    QVERIFY(r.fx.openPort());
    IlseV1rflink *w = r.open();
    r.l<CommandButton>("EnRx")->click();
    QVERIFY(r.fx.board.waitForCommands(9, 10000));
    QCOMPARE(r.fx.board.commands(),
             (QStringList{"SWCE89", "HH", "LL", "LL", "RR", "RR", "HH", "F1,13,100", "SWCE8B"}));
    QVERIFY(r.armed());
    // The prompts answering the commands never reach the monitor: the last
    // one empties the buffer and stops the packet timer.
    QTRY_VERIFY_WITH_TIMEOUT(r.fx.state.Last7 == r.fx.state.Last7OK &&
                                 w->receiveBuffer().isEmpty() && !w->RxTimer->isActive(),
                             10000);
    QCOMPARE(r.monitor(), QString());
    // Clearing the board's record here leaves only the traffic that the packets cause.
    r.fx.board.clearReceived();

    r.fx.board.send("hello");
    QTRY_COMPARE_WITH_TIMEOUT(r.l("PCnt")->Text(), QString("1"), 10000);
    QCOMPARE(r.monitor(), QString("hello"));
    QVERIFY(r.fx.board.waitForCommands(9, 10000));
    // Waiting until the re-arm's prompts have emptied the buffer keeps them from running into the
    // next packet.
    QTRY_VERIFY_WITH_TIMEOUT(w->receiveBuffer().isEmpty() && !w->RxTimer->isActive(), 10000);
    r.fx.board.send("world");
    QTRY_COMPARE_WITH_TIMEOUT(r.l("PCnt")->Text(), QString("2"), 10000);
    QCOMPARE(r.monitor(), QString("helloworld"));

    QVERIFY(r.fx.board.waitForCommands(9, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(w->receiveBuffer().isEmpty() && !w->RxTimer->isActive(), 10000);
    // Cleared again so the disarm's two words are compared alone.
    r.fx.board.clearReceived();
    r.l<CommandButton>("EnRx")->click();
    QVERIFY(r.fx.board.waitForCommands(2, 10000));
    QCOMPARE(r.fx.board.commands(), (QStringList{"FF", "SWCE88"}));
    QVERIFY(r.idle());
}

QTEST_MAIN(TestIlseV1rflink)
#include "tst_ilse_v1_rflink.moc"
