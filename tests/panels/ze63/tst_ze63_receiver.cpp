// The ZE63 receiver fields: the filter and RF clock displays, the RF clock
// chain, the plain fields, refused entries and step pairs.

#include "panels/register/modem_formulas.h"
#include "platform/numbers.h"
#include "ze63_fields_rig.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

// Qt Test slots for the ZE63 receiver fields; each `*_data` slot fills the table that Qt Test
// feeds row by row to the slot of the same name without the suffix.
class TestZE63Receiver : public QObject {
    Q_OBJECT

private slots:
    void displays_data();
    void displays();
    void fields_data();
    void fields();
    void filterEntries_data();
    void filterEntries();
    void rfClockChain_data();
    void rfClockChain();
    void stepPairs_data();
    void stepPairs();
    void rfClockStaysDisabled();
};

void TestZE63Receiver::displays_data() {
    // Crystal frequency in MHz; every row's reference equals fxtal/(F+1), so 12.8 with F 7 gives
    // 1.600.
    QTest::addColumn<double>("fxtal");
    QTest::addColumn<double>("value"); // J for the cut-off, L for the centre
    // F is the RF clock divider; F 0 leaves the crystal undivided, as the "F 0" row shows with
    // reference 12.800.
    QTest::addColumn<double>("f");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("reference");
    // Every row fits cut-off = reference in kHz × (J+1) / 64: 1600 × 4 / 64 = 100 for the defaults
    // J 3 and F 7.
    QTest::newRow("defaults") << 12.8 << 3.0 << 7.0 << "100"
                              << "100"
                              << "1.600";
    // J 0 gives the smallest factor: 1600 × 1 / 64 = 25.
    QTest::newRow("lowest") << 12.8 << 0.0 << 7.0 << "25"
                            << "25"
                            << "1.600";
    // J 15 gives the largest factor: 1600 × 16 / 64 = 400.
    QTest::newRow("highest") << 12.8 << 15.0 << 7.0 << "400"
                             << "400"
                             << "1.600";
    QTest::newRow("4") << 12.8 << 4.0 << 7.0 << "125"
                       << "125"
                       << "1.600";
    // Fifteen digits, unrounded; the centre rounds.
    QTest::newRow("F 6") << 12.8 << 3.0 << 6.0 << "114.285714285714"
                         << "114"
                         << "1.829";
    // 12800 × 4 / 64 = 800; whole results show without a decimal point.
    QTest::newRow("F 0") << 12.8 << 3.0 << 0.0 << "800"
                         << "800"
                         << "12.800";
    // 800 × 1 / 64 = 12.5; the centre shows 12, so a half rounds to the even neighbour rather than
    // up.
    QTest::newRow("12.5 to even") << 12.8 << 0.0 << 15.0 << "12.5"
                                  << "12"
                                  << "0.800";
    // 13 / 8 = 1.625 MHz and 1625 × 4 / 64 = 101.5625, which rounds to 102 for the centre.
    QTest::newRow("13 MHz") << 13.0 << 3.0 << 7.0 << "101.5625"
                            << "102"
                            << "1.625";
}

void TestZE63Receiver::displays() {
    QFETCH(double, fxtal);
    QFETCH(double, value);
    QFETCH(double, f);
    // The same J/L value feeds both formulas, so each row checks the cut-off and the centre at one
    // setting.
    QCOMPARE(numText(ButterworthCutoff(fxtal, value, f)), fetch<QString>("cutoff"));
    QCOMPARE(integerText(PolyphaseCentre(fxtal, value, f)), fetch<QString>("centre"));
    // The reference always shows exactly three decimals, as 1.829 for 12.8 / 7 shows.
    QCOMPARE(threeDecimals(RfClockReference(fxtal, f)), fetch<QString>("reference"));
}

