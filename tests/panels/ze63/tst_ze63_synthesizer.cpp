// The ZE63 synthesizer: the counter search and the frequency from the
// counters, and the two-way frequency and counter boxes with their steps.

#include "panels/register/synthesizer.h"
#include "platform/numbers.h"
#include "support/ism_fixture.h"
#include "ze63_driver.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

struct Ze63Fixture : Ze63On<IsmFixture> {
    TextBox *box(const QString &name) const { return require<TextBox>(name); }
    QString text(const QString &name) const { return box(name)->Text(); }
    // The counter texts of a set, R first.
    QStringList counters(int set) const {
        const QString n = QString::number(set);
        return {text("txtMCFG_RCounter" + n), text("txtMCFG_PCounter" + n),
                text("txtMCFG_SCounter" + n)};
    }
    QString label(int reg) const { return labels().at(reg); }
};

} // namespace

class TestZE63Synthesizer : public QObject {
    Q_OBJECT

private slots:
    void searchCounters_data();
    void searchCounters();
    void countersToFrequency_data();
    void countersToFrequency();
    void acceptedRanges_data();
    void acceptedRanges();

    void typingAFrequencyKeyByKey();
    void counterEntries_data();
    void counterEntries();
    void refusedCounterLeavesTheFrequency();
    void enterSearchesAndSends();
    void steps_data();
    void steps();
    void frequencyStepsSendTwice_data();
    void frequencyStepsSendTwice();
    void trimStepSendsAlsoAtItsLimit();
    void bandTrimAndSelection();
    void crystalBox();
};

void TestZE63Synthesizer::searchCounters_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QStringList>("counters");
    // Exact settings: the smallest N among equal remainders.
    QTest::newRow("915") << "915" << QStringList{" 71", " 60", " 0"};
    QTest::newRow("920") << "920" << QStringList{" 71", " 60", " 25"};
    QTest::newRow("863.68 exact") << "863.68" << QStringList{" 134", " 106", " 72"};
    QTest::newRow("927.999 -> 928.000") << "927.999" << QStringList{" 80", " 68", " 45"};
    // Lower 915.498 (N 118) against upper 915.501 (N 85): the nearer wins.
    QTest::newRow("915.5 upper nearer") << "915.5" << QStringList{" 84", " 71", " 4"};
    QTest::newRow("868.3 lower nearer") << "868.3" << QStringList{" 133", " 106", " 55"};
    // The upper candidate's S may reach P + 1 or 75.
    QTest::newRow("upper S = P + 1") << "902.14" << QStringList{" 73", " 60", " 61"};
    QTest::newRow("upper S = 75") << "902.686" << QStringList{" 133", " 110", " 75"};
    // Whole kHz, halves to even; the leading number of the text.
    QTest::newRow("915.0005 -> 915.000") << "915.0005" << QStringList{" 71", " 60", " 0"};
    QTest::newRow("with unit") << "915 MHz" << QStringList{" 71", " 60", " 0"};
    QTest::newRow("no number") << "abc" << QStringList{};
}

void TestZE63Synthesizer::searchCounters() {
    QFETCH(QString, frequency);
    QFETCH(QStringList, counters);
    const auto found = SearchCounters(frequency, ze63SynthesizerParams());
    QCOMPARE(found.has_value(), !counters.isEmpty());
    if (found)
        QCOMPARE((QStringList{(*found)[0], (*found)[1], (*found)[2]}), counters);
}

void TestZE63Synthesizer::countersToFrequency_data() {
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("P");
    QTest::addColumn<int>("S");
    QTest::addColumn<double>("crystal");
    QTest::addColumn<QString>("text");
    QTest::newRow("set 1 start") << 119 << 100 << 50 << 12.8 << "915";
    QTest::newRow("set 2 start") << 116 << 98 << 50 << 12.8 << "920";
    QTest::newRow("915.501") << 84 << 71 << 4 << 12.8 << "915.501";
    QTest::newRow("868.299") << 133 << 106 << 55 << 12.8 << "868.299";
    QTest::newRow("other crystal") << 119 << 100 << 50 << 25.6 << "1830";
    // 428.90625: the half goes to the even digit.
    QTest::newRow("half to even") << 255 << 100 << 50 << 12.8 << "428.906";
    // Above 435 the sum would overflow 16 bits; all counters are bytes.
    QTest::newRow("largest") << 0 << 255 << 255 << 12.8 << "280152";
    QTest::newRow("R -1") << -1 << 100 << 50 << 12.8 << "";
    QTest::newRow("P 436") << 119 << 436 << 50 << 12.8 << "";
}

