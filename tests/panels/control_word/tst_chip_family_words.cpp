// The receiver's (ZB61) and the transceivers' (ZE61/ZE62) list codes and
// command words, with the expected words worked out by hand from the chips'
// word layouts.

#include "panels/control_word/control_words.h"
#include "panels/control_word/list_codes.h"
#include "platform/numbers.h"

#include <QTest>

using namespace corvina;

namespace {

// Maps the readable table names used by the listCodes rows to the code tables, so each row can
// pick its table by name. The map is a function-local static, built on the first call and then
// reused. Taking each address with & requires every getter to return an lvalue, because the
// address of a temporary would not compile.
const QMap<QString, const CodeList *> &tables() {
    static const QMap<QString, const CodeList *> byName = {
        {"clock output", &clockOutputCodes()},
        {"crystal load", &crystalLoadCodes()},
        {"LNA gain", &lnaGainCodes()},
        {"DRSSI", &drssiCodes()},
        {"AFC mode", &afcModeCodes()},
        {"ZA deviation", &za6x::deviationCodes()},
        {"ZB bandwidth", &zb61::basebandBandwidthCodes()},
        {"ZB VDI", &zb61::validDataCodes()},
        {"ZB AFC range", &zb61::afcRangeCodes()},
        {"ZB filter", &zb61::filterTypeCodes()},
        {"ZB FIFO start", &zb61::fifoStartCodes()},
        {"ZE bandwidth", &ze6x::basebandBandwidthCodes()},
        {"ZE VDI", &ze6x::validDataCodes()},
        {"ZE AFC range", &ze6x::afcRangeCodes()},
        {"ZE filter", &ze6x::filterTypeCodes()},
        {"ZE FIFO start", &ze6x::fifoStartCodes()},
        {"ZE deviation", &ze6x::deviationCodes()},
        {"ZE PLL slew", &ze6x::pllSlewCodes()},
    };
    // The map is handed out as a const reference. Lookups in listCodes therefore use the const
    // operator[], which returns a null pointer for an unknown name.
    return byName;
}

// Formats each word with hexText and joins the texts with single blanks, so a whole word sequence
// compares as one string such as "C080 C081 C081". An empty list gives an empty string.
QString hexList(const QList<int> &words) {
    QStringList texts;
    for (int word : words)
        texts << hexText(word);
    return texts.join(' ');
}

} // namespace

class TestChipFamilyWords : public QObject {
    Q_OBJECT
private slots:
    void listCodes_data();
    void listCodes();
    void listTextsKeepTableOrder();
    void receiverWords_data();
    void receiverWords();
    void transceiverWords_data();
    void transceiverWords();
    void calibrationWords_data();
    void calibrationWords();
    void displays_data();
    void displays();
    void frequencyOffset_data();
    void frequencyOffset();
    void synchPattern_data();
    void synchPattern();
};

