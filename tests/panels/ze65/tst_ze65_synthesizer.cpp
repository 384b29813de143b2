/*
 * Qt Test cases for the ZE65 synthesizer controls. There are two frequency sets, each with R, P
 * and S counter boxes: set 1 stores to image columns 0x06 to 0x08 and set 2 to 0x09 to 0x0B.
 * Typing a frequency fills the counters, and typing a counter recomputes the frequency and the VCO
 * trim in the low two bits of column 0. Other cases cover band presets, step buttons, range
 * refusals, leaving a box through Validate and the writes sent when the port is open.
 */
#include "support/ism_fixture.h"
#include "ze65_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Ze65Fixture = Ze65On<IsmFixture>;

// counters(set) reads the R, P and S boxes of set 1 or 2 as text, so the expected strings include
// any leading space.
struct Synth : Ze65Fixture {
    TextBox *box(const QString &name) const { return require<TextBox>(name); }
    QString text(const QString &name) const { return box(name)->Text(); }
    QStringList counters(int set) const {
        const QString n = QString::number(set);
        return {text("txtMCFG_RCounter" + n), text("txtMCFG_PCounter" + n),
                text("txtMCFG_SCounter" + n)};
    }
    // The VCO trim field is the low two bits of column 0.
    int trim() const { return value(0) & 0x03; }
};

} // namespace

class TestZE65Synthesizer : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void frequencyToCounters_data();
    void frequencyToCounters();
    void countersToFrequency_data();
    void countersToFrequency();
    void vcoTrim_data();
    void vcoTrim();
    void bandPresets();
    void leavingFrequencyBox_data();
    void leavingFrequencyBox();
    void frequencySteps();
    void counterRange();
    void counterSteps();
    void frequencySelectSends();
    void manualTrim();
};

void TestZE65Synthesizer::startState() {
    Synth f;
    // Both sets show 74, 29 and 10 (0x4A, 0x1D, 0x0A). The image columns still hold their own
    // defaults, such as 0x6B in column 0x06.
    QCOMPARE(f.counters(1), (QStringList{"74", "29", "10"}));
    QCOMPARE(f.counters(2), (QStringList{"74", "29", "10"}));
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("433.92"));
    QCOMPARE(f.text("txtMCFG_Trim_Band"), QString("3"));
    // The counter registers keep their defaults until a box of the set
    // changes.
    QCOMPARE(f.labels().mid(6, 6), kDefaultLabels.mid(6, 6));
    QVERIFY(f.require<OptionButton>("optMCFG_Freq", 0)->Value());
}

void TestZE65Synthesizer::frequencyToCounters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("counters");
    // Computed counters are written with a leading space; for example, 315.00 gives R 71, P 20 and
    // S 0.
    QTest::newRow("315") << "315.00" << QStringList{" 71", " 20", " 0"};
    QTest::newRow("340") << "340.00" << QStringList{" 89", " 27", " 25"};
    QTest::newRow("390") << "390.00" << QStringList{" 71", " 25", " 0"};
    QTest::newRow("450") << "450.00" << QStringList{" 67", " 27", " 25"};
    QTest::newRow("490") << "490.00" << QStringList{" 107", " 48", " 0"};
    QTest::newRow("365, above candidate") << "365" << QStringList{" 94", " 31", " 8"};
    QTest::newRow("402.1") << "402.1" << QStringList{" 104", " 38", " 7"};
}

