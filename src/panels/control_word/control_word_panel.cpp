/*
 * Builds the controls that every control-word panel shares and keeps the entry boxes, the band
 * options and the hex word boxes in step with the member values F, C1, C2, B, WM, WR and LBDC.
 * Each entry box applies its value on Enter or on focus loss, writes the derived word and shows
 * the Update needed marker. UpdateCycle sends the words of m_updateOrder and then HH, and hides
 * the marker only when every write succeeds. Two timed exchanges share the link claim: the IRQ
 * poll on Timer1 and the status read on Timer3. Each one takes the claim at 1 and then moves it
 * through its step table once per tick until a step's next value is 0.
 */
#include "panels/control_word/control_word_panel.h"

#include "panels/control_word/control_words.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/layout.h"
#include "platform/numbers.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QSignalBlocker>

namespace corvina {

namespace {

// Design interval of both timers; startSequence replaces it with the sequence's own interval
// before each start.
constexpr int kTimerDesignIntervalMs = 200;

// A read-only box, used for values the panel derives rather than ones the user types.
TextBox *lockedBox(QWidget *parent, const QString &name) {
    auto *box = new TextBox(parent, name);
    box->setLocked(true);
    return box;
}

} // namespace

ControlWordPanel::ControlWordPanel(IsmState &ism, const QString &windowName,
                                   ControlWordPanelParams params, QWidget *parent)
    : ChildWindow(ism, windowName, parent), m_params(std::move(params)) {
    // Without a dialog factory, CommonDialog1 stays unset and setUpConfigDialog does nothing.
    if (ism.platform && ism.platform->makeDialog)
        CommonDialog1 = ism.platform->makeDialog();
    buildSharedControls();
    connectSharedControls();

    // Both off at their design interval; each exchange sets its own when it
    // starts.
    Timer1 = new WindowTimer(this, QStringLiteral("Timer1"), kTimerDesignIntervalMs);
    connect(Timer1, &WindowTimer::Timer, this, &ControlWordPanel::Timer1_Timer);
    Timer3 = new WindowTimer(this, QStringLiteral("Timer3"), kTimerDesignIntervalMs);
    connect(Timer3, &WindowTimer::Timer, this, &ControlWordPanel::Timer3_Timer);

    // The IRQ poll only samples the tail: the level the loadboard last sent.
    m_irqPoll.timer = Timer1;
    m_irqPoll.intervalMs = 100;
    // Each row is state, action, next. A tick at claim 1 moves it to 2. A tick at 2 lights the IRQ
    // box from the 15-character tail and moves to 100. A tick at 100 stops Timer1 and frees the
    // claim. So at 100 ms per tick one poll lasts three ticks, about 300 ms.
    m_irqPoll.steps = {
        {1, {}, 2},
        {2,
         [this](const LinkState &tails) {
             lightBox(IRQ, irqActive(tails.Last15, m_params.irqPosition));
         },
         100},
        {100, {}, 0},
    };
    // Only the timer is set here; setStatusReadSteps supplies the status read's interval and step
    // table.
    m_statusRead.timer = Timer3;
}

void ControlWordPanel::buildSharedControls() {
    // Shown by showUpdateNeeded after any entry changes a word; hidden only by a fully successful
    // UpdateCycle.
    LabelUpdate =
        new Label(QStringLiteral("Update needed >>>"), this, QStringLiteral("LabelUpdate"));
    LabelUpdate->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setForeColor(LabelUpdate, vb::Yellow);
    LabelUpdate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Shown by SelectBand; calibrationDone hides it only while LabelUpdate is already hidden.
    LabelCalibration =
        new Label(m_params.calibrationCaption, this, QStringLiteral("LabelCalibration"));
    LabelCalibration->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setForeColor(LabelCalibration, vb::Yellow);
    LabelCalibration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelCalibration->hide();

    Statusline = new TextBox(this, QStringLiteral("Statusline"));
    keepOutOfView(Statusline);

    PowerSupply = new TextBox(this, QStringLiteral("PowerSupply"));
    PowerSupply->setText(QStringLiteral("2.5"));
    keepOutOfView(PowerSupply);

    // OnColor and OffColor act only as colour sources: lightBox copies yellow from one for on and
    // button face from the other for off.
    OnColor = new TextBox(this, QStringLiteral("OnColor"));
    OnColor->setText(QStringLiteral("H"));
    setBackColor(OnColor, vb::Yellow);
    keepOutOfView(OnColor);
    OffColor = new TextBox(this, QStringLiteral("OffColor"));
    OffColor->setText(QStringLiteral("L"));
    setBackColor(OffColor, vb::ButtonFace);
    keepOutOfView(OffColor);

    // Locked and unfocusable; only lightBox changes it, colouring and enabling it from the poll
    // result.
    IRQ = lockedBox(this, QStringLiteral("IRQ"));
    IRQ->setText(QStringLiteral("IRQ"));
    IRQ->setAlignment(Qt::AlignCenter);
    IRQ->setFocusPolicy(Qt::NoFocus);
    setBackColor(IRQ, vb::ButtonShadow);
    IRQpoll = new CommandButton(QStringLiteral("?IRQ"), this, QStringLiteral("IRQpoll"));
    // Out of the tab order (it lies below the window's own height); a click
    // takes the focus, so an entry box is left first.
    IRQpoll->setFocusPolicy(Qt::ClickFocus);

    // Frequency group.
    FreqCenter = new TextBox(this, QStringLiteral("FreqCenter"));
    FreqStep = lockedBox(this, QStringLiteral("FreqStep"));
    Command2 = new CommandButton(QStringLiteral("\u25B2"), this, QStringLiteral("Command2"));
    Command3 = new CommandButton(QStringLiteral("\u25BC"), this, QStringLiteral("Command3"));
    Command4 =
        new CommandButton(QStringLiteral("Automatic Update"), this, QStringLiteral("Command4"));
    BandFrame = new Frame(m_params.bandFrameCaption, this, QStringLiteral("Band"));
    for (const FrequencyBand &band : std::as_const(m_params.bands)) {
        // The option's object name is Band plus the caption up to its first blank, so a caption
        // "433 MHz" gives Band433. A caption without a blank gives indexOf -1, and left(-1) keeps
        // the whole caption.
        const QString name = QStringLiteral("Band") + band.caption.left(band.caption.indexOf(' '));
        BandOptions << new OptionButton(band.caption, BandFrame, name);
    }
    Freqw = addWordBox(QStringLiteral("Freqw"), this);

    // Wake-up group.
    WKUPM = new TextBox(this, QStringLiteral("WKUPM"));
    WKUPM->setToolTip(QStringLiteral("Multiplier of the Wake-up timer period"));
    WKUPR = new TextBox(this, QStringLiteral("WKUPR"));
    WKUPTIME = lockedBox(this, QStringLiteral("WKUPTIME"));
    WakeUpUnit = new Label(QStringLiteral("sec"), this, m_params.wakeUpUnitName);
    Wkupw = addWordBox(QStringLiteral("Wkupw"), this);

    // Low-battery group.
    LBD = new TextBox(this, QStringLiteral("LBD"));
    LBDV = lockedBox(this, QStringLiteral("LBDV"));
    LBDw = addWordBox(QStringLiteral("LBDw"), this);
}

void ControlWordPanel::connectSharedControls() {
    onEntry(PowerSupply, [this] { SetSupplyVoltage(); });
    connect(IRQpoll, &CommandButton::Click, this, &ControlWordPanel::IRQpollSequence);

    onEntry(FreqCenter, [this] { FreqCenter_LostFocus(); });
    connect(Command2, &CommandButton::Click, this, [this] { StepFrequency(1); });
    connect(Command3, &CommandButton::Click, this, [this] { StepFrequency(-1); });
    connect(Command4, &CommandButton::Click, this, &ControlWordPanel::Command4_Click);
    // The index i is also the row in m_params.bands, since the options were created in that order.
    for (int i = 0; i < BandOptions.size(); ++i)
        connect(BandOptions[i], &OptionButton::Click, this, [this, i] { SelectBand(i); });

    // Either wake-up box applies both.
    onEntry(WKUPM, [this] { WKUPM_LostFocus(); });
    onEntry(WKUPR, [this] { WKUPM_LostFocus(); });
    onEntry(LBD, [this] { LBD_LostFocus(); });
}

ControlWordPanel::~ControlWordPanel() = default;

// Word boxes are read-only and centred; showWord writes a word into them in hex and
// SendControlWord sends their text after SW.
TextBox *ControlWordPanel::addWordBox(const QString &name, QWidget *parent) {
    auto *box = new TextBox(parent, name);
    box->setLocked(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

void ControlWordPanel::showWord(TextBox *box, int value) {
    box->setText(hexText(value));
}

// The same entry runs on the Enter key (code 13) and on every focus loss; the key code is passed
// on unchanged.
void ControlWordPanel::onEntry(TextBox *box, std::function<void()> entry) {
    connect(box, &TextBox::KeyPress, this, [entry](int &key) {
        if (key == 13)
            entry();
    });
    connect(box, &TextBox::LostFocus, this, [entry] { entry(); });
}

void ControlWordPanel::showUpdateNeeded() {
    LabelUpdate->show();
}

// While an update is still pending, LabelCalibration stays shown.
void ControlWordPanel::calibrationDone() {
    if (LabelUpdate->isHidden())
        LabelCalibration->hide();
}

// Only C1, C2 and B come from the members; the other FrequencyBand fields keep their default
// values.
FrequencyBand ControlWordPanel::currentBand() const {
    FrequencyBand band;
    band.C1 = C1;
    band.C2 = C2;
    band.B = B;
    return band;
}

// The QSignalBlocker keeps the option's Click from firing. SelectBand therefore does not run, and
// C1, C2, B and the calibration marker are left alone. An index out of range gets nullptr from
// value() and does nothing.
void ControlWordPanel::setDesignBand(int band) {
    OptionButton *option = BandOptions.value(band);
    if (!option)
        return;
    const QSignalBlocker blocker(option);
    option->setValue(true);
    setBold(option, true);
}

void ControlWordPanel::showCentreFrequency() {
    FreqCenter->setText(numText(centreFrequency(F, currentBand())));
}

void ControlWordPanel::showLowBatteryWord() {
    showWord(LBDw, lowBatteryWord(m_params.lowBatteryBase, lowBatteryClockDivider(), LBDC));
}

// ---- Load

void ControlWordPanel::Form_Load() {
    // Runs the load steps in the order m_loadSteps holds them.
    for (const LoadStep &step : std::as_const(m_loadSteps))
        step();
}

void ControlWordPanel::setDefaultPaths() {
    IsmState &state = ism();
    if (state.CurrentPath.isEmpty())
        state.CurrentPath = QStringLiteral("C:\\");
    if (state.CurrentDrive.isEmpty())
        state.CurrentDrive = QStringLiteral("C:\\");
}

void ControlWordPanel::setUpConfigDialog(const QString &defaultExt, const QString &filter) {
    if (!CommonDialog1)
        return;
    CommonDialog1->DefaultExt = defaultExt;
    CommonDialog1->Filter = filter;
    // FilterIndex 1 selects the first description and pattern pair of the filter.
    CommonDialog1->FilterIndex = 1;
}

// ---- Entries

void ControlWordPanel::FreqCenter_LostFocus() {
    // frequencyParameter turns the typed text and the band into F and a clamp sign: negative for
    // the minimum, positive for the maximum. The status line is blanked first, so an earlier note
    // never outlives a new entry.
    const FrequencyParameter parameter = frequencyParameter(Val(FreqCenter->Text()), currentBand());
    F = parameter.F;
    Statusline->setText(QStringLiteral(" "));
    if (parameter.clamp < 0)
        Statusline->setText(QStringLiteral("Minimum frequency reached!"));
    else if (parameter.clamp > 0)
        Statusline->setText(QStringLiteral("Maximum frequency reached!"));
    // The box is rewritten from F and the band, so the shown value is the one the word is built
    // from.
    showCentreFrequency();
    FreqwData = frequencyWord(F);
    showWord(Freqw, FreqwData);
    showUpdateNeeded();
}

// direction is +1 for the up button and -1 for down. The stepped value goes back into the box as
// single-precision text and then takes the same path as a typed entry. With automatic update on,
// all words are sent at once.
void ControlWordPanel::StepFrequency(int direction) {
    F = stepFrequency(Val(FreqCenter->Text()), Val(FreqStep->Text()), direction);
    FreqCenter->setText(numTextSingle(F));
    FreqCenter_LostFocus();
    if (automatic_update == 1)
        UpdateCycle();
}

void ControlWordPanel::Command4_Click() {
    // Toggles between 0 and 1 and sets the caption to match; any other value is left unchanged.
    if (automatic_update == 0) {
        automatic_update = 1;
        Command4->setText(QStringLiteral("Automatic Update ON"));
    } else if (automatic_update == 1) {
        automatic_update = 0;
        Command4->setText(QStringLiteral("Automatic Update OFF"));
    }
}

void ControlWordPanel::SelectBand(int band) {
    // An index outside the band table is ignored.
    if (band < 0 || band >= m_params.bands.size())
        return;
    const FrequencyBand &row = m_params.bands[band];
    C1 = row.C1;
    C2 = row.C2;
    B = row.B;
    // A band change needs a new configuration command, so the calibration marker appears with it.
    CalcConfigCommand();
    LabelCalibration->show();
    // F and the frequency word stay: the same word now means a frequency of
    // the new band.
    showCentreFrequency();
    // Each band brings its own step size text, which StepFrequency reads back from this box.
    FreqStep->setText(row.stepText);
    for (int i = 0; i < BandOptions.size(); ++i)
        setBold(BandOptions[i], i == band);
}

void ControlWordPanel::LBD_LostFocus() {
    // The typed value goes through wholeNumber with 31 and is written back, so the box shows what
    // LBDC holds.
    LBDC = wholeNumber(Val(LBD->Text()), 31);
    LBD->setText(numText(LBDC));
    showLowBatteryWord();
    LBDV->setText(displayText(lowBatteryVolts(LBDC)));
    showUpdateNeeded();
}

void ControlWordPanel::WKUPM_LostFocus() {
    // Both boxes are rewritten from the WM and WR that wakeUpTimer returns, so a value the
    // computation changed is shown changed. wakeUpEntered runs last, after the word is shown.
    const WakeUpTimer timer = wakeUpTimer(Val(WKUPM->Text()), Val(WKUPR->Text()));
    WM = timer.WM;
    WR = timer.WR;
    WKUPM->setText(numText(WM));
    WKUPR->setText(numText(WR));
    WKUPTIME->setText(displayText(timer.time));
    WakeUpUnit->setCaption(timer.unit);
    showWord(Wkupw, timer.word);
    showUpdateNeeded();
    wakeUpEntered();
}

// Links a bar and its number box both ways. A bar change recomputes the word, writes the bar value
// into the box and marks an update pending. A box change first lets numberBoxCorrection rewrite
// the text against upper, then moves the bar to the box's value.
void ControlWordPanel::pairScrollWithBox(ScrollBar *bar, TextBox *box, int upper,
                                         std::function<void()> word) {
    connect(bar, &ScrollBar::Change, this, [this, bar, box, word] {
        word();
        box->setText(scrollValueText(bar->Value()));
        showUpdateNeeded();
    });
    connect(box, &TextBox::Change, this, [bar, box, upper] {
        if (const std::optional<QString> corrected = numberBoxCorrection(Val(box->Text()), upper))
            box->setText(*corrected);
        bar->setValue(numberBoxValue(box->Text()));
    });
}

QString ControlWordPanel::displayText(double value) const {
    return numText(value);
}

// ---- Link

void ControlWordPanel::setStatusReadSteps(int intervalMs, QList<ClaimedStep> steps) {
    m_statusRead.intervalMs = intervalMs;
    m_statusRead.steps = std::move(steps);
}

MsgResult ControlWordPanel::warn(const QString &text) {
    return ism().messages->MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// BlankStatusFirst::Yes clears the status line before the check. On a closed port the line says
// Communication fault, closedText is shown in a warning, and the caller gets false.
bool ControlWordPanel::portReadyFor(const QString &closedText, BlankStatusFirst blank) {
    if (blank == BlankStatusFirst::Yes)
        Statusline->setText(QStringLiteral(" "));
    if (ism().MSComm1->PortOpen())
        return true;
    reportPortFault(closedText);
    return false;
}

void ControlWordPanel::reportPortFault(const QString &closedText) {
    Statusline->setText(linktext::communicationFault());
    warn(closedText);
}

// A PlatformError from the serial component becomes false; callers report it as a port fault.
bool ControlWordPanel::sendCommand(const QString &text) {
    try {
        ism().MSComm1->Output(text);
        return true;
    } catch (const PlatformError &) {
        return false;
    }
}

// The line ending comes from the panel's parameters.
bool ControlWordPanel::sendLine(const QString &command) {
    return sendCommand(command + m_params.terminator);
}

bool ControlWordPanel::SendControlWord(TextBox *box) {
    // A word box showing 1A2B goes out as SW1A2B followed by the terminator.
    return sendLine(QStringLiteral("SW") + box->Text());
}

void ControlWordPanel::UpdateCycle() {
    if (!portReadyFor(m_params.updateClosedText, BlankStatusFirst::Yes))
        return;
    // No event runs between these writes, so the marker is only hidden once
    // every word went out; a port that fails on the way reports like a
    // closed one instead of "Sent".
    for (TextBox *box : std::as_const(m_updateOrder)) {
        if (!SendControlWord(box)) {
            reportPortFault(m_params.updateClosedText);
            return;
        }
    }
    // HH closes the update with updateCloseTerminator, which is kept separately from the
    // terminator that sendLine appends.
    if (!sendCommand(QStringLiteral("HH") + m_params.updateCloseTerminator)) {
        reportPortFault(m_params.updateClosedText);
        return;
    }
    LabelUpdate->hide();
    // CommStatus shows Sent only after every write of the cycle succeeded.
    ism().CommStatus->setText(QStringLiteral("Sent"));
}

void ControlWordPanel::SetSupplyVoltage() {
    // A format note is written first, and a limit note may replace it. The box always takes
    // supply.boxText.
    const QString typed = PowerSupply->Text();
    const SupplyVoltage supply = supplyVoltage(typed);
    if (!supply.formatOk)
        Statusline->setText(QStringLiteral("Incorrect Power Supply voltage format!") +
                            QStringLiteral("  (") + typed + QStringLiteral(" V)"));
    PowerSupply->setText(supply.boxText);
    if (supply.limit < 0)
        Statusline->setText(QStringLiteral("Minimum supply voltage is 2.0 V!"));
    else if (supply.limit > 0)
        Statusline->setText(QStringLiteral("Maximum supply voltage is 5.4 V!"));

    // The command from supplyVoltage is sent even after a format or limit note; only a closed port
    // or a failed write leads to the fault path.
    if (ism().MSComm1->PortOpen()) {
        if (sendLine(supply.command)) {
            // Whether a send reports Sent in CommStatus is a per-panel setting.
            if (m_params.sentAfterSupplyVoltage)
                ism().CommStatus->setText(QStringLiteral("Sent"));
            return;
        }
    }
    // Reported once until something else is written into the status line.
    const QString fault = linktext::communicationFault();
    if (Statusline->Text() != fault) {
        Statusline->setText(fault);
        warn(linktext::psuNotUpdated());
    }
}

// On also enables the box and off disables it, as well as taking the colour from OnColor or
// OffColor.
void ControlWordPanel::lightBox(QWidget *box, bool on) {
    setBackColor(box, backColor(on ? OnColor : OffColor));
    box->setEnabled(on);
}

// The last box takes bit 0 and each earlier box the next higher bit. For example, value 5 with
// three boxes lights the first and the last and leaves the middle one off. Bits beyond the box
// count are ignored.
void ControlWordPanel::showStatusBits(const QList<TextBox *> &boxesHighFirst, unsigned value) {
    for (qsizetype n = boxesHighFirst.size() - 1; n >= 0; --n) {
        lightBox(boxesHighFirst[n], value & 1u);
        value >>= 1;
    }
}

void ControlWordPanel::setBold(QWidget *control, bool bold) {
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

void ControlWordPanel::StatusReadSequence() {
    startSequence(m_statusRead);
}
void ControlWordPanel::IRQpollSequence() {
    startSequence(m_irqPoll);
}
void ControlWordPanel::Timer1_Timer() {
    tickSequence(m_irqPoll);
}
void ControlWordPanel::Timer3_Timer() {
    tickSequence(m_statusRead);
}

// take succeeds only on a free claim, so a second start is refused as busy even when this panel
// holds the claim itself. On success the claim is 1, where the IRQ poll's table begins.
void ControlWordPanel::startSequence(Sequence &sequence) {
    IsmState &state = ism();
    if (!state.MSComm1->PortOpen()) {
        warn(linktext::loadboardNotConnected());
        return;
    }
    if (!state.CommState.take(this, 1)) {
        warn(linktext::commportBusy());
        return;
    }
    // Stopping before setting the interval makes the first tick come a full interval after this
    // start.
    sequence.timer->stop();
    sequence.timer->setInterval(sequence.intervalMs);
    sequence.timer->start();
}

// Runs at most one row per tick: the first row whose state equals the claim value. When no row
// matches, nothing changes and the timer keeps ticking. advance changes the claim only when this
// panel holds it, so a matching row's action and timer stop still run when another window holds
// the claim, but the claim stays as it is.
void ControlWordPanel::tickSequence(Sequence &sequence) {
    IsmState &state = ism();
    const LinkState &tails = state.tailsNow();
    for (const ClaimedStep &step : std::as_const(sequence.steps)) {
        if (step.state != state.CommState)
            continue;
        if (step.run)
            step.run(tails);
        // The timer stops before the claim is freed, so no further tick can match a row of this
        // table.
        if (step.next == 0)
            sequence.timer->stop();
        state.CommState.advance(this, step.next);
        return;
    }
}

// True only while the claim is non-zero and its holder is this panel.
bool ControlWordPanel::holdsClaim() const {
    return ism().CommState.heldBy(this);
}

void ControlWordPanel::Form_Unload() {
    // Stops both timers so no step runs after unload; a claim this panel still holds is not
    // released here.
    Timer1->stop();
    Timer3->stop();
}

} // namespace corvina