// Each row names a table from tables(), the text to look up and the code expected back. The
// lookup's miss value is 9, so 9 in the code column means the text is not in that table.
void TestChipFamilyWords::listCodes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // The field's value before the lookup is 9: a miss leaves it there.
    QTest::newRow("LNA max.") << "LNA gain"
                              << "max." << 0;
    // The codes do not follow list order. listTextsKeepTableOrder shows the order max., -6 dB, -14
    // dB, -20 dB, yet the codes are 0, 2, 1, 3.
    QTest::newRow("LNA -6 dB is code 2") << "LNA gain"
                                         << "-6 dB" << 2;
    QTest::newRow("LNA -14 dB is code 1") << "LNA gain"
                                          << "-14 dB" << 1;
    QTest::newRow("LNA -20 dB") << "LNA gain"
                                << "-20 dB" << 3;
    QTest::newRow("ZB bandwidth first is 6") << "ZB bandwidth"
                                             << "67 kHz" << 6;
    QTest::newRow("ZB bandwidth last is 1") << "ZB bandwidth"
                                            << "405 kHz" << 1;
    // The ZB and ZE bandwidth tables differ only at their top entry: 405 kHz on the ZB, 400 kHz on
    // the ZE. Each misses the other's text.
    QTest::newRow("ZB has no 400 kHz") << "ZB bandwidth"
                                       << "400 kHz" << 9;
    QTest::newRow("ZE bandwidth 400 kHz") << "ZE bandwidth"
                                          << "400 kHz" << 1;
    QTest::newRow("ZE has no 405 kHz") << "ZE bandwidth"
                                       << "405 kHz" << 9;
    QTest::newRow("ZB VDI Always") << "ZB VDI"
                                   << "Always" << 3;
    // Two texts map to the same code 3. The lookup goes from text to code, so duplicate codes are
    // allowed.
    QTest::newRow("ZB VDI DQD and DRSSI") << "ZB VDI"
                                          << "DQD and DRSSI" << 3;
    QTest::newRow("ZB VDI clock recovery") << "ZB VDI"
                                           << "Clock Recovery locked" << 2;
    // Matching is exact. Case, leading blanks and a missing ".0" in "10 pF" each cause a miss.
    QTest::newRow("case counts") << "ZB VDI"
                                 << "always" << 9;
    QTest::newRow("blanks count") << "clock output"
                                  << " 1 MHz" << 9;
    QTest::newRow("empty text") << "DRSSI"
                                << "" << 9;
    QTest::newRow("ZE VDI Slow") << "ZE VDI"
                                 << "Slow" << 2;
    QTest::newRow("clock 10 MHz") << "clock output"
                                  << "10 MHz" << 7;
    QTest::newRow("crystal 10.0 pF") << "crystal load"
                                     << "10.0 pF" << 3;
    QTest::newRow("crystal 16.0 pF") << "crystal load"
                                     << "16.0 pF" << 15;
    QTest::newRow("crystal without decimal") << "crystal load"
                                             << "10 pF" << 9;
    QTest::newRow("DRSSI -61 dBm") << "DRSSI"
                                   << "-61 dBm" << 7;
    QTest::newRow("AFC keep Foffset") << "AFC mode"
                                      << "Auto, keep Foffset" << 3;
    QTest::newRow("ZB AFC range Fs") << "ZB AFC range"
                                     << "+7/-8 Fs" << 2;
    // The AFC range tables name the same code 2 with "Fs" on the ZB and "Fres" on the ZE.
    QTest::newRow("ZB knows no Fres") << "ZB AFC range"
                                      << "+7/-8 Fres" << 9;
    QTest::newRow("ZE AFC range Fres") << "ZE AFC range"
                                       << "+7/-8 Fres" << 2;
    QTest::newRow("ZB ASK filter") << "ZB filter"
                                   << "Digital LPF (ASK)" << 0;
    QTest::newRow("ZB analog filter is 3") << "ZB filter"
                                           << "Analog LPF" << 3;
    QTest::newRow("ZE has no ASK filter") << "ZE filter"
                                          << "Digital LPF (ASK)" << 9;
    QTest::newRow("ZB FIFO Always") << "ZB FIFO start"
                                    << "Always" << 3;
    QTest::newRow("ZE FIFO Always") << "ZE FIFO start"
                                    << "Always" << 1;
    QTest::newRow("ZE FIFO has no VDI") << "ZE FIFO start"
                                        << "VDI" << 9;
    QTest::newRow("ZA deviation 240 kHz") << "ZA deviation"
                                          << "240 kHz" << 7;
    QTest::newRow("ZE deviation 15 kHz") << "ZE deviation"
                                         << "15 kHz" << 0;
    QTest::newRow("ZE deviation 240 kHz") << "ZE deviation"
                                          << "240 kHz" << 15;
    // A table code need not be a small index. The PLL slew code 64 is later passed straight into
    // pllCommandText.
    QTest::newRow("ZE PLL slew") << "ZE PLL slew"
                                 << "<2.5 MHz" << 64;
}

// The table comes from the row's name and the text from the "text" column. QTEST then compares the
// lookup with the "code" column.
void TestChipFamilyWords::listCodes() {
    QFETCH(QString, table);
    QFETCH(QString, text);
    // Guards the dereference on the next line, since a misspelled table name would give a null
    // pointer from tables().
    QVERIFY(tables().contains(table));
    QTEST(listCode(*tables()[table], text, 9), "code");
}

