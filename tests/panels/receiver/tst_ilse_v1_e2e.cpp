// The ZB61 panel on the real serial component, talking to a simulated
// loadboard on a pseudo-terminal: the exact bytes of its link operations,
// the two-byte status read, the IRQ poll, the busy claim and a closed port.

#include "ilse_v1_rig.h"
#include "support/e2e_fixture.h"

#include <QTest>
#include <QTimer>

#include <atomic>

using namespace corvina;
using namespace corvina::test;

namespace {

// Rig over the end-to-end fixture with three helpers: one waits for the panel to give up its port
// claim, one collects what the simulated board received, and one scripts the board's answers to
// status reads.
struct Board : IlseV1Rig<E2eFixture> {
    bool claimFree() {
        // Waits until CommState is back at 0, which these tests take as the panel having released
        // its claim on the port; it returns waitUntil's result so that callers can wrap it in
        // QVERIFY.
        return E2eFixture::waitUntil([this] { return fx.state.CommState == 0; });
    }
    // Waits for the bytes and returns them, then forgets them.
    QByteArray take(const QByteArray &expected) {
        // The extra 20 ms after the expected count lets any further bytes arrive too, so the
        // caller's QCOMPARE fails on surplus bytes instead of seeing only a matching prefix.
        fx.board.waitForBytes(int(expected.size()));
        QTest::qWait(20);
        const QByteArray got = fx.board.received();
        // Clearing here makes the next take start from an empty buffer, so consecutive operations
        // are checked one at a time.
        fx.board.clearReceived();
        return got;
    }
    // The board answers each "RR" with the next status byte so that it
    // stands at positions 6 and 7 of the receive tail (15 characters).
    void answerStatus(const QByteArray &first, const QByteArray &second) {
        // The counter is shared and captured by value, so it outlives this call; it is atomic
        // because the board answers on its own thread. The first "RR" gets first, and every later
        // one gets second.
        auto count = std::make_shared<std::atomic<int>>(0);
        fx.board.setResponder([=](const QString &command) -> std::optional<QByteArray> {
            if (command != "RR")
                return std::nullopt;
            const QByteArray byte = (*count)++ == 0 ? first : second;
            // Each reply puts the two given characters between a fixed prefix and a fixed suffix
            // of framing that ends in the ">" prompt; any other command gets no scripted answer.
            return QByteArray("\r\nSR:") + byte + "\r\n\rOK\n\r>";
        });
    }
};

// The stream a plain Update sends: ten SW words, each ended by CR, then HH with CR LF. Other tests
// derive their expected bytes by replacing single words in it.
const QByteArray kStartUpdate = "SW813C\rSWA7D0\rSWC081\rSWE196\rSWCC08\rSWC200\rSWC6FF\rSWC823\r"
                                "SWC42C\rSWCE88\rHH\r\n";

} // namespace

class TestIlseV1E2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void updateAndAutomaticSteps();
    void sleepThenUpdate();
    void calibration_data();
    void calibration();
    void latchReset();
    void supplyVoltages();
    void statusRead_data();
    void statusRead();
    void irqPollSendsNothing();
    void busyClaimSendsNothing();
    void closedPortMessages();
};

// Runs before every test and skips it when the simulated loadboard cannot get a pseudo-terminal.
void TestIlseV1E2e::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestIlseV1E2e::updateAndAutomaticSteps() {
    Board b;
    QVERIFY(b.fx.openPort());
    b.ui.click("Update");
    QCOMPARE(b.take(kStartUpdate), kStartUpdate);
    QCOMPARE(b.fx.board.commands().size(), 0);
    QVERIFY(!b.shown("LabelUpdate"));
    // The send finishing is seen as CommStatus reading "Comm. OK"; the update marker is already
    // hidden before that.
    QVERIFY(E2eFixture::waitUntil([&] { return b.fx.CommStatus->Text() == "Comm. OK"; }));

    // With the toggle on every step sends all ten words.
    b.ui.click("Command4");
    // With Command4 on, Command2 resends all ten words with only SWA7D0 turned into SWA7D1, and
    // Command3 resends the start words; no message box appears.
    b.ui.click("Command2");
    QByteArray stepped = kStartUpdate;
    stepped.replace("SWA7D0", "SWA7D1");
    QCOMPARE(b.take(stepped), stepped);
    QVERIFY(!b.shown("LabelUpdate"));
    b.ui.click("Command3");
    QCOMPARE(b.take(kStartUpdate), kStartUpdate);
    QVERIFY(b.fx.messages.boxes.isEmpty());
}

