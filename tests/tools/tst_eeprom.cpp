/*
 * Tests the EEPROM programmer window against a scripted loadboard on the fake serial port, driving
 * the window's timer by hand. Each tick first lets the board answer every command written since
 * the last tick, then runs the window's timer handler once. The data-driven cases check, for
 * Update, Program, Verify and Read, the exact command stream, the status texts, the message box,
 * the button states and the progress bar. Other tests cover a missing acknowledgement, Stop,
 * refused starts, closing the window mid-operation, a port lost during a read and page addressing.
 * init builds a fresh fixture with an open port and a shown window for every test function.
 */
#include "eeprom_rig.h"
#include "support/ism_fixture.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Command sequences as ScriptedBoard::stream() gives them: CRs stripped, commands joined by single
// blanks.
const QString Poll = QStringLiteral("L2 WS05 RS");
const QString ReadStart = QStringLiteral("H2 L2 WS03 WS00 WS00");

// Hex digits of `count` bytes counting up from `first` (upper case).
QString bytes(int count, int first = 0) {
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QStringLiteral("%1").arg((first + i) % 256, 2, 16, QChar('0')).toUpper();
    return digits;
}

// "WS" + each digit pair (a last single digit alone).
QString dataBytes(const QString &digits) {
    // dataBytes("12345") gives "WS12 WS34 WS5".
    QStringList out;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        out << "WS" + digits.mid(i, 2);
    return out.join(' ');
}

// One page write: WREN, select, WRITE, the address, the bytes, deselect.
QString pageWrite(int address, const QString &digits) {
    // toUpper is applied before the data is appended, so only the address digits are forced to
    // upper case. pageWrite(16, "ab") gives "S106 L2 WS02 WS00 WS10 WSab H2".
    return QStringLiteral("S106 L2 WS02 WS%1 WS%2 ")
               .arg(address / 256, 2, 16, QChar('0'))
               .arg(address % 256, 2, 16, QChar('0'))
               .toUpper() +
           dataBytes(digits) + " H2";
}

QString repeated(const QString &command, int count) {
    // repeated("RS", 3) gives "RS RS RS"; a count of 0 gives an empty text.
    return QStringList(count, command).join(' ');
}

// The bytes of a hex text, each followed by a blank or, after every 32nd,
// by CR LF.
QString bufferOf(const QString &digits) {
    // i / 2 + 1 is the byte's number, so the 32nd, 64th and later bytes are followed by CR LF.
    // Every byte gets a separator, the last one included.
    QString text;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        text += digits.mid(i, 2) + ((i / 2 + 1) % 32 == 0 ? CRLF : QStringLiteral(" "));
    return text;
}

// The six buttons that Program, Verify and Read disable while they run and enable again at their
// end.
const QStringList Buttons = {"loadeefile", "Prog", "Read", "SaveEEFile", "Verify", "Command1"};

} // namespace

class TstEeprom : public QObject {
    Q_OBJECT

    std::unique_ptr<EepromOn<IsmFixture>> f;
    // The board keeps a reference to the fixture's serial port, so cleanup drops the board before
    // the fixture.
    std::unique_ptr<ScriptedBoard> board;
    eeprom *w = nullptr;

    // The slot is called by name; a name the window does not declare as a slot fails the check.
    void start(const QString &slot) { QVERIFY(QMetaObject::invokeMethod(w, slot.toLatin1())); }
    // The board answers first, so the handler finds the replies to whatever it wrote on the
    // previous tick.
    void tick() {
        board->answer();
        w->EEprog_timer_Timer();
    }
    // Ticks until the operation ends; the status texts seen on the way.
    QStringList runToEnd(int limit = 5000) {
        QStringList seen{f->status()};
        for (int n = 0; n < limit && w->timer().isActive(); ++n) {
            tick();
            if (seen.last() != f->status())
                seen << f->status();
        }
        return seen;
    }
    // The link's claim as a number: 0 when free, otherwise the holder's state.
    int commState() const { return f->state.CommState; }
    bool enabled(const QString &name) const {
        return f->programmer.require<CommandButton>(name)->isEnabled();
    }
    bool allEnabled(bool on) const {
        for (const QString &name : Buttons)
            if (enabled(name) != on)
                return false;
        return true;
    }
    bool shown(const QString &name) const {
        // isHidden, not isVisible: it asks whether the control was hidden, whatever the window's
        // own visibility.
        return !f->programmer.require<QWidget>(name)->isHidden();
    }
    ProgressBar *bar() const { return f->programmer.require<ProgressBar>("ProgressBar1"); }

private slots:
    void init() {
        f = std::make_unique<EepromOn<IsmFixture>>();
        f->openPort();
        w = f->open();
        QVERIFY(w);
        board = std::make_unique<ScriptedBoard>(f->serial);
    }
    void cleanup() {
        board.reset();
        f.reset();
        w = nullptr;
    }