// listTexts returns the texts in table order, not sorted by code. The crystal load table has 16
// entries, and its "16.0 pF" entry carries code 15.
void TestChipFamilyWords::listTextsKeepTableOrder() {
    QCOMPARE(listTexts(lnaGainCodes()), (QStringList{"max.", "-6 dB", "-14 dB", "-20 dB"}));
    QCOMPARE(listTexts(ze6x::basebandBandwidthCodes()).first(), QString("67 kHz"));
    QCOMPARE(listTexts(crystalLoadCodes()).size(), 16);
}

// Builds ZB61 words as ints. The rows imply the bit layout by difference: in the configuration
// word dc is bit 0, eb and et add 0x600, and band B=3 adds 0x1800 (3<<11).
void TestChipFamilyWords::receiverWords_data() {
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("expected");
    using namespace zb61;
    // The clock recovery bits for "Slow" are computed once and reused by the filter start row.
    const ClockRecovery slow = clockRecoveryBits("Slow");
    // Configuration: B, eb, et, ex, X, BW, dc.
    QTest::newRow("config start") << configurationWord(0, 0, 0, 1, 3, 6, 0) << "813C";
    QTest::newRow("config clock disabled") << configurationWord(0, 0, 0, 1, 3, 6, 1) << "813D";
    QTest::newRow("config battery and timer") << configurationWord(0, 1, 1, 1, 3, 6, 1) << "873D";
    QTest::newRow("config 915 band") << configurationWord(3, 0, 0, 1, 3, 6, 0) << "993C";
    // Receiver: V, l, R, er.
    QTest::newRow("receiver start") << receiverWord(2, 0, 0, 1) << "C081";
    QTest::newRow("receiver -14 dB") << receiverWord(2, 1, 0, 1) << "C091";
    QTest::newRow("receiver -6 dB") << receiverWord(2, 2, 0, 1) << "C0A1";
    QTest::newRow("receiver chain off") << receiverWord(2, 0, 0, 0) << "C080";
    QTest::newRow("receiver all") << receiverWord(3, 3, 7, 1) << "C0FF";
    // 150 is 0x96 and the second argument lands at 0x100, so the word is 0xE000 | 1<<8 | 150 =
    // E196.
    QTest::newRow("wake-up start") << wakeUpTimer(150, 1).word << "E196";
    QTest::newRow("duty start") << dutyCycleWord(kDutyCycleBase, 4, 0) << "CC08";
    // wholeNumber clamps to its limit: 200 becomes 127. Shifted left by one, 127 gives 0xFE, and
    // the enable argument fills bit 0 (CCFF).
    QTest::newRow("duty limited") << dutyCycleWord(kDutyCycleBase, wholeNumber(200, 127), 0)
                                  << "CCFE";
    QTest::newRow("duty enabled") << dutyCycleWord(kDutyCycleBase, 127, 1) << "CCFF";
    QTest::newRow("battery start") << lowBatteryWord(kLowBatteryBase, 0, 0) << "C200";
    QTest::newRow("battery 31") << lowBatteryWord(kLowBatteryBase, 0, 31) << "C21F";
    // The clock code goes to bits 5-7 (7<<5 = 0xE0), and the battery level goes to the low five
    // bits (31 = 0x1F).
    QTest::newRow("battery 10 MHz clock") << lowBatteryWord(kLowBatteryBase, 7, 0) << "C2E0";
    // AFC: mode, range, strobe, fine, output enable, enable.
    QTest::newRow("AFC start") << afcWord(kAfcBase, 3, 3, 1, 1, 1, 1) << "C6FF";
    QTest::newRow("AFC rev F manual") << afcWord(kAfcBase, 0, 3, 1, 1, 1, 1) << "C63F";
    QTest::newRow("AFC rev E manual") << afcWordRevE(3, 1, 1, 1, 1) << "C66F";
    QTest::newRow("AFC rev E enable only") << afcWordRevE(0, 0, 0, 1, 0) << "C602";
    // R occupies the low seven bits (35 = 0x23) and the prescaler adds 0x80. wholeNumber clamps
    // 200 to 0x7F under the rev F limit and 300 to 0xFF under the rev E limit, and it raises -3 to
    // 0.
    QTest::newRow("data rate start") << dataRateWord(kDataRateBase, 0, 35) << "C823";
    QTest::newRow("data rate rev F limit")
        << dataRateWord(kDataRateBase, 0, wholeNumber(200, kDataRateLimitRevF)) << "C87F";
    QTest::newRow("data rate prescaler") << dataRateWord(kDataRateBase, 1, 35) << "C8A3";
    QTest::newRow("data rate rev E limit")
        << dataRateWord(kDataRateBase, 0, wholeNumber(300, kDataRateLimitRevE)) << "C8FF";
    QTest::newRow("data rate below 0")
        << dataRateWord(kDataRateBase, 0, wholeNumber(-3, kDataRateLimitRevF)) << "C800";
    // Data filter: clock recovery, bit 5, type, DQD.
    QTest::newRow("filter start") << dataFilterWord(kDataFilterBase, slow, 1, 1, 4) << "C42C";
    QTest::newRow("filter ASK fast")
        << dataFilterWord(kDataFilterBase, clockRecoveryBits("Fast"), 1, 0, 1) << "C461";
    QTest::newRow("filter analog auto")
        << dataFilterWord(kDataFilterBase, clockRecoveryBits("Auto"), 1, 3, 7) << "C4BF";
    // Lower-case "fast" does not match "Fast". This row gives the same word as the Slow start row,
    // C42C.
    QTest::newRow("filter other recovery text")
        << dataFilterWord(kDataFilterBase, clockRecoveryBits("fast"), 1, 1, 4) << "C42C";
    // FIFO: level, start, latch, FIFO mode.
    QTest::newRow("FIFO start") << fifoWord(8, 2, 0, 0) << "CE88";
    QTest::newRow("FIFO all") << fifoWord(15, 3, 1, 1) << "CEFF";
    QTest::newRow("FIFO latch only") << fifoWord(8, 2, 1, 0) << "CE8A";
}