void TestZE65Synthesizer::frequencyToCounters() {
    QFETCH(QString, typed);
    QFETCH(QStringList, counters);
    Synth f;
    f.box("txtMCFG_Freq2")->setText(typed);
    QCOMPARE(f.counters(2), counters);
    // The box keeps the typed text; the registers take the counters.
    QCOMPARE(f.text("txtMCFG_Freq2"), typed);
    for (int position = 0; position < 3; ++position)
        QCOMPARE(f.value(0x09 + position), counters[position].trimmed().toInt());
    QCOMPARE(f.counters(1), (QStringList{"74", "29", "10"}));
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE65Synthesizer::countersToFrequency_data() {
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<int>("trim");
    // Changing one set-1 counter recomputes the frequency box and the trim: S 11 gives 434.112 and
    // trim 3, and R 75 gives 428.211 and trim 2.
    QTest::newRow("S 11") << "txtMCFG_SCounter1"
                          << "11"
                          << "434.112" << 3;
    QTest::newRow("R 75") << "txtMCFG_RCounter1"
                          << "75"
                          << "428.211" << 2;
    // No band test on this path; the trim of a number past 510 is 0.
    QTest::newRow("R 0") << "txtMCFG_RCounter1"
                         << "0"
                         << "32544" << 0;
}

void TestZE65Synthesizer::countersToFrequency() {
    QFETCH(QString, counter);
    QFETCH(QString, text);
    Synth f;
    f.box(counter)->setText(text);
    QTEST(f.text("txtMCFG_Freq1"), "frequency");
    QTEST(f.trim(), "trim");
    // Only the changed counter's register takes its value.
    QCOMPARE(f.value(0x06), counter.startsWith("txtMCFG_R") ? text.toInt() : 0x6B);
    QCOMPARE(f.value(0x08), counter.startsWith("txtMCFG_S") ? text.toInt() : 0x1E);
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE65Synthesizer::vcoTrim_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("trim");
    // Band edges for the trim: 300 and 330 both give 0, values just below 330 and 510 give 3, and
    // anything below 300 or from 510 up gives 0.
    QTest::newRow("299.999") << 299.999 << 0;
    QTest::newRow("300") << 300.0 << 0;
    QTest::newRow("307") << 307.0 << 1;
    QTest::newRow("329.999") << 329.999 << 3;
    QTest::newRow("330") << 330.0 << 0;
    QTest::newRow("399.9") << 399.9 << 3;
    QTest::newRow("433.92") << 433.92 << 3;
    QTest::newRow("455") << 455.0 << 2;
    QTest::newRow("509.999") << 509.999 << 3;
    QTest::newRow("510") << 510.0 << 0;
}

void TestZE65Synthesizer::vcoTrim() {
    QFETCH(double, mhz);
    QTEST(ze65VcoTrim(mhz), "trim");
}

void TestZE65Synthesizer::bandPresets() {
    Synth f;
    // Band entry 0 fills both sets with 315.00 and its counters without sending anything.
    f.pick("cmbMCFG_Band", 0);
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("315.00"));
    QCOMPARE(f.text("txtMCFG_Freq2"), QString("315.00"));
    QCOMPARE(f.counters(1), (QStringList{" 71", " 20", " 0"}));
    QCOMPARE(f.counters(2), (QStringList{" 71", " 20", " 0"}));
    // Band 0 in bits 4:2, trim 2 for 315 MHz.
    QCOMPARE(f.value(0), 0x22);
    QVERIFY(f.serial.writes.isEmpty());

    // Frequencies of another band leave the band choice alone; the trim
    // follows the box changed last.
    f.box("txtMCFG_Freq1")->setText("450");
    // 305 gives trim 0, while the band list keeps entry 0.
    f.box("txtMCFG_Freq2")->setText("305");
    QCOMPARE(f.combo("cmbMCFG_Band")->ListIndex(), 0);
    QCOMPARE(f.trim(), 0);
}

void TestZE65Synthesizer::leavingFrequencyBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("600") << "600"
                         << "510";
    QTest::newRow("empty") << ""
                           << "300";
    QTest::newRow("433.92 stays") << "433.92"
                                  << "433.92";
}

void TestZE65Synthesizer::leavingFrequencyBox() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Synth f;
    TextBox *box = f.box("txtMCFG_Freq2");
    box->setText(typed);
    bool cancel = false;
    // Leaving the box through Validate clamps 600 to 510 and an empty box to 300. Each clamp sets
    // cancel and shows "Enter valid value"; an in-band 433.92 passes untouched.
    emit box->Validate(cancel);
    QCOMPARE(box->Text(), after);
    QCOMPARE(cancel, typed != after);
    QCOMPARE(f.messages.texts(), typed != after ? QStringList{"Enter valid value"} : QStringList{});
    // 510 is inside the bands: its counters replace the start values.
    if (after == "510")
        QVERIFY(f.counters(2)[0] != "74");
}

