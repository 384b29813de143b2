/*
 * Table-driven checks of the pure encoders that the control-word panels use. They cover the
 * per-band frequency parameter and word, frequency stepping, the ZA6x configuration,
 * power-setting, power-management and low-battery words, the wake-up timer, supply-voltage
 * parsing, and reading a status byte and IRQ level out of received text. Each _data slot fills
 * rows that its test slot reads with QFETCH and compares with QTEST. Bands are taken from the
 * standard table by caption, and received answers are built so the fields land at fixed positions.
 */
#include "panels/control_word/control_words.h"
#include "platform/numbers.h"

#include <QTest>

using namespace corvina;

namespace {

// Takes the row from the standard table at the index bandIndex finds for the caption.
const FrequencyBand &band(const QString &caption) {
    return standardBands()[bandIndex(standardBands(), caption)];
}

// The prefix "\n\rOK>" is five characters, so the two given characters sit at positions 6 and 7
// counting from 1. Eight more follow, for 15 in all.
QString tail15(const QString &atSixAndSeven) {
    return QStringLiteral("\n\rOK") + QLatin1Char('>') + atSixAndSeven +
           QStringLiteral("\r\n>>>>>>");
}

} // namespace

class TestControlWords : public QObject {
    Q_OBJECT
private slots:
    void frequency_data();
    void frequency();
    void frequencyStep_data();
    void frequencyStep();
    void configWord_data();
    void configWord();
    void powerSetting_data();
    void powerSetting();
    void powerManagement_data();
    void powerManagement();
    void lowBattery_data();
    void lowBattery();
    void wakeUp_data();
    void wakeUp();
    void supplyVoltage_data();
    void supplyVoltage();
    void statusAnswers_data();
    void statusAnswers();
    void irqLevel_data();
    void irqLevel();
    void sampleBytes();
};

// F is the offset from the band's base in band steps, rounded half to even and held to 96..3903,
// with clamp −1, 0 or 1. On 315 the step is 0.0025 MHz from 310, so 96 shows 310.24. The word is
// A000 + F: 2000 is 0x7D0, giving A7D0.
void TestControlWords::frequency_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("F");
    QTest::addColumn<int>("clamp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("word");

    QTest::newRow("315 centre") << "315 MHz" << 315.0 << 2000 << 0 << "315"
                                << "A7D0";
    QTest::newRow("315 tie down to even") << "315 MHz" << 315.00125 << 2000 << 0 << "315"
                                          << "A7D0";
    // 315.00375 lies 2001.5 steps up, so the tie goes to the even 2002, shown as 315.005.
    QTest::newRow("315 tie up to even") << "315 MHz" << 315.00375 << 2002 << 0 << "315.005"
                                        << "A7D2";
    QTest::newRow("315 snaps to step") << "315 MHz" << 315.1233 << 2049 << 0 << "315.1225"
                                       << "A801";
    QTest::newRow("315 lowest") << "315 MHz" << 310.24 << 96 << 0 << "310.24"
                                << "A060";
    QTest::newRow("315 highest") << "315 MHz" << 319.7575 << 3903 << 0 << "319.7575"
                                 << "AF3F";
    QTest::newRow("315 below") << "315 MHz" << 300.0 << 96 << -1 << "310.24"
                               << "A060";
    QTest::newRow("315 empty entry") << "315 MHz" << 0.0 << 96 << -1 << "310.24"
                                     << "A060";
    QTest::newRow("433.92") << "433 MHz" << 433.92 << 1568 << 0 << "433.92"
                            << "A620";
    // The 433 band tops out at 439.7575, so 440 clamps up to F 3903.
    QTest::newRow("433 above") << "433 MHz" << 440.0 << 3903 << 1 << "439.7575"
                               << "AF3F";
    // The tie is decided on the float: 1600.5 -> 1600.
    QTest::newRow("868 float tie") << "868 MHz" << 868.0025 << 1600 << 0 << "868"
                                   << "A640";
    // The 868 band steps 0.005 from 860. 868.0075 is 1601.5 steps, which rounds to the even 1602,
    // shown as 868.01.
    QTest::newRow("868 float tie up") << "868 MHz" << 868.0075 << 1602 << 0 << "868.01"
                                      << "A642";
    QTest::newRow("868 lowest") << "868 MHz" << 860.48 << 96 << 0 << "860.48"
                                << "A060";
    QTest::newRow("915 above") << "915 MHz" << 1000.0 << 3903 << 1 << "929.2725"
                               << "AF3F";
    QTest::newRow("915 centre") << "915 MHz" << 915.0 << 2000 << 0 << "915"
                                << "A7D0";
    // Values far beyond float range still clamp to the band's ends rather than failing.
    QTest::newRow("beyond float range") << "915 MHz" << 1e300 << 3903 << 1 << "929.2725"
                                        << "AF3F";
    QTest::newRow("far below") << "315 MHz" << -1e300 << 96 << -1 << "310.24"
                               << "A060";
}