// The data column holds the word as an int, and it is formatted with hexText only here.
void TestChipFamilyWords::receiverWords() {
    QFETCH(int, word);
    QTEST(hexText(word), "expected");
}

// The column holds text because pllCommandText already returns a command string. The hex lambda
// brings every other word to the same form.
void TestChipFamilyWords::transceiverWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    using namespace ze6x;
    const auto hex = [](int word) { return hexText(word); };
    // Configuration: el, ef, B, X.
    QTest::newRow("config ZE61 start") << hex(configurationWord(0, 0, 0, 3)) << "8003";
    QTest::newRow("config ZE62 start") << hex(configurationWord(0, 0, 1, 3)) << "8013";
    QTest::newRow("config TX register") << hex(configurationWord(1, 0, 0, 3)) << "8083";
    QTest::newRow("config RX FIFO too") << hex(configurationWord(1, 1, 0, 3)) << "80C3";
    QTest::newRow("config 915 band") << hex(configurationWord(1, 1, 3, 3)) << "80F3";
    // Power management: er, ebb, et, es, ex, eb, ew, dc.
    QTest::newRow("power start") << hex(powerManagementWord(0, 0, 0, 0, 0, 0, 0, 0)) << "8200";
    QTest::newRow("power receiver") << hex(powerManagementWord(1, 0, 0, 0, 0, 0, 0, 0)) << "8280";
    QTest::newRow("power all") << hex(powerManagementWord(1, 1, 1, 1, 1, 1, 1, 1)) << "82FF";
    QTest::newRow("power sleep") << hex(powerManagementWord(0, 0, 0, 0, 0, 0, 0, 1)) << "8201";
    QTest::newRow("power wake-up timer")
        << hex(powerManagementWord(0, 0, 0, 0, 0, 0, 1, 0)) << "8202";
    // Receiver control: p8, V, BW, G, R.
    QTest::newRow("receiver start") << hex(receiverWord(0, 2, 6, 0, 0)) << "92C0";
    QTest::newRow("receiver pin 8 VDI") << hex(receiverWord(1, 2, 6, 0, 0)) << "96C0";
    QTest::newRow("receiver 400 kHz") << hex(receiverWord(0, 2, 1, 0, 0)) << "9220";
    QTest::newRow("receiver all") << hex(receiverWord(1, 3, 7, 3, 7)) << "97FF";
    // Transmitter configuration: Mp, M, P.
    QTest::newRow("TX start") << hex(txConfigurationWord(0, 0, 0)) << "9800";
    // The polarity "fo - df" sets 0x100, deviation 15 fills bits 4-7 (0xF0) and -21 dB gives power
    // step 7, giving 99F7. polarityCode also accepts the text without blanks (9900).
    QTest::newRow("TX 240 kHz, fo - df, -21 dB")
        << hex(txConfigurationWord(polarityCode("fo - df"), 15, outputPowerStep("-21 dB", 7)))
        << "99F7";
    QTest::newRow("TX -3 dB") << hex(txConfigurationWord(polarityCode("fo + df"), 0,
                                                         outputPowerStep("-3 dB", 7)))
                              << "9801";
    QTest::newRow("TX typed polarity")
        << hex(txConfigurationWord(polarityCode("fo-df"), 0, 0)) << "9900";
    // Power steps are 3 dB apart with halves rounded to even. -4.5 is 1.5 steps and -7.5 is 2.5
    // steps, and both round to 2.
    QTest::newRow("TX -4.5 to even")
        << hex(txConfigurationWord(0, 0, outputPowerStep("-4.5", 7))) << "9802";
    QTest::newRow("TX -7.5 to even")
        << hex(txConfigurationWord(0, 0, outputPowerStep("-7.5", 7))) << "9802";
    // A typed power beyond the list stays out of the deviation field.
    QTest::newRow("TX power beyond list")
        << hex(txConfigurationWord(0, 0, outputPowerStep("-60 dB", 7))) << "9807";
    QTest::newRow("duty start") << hex(dutyCycleWord(kDutyCycleBase, 7, 0)) << "C80E";
    QTest::newRow("battery start") << hex(lowBatteryWord(kLowBatteryBase, 0, 0)) << "C000";
    QTest::newRow("battery 31, 10 MHz") << hex(lowBatteryWord(kLowBatteryBase, 7, 31)) << "C0FF";
    // Worked example: mode 1<<6 = 0x40, range 2<<4 = 0x20, strobe 0 at bit 3, fine 1<<2 = 4,
    // output enable 0 at bit 1, enable 1 at bit 0. Together these give 0x65 under C400, so the
    // word is C465.
    QTest::newRow("AFC start") << hex(afcWord(kAfcBase, 1, 2, 0, 1, 0, 1)) << "C465";
    QTest::newRow("AFC manual") << hex(afcWord(kAfcBase, 0, 3, 1, 1, 1, 1)) << "C43F";
    QTest::newRow("AFC keep Foffset") << hex(afcWord(kAfcBase, 3, 3, 1, 1, 1, 1)) << "C4FF";
    QTest::newRow("data rate start") << hex(dataRateWord(kDataRateBase, 0, 35)) << "C623";
    QTest::newRow("data rate limit")
        << hex(dataRateWord(kDataRateBase, 0, wholeNumber(200, kDataRateLimit))) << "C67F";
    QTest::newRow("data rate prescaler") << hex(dataRateWord(kDataRateBase, 1, 35)) << "C6A3";
    QTest::newRow("filter start") << hex(dataFilterWord(kDataFilterBase, clockRecoveryBits("Slow"),
                                                        1, 1, 4))
                                  << "C22C";
    QTest::newRow("filter analog auto")
        << hex(dataFilterWord(kDataFilterBase, clockRecoveryBits("Auto"), 1, 3, 7)) << "C2BF";
    // FIFO and reset: level, synch char, start, latch, sensitive reset off.
    QTest::newRow("FIFO start") << hex(fifoWord(8, 0, 0, 0, 0)) << "CA80";
    QTest::newRow("FIFO all") << hex(fifoWord(15, 1, 1, 1, 1)) << "CAFF";
    QTest::newRow("FIFO synch char only") << hex(fifoWord(8, 1, 0, 0, 0)) << "CA88";
    // PLL: slew, low power, dither, bandwidth.
    QTest::newRow("PLL controls at start") << pllCommandText(0, 0, 0, 0) << "CC02";
    QTest::newRow("PLL dithering") << pllCommandText(0, 0, 4, 0) << "CC06";
    QTest::newRow("PLL everything") << pllCommandText(64, 16, 4, 1) << "CC57";
    QTest::newRow("PLL 3 MHz slew") << pllCommandText(32, 0, 0, 0) << "CC22";
}

