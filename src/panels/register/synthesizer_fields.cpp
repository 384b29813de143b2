/*
 * Couples a register panel's two synthesizer sets, each a frequency box with R, P and S counter
 * boxes, and the VCO trim box to the register image. A typed frequency sets the three
 * counterFromFreq flags to -1 and runs counterChanged per position, which fills each counter from
 * SearchCounters. A typed counter sets freqFromCounters to -1 and runs frequencyChanged, which
 * rewrites the frequency through the plan's frequency function. Both flags are the panel's own
 * shorts held by reference, and each pass puts its flag back to 0. Handlers that may process
 * events hold a Guard and return at once when the panel went away.
 */
#include "panels/register/synthesizer_fields.h"

#include "panels/register/register_panel.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

namespace corvina {

// The flags are bound by reference, so the panel's own copies are the ones these handlers set and
// clear.
SynthesizerFields::SynthesizerFields(RegisterPanel &panel, Plan plan,
                                     std::int16_t &freqFromCounters,
                                     std::int16_t (&counterFromFreq)[3])
    : m_panel(panel), m_plan(std::move(plan)), m_freqFromCounters(freqFromCounters),
      m_counterFromFreq(counterFromFreq) {}

const NumberEntry &SynthesizerFields::counterEntry() {
    // Built on the first call and shared by every instance and both sets.
    static const NumberEntry entry{
        {0, 256, false, 8}, QStringLiteral("Enter value between 0-255"), QString()};
    return entry;
}

const NumberEntry &SynthesizerFields::trimEntry() {
    // Its "0" is the text written back when a trim value is refused.
    static const NumberEntry entry{
        {0, 3, true, 2}, QStringLiteral("Enter value between 0 to 3"), QStringLiteral("0")};
    return entry;
}

SynthesizerFields::FrequencyRow
SynthesizerFields::addFrequencyRow(RegisterPanel &panel, QWidget *parent, int set,
                                   const FrequencyLook &look,
                                   const std::function<void(int index)> &step) {
    // Sets are 0-based, the captions and object names 1-based: set 0 gives "Frequency 1 (MHz)" and
    // "txtMCFG_Freq1".
    const QString number = QString::number(set + 1);
    auto *option = new OptionButton(QStringLiteral("Frequency %1 (MHz)").arg(number), parent,
                                    QStringLiteral("optMCFG_Freq"), set);
    // Only set 0's option starts chosen.
    option->setValue(set == 0);
    // The caption "Frequency n (MHz)" with its button takes 1900 twips at the
    // program's font.
    constexpr int kOptionWidth = 1900;
    // The box starts at 120 + 1900 + 10 = 2030 twips, and its step pair 20 twips past the box's
    // right edge.
    constexpr int kBoxLeft = 120 + kOptionWidth + 10;
    placeTwips(option, 120, look.top, kOptionWidth, 285);
    auto *box = new TextBox(parent, QStringLiteral("txtMCFG_Freq") + number);
    box->setText(QString::fromLatin1(look.start));
    placeTwips(box, kBoxLeft, look.top, look.boxWidth, 285);
    panel.addStepPair(parent, QStringLiteral("cmdMCFG_Freq") + number,
                      kBoxLeft + look.boxWidth + 20, look.top, step);
    return {option, box};
}

void SynthesizerFields::addCounterRows(RegisterPanel &panel, int set, const CounterLook &look,
                                       TextBox *(&boxes)[3],
                                       const std::function<void(int position, int index)> &step) {
    // Set 0's counters go in the frame of register 0x06, set 1's in that of 0x09.
    QWidget *frame = panel.registerFrame(kSetRegister[set]);
    const QString number = QString::number(set + 1);
    placeTwips(new Label(QStringLiteral("Frequency %1 Setting").arg(number), frame), 120, 270, 3000,
               255);
    for (int position = 0; position < 3; ++position) {
        // Rows are 300 twips apart (R at 540, P at 840, S at 1140); each caption sits 30 twips
        // lower than its box.
        const int rowTop = 540 + position * 300;
        // Position 1 gives "P", so set 2's P box is named "txtMCFG_PCounter2".
        const QString letter = QString(QLatin1Char("RPS"[position]));
        placeTwips(new Label(letter + QStringLiteral(" Counter ") + number, frame), 120,
                   rowTop + 30, 1100, 255);
        auto *counter =
            new TextBox(frame, QStringLiteral("txtMCFG_%1Counter%2").arg(letter, number));
        counter->setText(QString::fromLatin1(look.starts[position]));
        if (look.tips)
            counter->setToolTip(QString::fromLatin1(look.tips[position]));
        placeTwips(counter, 1230, rowTop, 700, look.boxHeight);
        boxes[position] = counter;
        panel.addStepPair(frame, QStringLiteral("cmdMCFG_%1Counter%2").arg(letter, number), 1950,
                          rowTop, [step, position](int index) { step(position, index); });
    }
}

void SynthesizerFields::attachBoxes(int set, TextBox *frequency, TextBox *const (&counters)[3]) {
    m_frequency[set] = frequency;
    // Connected in the panel's context, so Qt drops these connections when the panel is destroyed.
    QObject::connect(frequency, &TextBox::Change, &m_panel, [this, set] { frequencyChanged(set); });
    QObject::connect(frequency, &TextBox::KeyPress, &m_panel,
                     [this, set](int &keyAscii) { frequencyKeyPress(set, keyAscii); });
    QObject::connect(frequency, &TextBox::Validate, &m_panel,
                     [this, set](bool &cancel) { frequencyValidate(set, cancel); });
    for (int position = 0; position < 3; ++position) {
        m_counter[set][position] = counters[position];
        QObject::connect(counters[position], &TextBox::Change, &m_panel,
                         [this, set, position] { counterChanged(set, position); });
    }
}

void SynthesizerFields::attachTrim(TextBox *trim) {
    m_trim = trim;
    QObject::connect(trim, &TextBox::Change, &m_panel, [this] { trimChanged(); });
}

void SynthesizerFields::trimChanged() {
    RegisterPanel::Guard guard(&m_panel);
    // A refused value writes "0", which runs this again and stores 0.
    if (std::optional<int> trim = m_panel.checkedEntry(m_trim, trimEntry()))
        IntToBits(*trim, m_panel.registerImage(), m_plan.trimRegister, 2, 1);
    else if (!guard.alive())
        return;
    m_panel.RefreshRegisterLabels();
}

void SynthesizerFields::trimStep(int index) {
    RegisterPanel::Guard guard(&m_panel);
    // The step stops at 0 and 3 with the given messages.
    m_panel.stepBox(m_trim, index,
                    {0, 3, false, 1, QStringLiteral("Reach the Max value!"),
                     QStringLiteral("Reach the Min value!")});
    // The trim's register goes also after a message or a refused press.
    if (guard.alive())
        m_panel.WriteRegister(m_plan.trimRegister);
}

void SynthesizerFields::frequencyChanged(int set) {
    RegisterPanel::Guard guard(&m_panel);
    TextBox *box = m_frequency[set];
    // The touch hook runs before the flag test, on both typed and counter-driven changes.
    if (m_plan.frequencyTouched) {
        m_plan.frequencyTouched(set);
        if (!guard.alive())
            return;
    }
    // 0 means the user typed the frequency; -1 means a counter asked for this rewrite.
    if (m_freqFromCounters == 0) {
        // A frequency outside the accepted ranges leaves the counters as
        // they are (leaving the box tells the user).
        if (!frequencyAccepted(Val(box->Text()), m_plan.search))
            return;
        // All three are set first, so each counterChanged below takes the search path.
        for (std::int16_t &flag : m_counterFromFreq)
            flag = -1;
        for (int position = 0; position < 3; ++position) {
            counterChanged(set, position);
            if (!guard.alive())
                return;
        }
        return;
    }
    // Rewrite the box from its counters. Its own change runs this again with
    // the flag still set and writes the same text, which ends the chain. A
    // counter box that holds a refused value leaves the box as it is.
    int counters[3];
    bool usable = true;
    // Every counter is read; one refused counter makes the set unusable and the box keeps its
    // text.
    for (int position = 0; position < 3; ++position) {
        const std::optional<int> code =
            entryCode(Val(m_counter[set][position]->Text()), counterEntry().rule);
        usable = usable && code;
        counters[position] = code.value_or(0);
    }
    if (usable)
        if (const std::optional<double> f = m_plan.frequency(counters[0], counters[1], counters[2]))
            box->setText(numText(*f));
    // Cleared also when nothing was written, so the next typed frequency searches again.
    m_freqFromCounters = 0;
}

void SynthesizerFields::counterChanged(int set, int position) {
    RegisterPanel::Guard guard(&m_panel);
    TextBox *box = m_counter[set][position];
    // -1 means the frequency asked for this counter to be searched.
    if (m_counterFromFreq[position] == -1) {
        // Its write runs this again with the flag still set: the same search
        // writes the same text, which raises no change.
        if (const auto texts = SearchCounters(m_frequency[set]->Text(), m_plan.search))
            box->setText((*texts)[std::size_t(position)]);
        m_counterFromFreq[position] = 0;
        if (!guard.alive())
            return;
    } else {
        // A refused value stores nothing and leaves the frequency as it is.
        const std::optional<int> code = m_panel.checkedEntry(box, counterEntry());
        if (!guard.alive())
            return;
        if (!code) {
            m_panel.RefreshRegisterLabels();
            return;
        }
        // The frequency is rewritten from the counters before this counter is stored.
        m_freqFromCounters = -1;
        frequencyChanged(set);
        if (!guard.alive())
            return;
    }
    // Reads the box as it stands after either path, so the search path stores the searched text;
    // set 1's S counter goes to register 0x0B.
    if (std::optional<int> counter = entryCode(Val(box->Text()), counterEntry().rule))
        IntToBits(*counter, m_panel.registerImage(), kSetRegister[set] + position, 8, 0);
    m_panel.RefreshRegisterLabels();
}

void SynthesizerFields::frequencyKeyPress(int set, int &keyAscii) {
    // Only Enter (carriage return, 13) acts; other keys pass untouched.
    if (keyAscii != 13)
        return;
    RegisterPanel::Guard guard(&m_panel);
    frequencyChanged(set);
    if (guard.alive())
        m_panel.cmdRegisterSend_Click(kSetRegister[set]);
}

void SynthesizerFields::frequencyValidate(int set, bool &cancel) {
    TextBox *box = m_frequency[set];
    const double f = Val(box->Text());
    if (frequencyAccepted(f, m_plan.search))
        return;
    // Refuses leaving the box before the message, so an out-of-range value never stays accepted
    // silently.
    cancel = true;
    RegisterPanel::Guard guard(&m_panel);
    m_panel.ism().messages->MsgBox(QStringLiteral("Enter valid value"));
    if (!guard.alive())
        return;
    // Only values outside [low, high] are replaced; a value inside that lies in a gap between
    // accepted ranges stays.
    if (f < m_plan.low)
        box->setText(m_plan.lowText);
    else if (f > m_plan.high)
        box->setText(m_plan.highText);
}

void SynthesizerFields::frequencyStep(int set, int index) {
    TextBox *box = m_frequency[set];
    RegisterPanel::Guard guard(&m_panel);
    // Index 0 is the down button, any other index up.
    if (index == 0) {
        // Down reads the box by its leading number ("915 MHz" steps to
        // 914.999).
        const double number = Val(box->Text());
        // A box reading below stepLow shows the message and keeps its text, but the change handler
        // and the sends below still run.
        if (number < m_plan.stepLow)
            m_panel.ism().messages->MsgBox(QStringLiteral("Enter valid value"));
        else
            box->setText(numText(number - 0.001));
    } else if (const std::optional<double> number = exactVal(box->Text())) {
        // Up needs a plain number; anything else takes no step and shows
        // nothing. The registers still go.
        if (*number <= m_plan.stepHigh)
            box->setText(numText(*number + 0.001));
    }
    if (!guard.alive())
        return;
    frequencyChanged(set);
    if (!guard.alive())
        return;
    // One pass back to back, then the send button's pass with its waits.
    const int first = kSetRegister[set];
    // Set 1 writes 0x09, 0x0A and 0x0B; the first write that fails ends the loop.
    for (int reg = first; reg < first + 3; ++reg) {
        const bool sent = m_panel.WriteRegister(reg);
        if (!guard.alive())
            return;
        if (!sent)
            break;
    }
    // The send button's pass runs also after a failed write ended the loop.
    m_panel.cmdRegisterSend_Click(first);
}

void SynthesizerFields::counterStep(int set, int position, int index) {
    // No guard is needed here because the handler only steps the box within 0 to 255.
    m_panel.stepBox(m_counter[set][position], index, {0, 255});
}

} // namespace corvina