// Each row names one control, its start value and a pick; the label is the four-hex-digit register
// record the pick must produce.
void TestZE63Receiver::fields_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("entries"); // empty for a check box
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("pick"); // "" toggles the check box
    QTest::addColumn<QString>("label");
    // The sixteen entries must appear in this order; the default 378 is the eleventh.
    QTest::newRow("low-pass") << "cmbRXCFG_LP_filt"
                              << QStringList{"65",  "82",  "109", "137", "157", "184", "211", "234",
                                             "262", "321", "378", "414", "458", "514", "676", "987"}
                              << "378"
                              << "65"
                              << "1003";
    QTest::newRow("pattern size") << "cmbRXCFG_Pat_sz" << QStringList{"8", "16", "24", "32"} << "32"
                                  << "8"
                                  << "1200";
    QTest::newRow("pattern errors") << "cmbRXCFG_Ptol" << QStringList{"0", "1", "2", "3"} << "0"
                                    << "3"
                                    << "121E";
    QTest::newRow("OOK step") << "cmbRXCFG_OOK_step_size"
                              << QStringList{"0.5", "1.0", "1.5", "2.0", "3.0", "4.0", "5.0", "6.0"}
                              << "0.5"
                              << "6.0"
                              << "15E0";
    QTest::newRow("OOK update")
        << "cmbRXCFG_OOK_bit_length"
        << QStringList{"once in each chip period",    "once in 2 chip period",
                       "once in 4 chip period",       "once in 8 chip period",
                       "twice in each chip period",   "4 times in each chip period",
                       "8 times in each chip period", "16 times in each chip period"}
        << "once in each chip period"
        << "16 times in each chip period"
        << "151C";
    QTest::newRow("OOK IIR") << "cmbRXCFG_OOK_IIR_coeff"
                             << QStringList{"Sets 1 and 1", "Sets 1 and 2", "Sets 2 and 1",
                                            "Sets 2 and 2"}
                             << "Sets 1 and 1"
                             << "Sets 2 and 2"
                             << "1503";
    // The start "1" means this check box starts checked, so the click clears it.
    QTest::newRow("PA regulation off") << "ChkRXCFG_PA_reg" << QStringList{} << "1"
                                       << ""
                                       << "1130";
    QTest::newRow("polyphase on") << "chkRXCFG_Polyfilt_En" << QStringList{} << "0"
                                  << ""
                                  << "1298";
    // Checked switches the synchroniser off.
    QTest::newRow("bit sync off") << "chkRXCFG_Bitsync_En" << QStringList{} << "0"
                                  << ""
                                  << "1258";
    QTest::newRow("recognition on") << "chkRXCFG_Recog" << QStringList{} << "0"
                                    << ""
                                    << "1238";
}

void TestZE63Receiver::fields() {
    QFETCH(QString, control);
    QFETCH(QStringList, entries);
    QFETCH(QString, start);
    QFETCH(QString, pick);
    QFETCH(QString, label);
    Ze63Fields f;
    // An empty pick chooses the check-box path: it checks the start value, then toggles once with
    // a click.
    if (pick.isEmpty()) {
        auto *check = f.require<CheckBox>(control);
        // Value() is formatted as a number, so the start column must be "0" or "1".
        QCOMPARE(QString::number(check->Value()), start);
        check->click();
    } else {
        // Both the entry list and the shown text are checked before the pick, so a wrong default
        // fails here rather than in the register.
        QCOMPARE(f.items<ComboBox>(control), entries);
        QCOMPARE(f.listText(control), start);
        f.pick(control, pick);
    }
    // The first two hex digits of the label give the register address, e.g. "1003" reads register
    // 0x10, so one column checks both address and contents.
    QCOMPARE(f.reg(label.left(2).toInt(nullptr, 16)), label);
    // A field change must only update the register image: nothing goes out on the port and no
    // message box appears.
    QVERIFY(f.serial.writes.isEmpty());
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63Receiver::filterEntries_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("shown"); // cut-off, centre
    QTest::addColumn<QStringList>("regs");  // 0x10, 0x11
    // The same refusal text serves both the cut-off and the centre box.
    const QString refused = "Enter the value between 0 to 15";
    // J sits in the low digit of register 0x10: 15 turns the default 10A3 into 10AF, and the
    // cut-off becomes 400.
    QTest::newRow("J 15") << "txtRXCFG_BW_filt"
                          << "15"
                          << ""
                          << "15" << QStringList{"400", "100"} << QStringList{"10AF", "1138"};
    // A refused entry puts the box back to 3 and leaves both registers at their defaults.
    QTest::newRow("J 16") << "txtRXCFG_BW_filt"
                          << "16" << refused << "3" << QStringList{"100", "100"}
                          << QStringList{"10A3", "1138"};
    // A fraction is refused even though it lies within 0 to 15.
    QTest::newRow("J 15.5 rounds out")
        << "txtRXCFG_BW_filt"
        << "15.5" << refused << "3" << QStringList{"100", "100"} << QStringList{"10A3", "1138"};
    // The centre's change recomputes the cut-off and stores J again.
    QTest::newRow("L 4") << "txtRXCFG_Polyfilt"
                         << "4"
                         << ""
                         << "4" << QStringList{"100", "125"} << QStringList{"10A3", "1148"};
    // L sits in the high digit of 0x11's value, as 4 giving 1148 in the "L 4" row shows; a
    // negative entry is refused like one above 15.
    QTest::newRow("L -1") << "txtRXCFG_Polyfilt"
                          << "-1" << refused << "3" << QStringList{"100", "100"}
                          << QStringList{"10A3", "1138"};
}