// Compares the prepared text directly, since transceiverWords_data already formatted each word.
void TestChipFamilyWords::transceiverWords() {
    QFETCH(QString, word);
    QTEST(word, "expected");
}

// The receiver sequence is three words: chain off, chain on, then the word as set. With l=1 and
// R=3 that is 0x96, then 0x97, then 0x96 again because er was unticked.
void TestChipFamilyWords::calibrationWords_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("expected");
    // Receiver: the receiver word with the chain off, on, then as set.
    QTest::newRow("ZB chain ticked")
        << hexList(zb61::calibrationWords(2, 0, 0, 1)) << "C080 C081 C081";
    QTest::newRow("ZB chain unticked")
        << hexList(zb61::calibrationWords(2, 1, 3, 0)) << "C096 C097 C096";
    // Transceivers (er, ebb, et, es, ex, eb, ew, dc): receiver, transmitter
    // and synthesizer off first.
    QTest::newRow("ZE neither") << hexList(ze6x::calibrationWords(0, 0, 0, 0, 1, 0, 0, 0))
                                << "8208 8218 8208";
    QTest::newRow("ZE neither, synthesizer ticked")
        << hexList(ze6x::calibrationWords(0, 1, 0, 1, 1, 0, 0, 1)) << "8249 8259 8259";
    // With the transmitter or the receiver ticked, the rows expect only two words. The second word
    // adds er 0x80, et 0x20 and es 0x10 as applicable, as in 82E8.
    QTest::newRow("ZE transmitter")
        << hexList(ze6x::calibrationWords(0, 0, 1, 1, 1, 0, 0, 0)) << "8208 8238";
    QTest::newRow("ZE receiver") << hexList(ze6x::calibrationWords(1, 1, 1, 0, 1, 0, 0, 0))
                                 << "8248 82E8";
}