void TestIlseV1E2e::sleepThenUpdate() {
    Board b;
    QVERIFY(b.fx.openPort());
    // Sleep itself sends nothing within 50 ms and only changes boxes: enb, ent, enx and enrec are
    // cleared, and disclk is ticked in bold. The next Update then carries SW803D and SWC080 in
    // place of SW813C and SWC081.
    b.ui.click("cmdSLEEP");
    QTest::qWait(50);
    QVERIFY(b.fx.board.received().isEmpty());
    QVERIFY(!b.ticked("enb") && !b.ticked("ent") && !b.ticked("enx") && !b.ticked("enrec"));
    QVERIFY(b.ticked("disclk") && b.c<CheckBox>("disclk")->font().bold());
    b.ui.click("Update");
    QByteArray sleep = kStartUpdate;
    sleep.replace("SW813C", "SW803D").replace("SWC081", "SWC080");
    QCOMPARE(b.take(sleep), sleep);
}

void TestIlseV1E2e::calibration_data() {
    QTest::addColumn<int>("chain");
    QTest::addColumn<QByteArray>("bytes");
    // The calibration always begins with C080 then C081; only the third word follows enrec, C081
    // when it is ticked and C080 when it is not.
    QTest::newRow("chain ticked") << 1 << QByteArray("SWC080\rSWC081\rSWC081\r");
    QTest::newRow("chain unticked") << 0 << QByteArray("SWC080\rSWC081\rSWC080\r");
}

void TestIlseV1E2e::calibration() {
    QFETCH(int, chain);
    QFETCH(QByteArray, bytes);
    Board b;
    QVERIFY(b.fx.openPort());
    b.set("enrec", QString::number(chain));
    // A band change asks for a calibration after the update.
    b.c<OptionButton>("Band433")->click();
    b.ui.click("Update");
    b.take(kStartUpdate);
    b.fx.CommStatus->setText("before");
    b.ui.click("CalibratePLL");
    QCOMPARE(b.take(bytes), bytes);
    // After calibrating, Recw, er and Text8 all reflect enrec, and the calibration marker is
    // hidden.
    QCOMPARE(b.text("Recw"), chain ? QString("C081") : QString("C080"));
    QCOMPARE(b.w->er, chain);
    QCOMPARE(b.text("Text8"), chain ? QString("81H") : QString("80H"));
    QVERIFY(!b.shown("LabelCalibration"));
}

void TestIlseV1E2e::latchReset() {
    Board b;
    QVERIFY(b.fx.openPort());
    // Hiding the marker first shows that the reset, although it ticks ffillen and fmodeen, does
    // not bring the marker back.
    b.w->LabelUpdate->hide();
    b.ui.click("FFreset");
    const QByteArray bytes = "SWCE88\rSWCE8B\r";
    QCOMPARE(b.take(bytes), bytes);
    QVERIFY(b.ticked("ffillen") && b.ticked("fmodeen"));
    // The reset sends SWCE88 then SWCE8B and keeps the second word; suppress_update_mark is back
    // at 0 afterwards, so a later change marks an update again.
    QCOMPARE(b.w->FFcmd_value, 0xCE8B);
    QVERIFY(!b.shown("LabelUpdate"));
    QCOMPARE(b.w->suppress_update_mark, 0);
    // The next change shows the marker again.
    b.set("fmodeen", "0");
    QVERIFY(b.shown("LabelUpdate"));
}