void TestZE65Synthesizer::frequencySteps() {
    Synth f;
    f.openPort();
    // Up adds 0.001 to give 433.921, which leaves the counters at 74, 29 and 10. The three
    // registers go out twice, and only the second pass waits, once per register.
    f.click("cmdMCFG_Freq1", 1);
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("433.921"));
    QCOMPARE(f.counters(1), (QStringList{" 74", " 29", " 10"}));
    // Back to back, then the send button's pass with its pauses.
    const QStringList three{"W064A\r", "W071D\r", "W080A\r"};
    QCOMPARE(f.serial.writes, three + three);
    QCOMPARE(f.clock.waits, 3);

    // At the band edge the text stays and the unchanged registers go.
    f.serial.writes.clear();
    // Above 510 the up step leaves the text but still sends all six writes, with trim 0.
    f.box("txtMCFG_Freq1")->setText("510.001");
    f.click("cmdMCFG_Freq1", 1);
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("510.001"));
    QCOMPARE(f.trim(), 0);
    QCOMPARE(f.serial.writes.size(), 6);

    // Below 300 the down step warns and still sends.
    f.box("txtMCFG_Freq1")->setText("299.999");
    f.click("cmdMCFG_Freq1", 0);
    QCOMPARE(f.messages.texts(), QStringList{"Enter valid value"});
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("299.999"));

    // With the port closed: the warning of the back-to-back pass and that
    // of the send button.
    f.messages.clear();
    // With the port closed, each of the two passes reports the closed port once.
    f.serial.setPortOpen(false);
    f.click("cmdMCFG_Freq2", 0);
    QCOMPARE(f.messages.texts(), (QStringList{kClosedPort, kClosedPort}));
    // Enter sends the set once through the send button.
    f.messages.clear();
    // Enter goes through the send button alone, so it gives a single warning.
    typeKeys(f.box("txtMCFG_Freq2"), "\r");
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
}

void TestZE65Synthesizer::counterRange() {
    Synth f;
    // A refused counter stores nothing.
    f.box("txtMCFG_PCounter1")->setText("300");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0-255"});
    // Column 0x07 keeps 0x22 and the frequency stays at 433.92; -5 is refused the same way.
    QCOMPARE(f.value(0x07), 0x22);
    QCOMPARE(f.text("txtMCFG_Freq1"), QString("433.92"));
    f.messages.clear();
    f.box("txtMCFG_PCounter1")->setText("-5");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0-255"});
    QCOMPARE(f.value(0x07), 0x22);
}

void TestZE65Synthesizer::counterSteps() {
    Synth f;
    f.box("txtMCFG_SCounter2")->setText("255");
    // At 255, up reports the maximum; down then stores 254 in box and column 0x0B. R at 0 reports
    // the minimum, and nothing is sent because the port was never opened.
    f.click("cmdMCFG_SCounter2", 1);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the max value!"});
    f.messages.clear();
    f.click("cmdMCFG_SCounter2", 0);
    QCOMPARE(f.text("txtMCFG_SCounter2"), QString("254"));
    QCOMPARE(f.value(0x0B), 254);
    f.box("txtMCFG_RCounter2")->setText("0");
    f.click("cmdMCFG_RCounter2", 0);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the min value!"});
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE65Synthesizer::frequencySelectSends() {
    Synth f;
    f.openPort();
    // Option 1 sets bit 0 of column 5 (0xC6 to 0xC7) and sends it at once; option 0 clears the bit
    // again.
    f.require<OptionButton>("optMCFG_Freq", 1)->click();
    QCOMPARE(f.value(5), 0xC7);
    QCOMPARE(f.serial.writes, QStringList{"W05C7\r"});
    f.require<OptionButton>("optMCFG_Freq", 0)->click();
    QCOMPARE(f.serial.writes.last(), QString("W05C6\r"));
}

void TestZE65Synthesizer::manualTrim() {
    Synth f;
    // 4 is refused and the box becomes 0, so column 5 drops its trim-band bits 2 to 1: 0xC6
    // becomes 0xC0.
    f.box("txtMCFG_Trim_Band")->setText("4");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0 to 3"});
    QCOMPARE(f.text("txtMCFG_Trim_Band"), QString("0"));
    QCOMPARE(f.value(5), 0xC0);
    // Register 0x00's VCO trim is a separate field.
    QCOMPARE(f.trim(), 3);

    f.messages.clear();
    f.openPort();
    f.box("txtMCFG_Trim_Band")->setText("3");
    // Up at 3 reports the maximum but still sends 0xC6 = 0xC0 | (3 << 1). Down gives 2, which is
    // 0xC4.
    f.click("cmdMCFG_Trim_Band", 1);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the Max value!"});
    QCOMPARE(f.serial.writes, QStringList{"W05C6\r"});
    f.click("cmdMCFG_Trim_Band", 0);
    QCOMPARE(f.text("txtMCFG_Trim_Band"), QString("2"));
    QCOMPARE(f.serial.writes.last(), QString("W05C4\r"));
}

QTEST_MAIN(TestZE65Synthesizer)
#include "tst_ze65_synthesizer.moc"