void TestZE63Receiver::filterEntries() {
    QFETCH(QString, box);
    QFETCH(QString, message);
    Ze63Fields f;
    // OOK is chosen before typing, so every row runs with the same modulation.
    f.pick("cmbMCFG_FSK_OOK", "OOK");
    f.require<TextBox>(box)->setText(fetch<QString>("typed"));
    // Exactly one message for a refused entry and none for an accepted one.
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.text(box), fetch<QString>("after"));
    QCOMPARE((QStringList{f.caption("lblRXCFG_Cutoff_Freq"), f.caption("lblRXCFG_PolyfiltFreq")}),
             fetch<QStringList>("shown"));
    QCOMPARE((QStringList{f.reg(0x10), f.reg(0x11)}), fetch<QStringList>("regs"));
}

// F comes only from a setting file: its change rewrites every frequency
// derived from it.
void TestZE63Receiver::rfClockChain_data() {
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("shown"); // reference, cut-off, centre, TX cut-off
    QTest::addColumn<QString>("reg13");
    // With F 0 the reference is the crystal itself, 12.800, and the J 3 and L 3 displays both
    // become 12800 × 4 / 64 = 800.
    QTest::newRow("0") << "0"
                       << ""
                       << "0" << QStringList{"12.800", "800", "800", "1600"} << "1300";
    // 12.8 / 7 MHz gives 114.29 for the cut-off and centre, and the TX cut-off shows 229, twice
    // that, rounded.
    QTest::newRow("6") << "6"
                       << ""
                       << "6" << QStringList{"1.829", "114.285714285714", "114", "229"} << "1306";
    // 255 is the largest accepted F: 12.8 / 256 = 0.050 MHz, so the cut-off is 50 × 4 / 64 = 3.125
    // and register 0x13 becomes 13FF.
    QTest::newRow("255") << "255"
                         << ""
                         << "255" << QStringList{"0.050", "3.125", "3", "6"} << "13FF";
    // 256 is refused: the box returns to the default 7 and every display keeps its F 7 value.
    QTest::newRow("256") << "256"
                         << "Enter the value between 0 to 255 "
                         << "7" << QStringList{"1.600", "100", "100", "200"} << "1307";
}