    // Each operation from its start to its end box: the exact command stream,
    // the status texts on the way, the box, and the progress bar's range.
    void operations_data() {
        // rs lists the bytes that successive RS commands answer. An empty box means no message box
        // is expected.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QStringList>("rs");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("barMaximum"); // -1: no bar

        // Update selects the chip (S106), polls the status once and deselects it (H2).
        const QString updateStream = "S106 " + Poll + " H2";
        QTest::newRow("Update: status 0") << "Command1_Click"
                                          << "" << QStringList{"00"} << updateStream
                                          << QStringList{"Reading", "Not present 0x0"} << ""
                                          << "" << -1;
        QTest::newRow("Update: ready")
            << "Command1_Click"
            << "" << QStringList{"02"} << updateStream << QStringList{"Reading", "ready 0x2"} << ""
            << "" << -1;
        // The answer's case does not matter; the status shows the value in upper case.
        QTest::newRow("Update: busy, lower case")
            << "Command1_Click"
            << "" << QStringList{"ff"} << updateStream << QStringList{"Reading", "busy 0xFF"} << ""
            << "" << -1;
        // These two rows show how the window reads malformed answers: "G1" is shown as 0 and "3>"
        // as 3.
        QTest::newRow("Update: not hex") << "Command1_Click"
                                         << "" << QStringList{"G1"} << updateStream
                                         << QStringList{"Reading", "Not present 0x0"} << ""
                                         << "" << -1;
        QTest::newRow("Update: one hex digit")
            << "Command1_Click"
            << "" << QStringList{"3>"} << updateStream << QStringList{"Reading", "busy 0x3"} << ""
            << "" << -1;

        const QString programmed = "Buffer content successfully programmed into the EEPROM.";
        const QString programTitle = "End of Programming";
        const QStringList pages{"Status read ", "Programming ", "Program end0x0"};
        // With an empty buffer only the status poll is sent, and the bar's maximum is still 1.
        QTest::newRow("Program: empty buffer")
            << "Prog_Click"
            << "" << QStringList{} << "H2 " + Poll + " H2"
            << QStringList{"Status read ", "Program end0x0"} << programmed << programTitle << 1;
        // Only the hex digits count: "1 2x3\r\n4-5" is sent as 12, 34 and a lone 5.
        QTest::newRow("Program: 5 digits among other characters")
            << "Prog_Click"
            << "1 2x3\r\n4-5" << QStringList{}
            << "H2 " + Poll + " H2 S106 L2 WS02 WS00 WS00 WS12 WS34 WS5 H2"
            << QStringList{"Status read ", "Program end0x0"} << programmed << programTitle << 1;
        const QString forty = bytes(20);
        // 20 bytes go as a full page of 16 at address 0, then 4 bytes at 16, with a status poll
        // between the pages.
        QTest::newRow("Program: 40 digits, a partial page at 16")
            << "Prog_Click" << forty << QStringList{}
            << "H2 " + Poll + " H2 " + pageWrite(0, forty.left(32)) + " " + Poll + " H2 " +
                   pageWrite(16, forty.mid(32))
            << pages << programmed << programTitle << 1;
        const QString sixtyFour = bytes(32, 0xE0);
        QTest::newRow("Program: 64 digits, two full pages")
            << "Prog_Click" << sixtyFour << QStringList{}
            << "H2 " + Poll + " H2 " + pageWrite(0, sixtyFour.left(32)) + " " + Poll + " H2 " +
                   pageWrite(16, sixtyFour.mid(32)) + " " + Poll + " H2"
            << pages << programmed << programTitle << 2;
        // Answers 03 and 0b are busy and lead to another poll; 02 lets the page go. The status
        // shows each busy value in upper case.
        QTest::newRow("Program: busy polls, lower-case digits go as they stand")
            << "Prog_Click"
            << "ab cd" << QStringList{"03", "0b", "02"}
            << "H2 " + Poll + " H2 " + Poll + " H2 " + Poll +
                   " H2 S106 L2 WS02 WS00 WS00 WSab WScd H2"
            << QStringList{"Status read ", "Busy 0x3", "Busy 0xB", "Program end0x2"} << programmed
            << programTitle << 1;

        const QString identical = "Buffer and EEPROM contents are identical.";
        // Verify sends one RS per buffer byte, and the bar's maximum is the byte count.
        QTest::newRow("Verify: identical")
            << "Verify_Click"
            << "12 34" << QStringList{"12", "34"} << ReadStart + " RS RS H2"
            << QStringList{"Unknown", "Verifying", "Verify end"} << identical << "Verify Successful"
            << 2;
        // The comparison is case-sensitive. Positions count from 1, and a lone digit beyond the
        // bytes read is compared with an empty device value.
        QTest::newRow("Verify: case counts, 5 digits read 2 bytes")
            << "Verify_Click"
            << "12 3a 5" << QStringList{"12", "3A"} << ReadStart + " RS RS H2"
            << QStringList{"Unknown", "Verifying", "Verify end"}
            << "difference in pos.: 2\r\nbuffer: 0x3a\r\ndevice: 0x3A\r\n"
               "difference in pos.: 3\r\nbuffer: 0x5\r\ndevice: 0x\r\n"
            << "Verify failed" << 2;
        QTest::newRow("Verify: 7 digits read 4 bytes")
            << "Verify_Click"
            << "1234567" << QStringList{"12", "34", "56", "78"} << ReadStart + " RS RS RS RS H2"
            << QStringList{"Unknown", "Verifying", "Verify end"}
            << "difference in pos.: 4\r\nbuffer: 0x7\r\ndevice: 0x78\r\n"
            << "Verify failed" << 4;
        QTest::newRow("Verify: empty buffer")
            << "Verify_Click"
            << "" << QStringList{} << ReadStart + " H2" << QStringList{"Unknown", "Verify end"}
            << identical << "Verify Successful" << 1;
    }
    void operations() {
        QFETCH(QString, slot);
        QFETCH(QString, buffer);
        QFETCH(QStringList, rs);
        QFETCH(QString, stream);
        QFETCH(QStringList, statuses);
        QFETCH(QString, box);
        QFETCH(QString, title);
        QFETCH(int, barMaximum);
        // Update runs on a 50 ms timer, Program on 40 ms, Verify and Read on 35 ms.
        const bool update = slot == "Command1_Click";

        w->setEditorText(buffer);
        board->rsBytes = rs;
        start(slot);
        QVERIFY(w->timer().isActive());
        QCOMPARE(w->timer().interval(), update ? 50 : slot == "Prog_Click" ? 40 : 35);
        // Update shows neither the progress bar nor the Stop button.
        QCOMPARE(shown("ProgressBar1"), !update);
        QCOMPARE(shown("StopButton"), !update);
        if (update) {
            // While Update runs, Prog is disabled but Command1 and Read stay enabled.
            QVERIFY(enabled("Command1") && enabled("Read") && !enabled("Prog"));
        } else {
            QVERIFY(allEnabled(false));
            QCOMPARE(bar()->maximum(), barMaximum);
        }

        QCOMPARE(runToEnd(), statuses);
        QCOMPARE(board->stream(), stream);
        QCOMPARE(commState(), 0);
        QVERIFY(!shown("ProgressBar1") && !shown("StopButton"));
        // Update changes no button; every other ending enables all six.
        if (update)
            QVERIFY(!enabled("Prog") && !enabled("Verify") && enabled("Command1"));
        else
            QVERIFY(allEnabled(true));
        if (box.isEmpty()) {
            QVERIFY(f->messages.boxes.isEmpty());
        } else {
            QCOMPARE(f->messages.texts(), QStringList{box});
            QCOMPARE(f->messages.boxes[0].icon, MsgIcon::Information);
            QCOMPARE(f->messages.boxes[0].title, title);
        }
        // No operation in this table changes the buffer; only Read writes to it.
        QCOMPARE(w->editorText(), buffer);
    }