void TestChipFamilyWords::calibrationWords() {
    QFETCH(QString, words);
    QTEST(words, "expected");
}

void TestChipFamilyWords::displays_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rate R 35") << numText(dataRateKbps(35, 0)) << "9.579";
    QTest::newRow("rate prescaler") << numText(dataRateKbps(35, 1)) << "1.197";
    QTest::newRow("rate R 127") << numText(dataRateKbps(127, 0)) << "2.694";
    QTest::newRow("rate R 255") << numText(dataRateKbps(255, 0)) << "1.347";
    QTest::newRow("rate R 0") << numText(dataRateKbps(0, 0)) << "344.828";
    // wholeNumber rounds halves to even (35.5 to 36, 34.5 to 34) and caps huge input at the limit
    // 127.
    QTest::newRow("divider 35.5 to even") << numText(wholeNumber(35.5, 127)) << "36";
    QTest::newRow("divider 34.5 to even") << numText(wholeNumber(34.5, 127)) << "34";
    QTest::newRow("divider twelve digits") << numText(wholeNumber(1e12, 127)) << "127";
    // The duty rows fit (2·D+1)/M·100 capped at 100: 9/150 gives 6, 15/150 gives 10 and 3/7 gives
    // 42.857. Multiplier 0 also gives 100 rather than a division error.
    QTest::newRow("duty ZB start") << numText(dutyCyclePercent(4, 150)) << "6";
    QTest::newRow("duty ZE start") << numText(dutyCyclePercent(7, 150)) << "10";
    QTest::newRow("duty multiplier 0") << numText(dutyCyclePercent(5, 0)) << "100";
    QTest::newRow("duty exactly 100") << numText(dutyCyclePercent(0, 1)) << "100";
    QTest::newRow("duty above 100") << numText(dutyCyclePercent(127, 150)) << "100";
    QTest::newRow("duty three decimals") << numText(dutyCyclePercent(1, 7)) << "42.857";
    QTest::newRow("duty after an arrow") << numText(dutyCyclePercent(4, 256)) << "3.516";
    // The wake-up rows fit M·2^R milliseconds, shown in a unit that grows with size. For example,
    // 255·2048 ms = 522.24 sec, 75·8192 ms = 10.24 min, and 255·2^19 ms ≈ 37.137 hrs.
    QTest::newRow("wake-up 522.24 sec") << numText(wakeUpTimer(255, 11).time) << "522.24";
    QTest::newRow("wake-up 10.24 min") << wakeUpTimer(75, 13).unit << "min";
    QTest::newRow("wake-up 37.137 hrs") << numText(wakeUpTimer(255, 19).time) << "37.137";
    QTest::newRow("wake-up 3.095 days") << numText(wakeUpTimer(255, 20).time) << "3.095";
}