void TestZE63Receiver::rfClockChain() {
    QFETCH(QString, message);
    Ze63Fields f;
    // The divider is set through its text box, so the text box's own range check decides the
    // outcome.
    f.require<TextBox>("txtRXCFG_RFClkRef_F")->setText(fetch<QString>("f"));
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.text("txtRXCFG_RFClkRef_F"), fetch<QString>("after"));
    QCOMPARE(
        (QStringList{f.caption("lblRXCFG_RFClkRef"), f.caption("lblRXCFG_Cutoff_Freq"),
                     f.caption("lblRXCFG_PolyfiltFreq"), f.caption("lblTXCFG_TxInterpfilt_Freq")}),
        fetch<QStringList>("shown"));
    // Register 0x13 holds F as its value byte, e.g. 6 gives 1306.
    QCOMPARE(f.reg(0x13), fetch<QString>("reg13"));
    // The fields themselves are stored again unchanged.
    QCOMPARE((QStringList{f.reg(0x10), f.reg(0x11), f.reg(0x1A)}),
             (QStringList{"10A3", "1138", "1A70"}));
    // Rewriting the derived frequencies must not send anything on the port.
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE63Receiver::stepPairs_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    // Index 1 of the button pair steps up and index 0 steps down, one unit at a time.
    QTest::newRow("BW up") << "RXCFG_BW_filt"
                           << "3" << 1 << "4"
                           << "";
    QTest::newRow("BW down") << "RXCFG_BW_filt"
                             << "3" << 0 << "2"
                             << "";
    // At 15 the up button leaves the value as it is and only shows the message.
    QTest::newRow("BW at max") << "RXCFG_BW_filt"
                               << "15" << 1 << "15"
                               << "Reach the max value!";
    // At 0 the down button leaves the value as it is and only shows the message.
    QTest::newRow("BW at min") << "RXCFG_BW_filt"
                               << "0" << 0 << "0"
                               << "Reach the min value!";
    // Like every step pair, a box that holds no plain number takes no step.
    QTest::newRow("BW leading number") << "RXCFG_BW_filt"
                                       << "3 kHz" << 1 << "3 kHz"
                                       << "";
    QTest::newRow("poly up") << "RXCFG_Polyfilt"
                             << "3" << 1 << "4"
                             << "";
    QTest::newRow("poly at max") << "RXCFG_Polyfilt"
                                 << "15" << 1 << "15"
                                 << "Reach the max value!";
    QTest::newRow("poly at min") << "RXCFG_Polyfilt"
                                 << "0" << 0 << "0"
                                 << "Reach the min value!";
    QTest::newRow("poly not a number") << "RXCFG_Polyfilt"
                                       << "3 kHz" << 1 << "3 kHz"
                                       << "";
}

void TestZE63Receiver::stepPairs() {
    QFETCH(QString, pair);
    QFETCH(QString, message);
    Ze63Fields f;
    // Only the centre rows switch to OOK; the cut-off rows run with FSK.
    f.pick("cmbMCFG_FSK_OOK", pair == "RXCFG_Polyfilt" ? "OOK" : "FSK");
    f.require<TextBox>("txt" + pair)->setText(fetch<QString>("start"));
    // Messages from typing the start value are dropped, so only the click's own message is
    // compared.
    f.messages.clear();
    f.click("cmd" + pair, fetch<int>("index"));
    QCOMPARE(f.text("txt" + pair), fetch<QString>("after"));
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void TestZE63Receiver::rfClockStaysDisabled() {
    Ze63Fields f;
    // The frame, the box, both step buttons, the display and send button 19 (register 0x13) must
    // all be disabled.
    const QStringList controls{"fraRXCFG_Config3",       "txtRXCFG_RFClkRef_F",
                               "cmdRXCFG_RFClkRef_F(0)", "cmdRXCFG_RFClkRef_F(1)",
                               "lblRXCFG_RFClkRef",      "cmdRegisterSend(19)"};
    // Each modulation is checked in turn, since switching modulation must not enable the RF clock
    // controls.
    for (const QString modulation : {"OOK", "FSK"}) {
        f.pick("cmbMCFG_FSK_OOK", modulation);
        for (const QString &name : controls)
            QVERIFY2(!f.enabled(name), qPrintable(name + " in " + modulation));
    }
    // The reference still shows the F 7 default even though its controls are disabled.
    QCOMPARE(f.caption("lblRXCFG_RFClkRef"), QString("1.600"));
    // A neighbouring frame stays enabled, so the disabled state applies only to the RF clock
    // controls and not the whole page.
    QVERIFY(f.enabled("fraRXCFG_Config4"));
}

QTEST_MAIN(TestZE63Receiver)
#include "tst_ze63_receiver.moc"