void TestIlseV1E2e::supplyVoltages() {
    Board b;
    QVERIFY(b.fx.openPort());
    // Each row gives what is typed, what the box shows afterwards, the command sent and the
    // status-line note, where " " means no warning. Values are clamped to 2.0..5.4: 7 becomes 5.4,
    // while 1.96 and the unparsable "abc" become 2, and only "abc" warns about the minimum.
    struct Row {
        const char *typed, *box, *command, *note;
    };
    const Row rows[] = {
        {"2.5", "2.5", "V83\r", " "},
        {"1.96", "2", "V64\r", " "},
        {"7", "5.4", "VC6\r", "Maximum supply voltage is 5.4 V!"},
        {"3.3", "3.3", "VA1\r", " "},
        {"abc", "2", "V64\r", "Minimum supply voltage is 2.0 V!"},
    };
    for (const Row &row : rows) {
        // Both labels are reset for every row, so each note and each CommStatus check belongs to
        // that row alone.
        b.c("Statusline")->setText(" ");
        b.fx.CommStatus->setText("before");
        b.set("PowerSupply", row.typed);
        QCOMPARE(b.take(row.command), QByteArray(row.command));
        QCOMPARE(b.text("PowerSupply"), QString(row.box));
        QCOMPARE(b.text("Statusline"), QString(row.note));
        QVERIFY(b.fx.CommStatus->Text() != "Sent");
    }
}

void TestIlseV1E2e::statusRead_data() {
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("afc");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("lit"); // box k lit ('1'), dark ('0'), untouched ('-')
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QStringList>("commands");
    // The command order of a read with AFC off. With AFC on, the same six are wrapped by SWC6FE
    // and SWC6FF at revision F, or by SWC66D and SWC66F at revision E.
    const QStringList plain{"HH", "LL", "LL", "RR", "RR", "HH"};
    // The lit column follows the bits of the two hex characters of each status byte, most
    // significant first: A5 then 3F gives 10100101 00111111. The lower-case "a5" reads the same.
    // In the offset column, the expected values match the low six bits of the second byte read as
    // a signed count of 2.5: 3F gives -1, so -2.5; 20 gives -32, so -80; 1F gives 31, so 77.5;
    // positive values start with a space.
    QTest::newRow("F, AFC on") << "'F' or above" << 1 << QByteArray("A5") << QByteArray("3F")
                               << "1010010100111111"
                               << "-2.5" << QStringList{"SWC6FE", "HH", "LL", "LL",
                                                        "RR",     "RR", "HH", "SWC6FF"};
    QTest::newRow("F, AFC off") << "'F' or above" << 0 << QByteArray("a5") << QByteArray("20")
                                << "1010010100100000"
                                << "-80" << plain;
    QTest::newRow("F, positive offset")
        << "'F' or above" << 0 << QByteArray("00") << QByteArray("1F") << "0000000000011111"
        << " 77.5" << plain;
    QTest::newRow("F, zero offset")
        << "'F' or above" << 0 << QByteArray("FF") << QByteArray("C0") << "1111111111000000"
        << " 0" << plain;
    // CR LF where the status characters stand lights no box and gives a zero offset.
    QTest::newRow("CR LF at the positions")
        << "'F' or above" << 0 << QByteArray("\r\n") << QByteArray("\r\n") << "0000000000000000"
        << " 0" << plain;
    // At revision E the boxes are shifted by one: box k shows what box k+1 shows at F, and box 16
    // keeps its colour.
    QTest::newRow("E, AFC on") << "'E' or below" << 1 << QByteArray("A5") << QByteArray("3F")
                               << "010010100111111-"
                               << "-2.5" << QStringList{"SWC66D", "HH", "LL", "LL",
                                                        "RR",     "RR", "HH", "SWC66F"};
}

void TestIlseV1E2e::statusRead() {
    QFETCH(QString, revision);
    QFETCH(int, afc);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, lit);
    Board b;
    // Revision, AFC and the hidden marker are set, and the board's script is installed, before the
    // port opens.
    b.set("Revision", revision);
    b.set("afcen", QString::number(afc));
    b.w->LabelUpdate->hide();
    b.answerStatus(first, second);
    QVERIFY(b.fx.openPort());
    b.ui.click("ReadStatus");
    // The board answers on its own thread; on a loaded machine an answer can
    // take longer than the panel's 50 ms tick, so the ticks go slower here
    // (the unit tests keep the real interval).
    b.w->Timer3->setInterval(300);
    // CommState reads 1 straight after the click, so the read holds the claim until claimFree sees
    // it released.
    QCOMPARE(b.fx.state.CommState, 1);
    QVERIFY(b.claimFree());
    QTEST(b.fx.board.commands(), "commands");
    // A '1' in the lit column must be lit and a '0' dark; a '-' means the box still has the
    // ButtonShadow background.
    for (int k = 1; k <= 16; ++k) {
        const QString box = QString("status(%1)").arg(k);
        const QChar want = lit[k - 1];
        if (want == '1')
            QVERIFY2(b.lit(box), qPrintable(box));
        else if (want == '0')
            QVERIFY2(b.dark(box), qPrintable(box));
        else
            QCOMPARE(backColor(b.c(box)), vb::ButtonShadow);
    }
    QTEST(b.text("Foffset"), "offset");
    // AFC as it was, and the marker hidden again as it was before the read.
    QCOMPARE(b.ticked("afcen"), afc == 1);
    QVERIFY(!b.shown("LabelUpdate"));
    // The read leaves Timer3 stopped.
    QVERIFY(!b.w->Timer3->isActive());
}