    void readFillsTheBuffer() {
        QStringList answers;
        // The sixth answer is lower case, to show that Read keeps each byte's case as the board
        // sent it.
        for (int i = 0; i < 1024; ++i)
            answers << (i == 5 ? QString("ab") : bytes(1, i));
        board->rsBytes = answers;
        w->setEditorText("old");
        start("Read_Click");
        QCOMPARE(w->timer().interval(), 35);
        QCOMPARE(bar()->maximum(), 1024);
        QCOMPARE(runToEnd(), (QStringList{"Unknown", "Reading", "Read end"}));
        QCOMPARE(board->stream(), ReadStart + " " + repeated("RS", 1024) + " H2");
        // 32 lines of 32 bytes, the case as sent, no line end at the end.
        QString expected = bufferOf(answers.join(QString()));
        // 1024 is a multiple of 32, so bufferOf ends with CR LF, which Read does not write.
        expected.chop(2);
        QCOMPARE(w->editorText(), expected);
        // 32 lines of 32 bytes need 31 line ends.
        QCOMPARE(w->editorText().count(CRLF), 31);
        QVERIFY(w->editorText().startsWith("00 01 02 03 04 ab 06"));
        QCOMPARE(f->messages.texts(), QStringList{"EEPROM content readed into buffer."});
        QCOMPARE(f->messages.boxes[0].title, "Read end");
        QCOMPARE(f->messages.boxes[0].icon, MsgIcon::Information);
        QCOMPARE(commState(), 0);
        QVERIFY(allEnabled(true));
    }

