#pragma once

#include "panels/register/number_entry.h"
#include "panels/register/synthesizer.h"

#include <QString>

class QWidget;

#include <cstdint>
#include <functional>
#include <optional>

namespace corvina {

class OptionButton;
class RegisterPanel;
class TextBox;

// The two-way synthesizer fields of a register panel: two frequency boxes,
// each coupled with its R, P and S counter boxes. A typed frequency runs the
// counter search into the counters; a typed counter rewrites the frequency
// from the three counters. Two flags keep the directions apart (see the
// panel's FreqFromCounters and CounterFromFreq); the chains end because a box
// given the text it already holds raises no change. The panel builds the
// boxes (addFrequencyRow, addCounterRows) and attaches them. Beside them the
// VCO trim box (0 to 3, two bits at bit 1 of the plan's trim register) with
// its step pair.
class SynthesizerFields {
public:
    // The first register of each frequency set (its counters R, P and S in
    // it and the next two); the set's send button has the same index.
    static constexpr int kSetRegister[2] = {0x06, 0x09};

    struct Plan {
        SynthesizerParams search;
        // The frequency box's text for three counters (nothing when they give
        // none).
        std::function<std::optional<double>(int R, int P, int S)> frequency;
        // The register whose bits 2:1 hold the VCO trim box's value.
        int trimRegister = 0x00;
        // Leaving a box outside the accepted ranges writes `lowText` below
        // `low` and `highText` above `high` (a value between stays).
        double low = 0;
        double high = 0;
        QString lowText;
        QString highText;
        // The step buttons: down needs the box to read `stepLow` or more (by
        // its leading number, like every range test), up needs a plain number
        // of `stepHigh` or less.
        double stepLow = 0;
        double stepHigh = 0;
        // Runs first on every change of a frequency box (the ZE65's VCO trim).
        std::function<void(int set)> frequencyTouched;
    };

    SynthesizerFields(RegisterPanel &panel, Plan plan, std::int16_t &freqFromCounters,
                      std::int16_t (&counterFromFreq)[3]);

    // Takes a set's boxes and connects their events (the frequency box's
    // Change, KeyPress and Validate, the counters' Change) to the handlers
    // below, in the panel's context. Done after the start texts are written,
    // so those store nothing.
    void attachBoxes(int set, TextBox *frequency, TextBox *const (&counters)[3]);
    TextBox *frequencyBox(int set) const { return m_frequency[set]; }

    void frequencyChanged(int set);
    void counterChanged(int set, int position);
    // Enter: the change handler, then the set's send button.
    void frequencyKeyPress(int set, int &keyAscii);
    void frequencyValidate(int set, bool &cancel);
    // +/- 0.001 MHz, the change handler once more, then the set's registers
    // back to back and the send button's pass.
    void frequencyStep(int set, int index);
    void counterStep(int set, int position, int index);

    // A counter box's entry: 0 up to below 256, and what rounds to 8 bits.
    static const NumberEntry &counterEntry();

    // The VCO trim box: connects its Change (after its start text was
    // written). A change stores the entry (0 to 3; a refused value shows its
    // message and writes "0", which stores 0) and refreshes the labels.
    void attachTrim(TextBox *trim);
    void trimChanged();
    // A step press (index 1 up, 0 down, stopping at 3 and 0 with their
    // messages); the trim register goes out after every press, also after a
    // message.
    void trimStep(int index);
    static const NumberEntry &trimEntry();

    // The frequency row of one set (0 or 1): its option button ("Frequency
    // n (MHz)", chosen for set 0) as wide as its caption needs, the frequency
    // box with its start text and the step pair beside the box; a step press
    // runs `step` with the button's index.
    struct FrequencyLook {
        int top;
        int boxWidth;
        const char *start;
    };
    struct FrequencyRow {
        OptionButton *option;
        TextBox *frequency;
    };
    static FrequencyRow addFrequencyRow(RegisterPanel &panel, QWidget *parent, int set,
                                        const FrequencyLook &look,
                                        const std::function<void(int index)> &step);

    // The counter frame of one set (0 or 1), the frame of its first
    // register: its heading and the R, P and S rows, each a caption, a box
    // and a step pair. `starts` are the boxes' texts, `tips` their tooltips
    // (nullptr for none); a step press runs `step` with the counter's
    // position and the button's index.
    struct CounterLook {
        const char *const *starts;
        const char *const *tips = nullptr;
        int boxHeight = 300;
    };
    static void addCounterRows(RegisterPanel &panel, int set, const CounterLook &look,
                               TextBox *(&boxes)[3],
                               const std::function<void(int position, int index)> &step);

private:
    RegisterPanel &m_panel;
    Plan m_plan;
    std::int16_t &m_freqFromCounters;
    std::int16_t (&m_counterFromFreq)[3];
    TextBox *m_frequency[2] = {};
    TextBox *m_counter[2][3] = {};
    TextBox *m_trim = nullptr;
};

} // namespace corvina