void TestZE63Synthesizer::countersToFrequency() {
    QFETCH(int, R);
    QFETCH(int, P);
    QFETCH(int, S);
    QFETCH(double, crystal);
    QFETCH(QString, text);
    const std::optional<double> f = CountersToFrequency(R, P, S, crystal);
    QCOMPARE(f ? numText(*f) : QString(), text);
}

void TestZE63Synthesizer::acceptedRanges_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<bool>("accepted");
    const QList<QPair<double, bool>> cases{
        {862.999, false}, {863, true},      {870, true}, {870.001, false}, {901.999, false},
        {902, true},      {914.9999, true}, {915, true}, {927.999, true},  {928, false},
        {949.999, false}, {950, true},      {960, true}, {960.001, false}};
    for (const auto &[mhz, accepted] : cases)
        QTest::newRow(qPrintable(numText(mhz))) << mhz << accepted;
}

void TestZE63Synthesizer::acceptedRanges() {
    QFETCH(double, mhz);
    QFETCH(bool, accepted);
    QCOMPARE(frequencyAccepted(mhz, ze63SynthesizerParams()), accepted);
}

// Each key runs the box's change: 915 on the way runs the search, the
// refused 9155 keeps its counters, and leaving the box is refused.
void TestZE63Synthesizer::typingAFrequencyKeyByKey() {
    Ze63Fixture f;
    TextBox *freq = f.box("txtMCFG_Freq1");
    f.panel()->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.panel()->window()));
    freq->setFocus(Qt::OtherFocusReason);
    freq->selectAll();
    typeKeys(freq, "9155");
    QCOMPARE(freq->Text(), QString("9155"));
    QCOMPARE(f.counters(1), (QStringList{" 71", " 60", " 0"}));
    QCOMPARE(f.labels().mid(6, 3), (QStringList{"0647", "073C", "0800"}));
    QVERIFY(f.messages.boxes.isEmpty());

    // Leaving shows the message, writes 928 (refused too) and keeps the
    // focus; the counters keep 915.
    f.box("txtMCFG_Freq2")->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.messages.texts(), QStringList{"Enter valid value"});
    QCOMPARE(freq->Text(), QString("928"));
    QVERIFY(freq->hasFocus());
    QCOMPARE(f.counters(1), (QStringList{" 71", " 60", " 0"}));

    // 902 is accepted: the search runs, and the focus may leave.
    freq->setText("902");
    QCOMPARE(f.counters(1), (QStringList{" 71", " 59", " 10"}));
    f.box("txtMCFG_Freq2")->setFocus(Qt::TabFocusReason);
    QVERIFY(f.box("txtMCFG_Freq2")->hasFocus());
    QCOMPARE(f.messages.boxes.size(), 1);
}

void TestZE63Synthesizer::counterEntries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("frequency");
    QTest::newRow("300") << "300" << true << "0677"
                         << "915";
    QTest::newRow("-1") << "-1" << true << "0677"
                        << "915";
    QTest::newRow("255.5 rounds to 256") << "255.5" << true << "0677"
                                         << "915";
    QTest::newRow("255.4") << "255.4" << false << "06FF"
                           << "428.906";
    // The range test takes the typed value.
    QTest::newRow("-0.4 rounds to 0") << "-0.4" << true << "0677"
                                      << "915";
    QTest::newRow("no number reads 0") << "abc" << false << "0600"
                                       << "109800";
    QTest::newRow("71") << "71" << false << "0647"
                        << "1525";
}

// An entry in counter R1: stored and the frequency rewritten, or refused
// with nothing stored and the frequency left alone.
void TestZE63Synthesizer::counterEntries() {
    QFETCH(QString, entry);
    QFETCH(bool, refused);
    QFETCH(QString, label);
    QFETCH(QString, frequency);
    Ze63Fixture f;
    f.box("txtMCFG_RCounter1")->setText(entry);
    QCOMPARE(f.messages.texts(),
             refused ? QStringList{"Enter value between 0-255"} : QStringList{});
    QCOMPARE(f.label(0x06), label);
    QCOMPARE(f.text("txtMCFG_Freq1"), frequency);
    QCOMPARE(f.text("txtMCFG_RCounter1"), entry);
}

// A counter of the set that holds a refused value: the next entry stores,
// but the frequency cannot be computed and stays.
void TestZE63Synthesizer::refusedCounterLeavesTheFrequency() {
    Ze63Fixture f;
    f.box("txtMCFG_RCounter1")->setText("-1");
    f.box("txtMCFG_PCounter1")->setText("101");
    QCOMPARE(f.label(0x07), QString("0765"));
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("915"));
    f.box("txtMCFG_PCounter1")->setText("500");
    QCOMPARE(f.label(0x07), QString("0765"));

    // The search result is taken back to a frequency by a later entry.
    f.box("txtMCFG_Freq2")->setText("915.5");
    QCOMPARE(f.counters(2), (QStringList{" 84", " 71", " 4"}));
    QCOMPARE(f.text("txtMCFG_Freq2"), QString("915.5"));
    f.box("txtMCFG_RCounter2")->setText("84");
    QCOMPARE(f.text("txtMCFG_Freq2"), QString("915.501"));
    QCOMPARE(f.labels().mid(9, 3), (QStringList{"0954", "0A47", "0B04"}));
}

