// Synthesizer fields: frequency sets, counters, band, VCO trim, frequency
// selection and the crystal box.

#include "panels/synthesizer.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QLineEdit>

namespace corvina {

namespace {

// The first register of each frequency set; its send button has the same
// index.
constexpr int kSetRegister[2] = {0x06, 0x09};

const char *const kCounterLetters = "RPS";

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

CommandButton *ZE63::addStepPair(QWidget *parent, const QString &name, int left, int top,
                                 const std::function<void(int)> &step) {
    CommandButton *up = nullptr;
    for (int index : {0, 1}) {
        auto *button = new CommandButton(index == 1 ? QStringLiteral("+") : QStringLiteral("-"),
                                         parent, name, index);
        // Down, then up, beside the box and as high as it.
        placeTwips(button, left + index * 255, top, 255, 300);
        connect(button, &CommandButton::Click, this, [step, index] { step(index); });
        if (index == 1)
            up = button;
    }
    return up;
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
    placeTwips(cmbMCFG_Band, 1480, 1050, 1130, 285);
    connect(cmbMCFG_Band, &ComboBox::Click, this, &ZE63::bandClicked);

    placeTwips(new Label(QStringLiteral("VCO Trim"), config0), 120, 1350, 1350, 255);
    txtMCFG_Trim_Band = new TextBox(config0, QStringLiteral("txtMCFG_Trim_Band"));
    txtMCFG_Trim_Band->setText(QStringLiteral("0"));
    txtMCFG_Trim_Band->setToolTip(
        QStringLiteral("PLL tune offset voltage (VCO trim)Bits 2,1: 00 = 0 mV, 01 = 60 mV, 10 = "
                       "120 mV, 11 = 180 mV."));
    placeTwips(txtMCFG_Trim_Band, 1480, 1320, 500, 285);
    connect(txtMCFG_Trim_Band, &TextBox::Change, this, &ZE63::trimChanged);
    addStepPair(config0, QStringLiteral("cmdMCFG_Trim_Band"), 2000, 1320,
                [this](int index) { trimStep(index); });

    for (int set = 0; set < 2; ++set) {
        const int top = 510 + set * 270;
        const QString number = QString::number(set + 1);
        auto *option = new OptionButton(QStringLiteral("Frequency %1 (MHz)").arg(number), config0,
                                        QStringLiteral("optMCFG_Freq"), set);
        option->setToolTip(QStringLiteral("Bit 0, %1 =  frequency %2").arg(set).arg(number));
        option->setValue(set == 0);
        placeTwips(option, 120, top, 1900, 285);
        connect(option, &OptionButton::Click, this, [this, set] {
            registerImage().set(0x00, 0, std::int16_t(set));
            RefreshRegisterLabels();
        });

        TextBox *box = new TextBox(config0, QStringLiteral("txtMCFG_Freq") + number);
        box->setText(QString::fromLatin1(kFrequencyStart[set]));
        box->setToolTip(
            QStringLiteral("Enter Frequency in MHz and press return, Updates R,P,S Frequency ") +
            number);
        placeTwips(box, 2030, top, 700, 285);
        m_freqBox[set] = box;
        addStepPair(config0, QStringLiteral("cmdMCFG_Freq") + number, 2750, top,
                    [this, set](int index) { frequencyStep(set, index); });

        // The counters of the set, in its own frame.
        Frame *frame = registerFrame(kSetRegister[set]);
        placeTwips(new Label(QStringLiteral("Frequency %1 Setting").arg(number), frame), 120, 270,
                   3000, 255);
        for (int position = 0; position < 3; ++position) {
            const int rowTop = 540 + position * 300;
            const QString letter = QString(QLatin1Char(kCounterLetters[position]));
            placeTwips(new Label(letter + QStringLiteral(" Counter ") + number, frame), 120,
                       rowTop + 30, 1100, 255);
            auto *counter =
                new TextBox(frame, QStringLiteral("txtMCFG_%1Counter%2").arg(letter, number));
            counter->setText(QString::fromLatin1(kCounterStart[set][position]));
            counter->setToolTip(QString::fromLatin1(kCounterTips[set][position]));
            placeTwips(counter, 1230, rowTop, 700, 300);
            m_counterBox[set][position] = counter;
            addStepPair(frame, QStringLiteral("cmdMCFG_%1Counter%2").arg(letter, number), 1950,
                        rowTop,
                        [this, set, position](int index) { counterStep(set, position, index); });
        }
    }

    // Handlers only now, so the start texts store nothing.
    for (int set = 0; set < 2; ++set) {
        TextBox *box = m_freqBox[set];
        connect(box, &TextBox::Change, this, [this, set] { frequencyChanged(set); });
        connect(box, &TextBox::KeyPress, this,
                [this, set](int &keyAscii) { frequencyKeyPress(set, keyAscii); });
        connect(box, &TextBox::Validate, this,
                [this, set](bool &cancel) { frequencyValidate(set, cancel); });
        for (int position = 0; position < 3; ++position)
            connect(m_counterBox[set][position], &TextBox::Change, this,
                    [this, set, position] { counterChanged(set, position); });
    }
    connect(txtfreq_xtal, &TextBox::Change, this, &ZE63::crystalChanged);
}

void ZE63::bandClicked() {
    int band = cmbMCFG_Band->ListIndex();
    IntToBits(band, registerImage(), 0x00, 2, 3);
    // The narrow box shows the start of the band's text.
    cmbMCFG_Band->lineEdit()->setCursorPosition(0);
    RefreshRegisterLabels();
}

void ZE63::frequencyChanged(int set) {
    TextBox *box = m_freqBox[set];
    if (FreqFromCounters == 0) {
        // A frequency outside the accepted ranges is left for Validate.
        if (!frequencyAccepted(Val(box->Text()), ze63SynthesizerParams()))
            return;
        for (std::int16_t &flag : CounterFromFreq)
            flag = -1;
        for (int position = 0; position < 3; ++position)
            counterChanged(set, position);
        return;
    }
    // Rewrite the box from its counters. Its own change runs this again with
    // the flag still set and writes the same text, which ends the chain. A
    // counter box that holds a refused value leaves the box as it is.
    int counters[3];
    bool usable = true;
    for (int position = 0; position < 3; ++position) {
        const double value = roundHalfEven(Val(m_counterBox[set][position]->Text()));
        usable = usable && value >= 0 && value <= 255;
        counters[position] = usable ? int(value) : 0;
    }
    if (usable)
        if (const std::optional<double> f = CountersToFrequency(
                counters[0], counters[1], counters[2], Val(txtfreq_xtal->Text())))
            box->setText(numText(*f));
    FreqFromCounters = 0;
}

void ZE63::counterChanged(int set, int position) {
    TextBox *box = m_counterBox[set][position];
    if (CounterFromFreq[position] == -1) {
        // Its write runs this again with the flag still set: the same search
        // writes the same text, which raises no change.
        if (const auto texts = SearchCounters(m_freqBox[set]->Text(), ze63SynthesizerParams()))
            box->setText((*texts)[std::size_t(position)]);
        CounterFromFreq[position] = 0;
    } else {
        const double value = roundHalfEven(Val(box->Text()));
        if (value < 0 || value > 255) {
            Guard guard(this);
            ism().messages->MsgBox(QStringLiteral("Enter value between 0-255"));
            if (guard.alive())
                RefreshRegisterLabels();
            return;
        }
        FreqFromCounters = -1;
        frequencyChanged(set);
    }
    const double value = roundHalfEven(Val(box->Text()));
    if (value >= 0 && value <= 255) {
        int counter = int(value);
        IntToBits(counter, registerImage(), kSetRegister[set] + position, 8, 0);
    }
    RefreshRegisterLabels();
}

void ZE63::frequencyKeyPress(int set, int &keyAscii) {
    if (keyAscii != 13)
        return;
    Guard guard(this);
    frequencyChanged(set);
    if (guard.alive())
        cmdRegisterSend_Click(kSetRegister[set]);
}

void ZE63::frequencyValidate(int set, bool &cancel) {
    TextBox *box = m_freqBox[set];
    const double f = Val(box->Text());
    if (frequencyAccepted(f, ze63SynthesizerParams()))
        return;
    cancel = true;
    Guard guard(this);
    ism().messages->MsgBox(QStringLiteral("Enter valid value"));
    if (!guard.alive())
        return;
    if (f < 902)
        box->setText(QStringLiteral("902"));
    else if (f > 928)
        box->setText(QStringLiteral("928"));
}

void ZE63::frequencyStep(int set, int index) {
    TextBox *box = m_freqBox[set];
    Guard guard(this);
    // A text that is no plain number takes no step and shows nothing; the
    // registers still go.
    if (const std::optional<double> number = exactVal(box->Text())) {
        if (index == 0) {
            if (*number < 902)
                ism().messages->MsgBox(QStringLiteral("Enter valid value"));
            else
                box->setText(numText(*number - 0.001));
        } else if (*number <= 960) {
            box->setText(numText(*number + 0.001));
        }
    }
    if (!guard.alive())
        return;
    frequencyChanged(set);
    // One pass back to back, then the send button's pass with its waits.
    for (int reg = kSetRegister[set]; reg < kSetRegister[set] + 3; ++reg) {
        const bool sent = WriteRegister(reg);
        if (!guard.alive())
            return;
        if (!sent)
            break;
    }
    cmdRegisterSend_Click(kSetRegister[set]);
}

void ZE63::counterStep(int set, int position, int index) {
    TextBox *box = m_counterBox[set][position];
    // A text that is no plain number takes no step and shows nothing.
    const std::optional<double> number = exactVal(box->Text());
    if (!number)
        return;
    if (index == 1) {
        if (*number >= 255)
            ism().messages->MsgBox(QStringLiteral("Reach the max value!"));
        else
            box->setText(numText(*number + 1));
    } else {
        if (*number <= 0)
            ism().messages->MsgBox(QStringLiteral("Reach the min value!"));
        else
            box->setText(numText(*number - 1));
    }
}

void ZE63::trimChanged() {
    const double value = Val(txtMCFG_Trim_Band->Text());
    if (value < 0 || value > 3) {
        Guard guard(this);
        ism().messages->MsgBox(QStringLiteral("Enter value between 0 to 3"));
        if (!guard.alive())
            return;
        // Runs this again, which stores 0.
        txtMCFG_Trim_Band->setText(QStringLiteral("0"));
    } else {
        int trim = int(roundHalfEven(value));
        IntToBits(trim, registerImage(), 0x00, 2, 1);
    }
    RefreshRegisterLabels();
}

void ZE63::trimStep(int index) {
    Guard guard(this);
    // A text that is no plain number takes no step and shows nothing;
    // register 0x00 still goes.
    if (const std::optional<double> number = exactVal(txtMCFG_Trim_Band->Text())) {
        if (index == 1) {
            if (*number >= 3)
                ism().messages->MsgBox(QStringLiteral("Reach the Max value!"));
            else
                txtMCFG_Trim_Band->setText(numText(*number + 1));
        } else {
            if (*number <= 0)
                ism().messages->MsgBox(QStringLiteral("Reach the Min value!"));
            else
                txtMCFG_Trim_Band->setText(numText(*number - 1));
        }
    }
    if (guard.alive())
        WriteRegister(0x00);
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