void TestControlWords::frequency() {
    QFETCH(QString, band);
    QFETCH(double, mhz);
    const FrequencyParameter p = frequencyParameter(mhz, ::band(band));
    QTEST(int(p.F), "F");
    QTEST(p.clamp, "clamp");
    // The shown text is rebuilt from F, so it shows the snapped frequency rather than what was
    // typed.
    QTEST(numText(centreFrequency(p.F, ::band(band))), "shown");
    QTEST(hexText(frequencyWord(p.F)), "word");
}

void TestControlWords::frequencyStep_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<int>("F");

    QTest::newRow("315 up") << "315 MHz"
                            << "315" << 1 << "315.0025" << 2001;
    QTest::newRow("315 down") << "315 MHz"
                              << "315" << -1 << "314.9975" << 1999;
    QTest::newRow("315 up at top") << "315 MHz"
                                   << "319.7575" << 1 << "319.76" << 3903;
    QTest::newRow("915 up") << "915 MHz"
                            << "915" << 1 << "915.0075" << 2001;
    QTest::newRow("868 down") << "868 MHz"
                              << "870" << -1 << "869.995" << 1999;
}

// The stepped value goes through numTextSingle and Val before being mapped back to F. At the top
// of the 315 band, 319.76 is out of range, so F stays 3903.
void TestControlWords::frequencyStep() {
    QFETCH(QString, band);
    QFETCH(QString, centre);
    QFETCH(int, direction);
    const FrequencyBand &row = ::band(band);
    const float stepped = stepFrequency(Val(centre), Val(row.stepText), direction);
    QTEST(numTextSingle(stepped), "stepped");
    QTEST(int(frequencyParameter(Val(numTextSingle(stepped)), row).F), "F");
}

void TestControlWords::configWord_data() {
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("D");
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("m3");
    QTest::addColumn<int>("M");
    QTest::addColumn<QString>("word");
    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << 0 << "8000";
    QTest::newRow("868 band") << 2 << 0 << 0 << 0 << 0 << "9000";
    // B lands at bit 11 and X at bit 4: 1·0x800 + 8·0x10 gives 8880. In the next row, 0x1800 +
    // 0x700 + 0xF0 + 0x8 + 0x7 gives 9FFF.
    QTest::newRow("12.5 pF on 433") << 1 << 0 << 8 << 0 << 0 << "8880";
    QTest::newRow("every field") << 3 << 7 << 15 << 1 << 7 << "9FFF";
    QTest::newRow("clock, polarity, deviation") << 0 << 3 << 0 << 1 << 4 << "830C";
}

void TestControlWords::configWord() {
    QFETCH(int, B);
    QFETCH(int, D);
    QFETCH(int, X);
    QFETCH(int, m3);
    QFETCH(int, M);
    QTEST(hexText(za6x::configurationWord(B, D, X, m3, M)), "word");
}

// P is the typed dB divided by −3, rounded half to even and held to 0..maxStep. The word is B0 +
// P, plus the ask value only when the modulation is exactly "ASK": −7.5 dB gives 2.5, which rounds
// to 2, and −21 dB on ASK gives B0 + 8 + 7, that is BF.
void TestControlWords::powerSetting_data() {
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("modulation");
    QTest::addColumn<int>("maxStep");
    QTest::addColumn<int>("ask");
    QTest::addColumn<int>("P");
    QTest::addColumn<QString>("word");
    QTest::newRow("Pmax FSK") << "Pmax"
                              << "FSK" << 7 << 8 << 0 << "B0";
    QTest::newRow("-21 dB ASK rev D") << "-21 dB"
                                      << "ASK" << 7 << 8 << 7 << "BF";
    QTest::newRow("-21 dB FSK") << "-21 dB"
                                << "FSK" << 7 << 8 << 7 << "B7";
    QTest::newRow("-9 dB ASK rev C") << "-9 dB"
                                     << "ASK" << 3 << 4 << 3 << "B7";
    QTest::newRow("Pmax ASK rev C") << "Pmax"
                                    << "ASK" << 3 << 4 << 0 << "B4";
    QTest::newRow("only exact ASK") << "Pmax"
                                    << "ask" << 7 << 8 << 0 << "B0";
    QTest::newRow("half to even down") << "-7.5 dB"
                                       << "FSK" << 7 << 8 << 2 << "B2";
    QTest::newRow("half to even up") << "-4.5 dB"
                                     << "FSK" << 7 << 8 << 2 << "B2";
    // Typed steps beyond the list stay inside it, so the command stays B0..BF.
    QTest::newRow("typed beyond list") << "-30 dB"
                                       << "ASK" << 7 << 8 << 7 << "BF";
    QTest::newRow("typed beyond rev C list") << "-21 dB"
                                             << "ASK" << 3 << 4 << 3 << "B7";
    QTest::newRow("typed positive") << "6 dB"
                                    << "FSK" << 7 << 8 << 0 << "B0";
    QTest::newRow("typed huge") << "-1e400"
                                << "FSK" << 7 << 8 << 7 << "B7";
}