void TestZE63Synthesizer::enterSearchesAndSends() {
    Ze63Fixture f;
    f.openPort();
    typeKeys(f.box("txtMCFG_Freq1"), "\r");
    QCOMPARE(f.counters(1), (QStringList{" 71", " 60", " 0"}));
    QCOMPARE(f.serial.writes, (QStringList{"W0647\r", "W073C\r", "W0800\r"}));
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("915"));

    // An out-of-range text is not tested: the registers go as they stand.
    f.serial.clearWrites();
    f.box("txtMCFG_Freq2")->setText("800");
    typeKeys(f.box("txtMCFG_Freq2"), "\r");
    QCOMPARE(f.serial.writes, (QStringList{"W0974\r", "W0A62\r", "W0B32\r"}));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63Synthesizer::steps_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    const QString r1 = "txtMCFG_RCounter1", s2 = "txtMCFG_SCounter2", pl = "txtMCFG_PCounter1";
    QTest::newRow("counter up") << r1 << "cmdMCFG_RCounter1" << 1 << " 71"
                                << "72"
                                << "" << 0x06 << "0648";
    QTest::newRow("counter down") << s2 << "cmdMCFG_SCounter2" << 0 << "1"
                                  << "0"
                                  << "" << 0x0B << "0B00";
    QTest::newRow("counter at max") << r1 << "cmdMCFG_RCounter1" << 1 << "255"
                                    << "255"
                                    << "Reach the max value!" << 0x06 << "06FF";
    QTest::newRow("counter at min") << s2 << "cmdMCFG_SCounter2" << 0 << "0"
                                    << "0"
                                    << "Reach the min value!" << 0x0B << "0B00";
    QTest::newRow("counter no number up") << pl << "cmdMCFG_PCounter1" << 1 << "12x"
                                          << "12x"
                                          << "" << 0x07 << "070C";
    QTest::newRow("counter empty down") << pl << "cmdMCFG_PCounter1" << 0 << ""
                                        << ""
                                        << "" << 0x07 << "0700";
    QTest::newRow("trim up") << "txtMCFG_Trim_Band"
                             << "cmdMCFG_Trim_Band" << 1 << "1"
                             << "2"
                             << "" << 0x00 << "0024";
    QTest::newRow("trim at max") << "txtMCFG_Trim_Band"
                                 << "cmdMCFG_Trim_Band" << 1 << "3"
                                 << "3"
                                 << "Reach the Max value!" << 0x00 << "0026";
    QTest::newRow("trim at min") << "txtMCFG_Trim_Band"
                                 << "cmdMCFG_Trim_Band" << 0 << "0"
                                 << "0"
                                 << "Reach the Min value!" << 0x00 << "0020";
}

// Step buttons of counters and VCO trim: one step, or the limit's message;
// the write runs the box's change handler.
void TestZE63Synthesizer::steps() {
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(int, index);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(int, reg);
    QFETCH(QString, label);
    Ze63Fixture f;
    f.openPort();
    f.box(box)->setText(before);
    f.messages.clear();
    f.click(button, index);
    QCOMPARE(f.text(box), after);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.label(reg), label);
}

void TestZE63Synthesizer::frequencyStepsSendTwice_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("counters");
    QTest::newRow("down") << 0 << "915"
                          << "914.999"
                          << "" << QStringList{" 95", " 80", " 25"};
    QTest::newRow("up") << 1 << "915.5"
                        << "915.501"
                        << "" << QStringList{" 84", " 71", " 4"};
    // 960.001 is refused: the counters stay, the registers still go.
    QTest::newRow("up to 960.001") << 1 << "960"
                                   << "960.001"
                                   << "" << QStringList{" 65", " 57", " 50"};
    QTest::newRow("up past 960") << 1 << "960.001"
                                 << "960.001"
                                 << "" << QStringList{"119", "100", "50"};
    // Below 902 the down step is refused, and the search runs again.
    QTest::newRow("down below 902") << 0 << "868"
                                    << "868"
                                    << "Enter valid value" << QStringList{" 89", " 71", " 25"};
    // The down step reads the box by its leading number.
    QTest::newRow("empty") << 0 << ""
                           << ""
                           << "Enter valid value" << QStringList{"119", "100", "50"};
    QTest::newRow("no number") << 0 << "915x"
                               << "914.999"
                               << "" << QStringList{" 95", " 80", " 25"};
}

