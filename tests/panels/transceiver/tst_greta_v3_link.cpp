// The ZE61/ZE62 panel's link operations on the fake port: what Update,
// calibration, the latch reset and the status read send, and what SLEEP
// changes.

#include "greta_v3_rig.h"
#include "support/ism_fixture.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Panel = GretaV3Rig<IsmFixture>;

} // namespace

class TestGretaV3Link : public QObject {
    Q_OBJECT
private slots:
    void updateSendsFourteenCommands_data();
    void updateSendsFourteenCommands();
    void closedPortWarns();
    void stepButtonsTakeTheFocus_data();
    void stepButtonsTakeTheFocus();
    void calibration_data();
    void calibration();
    void sleepPreset();
    void latchReset();
    void statusRead_data();
    void statusRead();
};

// Each row lists the exact writes in order: two words that differ per chip, the ten words both
// chips share, two more chip-specific entries, then HH. For ZE61 those two entries are a bare
// "SW\r", so both rows still hold fourteen SW entries before the closing HH.
void TestGretaV3Link::updateSendsFourteenCommands_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("writes");
    const QStringList shared{"SW8200\r", "SW92C0\r", "SW9800\r", "SWE196\r", "SWC80E\r",
                             "SWC000\r", "SWC465\r", "SWC623\r", "SWC22C\r", "SWCA80\r"};
    QTest::newRow("ZE61") << "ZE61"
                          << (QStringList{"SW8003\r", "SWA7D0\r"} + shared +
                              QStringList{"SW\r", "SW\r", "HH\r"});
    QTest::newRow("ZE62") << "ZE62"
                          << (QStringList{"SW8013\r", "SWA620\r"} + shared +
                              QStringList{"SWCED4\r", "SWCC67\r", "HH\r"});
}

// The port is opened before the click so Update writes to the fake port instead of warning. The
// whole write list must match, order included. A successful send also hides the pending-update
// marker and sets CommStatus to "Sent".
void TestGretaV3Link::updateSendsFourteenCommands() {
    QFETCH(QString, chip);
    QFETCH(QStringList, writes);
    Panel p(chip);
    p.fx.openPort();
    p.ui.click("Update");
    QCOMPARE(p.fx.serial.writes, writes);
    QVERIFY(!p.shown("LabelUpdate"));
    QCOMPARE(p.fx.state.CommStatus->text(), QString("Sent"));
}

// Each row names a box, the text typed into it, and one word that must appear among the writes
// once the step's automatic Update has run.
void TestGretaV3Link::stepButtonsTakeTheFocus_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("ZE61 centre frequency") << "ZE61"
                                           << "FreqCenter"
                                           << "316"
                                           << "SWA961\r";
    QTest::newRow("ZE62 synch byte") << "ZE62"
                                     << "Text14"
                                     << "5a"
                                     << "SWCE5A\r";
}

// The step buttons take the focus like every button: the box being typed in
// takes its entry before the step and its automatic Update, and nothing is
// left pending after that Update.
void TestGretaV3Link::stepButtonsTakeTheFocus() {
    QFETCH(QString, chip);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    Panel p(chip);
    p.fx.openPort();
    // Command4 has to be clicked before the step so that the step button triggers the automatic
    // Update the comment above describes.
    p.ui.click("Command4");
    // The window must be shown and active, or focus never moves and the hasFocus checks below
    // fail.
    p.w->show();
    QVERIFY(QTest::qWaitForWindowActive(p.w));
    TextBox *typing = p.c(box);
    typing->setFocus(Qt::OtherFocusReason);
    typing->clear();
    // Key clicks leave the typed text in the box without committing it, so only the focus change
    // caused by the step click can apply it.
    QTest::keyClicks(typing, typed);
    auto *up = p.c<CommandButton>("Command2");
    // A real mouse click is used rather than click() because only a mouse press moves focus, and
    // that focus move is what this test checks.
    QTest::mouseClick(up, Qt::LeftButton);
    QVERIFY(up->hasFocus());
    // The check uses contains rather than equality because the automatic Update sends the whole
    // word set; on failure all writes are printed.
    QVERIFY2(p.fx.serial.writes.contains(sent), qPrintable(p.fx.serial.writes.join(' ')));
    QVERIFY(!p.shown("LabelUpdate"));
    // Moving focus on to another box after the Update must not raise the marker again, so nothing
    // was left pending.
    QTest::mouseClick(p.c("WKUPM"), Qt::LeftButton);
    QVERIFY(p.c("WKUPM")->hasFocus());
    QVERIFY(!p.shown("LabelUpdate"));
}

