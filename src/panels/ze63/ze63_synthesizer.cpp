// Synthesizer fields: frequency sets, counters, band, VCO trim, frequency
// selection and the crystal box.

#include "panels/register/list_handlers.h"
#include "panels/register/synthesizer_fields.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QLineEdit>

namespace corvina {

namespace {

// Tooltips of the counter boxes, by set and position.
const char *const kCounterTips[2][3] = {
    {"RF frequency 1, R counter, R1 = 0x77 (01110111) for 915 MHz",
     "RF frequency 1, P counter, P1 = 0x64 (01100100) for 915 MHz",
     "RF frequency 1, S counter, S1 = 0x32 (00110010) for 915 MHz"},
    {"RF frequency 2, R counter, R2 = 0x74 (01110100b) for 920 MHz",
     "RF frequency 2, P counter, P2 = 0x62 (01100010b) for 920 MHz",
     "RF frequency 2, S counter, S2 = 0x32 (00110010b) for 920 MHz"},
};
const char *const kCounterStart[2][3] = {{"119", "100", "50"}, {"116", "98", "50"}};
const char *const kFrequencyStart[2] = {"915", "920"};

// The boxes whose calculations take the crystal frequency, in the order a
// new crystal value recomputes them.
const char *const kCrystalDependents[] = {
    "txtMCFG_Freq_Dev_R",  "txtMCFG_Bit_Rate_D",    "txtRXCFG_BW_filt",  "txtRXCFG_Polyfilt",
    "txtRXCFG_RFClkRef_F", "txtTXCFG_TxInterpfilt", "txtOSCCFG_Clk_freq"};

} // namespace

SynthesizerParams ze63SynthesizerParams() {
    SynthesizerParams p;
    p.accepted = {{902, 915, false}, {915, 928, false}, {950, 960, true}, {863, 870, true}};
    return p;
}

void ZE63::buildSynthesizerFields() {
    // Register 0x00: the frequency selection with the two frequency boxes,
    // band and VCO trim. The frame's first row is the chip mode's.
    Frame *config0 = registerFrame(0x00);
    placeTwips(new Label(QStringLiteral("Frequency Band "), config0), 120, 1080, 1350, 255);
    cmbMCFG_Band = new ComboBox(config0, QStringLiteral("cmbMCFG_Band"));
    cmbMCFG_Band->AddItems({QStringLiteral("902 -915 MHz"), QStringLiteral("915 - 928 MHz"),
                            QStringLiteral("950 -960 & 868 -879 MHz")});
    cmbMCFG_Band->setText(QStringLiteral("915 - 928 MHz"));
    cmbMCFG_Band->setToolTip(QStringLiteral(
        "Frequency band Bits 4,3: 00 = 902-915 MHz, 01 = 915-928 MHz, 10 = 950-960 MHz (863-870 "
        "MHz with alternate VCO tank), 11 = not used."));
    // As wide as its longest entry.
    placeTwips(cmbMCFG_Band, 1480, 1050, 2400, 285);
    connectList(cmbMCFG_Band, ListHandlers::Click, this, [this] { bandClicked(); });

    placeTwips(new Label(QStringLiteral("VCO Trim"), config0), 120, 1350, 1350, 255);
    txtMCFG_Trim_Band = new TextBox(config0, QStringLiteral("txtMCFG_Trim_Band"));
    txtMCFG_Trim_Band->setText(QStringLiteral("0"));
    txtMCFG_Trim_Band->setToolTip(
        QStringLiteral("PLL tune offset voltage (VCO trim)Bits 2,1: 00 = 0 mV, 01 = 60 mV, 10 = "
                       "120 mV, 11 = 180 mV."));
    placeTwips(txtMCFG_Trim_Band, 1480, 1320, 500, 285);
    addStepPair(config0, QStringLiteral("cmdMCFG_Trim_Band"), 2000, 1320,
                [this](int index) { m_synth->trimStep(index); });

    for (int set = 0; set < 2; ++set) {
        const int top = 510 + set * 270;
        const auto [option, box] = SynthesizerFields::addFrequencyRow(
            *this, config0, set, {top, 700, kFrequencyStart[set]},
            [this, set](int index) { m_synth->frequencyStep(set, index); });
        option->setToolTip(QStringLiteral("Bit 0, %1 =  frequency %2").arg(set).arg(set + 1));
        connect(option, &OptionButton::Click, this, [this, set] {
            registerImage().set(0x00, 0, std::int16_t(set));
            RefreshRegisterLabels();
        });
        box->setToolTip(
            QStringLiteral("Enter Frequency in MHz and press return, Updates R,P,S Frequency ") +
            QString::number(set + 1));
        m_freqBox[set] = box;

        // The counters of the set, in its own frame.
        SynthesizerFields::addCounterRows(
            *this, set, {kCounterStart[set], kCounterTips[set]}, m_counterBox[set],
            [this, set](int position, int index) { m_synth->counterStep(set, position, index); });
    }

    SynthesizerFields::Plan plan;
    plan.search = ze63SynthesizerParams();
    // The crystal box takes part here, unlike in the search.
    plan.frequency = [this](int R, int P, int S) {
        return CountersToFrequency(R, P, S, Val(txtfreq_xtal->Text()));
    };
    // A value of exactly 928 stays: it is refused again at the next leave.
    plan.low = 902;
    plan.high = 928;
    plan.lowText = QStringLiteral("902");
    plan.highText = QStringLiteral("928");
    plan.stepLow = 902;
    plan.stepHigh = 960;
    plan.trimRegister = 0x00;
    m_synth = std::make_unique<SynthesizerFields>(*this, std::move(plan), FreqFromCounters,
                                                  CounterFromFreq);

    // Handlers only now, so the start texts store nothing.
    m_synth->attachTrim(txtMCFG_Trim_Band);
    for (int set = 0; set < 2; ++set)
        m_synth->attachBoxes(set, m_freqBox[set], m_counterBox[set]);
    connect(txtfreq_xtal, &TextBox::Change, this, &ZE63::crystalChanged);
}

void ZE63::bandClicked() {
    int band = cmbMCFG_Band->ListIndex();
    IntToBits(band, registerImage(), 0x00, 2, 3);
    // The box shows the band's text from its start.
    cmbMCFG_Band->lineEdit()->setCursorPosition(0);
    RefreshRegisterLabels();
}

void ZE63::crystalChanged() {
    if (Val(txtfreq_xtal->Text()) == 0) {
        // Its change runs this again with the new text, which recomputes the
        // dependent boxes once.
        txtfreq_xtal->setText(QStringLiteral("12.8"));
        return;
    }
    Guard guard(this);
    for (const char *name : kCrystalDependents) {
        runChange(QString::fromLatin1(name));
        if (!guard.alive())
            return;
    }
}

void ZE63::runChange(const QString &name) {
    if (auto *box = findChild<TextBox *>(name))
        emit box->Change();
}

} // namespace corvina
