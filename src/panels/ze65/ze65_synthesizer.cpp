// Synthesizer fields: band, two frequency sets with their counters, the
// frequency selection and the VCO trims.

#include "panels/register/list_handlers.h"
#include "panels/register/synthesizer_fields.h"
#include "panels/ze65/ze65.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QLineEdit>

#include <array>

namespace corvina {

namespace {

// Both sets start with the same counters.
const char *const kCounterStart[3] = {"74", "29", "10"};

// The frequency preset of each band, written into both frequency boxes.
constexpr std::array<const char *, 6> kBandPresets{"315.00", "340.00", "390.00",
                                                   "433.92", "450.00", "490.00"};

// The synthesizer's reference; the search assumes the crystal it is 9/8 of.
// The panel's crystal box plays no part here.
constexpr double kReferenceMHz = 14.4;
constexpr double kSearchCrystalMHz = 12.8;

// The VCO trim by frequency: each band split into four sub-ranges, lower
// bound included, upper excluded.
struct TrimRow {
    double bounds[5];
};
constexpr std::array<TrimRow, 6> kTrimTable{{
    {{300, 307, 315, 323, 330}},
    {{330, 339, 348, 357, 365}},
    {{365, 373, 382, 390, 400}},
    {{400, 410, 420, 430, 440}},
    {{440, 447, 455, 463, 470}},
    {{470, 480, 490, 500, 510}},
}};

const SynthesizerParams &ze65SynthesizerParams() {
    static const SynthesizerParams params = [] {
        SynthesizerParams p;
        p.referenceKHz = 14400;
        p.searchCrystalMHz = kSearchCrystalMHz;
        p.firstN = 65;
        p.lastN = 142;
        p.accepted = {{300, 330, false}, {330, 365, false}, {365, 400, true},
                      {400, 440, true},  {440, 470, true},  {470, 510, true}};
        p.ties = TieRule::ExactRemainders;
        return p;
    }();
    return params;
}

} // namespace

int ze65VcoTrim(double mhz) {
    for (const TrimRow &row : kTrimTable)
        for (int trim = 0; trim < 4; ++trim)
            if (mhz >= row.bounds[trim] && mhz < row.bounds[trim + 1])
                return trim;
    return 0;
}

void ZE65::buildSynthesizerFields() {
    Frame *config0 = frame(QStringLiteral("fraMCFG_Config0"));
    placeTwips(new Label(QStringLiteral("Frequency Band "), config0), 120, 270, 1300, 255);
    cmbMCFG_Band = new ComboBox(config0, QStringLiteral("cmbMCFG_Band"));
    cmbMCFG_Band->AddItems({QStringLiteral("300 -330 MHz"), QStringLiteral("330 - 365 MHz"),
                            QStringLiteral("365 - 400 MHz"), QStringLiteral("400 - 440 MHz"),
                            QStringLiteral("440 - 470 MHz"), QStringLiteral("470 - 510 Mhz")});
    // The design text, with no entry selected: Load then chooses entry 3.
    cmbMCFG_Band->lineEdit()->setText(QStringLiteral("400 - 440 MHz"));
    placeTwips(cmbMCFG_Band, 1440, 240, 1800, 285);
    connectList(cmbMCFG_Band, ListHandlers::Click, this, [this] { cmbMCFG_Band_Click(); });

    placeTwips(new Label(QStringLiteral("VCO Trim"), config0), 120, 570, 1300, 255);
    txtMCFG_Trim_Band = new TextBox(config0, QStringLiteral("txtMCFG_Trim_Band"));
    txtMCFG_Trim_Band->setText(QStringLiteral("3"));
    placeTwips(txtMCFG_Trim_Band, 1440, 540, 500, 285);
    addStepPair(config0, QStringLiteral("cmdMCFG_Trim_Band"), 1960, 540,
                [this](int index) { m_synth->trimStep(index); });

    for (int set = 0; set < 2; ++set) {
        const int top = 840 + set * 290;
        const auto [option, box] = SynthesizerFields::addFrequencyRow(
            *this, config0, set, {top, 650, "433.92"},
            [this, set](int index) { m_synth->frequencyStep(set, index); });
        optMCFG_Freq[set] = option;
        m_freqBox[set] = box;

        // The counters of the set, in its own frame.
        SynthesizerFields::addCounterRows(
            *this, set, {kCounterStart, nullptr, 285}, m_counterBox[set],
            [this, set](int position, int index) { m_synth->counterStep(set, position, index); });
    }

    SynthesizerFields::Plan plan;
    plan.search = ze65SynthesizerParams();
    plan.frequency = [](int R, int P, int S) { return referenceFrequency(R, P, S, kReferenceMHz); };
    plan.low = 300;
    plan.high = 510;
    plan.lowText = QStringLiteral("300");
    plan.highText = QStringLiteral("510");
    plan.stepLow = 300;
    plan.stepHigh = 510;
    plan.frequencyTouched = [this](int set) { selectVcoTrim(set); };
    plan.trimRegister = 0x05;
    m_synth = std::make_unique<SynthesizerFields>(*this, std::move(plan), object().FreqFromCounters,
                                                  object().CounterFromFreq);

    // Handlers only now, so the design texts store nothing.
    m_synth->attachTrim(txtMCFG_Trim_Band);
    for (int set = 0; set < 2; ++set) {
        connect(optMCFG_Freq[set], &OptionButton::Click, this, &ZE65::frequencySelectClicked);
        m_synth->attachBoxes(set, m_freqBox[set], m_counterBox[set]);
    }
}

// The band goes into register 0x00 bits 4:2, then both frequency boxes take
// its preset (a box already holding it runs no change). Nothing is sent.
void ZE65::cmbMCFG_Band_Click() {
    const int index = cmbMCFG_Band->ListIndex();
    if (index < 0)
        return;
    int band = index;
    IntToBits(band, registerImage(), 0x00, 3, 2);
    RefreshRegisterLabels();
    Guard guard(this);
    for (TextBox *box : m_freqBox) {
        box->setText(QString::fromLatin1(kBandPresets[std::size_t(index)]));
        if (!guard.alive())
            return;
    }
}

void ZE65::SelectVcoTrim1() {
    selectVcoTrim(0);
}

void ZE65::SelectVcoTrim2() {
    selectVcoTrim(1);
}

void ZE65::selectVcoTrim(int set) {
    int trim = ze65VcoTrim(Val(m_freqBox[set]->Text()));
    IntToBits(trim, registerImage(), 0x00, 2, 0);
    RefreshRegisterLabels();
}

// Register 0x05 bit 0: the frequency in use; sent at once.
void ZE65::frequencySelectClicked() {
    if (optMCFG_Freq[0]->Value())
        registerImage().set(0x05, 0, 0);
    else if (optMCFG_Freq[1]->Value())
        registerImage().set(0x05, 0, 1);
    RefreshRegisterLabels();
    cmdRegisterSend_Click(0x05);
}

} // namespace corvina