// No port is opened, so each of the three buttons warns once and in click order. The latch reset
// shares Update's wording, nothing is written, and the pending-update marker stays shown.
void TestGretaV3Link::closedPortWarns() {
    Panel p;
    p.ui.click("Update");
    p.ui.click("CalibratePLL");
    p.ui.click("FFreset");
    QCOMPARE(p.fx.messages.texts(),
             (QStringList{
                 "Commport not available, please open commport. Control commands were not updated.",
                 "Commport not available, please open commport. Synthesizer was not calibrated!",
                 "Commport not available, please open commport. Control commands were not "
                 "updated."}));
    QVERIFY(p.fx.serial.writes.isEmpty());
    QVERIFY(p.shown("LabelUpdate"));
}

// Each row's steps are box ticks applied before the band change, and writes is the exact list
// CalibratePLL sends. The "neither" row sends three words, repeating SW8218, while the other rows
// send two.
void TestGretaV3Link::calibration_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("neither") << QStringList{"chb_es=1", "chb_ex=1"}
                             << QStringList{"SW8208\r", "SW8218\r", "SW8218\r"};
    QTest::newRow("transmitter") << QStringList{"chb_et=1", "chb_ex=1"}
                                 << QStringList{"SW8208\r", "SW8228\r"};
    QTest::newRow("receiver") << QStringList{"chb_er=1", "chb_et=1", "chb_es=1"}
                              << QStringList{"SW8200\r", "SW82B0\r"};
}

void TestGretaV3Link::calibration() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, writes);
    Panel p;
    p.apply(steps);
    // PowerW is read before the band change and the calibration so the box can be compared
    // afterwards.
    const QString word = p.text("PowerW");
    // Choosing Band868 is what raises the calibration marker checked below.
    p.set("Band868", "1");
    p.fx.openPort();
    p.ui.click("Update");
    // The Update's own writes are cleared so that only the calibration's words are compared.
    p.fx.serial.writes.clear();
    QVERIFY(p.shown("LabelCalibration"));
    p.ui.click("CalibratePLL");
    QCOMPARE(p.fx.serial.writes, writes);
    // The last word sent is the panel's own, which the box keeps.
    QCOMPARE(p.text("PowerW"), word);
    QVERIFY(!p.shown("LabelCalibration"));
}

void TestGretaV3Link::sleepPreset() {
    Panel p;
    // Seven boxes are ticked first so that SLEEP has settings to clear; status(1) reads FFIT with
    // them set.
    p.apply({"chb_er=1", "chb_ebb=1", "chb_et=1", "chb_es=1", "chb_ex=1", "chb_eb=1", "chb_ew=1"});
    QCOMPARE(p.text("status(1)"), QString("FFIT"));
    p.fx.openPort();
    p.ui.click("Update");
    p.fx.serial.writes.clear();
    // After SLEEP, PowerW, the ticks and the status texts all change, but nothing is written and
    // the marker is shown. SLEEP only edits the panel, and a later Update is needed to send it.
    // Ctrlw stays at the ZE61 start word 8003.
    p.ui.click("cmdSLEEP");
    QCOMPARE(p.text("PowerW"), QString("8201"));
    QVERIFY(p.ticked("chb_dc") && !p.ticked("chb_er") && !p.ticked("chb_ew"));
    QCOMPARE(p.text("status(1)"), QString("RGIT"));
    QCOMPARE(p.text("status(3)"), QString("RGUR"));
    QCOMPARE(p.text("status(8)"), QString("ATS"));
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(p.fx.serial.writes.isEmpty());
    QCOMPARE(p.text("Ctrlw"), QString("8003"));
}