void TestChipFamilyWords::displays() {
    QFETCH(QString, shown);
    QTEST(shown, "expected");
}

// The byte is read as a signed number of kOffsetBits width. ZB rows span -32 to 31 and ZE rows
// span -16 to 15, and higher bits are ignored (0xC1 reads as 1). The text is steps times step,
// with a leading blank for zero and positive values.
void TestChipFamilyWords::frequencyOffset_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("ZB 3F is -1") << 0x3F << zb61::kOffsetBits << 2.5 << -1 << "-2.5";
    QTest::newRow("ZB 20 is -32") << 0x20 << zb61::kOffsetBits << 2.5 << -32 << "-80";
    QTest::newRow("ZB 1F is 31") << 0x1F << zb61::kOffsetBits << 2.5 << 31 << " 77.5";
    QTest::newRow("ZB upper bits ignored") << 0xC1 << zb61::kOffsetBits << 7.5 << 1 << " 7.5";
    QTest::newRow("zero has its blank") << 0x00 << zb61::kOffsetBits << 5.0 << 0 << " 0";
    QTest::newRow("ZE 3F is -1") << 0x3F << ze6x::kOffsetBits << 2.5 << -1 << "-2.5";
    QTest::newRow("ZE 10 is -16") << 0x10 << ze6x::kOffsetBits << 2.5 << -16 << "-40";
    QTest::newRow("ZE 0F is 15") << 0x0F << ze6x::kOffsetBits << 5.0 << 15 << " 75";
}

// The step count from the byte feeds the text formatting, so a wrong sign shows in both columns.
void TestChipFamilyWords::frequencyOffset() {
    QFETCH(int, byte);
    QFETCH(int, bits);
    QFETCH(double, step);
    const int steps = frequencyOffsetSteps(byte, bits);
    QTEST(steps, "steps");
    QTEST(frequencyOffsetText(steps, step), "text");
}

// Entries of one or two characters are upper-cased and appended to "CE". An empty entry gives
// plain "CE". A three-character entry is dropped, leaving the byte empty and the command CED4.
void TestChipFamilyWords::synchPattern_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("byte");
    QTest::addColumn<QString>("command");
    QTest::newRow("lower case") << "d4"
                                << "D4"
                                << "CED4";
    QTest::newRow("2a") << "2a"
                        << "2A"
                        << "CE2A";
    QTest::newRow("empty") << ""
                           << ""
                           << "CE";
    QTest::newRow("one character") << "7"
                                   << "7"
                                   << "CE7";
    QTest::newRow("three characters dropped") << "AB1"
                                              << ""
                                              << "CED4";
}

void TestChipFamilyWords::synchPattern() {
    QFETCH(QString, entry);
    const ze6x::SynchPattern pattern = ze6x::synchPattern(entry);
    QTEST(pattern.byteText, "byte");
    QTEST(pattern.command, "command");
}

// Runs the tests with only a core application object, because none of these checks needs widgets.
QTEST_GUILESS_MAIN(TestChipFamilyWords)
#include "tst_chip_family_words.moc"