void TestIlseV1E2e::irqPollSendsNothing() {
    Board b;
    QVERIFY(b.fx.openPort());
    // The lamp follows the received tail: it is lit after the first 15 characters and dark once
    // "ab1" ends the tail. The poll works both through the method and through the button, and it
    // never writes to the board.
    b.fx.board.send("ab0defghijklmno");
    QVERIFY(E2eFixture::waitUntil([&] { return b.fx.state.Last15 == "ab0defghijklmno"; }));
    b.w->IRQpollSequence();
    QVERIFY(b.claimFree());
    QVERIFY(b.lit("IRQ"));
    b.fx.board.send("ab1");
    QVERIFY(E2eFixture::waitUntil([&] { return b.fx.state.Last15.endsWith("ab1"); }));
    b.ui.click("IRQpoll");
    QVERIFY(b.claimFree());
    QVERIFY(b.dark("IRQ"));
    QVERIFY(b.fx.board.received().isEmpty());
}

void TestIlseV1E2e::busyClaimSendsNothing() {
    Board b;
    QVERIFY(b.fx.openPort());
    // A nonzero CommState means another user holds the claim. Both the status read and the IRQ
    // poll show the busy message, send nothing within 300 ms and leave the value at 20.
    b.fx.state.CommState = 20;
    b.ui.click("ReadStatus");
    b.w->IRQpollSequence();
    QCOMPARE(b.fx.messages.texts(), (QStringList{"Commport is busy. Please retry later!",
                                                 "Commport is busy. Please retry later!"}));
    QTest::qWait(300);
    QVERIFY(b.fx.board.received().isEmpty());
    QCOMPARE(b.fx.state.CommState, 20);
}

// With no port open, each operation shows its own message in call order: Update, calibration,
// latch reset, status read, IRQ poll. The first voltage change adds nothing, because the status
// line already holds the fault; it warns again only after the line is cleared.
void TestIlseV1E2e::closedPortMessages() {
    Board b;
    b.ui.click("Update");
    b.ui.click("CalibratePLL");
    b.ui.click("FFreset");
    b.ui.click("ReadStatus");
    b.w->IRQpollSequence();
    // The supply voltage warns only while the status line holds no fault yet.
    b.set("PowerSupply", "3");
    b.c("Statusline")->setText("");
    b.set("PowerSupply", "3.2");
    const QString words =
        "Commport not available, please open commport. Control words were not updated.";
    const QString notConnected = "Commport not available, Loadboard not connected!";
    const QString psu =
        "Commport not available, please open commport. PSU setting was not updated.";
    QCOMPARE(b.fx.messages.texts(),
             (QStringList{words,
                          "Commport not available, please open commport. Synthesizer was not "
                          "calibrated!",
                          words, notConnected, notConnected, psu}));
    // Every one of these boxes uses the exclamation icon.
    for (const auto &box : b.fx.messages.boxes)
        QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(b.text("Statusline"), QString("Communication fault."));
    // Nothing changed: the latch boxes stay, the marker stays.
    QVERIFY(!b.ticked("ffillen") && b.shown("LabelUpdate"));
    // Opening the port afterwards sends nothing left over from the refused operations.
    QVERIFY(b.fx.openPort());
    QTest::qWait(50);
    QVERIFY(b.fx.board.received().isEmpty());
}

QTEST_MAIN(TestIlseV1E2e)
#include "tst_ilse_v1_e2e.moc"