// A frequency step: one step, the change handler once more, then the set's
// three registers back to back and again through the send button.
void TestZE63Synthesizer::frequencyStepsSendTwice() {
    QFETCH(int, index);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(QStringList, counters);
    Ze63Fixture f;
    f.openPort();
    f.box("txtMCFG_Freq1")->setText(before);
    f.click("cmdMCFG_Freq1", index);
    QCOMPARE(f.text("txtMCFG_Freq1"), after);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.counters(1), counters);
    QStringList once;
    for (int reg = 6; reg < 9; ++reg)
        once << "W" + f.label(reg) + "\r";
    QCOMPARE(f.serial.writes, once + once);
}

void TestZE63Synthesizer::trimStepSendsAlsoAtItsLimit() {
    Ze63Fixture f;
    f.openPort();
    f.box("txtMCFG_Trim_Band")->setText("3");
    f.click("cmdMCFG_Trim_Band", 1);
    f.click("cmdMCFG_Trim_Band", 0);
    QCOMPARE(f.serial.writes, (QStringList{"W0026\r", "W0024\r"}));
    QCOMPARE(f.messages.texts(), QStringList{"Reach the Max value!"});
}

void TestZE63Synthesizer::bandTrimAndSelection() {
    Ze63Fixture f;
    auto *band = f.require<ComboBox>("cmbMCFG_Band");
    QCOMPARE(band->ListIndex(), 0);
    QCOMPARE(band->Text(), QString("902 -915 MHz"));
    QCOMPARE(f.items<ComboBox>("cmbMCFG_Band"),
             (QStringList{"902 -915 MHz", "915 - 928 MHz", "950 -960 & 868 -879 MHz"}));
    band->setListIndex(2);
    QCOMPARE(f.label(0), QString("0030"));
    // The band plays no part in the frequency test.
    f.box("txtMCFG_Freq1")->setText("920");
    QCOMPARE(f.counters(1), (QStringList{" 71", " 60", " 25"}));

    f.box("txtMCFG_Trim_Band")->setText("2.4");
    QCOMPARE(f.label(0), QString("0034"));
    f.box("txtMCFG_Trim_Band")->setText("3.5");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0 to 3"});
    QCOMPARE(f.text("txtMCFG_Trim_Band"), QString("0"));
    QCOMPARE(f.label(0), QString("0030"));

    f.control<OptionButton>("optMCFG_Freq", 1)->click();
    QCOMPARE(f.label(0), QString("0031"));
    QVERIFY(!f.control<OptionButton>("optMCFG_Freq", 0)->Value());
    f.control<OptionButton>("optMCFG_Freq", 0)->click();
    QCOMPARE(f.label(0), QString("0030"));
    QVERIFY(f.serial.writes.isEmpty());
}

// The crystal box: never 0, and each change re-runs the boxes that take the
// crystal frequency in their order; the search keeps assuming 12.8 MHz.
void TestZE63Synthesizer::crystalBox() {
    Ze63Fixture f;
    const QStringList dependents{
        "txtMCFG_Freq_Dev_R",  "txtMCFG_Bit_Rate_D",    "txtRXCFG_BW_filt",  "txtRXCFG_Polyfilt",
        "txtRXCFG_RFClkRef_F", "txtTXCFG_TxInterpfilt", "txtOSCCFG_Clk_freq"};
    QStringList ran;
    for (const QString &name : dependents) {
        TextBox *box = f.control<TextBox>(name);
        if (!box)
            box = new TextBox(f.panel(), name);
        QObject::connect(box, &TextBox::Change, f.panel(), [&ran, name] { ran << name; });
    }
    // The chain raises every box in this order; a box's own handler may write
    // another box of the list meanwhile (the deviation sets the TX filter).
    const auto inOrder = [&dependents](const QStringList &got) {
        qsizetype at = 0;
        for (const QString &name : got)
            if (at < dependents.size() && name == dependents[at])
                ++at;
        return at == dependents.size();
    };
    TextBox *crystal = f.box("txtfreq_xtal");
    crystal->setText("");
    QCOMPARE(crystal->Text(), QString("12.8"));
    QVERIFY2(inOrder(ran), qPrintable(ran.join(", ")));

    ran.clear();
    crystal->setText("25.6");
    QVERIFY2(inOrder(ran), qPrintable(ran.join(", ")));
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("915"));
    f.box("txtMCFG_RCounter1")->setText("119.0");
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("1830"));
    f.box("txtMCFG_Freq2")->setText("915");
    QCOMPARE(f.counters(2), (QStringList{" 71", " 60", " 0"}));
    QVERIFY(f.messages.boxes.isEmpty());
}

QTEST_MAIN(TestZE63Synthesizer)
#include "tst_ze63_synthesizer.moc"