    // One tick without the prompt shows "LB comm. error"; the next tick ends
    // the operation whether the prompt came late or not at all. Nothing more
    // is sent and the buffer stays as it was.
    void acknowledgementMissing_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("ticksBefore");
        QTest::addColumn<bool>("late");
        QTest::addColumn<QString>("stream");
        QTest::newRow("Update: missing twice") << "Command1_Click" << 0 << false << "S106";
        QTest::newRow("Update: one tick late") << "Command1_Click" << 0 << true << "S106";
        QTest::newRow("Read: fourth byte's prompt missing twice")
            << "Read_Click" << 7 << false << ReadStart + " " + repeated("RS", 4);
        QTest::newRow("Program: a data byte's prompt one tick late")
            << "Prog_Click" << 4 << true << "H2 " + Poll + " H2 S106 L2 WS02 WS00 WS00 WS00 WS11";
    }
    void acknowledgementMissing() {
        QFETCH(QString, slot);
        QFETCH(int, ticksBefore);
        QFETCH(bool, late);
        QFETCH(QString, stream);
        // 64 digits: 32 bytes, two pages for Program.
        const QString buffer = QString("0011223344556677").repeated(4);
        w->setEditorText(buffer);
        start(slot);
        for (int n = 0; n < ticksBefore; ++n)
            tick();
        // That tick's answers are lost, so the handler's next run finds no prompt.
        board->dropNext = true;
        tick();
        QCOMPARE(f->status(), "LB comm. error");
        QCOMPARE(commState(), int(eeprom::AckMissing));
        QVERIFY(f->messages.boxes.isEmpty());

        // A prompt arriving late, before the next tick, does not save the operation.
        if (late)
            f->serial.receive(ScriptedBoard::okPrompt());
        tick();
        QCOMPARE(board->stream(), stream);
        QCOMPARE(f->messages.texts(), QStringList{"Operation not completed! Please try again!"});
        QCOMPARE(f->messages.boxes[0].icon, MsgIcon::Information);
        QCOMPARE(f->messages.boxes[0].title, "Communication Error");
        QCOMPARE(f->status(), "LB comm. error");
        QCOMPARE(commState(), 0);
        QVERIFY(!w->timer().isActive());
        QVERIFY(allEnabled(true));
        QVERIFY(!shown("ProgressBar1") && !shown("StopButton"));
        QCOMPARE(w->editorText(), buffer);
    }

    // Stop (pressed twice: the second press changes nothing) ends with "H2"
    // at the next tick and the warning one tick later; a stopped Read leaves
    // the bytes read so far in the buffer.
    void stop_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<int>("ticksBefore");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("bufferAfter");
        // 40 bytes: a full line of 32 ending in CR LF, then 8 bytes, each followed by a blank.
        const QString read40 = bufferOf(bytes(40));
        QTest::newRow("Read after 40 bytes")
            << "Read_Click"
            << "old" << 80 << ReadStart + " " + repeated("RS", 40) + " H2" << read40;
        const QString page = bytes(32, 0x10);
        QTest::newRow("Program during a page's bytes")
            << "Prog_Click" << page << 5
            << "H2 " + Poll + " H2 S106 L2 WS02 WS00 WS00 WS10 WS11 WS12 H2" << page;
        QTest::newRow("Verify") << "Verify_Click"
                                << "12 34 56" << 3 << ReadStart + " RS RS H2"
                                << "12 34 56";
    }
    void stop() {
        QFETCH(QString, slot);
        QFETCH(QString, buffer);
        QFETCH(int, ticksBefore);
        QFETCH(QString, stream);
        QFETCH(QString, bufferAfter);
        QStringList answers;
        // 64 answers cover what each row reads before Stop.
        for (int i = 0; i < 64; ++i)
            answers << bytes(1, i);
        board->rsBytes = answers;
        w->setEditorText(buffer);
        start(slot);
        for (int n = 0; n < ticksBefore; ++n)
            tick();
        QVERIFY(shown("StopButton"));
        f->programmer.click("StopButton");
        // The second press changes nothing; status and state are checked after both presses.
        f->programmer.click("StopButton");
        QCOMPARE(f->status(), "Stopped");
        QCOMPARE(commState(), int(eeprom::Stopping));

        // The first tick after Stop only sends H2 and moves to StopEnd, with no box yet. The next
        // tick shows the warning and frees the link.
        tick();
        QCOMPARE(board->stream(), stream);
        QVERIFY(!shown("ProgressBar1") && !shown("StopButton"));
        QVERIFY(allEnabled(true));
        QVERIFY(f->messages.boxes.isEmpty());
        QCOMPARE(commState(), int(eeprom::StopEnd));
        QCOMPARE(w->editorText(), bufferAfter);

        tick();
        QCOMPARE(f->messages.texts(),
                 QStringList{"Warning!\r\nProgress is not finished!\r\nEEPROM and buffer data "
                             "inconsistent!"});
        QCOMPARE(f->messages.boxes[0].icon, MsgIcon::Exclamation);
        QCOMPARE(f->messages.boxes[0].title, "Corvina");
        QCOMPARE(commState(), 0);
        QVERIFY(!w->timer().isActive());
        QCOMPARE(board->stream(), stream);
    }

    // A closed port or a claim held elsewhere (another window's status read,
    // or this window's own Update) refuses every start and sends nothing.
    void refusals_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("reason");
        // Four slots times three reasons: twelve rows.
        for (const char *slot : {"Command1_Click", "Prog_Click", "Verify_Click", "Read_Click"}) {
            for (const char *reason : {"closed port", "other claim", "own Update"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(slot, reason))) << slot << reason;
        }
    }
    void refusals() {
        QFETCH(QString, slot);
        QFETCH(QString, reason);
        w->setEditorText("12 34");
        int claim = 0;
        if (reason == "closed port") {
            f->serial.setPortOpen(false);
        } else if (reason == "other claim") {
            // State 3 stands for a claim held by another window.
            f->state.CommState = claim = 3;
        } else {
            start("Command1_Click");
            // Clearing the writes leaves only what the refused start might send.
            f->serial.clearWrites();
            claim = eeprom::UpdatePoll;
        }
        // A refusal must leave the status text as it was.
        const QString statusBefore = f->status();

        start(slot);
        QVERIFY(f->serial.writes.isEmpty());
        QCOMPARE(f->messages.texts(),
                 QStringList{reason == "closed port"
                                 ? "Commport not available, Loadboard not "
                                   "connected!"
                                 : "Commport is busy. Please try again later!"});
        QCOMPARE(f->messages.boxes[0].icon, MsgIcon::Exclamation);
        QCOMPARE(f->messages.boxes[0].title, "Corvina");
        QCOMPARE(commState(), claim);
        QCOMPARE(f->status(), statusBefore);
        QVERIFY(!shown("StopButton") && !shown("ProgressBar1"));
        QVERIFY(enabled("Command1") && enabled("Read"));
    }

    // Closing the window in the middle of an operation frees the link: the
    // timer ends with the window, a last "H2" raises the chip select when
    // the port is open, and the next claimant gets the link.
    void closingFreesTheClaim_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("portOpen");
        QTest::newRow("Read, port open") << "Read_Click" << true;
        QTest::newRow("Program, port lost") << "Prog_Click" << false;
        QTest::newRow("Update, port open") << "Command1_Click" << true;
    }
    void closingFreesTheClaim() {
        QFETCH(QString, slot);
        QFETCH(bool, portOpen);
        // 40 digits give Program pages to write when it is the case under test.
        w->setEditorText(bytes(40));
        start(slot);
        tick();
        tick();
        if (!portOpen)
            f->serial.setPortOpen(false);
        f->serial.clearWrites();
        // The unload leaves the deletion to the event loop, so w stays valid for the timer check
        // until deferred deletes are sent.
        const QPointer<eeprom> window(w);
        f->host.unloadWindow("eeprom");
        QCOMPARE(f->serial.writes, portOpen ? QStringList{"H2\r"} : QStringList{});
        QCOMPARE(commState(), 0);
        QVERIFY(!f->state.EEPROMon);
        QVERIFY(!w->timer().isActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        w = nullptr;
        QObject other;
        // take succeeds only on a free link, so this shows that the next claimant gets it.
        QVERIFY(f->state.CommState.take(&other, 1));
    }

    // A port closed during an operation: the next command is skipped, and the
    // acknowledgement rule ends the operation.
    void portClosedDuringOperation() {
        start("Read_Click");
        tick();
        tick();
        f->serial.setPortOpen(false);
        const QStringList before = f->serial.writes;
        // With the port closed the third tick writes nothing, and the status still reads Reading.
        tick();
        QCOMPARE(f->serial.writes, before);
        QCOMPARE(f->status(), "Reading");
        // The missing prompt turns into a communication error on this tick, and the operation ends
        // on the next.
        tick();
        QCOMPARE(f->status(), "LB comm. error");
        tick();
        QCOMPARE(f->messages.texts(), QStringList{"Operation not completed! Please try again!"});
        QCOMPARE(commState(), 0);
        QCOMPARE(f->serial.writes, before);
    }

    // Two address bytes, high first; addresses past 16 bits go on from 0.
    void pageAddress_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("stream");
        // 1008 is 0x03F0 and 32768 is 0x8000. 65552 is 0x10010, whose low 16 bits, 0x0010, are
        // sent.
        QTest::newRow("0") << 0 << "S106 L2 WS02 WS00 WS00";
        QTest::newRow("16") << 16 << "S106 L2 WS02 WS00 WS10";
        QTest::newRow("last page") << 1008 << "S106 L2 WS02 WS03 WSF0";
        QTest::newRow("32768") << 32768 << "S106 L2 WS02 WS80 WS00";
        QTest::newRow("65552") << 65552 << "S106 L2 WS02 WS00 WS10";
    }
    void pageAddress() {
        QFETCH(int, address);
        QFETCH(QString, stream);
        // Called on its own, outside any operation; it must not touch Last7.
        w->SendPageAddress(address);
        QCOMPARE(board->stream(), stream);
        QVERIFY(f->state.Last7.isEmpty());
    }
};

QTEST_MAIN(TstEeprom)
#include "tst_eeprom.moc"