void TestControlWords::powerSetting() {
    QFETCH(QString, power);
    QFETCH(QString, modulation);
    QFETCH(int, maxStep);
    QFETCH(int, ask);
    const za6x::PowerSetting s = za6x::powerSetting(power, modulation, maxStep, ask);
    QTEST(s.P, "P");
    QTEST(hexText(s.word), "word");
}

// The word is C000 plus the sum of the eight enables.
void TestControlWords::powerManagement_data() {
    QTest::addColumn<QList<int>>("enables");
    QTest::addColumn<QString>("word");
    QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << "C000";
    QTest::newRow("combined osc and synth") << QList<int>{128, 0, 0, 0, 0, 0, 0, 0} << "C080";
    QTest::newRow("sleep") << QList<int>{0, 0, 0, 0, 0, 0, 0, 1} << "C001";
    QTest::newRow("all") << QList<int>{128, 64, 32, 16, 8, 4, 2, 1} << "C0FF";
}

void TestControlWords::powerManagement() {
    QFETCH(QList<int>, enables);
    QTEST(hexText(za6x::powerManagementWord(enables[0], enables[1], enables[2], enables[3],
                                            enables[4], enables[5], enables[6], enables[7])),
          "word");
}

// The code is clamped to 0..31, rounded half to even, and text with no number counts as 0. The
// word is C200 + code, and the volts are 2.2 + 0.1·code, so 4 gives 2.6.
void TestControlWords::lowBattery_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("volts");
    QTest::newRow("zero") << "0" << 0 << "C200"
                          << "2.2";
    QTest::newRow("above") << "40" << 31 << "C21F"
                           << "5.3";
    QTest::newRow("below") << "-3" << 0 << "C200"
                           << "2.2";
    QTest::newRow("2.5 to even") << "2.5" << 2 << "C202"
                                 << "2.4";
    QTest::newRow("3.5 to even") << "3.5" << 4 << "C204"
                                 << "2.6";
    QTest::newRow("no number") << "abc" << 0 << "C200"
                               << "2.2";
    QTest::newRow("beyond 32 bits") << "1e12" << 31 << "C21F"
                                    << "5.3";
}

void TestControlWords::lowBattery() {
    QFETCH(QString, typed);
    const int code = wholeNumber(Val(typed), 31);
    QTEST(code, "code");
    QTEST(hexText(lowBatteryWord(za6x::kLowBatteryBase, 0, code)), "word");
    QTEST(numText(lowBatteryVolts(code)), "volts");
}

// The time is WM·2^WR ms, with WM clamped to 0..255 and WR to 0..31, in the unit the value calls
// for: 255·4096 ms is 1044.48 s, that is 17.408 min. The word is E000 + WR·0x100 + WM, so 12 and
// 255 give ECFF.
void TestControlWords::wakeUp_data() {
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("r");
    QTest::addColumn<int>("WM");
    QTest::addColumn<int>("WR");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("word");
    QTest::newRow("zero") << "0"
                          << "0" << 0 << 0 << "0"
                          << "sec"
                          << "E000";
    QTest::newRow("one ms") << "1"
                            << "0" << 1 << 0 << "0.001"
                            << "sec"
                            << "E001";
    QTest::newRow("minutes") << "255"
                             << "12" << 255 << 12 << "17.408"
                             << "min"
                             << "ECFF";
    QTest::newRow("hours") << "255"
                           << "18" << 255 << 18 << "18.569"
                           << "hrs"
                           << "F2FF";
    QTest::newRow("days") << "255"
                          << "31" << 255 << 31 << "6338.059"
                          << "days"
                          << "FFFF";
    QTest::newRow("clamped high") << "300"
                                  << "40" << 255 << 31 << "6338.059"
                                  << "days"
                                  << "FFFF";
    QTest::newRow("clamped low") << "-7"
                                 << "-1" << 0 << 0 << "0"
                                 << "sec"
                                 << "E000";
    QTest::newRow("halves to even") << "12.5"
                                    << "1.5" << 12 << 2 << "0.048"
                                    << "sec"
                                    << "E20C";
}