void TestGretaV3Link::latchReset() {
    Panel p;
    // ITLEVEL and SensResEn are set before the Update so that the latch reset starts from a sent,
    // non-default state.
    p.apply({"ITLEVEL=15", "SensResEn=1"});
    p.fx.openPort();
    p.ui.click("Update");
    p.fx.serial.writes.clear();
    p.ui.click("FFreset");
    // The reset sends exactly two words, leaves ffillen ticked and shows the marker.
    QCOMPARE(p.fx.serial.writes, (QStringList{"SWCAF1\r", "SWCAF3\r"}));
    QVERIFY(p.ticked("ffillen"));
    QVERIFY(p.shown("LabelUpdate"));
    // The mute was used up: the next change shows the marker again.
    p.c<Label>("LabelUpdate")->hide();
    // SensResEn is changed only after the marker has been hidden by hand, so a shown marker here
    // proves that later edits raise it again.
    p.set("SensResEn", "0");
    QVERIFY(p.shown("LabelUpdate"));
}

// Each row gives the first and second answer bytes, which of status(1) to status(16) must be lit,
// and the expected Foffset text. The lit pattern is the first byte's bits followed by the second
// byte's, most significant bit first. For example, A5 3F gives 10100101 then 00111111. A
// non-negative offset is expected with a leading space where a negative one has its minus sign.
void TestGretaV3Link::statusRead_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("lit");
    QTest::addColumn<QString>("offset");
    QTest::newRow("A5 3F") << "A5"
                           << "3F"
                           << "1010010100111111"
                           << "-2.5";
    QTest::newRow("sign only") << "00"
                               << "10"
                               << "0000000000010000"
                               << "-40";
    QTest::newRow("largest") << "00"
                             << "0F"
                             << "0000000000001111"
                             << " 37.5";
}

void TestGretaV3Link::statusRead() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, lit);
    QFETCH(QString, offset);
    Panel p;
    p.fx.openPort();
    p.ui.click("Update");
    p.fx.serial.writes.clear();
    p.ui.click("ReadStatus");
    // CommState 1 right after the click shows the read has claimed the link before any timer tick.
    QCOMPARE(p.fx.state.CommState, 1);
    // The tail holds the answer byte at positions 6 and 7.
    const auto answer = [&p](const QString &byte) {
        p.fx.state.Last15 = QString("\r\n>RR") + byte + QString("\r\nOK\r\n>");
    };
    // The four ticks are driven by hand. The first runs with no answer yet, the second and third
    // each follow one answer byte, and the fourth ends the exchange, which puts CommState back to
    // 0.
    p.w->Timer3_Timer();
    answer(first);
    p.w->Timer3_Timer();
    answer(second);
    p.w->Timer3_Timer();
    p.w->Timer3_Timer();
    QCOMPARE(p.fx.state.CommState, 0);
    // The writes are wrapped by SWC464 at the start and SWC465 at the end, with the HH/LL/RR
    // request sequence in between.
    QCOMPARE(p.fx.serial.writes,
             (QStringList{"SWC464\r", "HH\r", "LL\r", "LL\r", "RR\r", "RR\r", "HH\r", "SWC465\r"}));
    // Status box k is checked against lit[k - 1]. Both lit and dark are tested, so neither a
    // missing colour nor a stray one can pass.
    for (int k = 1; k <= 16; ++k) {
        const QString box = QString("status(%1)").arg(k);
        if (lit[k - 1] == '1')
            QVERIFY2(p.lit(box), qPrintable(box));
        else
            QVERIFY2(p.dark(box), qPrintable(box));
    }
    QCOMPARE(p.text("Foffset"), offset);
    // After the read, afcen is ticked and the marker stays hidden, so reading status leaves
    // nothing pending.
    QVERIFY(p.ticked("afcen"));
    QVERIFY(!p.shown("LabelUpdate"));
}

QTEST_MAIN(TestGretaV3Link)
#include "tst_greta_v3_link.moc"