void TestControlWords::wakeUp() {
    QFETCH(QString, m);
    QFETCH(QString, r);
    const WakeUpTimer w = wakeUpTimer(Val(m), Val(r));
    QTEST(w.WM, "WM");
    QTEST(w.WR, "WR");
    QTEST(numText(w.time), "time");
    QTEST(w.unit, "unit");
    QTEST(hexText(w.word), "word");
}

// formatOk rejects a trailing zero, a leading blank, "0.5", a minus sign, letters and out-of-range
// text, yet the box and command are still produced. Values under 2 show 2 with limit −1, and
// values over 5.4 show 5.4 with limit 1.
void TestControlWords::supplyVoltage_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("formatOk");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("command");
    QTest::newRow("2.0 V") << "2" << true << "2" << 0 << "V64";
    QTest::newRow("2.5") << "2.5" << true << "2.5" << 0 << "V83";
    QTest::newRow("2.45 to even") << "2.45" << true << "2.4" << 0 << "V7E";
    QTest::newRow("3.0 bad format") << "3.0" << false << "3" << 0 << "V98";
    QTest::newRow("3.3") << "3.3" << true << "3.3" << 0 << "VA1";
    QTest::newRow("5") << "5" << true << "5" << 0 << "VC1";
    QTest::newRow("5.4") << "5.4" << true << "5.4" << 0 << "VC6";
    QTest::newRow("above") << "6" << true << "5.4" << 1 << "VC6";
    QTest::newRow("letters") << "abc" << false << "2" << -1 << "V64";
    QTest::newRow("1.96 rounds to 2") << "1.96" << true << "2" << 0 << "V64";
    QTest::newRow(".5 passes the format") << ".5" << true << "2" << -1 << "V64";
    QTest::newRow("0.5 fails the format") << "0.5" << false << "2" << -1 << "V64";
    QTest::newRow("2.50 fails") << "2.50" << false << "2.5" << 0 << "V83";
    QTest::newRow("leading blank fails") << " 2.5" << false << "2.5" << 0 << "V83";
    QTest::newRow("negative fails") << "-3" << false << "2" << -1 << "V64";
    QTest::newRow("beyond double range") << "1e400" << false << "5.4" << 1 << "VC6";
}

void TestControlWords::supplyVoltage() {
    QFETCH(QString, typed);
    const SupplyVoltage s = corvina::supplyVoltage(typed);
    QTEST(s.formatOk, "formatOk");
    QTEST(s.boxText, "box");
    QTEST(s.limit, "limit");
    QTEST(s.command, "command");
}

// Hex digits are read from position 6, at most two and either case, stopping at the first non-hex
// character. No leading digit gives 0, text shorter than six gives 0, and with only position 6
// present a single digit is read.
void TestControlWords::statusAnswers_data() {
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("byte");
    QTest::newRow("A5") << tail15("A5") << 0xA5;
    QTest::newRow("lower case") << tail15("a5") << 0xA5;
    QTest::newRow("FF") << tail15("FF") << 0xFF;
    QTest::newRow("G1 no digit") << tail15("G1") << 0;
    QTest::newRow("1G leading digit") << tail15("1G") << 1;
    QTest::newRow("CR LF") << tail15("\r\n") << 0;
    QTest::newRow("five characters") << "12345" << 0;
    QTest::newRow("six characters") << "12345F" << 0xF;
}

void TestControlWords::statusAnswers() {
    QFETCH(QString, tail);
    QTEST(statusByte(tail, 6), "byte");
}

// Active only when the character at position 7 is '0'. Shorter text, a '1' or a blank all give
// false.
void TestControlWords::irqLevel_data() {
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("active");
    QTest::newRow("zero at 7") << "abcdef0ghijklmn" << true;
    QTest::newRow("one at 7") << "abcdef1ghijklmn" << false;
    QTest::newRow("blank at 7") << "abcdef ghijklmn" << false;
    QTest::newRow("six characters") << "000000" << false;
}

void TestControlWords::irqLevel() {
    QFETCH(QString, tail);
    QTEST(irqActive(tail, 7), "active");
}

// The high byte is the first two hex characters and the low byte the last two, each followed by
// "H".
void TestControlWords::sampleBytes() {
    QCOMPARE(highByteText("8000"), QString("80H"));
    QCOMPARE(lowByteText("8000"), QString("00H"));
    QCOMPARE(highByteText("A7D0"), QString("A7H"));
    QCOMPARE(lowByteText("A7D0"), QString("D0H"));
}

QTEST_GUILESS_MAIN(TestControlWords)
#include "tst_control_words.moc"
