/*
 * Implements the transmitter panel type shared by the ZA61 and ZA62 panels; their differences come
 * from the TransmitterPanelParams held in m_panel. The constructor builds the layout, connects
 * handlers, wraps the parameter's load steps for the base, and gives the base the word update
 * order and a three-tick status read. Edits to the lists, the revision selector and the power
 * boxes recompute the configuration, power-setting and power-management words into their boxes and
 * mark an update as needed. Word-box changes copy bytes into the var strings and the sample-code
 * boxes that Write File exports.
 */
#include "panels/transmitter/transmitter_panel.h"

#include "panels/control_word/list_codes.h"
#include "panels/control_word/sample_code_file.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

namespace corvina {

namespace {

const QStringList kPolarities = {"fo + df", "fo - df"};
const QStringList kModulations = {"FSK", "ASK"};
// Eight steps of 3 dB each; fillOutputPowerList takes the first n of them for a revision with
// fewer steps.
const QStringList kOutputPowers = {"Pmax",   "-3 dB",  "-6 dB",  "-9 dB",
                                   "-12 dB", "-15 dB", "-18 dB", "-21 dB"};

// The status row: caption and left edge, status(1) (bit 7) to status(8).
struct StatusBox {
    const char *caption;
    int left;
    bool enabled;
};
// Only PB1 and LBD are enabled; the other six boxes show their captions greyed.
constexpr std::array<StatusBox, 8> kStatusBoxes{{
    {"POR", 2925, false},
    {"PB1", 3630, true},
    {"PB2", 4335, false},
    {"PB3", 5040, false},
    {"PB4", 5745, false},
    {"LBD", 6450, true},
    {"WK-UP", 7155, false},
    {"nIRQ", 7920, false},
}};
constexpr int kStatusTop = 7290;

// The word boxes with their captions, in the order the panel shows them.
struct WordRow {
    const char *name;
    const char *caption;
};
constexpr std::array<WordRow, 6> kWordRows{{
    {"Ctrlw", "Configuration Register:"},
    {"Freqw", "Frequency Setting Register:"},
    {"OutPowerw", "Power Setting Register:"},
    {"PowerMw", "Power Management Register:"},
    {"LBDw", "Battery Detector Register:"},
    {"Wkupw", "Wake-Up Timer Register:"},
}};

// var(n) with n from 1 to 12 reaches the nth member, so tables can name byte strings by number.
constexpr std::array<QString TransmitterPanel::*, 12> kVars{
    &TransmitterPanel::var1,  &TransmitterPanel::var2,  &TransmitterPanel::var3,
    &TransmitterPanel::var4,  &TransmitterPanel::var5,  &TransmitterPanel::var6,
    &TransmitterPanel::var7,  &TransmitterPanel::var8,  &TransmitterPanel::var9,
    &TransmitterPanel::var10, &TransmitterPanel::var11, &TransmitterPanel::var12};

} // namespace

// Each row binds a box to the member it sets and to the value it sets when ticked. The values are
// the bits 128 down to 1, so ticking pm5 and pm4 gives ex 32 and es 16 for powerManagementWord.
// pm0's caption comes from the parameters.
const std::array<TransmitterPanel::PowerBox, 8> TransmitterPanel::kPowerBoxes{{
    {"pm7", "Xtal osc.+ synthesizer", &TransmitterPanel::a1, 128},
    {"pm6", "Power amplifier:", &TransmitterPanel::a0, 64},
    {"pm5", "Xtal osc.", &TransmitterPanel::ex, 32},
    {"pm4", "Synthesizer", &TransmitterPanel::es, 16},
    {"pm3", "Power amp.", &TransmitterPanel::ea, 8},
    {"pm2", "Low battery detector", &TransmitterPanel::eb, 4},
    {"pm1", "Wake-up timer", &TransmitterPanel::et, 2},
    {"pm0", nullptr, &TransmitterPanel::dc, 1},
}};

TransmitterPanel::TransmitterPanel(IsmState &ism, TransmitterPanelParams params, QWidget *parent)
    : ControlWordPanel(ism, params.windowName, params.link, parent), m_panel(std::move(params)) {
    setCaption(m_panel.caption);
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWidth(14145);
    buildLayout();
    connectHandlers();

    QList<LoadStep> steps;
    // Each member-function step becomes a closure on this, so the base runs the steps in the
    // parameter's order without knowing this type.
    for (TransmitterLoadStep step : std::as_const(m_panel.loadSteps))
        steps << [this, step] { (this->*step)(); };
    setLoadSteps(std::move(steps));

    // The word boxes handed to the base for the update cycle, in the order it is to use them.
    setUpdateOrder({Ctrlw, Freqw, OutPowerw, PowerMw, LBDw, Wkupw});
    // Status read: the query goes out on the first tick, the status byte is
    // taken from the receive tail on the second, the third frees the link.
    const auto query = [this](const LinkState &) {
        for (const char *command : {"HH\r", "LL\r", "RR\r", "LL\r"})
            sendCommand(QString::fromLatin1(command));
    };
    const auto show = [this](const LinkState &tails) {
        // statusByte reads from the receive tail, and showStatusBits spreads the byte over
        // m_status in kStatusBoxes order; HH is then written again.
        showStatusBits(m_status, unsigned(statusByte(tails.Last15, 6)));
        sendCommand(QStringLiteral("HH\r"));
    };
    setStatusReadSteps(100, {{1, query, 2}, {2, show, 100}, {100, {}, 0}});
}

TransmitterPanel::~TransmitterPanel() = default;

// ---- Layout

void TransmitterPanel::buildLayout() {
    // Every label starts 255 twips high; a caller that needs another height places it again, as
    // the heading does below.
    const auto label = [this](const QString &caption, int left, int top, int width,
                              const QString &name = {}) {
        auto *l = new Label(caption, this, name);
        placeTwips(l, left, top, width, 255);
        return l;
    };

    // Heading: our own text in place of a picture, then the chip name.
    auto *picture = label(QStringLiteral("Transmitter Design Assistant"), 120, 120, 4200,
                          QStringLiteral("Image1"));
    picture->setFont(vbFont(QStringLiteral("Arial"), 12, true));
    auto *heading = label(m_panel.heading, 5880, 120, 1500, m_panel.headingName);
    heading->setFont(vbFont(QStringLiteral("MS Sans Serif"), 18, true));
    placeTwips(heading, 5880, 120, 1500, 495);

    // Frequency.
    label(m_panel.frequencyCaption, 240, 840, 2040);
    // FreqCenter, Command2 to Command4, BandFrame, BandOptions, FreqStep, LBD, LBDV and the
    // wake-up boxes are not created here; this panel only places them and gives start texts.
    placeTwips(FreqCenter, 2400, 810, 1200, 315);
    FreqCenter->setText(QStringLiteral("315"));
    label(QStringLiteral("MHz"), 3660, 840, 450);
    placeTwips(Command2, 4140, 810, 375, 315);
    placeTwips(Command3, 4560, 810, 375, 315);
    placeTwips(Command4, 4140, 1200, 1935, 315);

    placeTwips(BandFrame, 6240, 720, 2760, 1080);
    for (int i = 0; i < BandOptions.size(); ++i) {
        // Bands without a listed place fall into two columns 1320 twips apart and rows 360 apart,
        // so band 2 sits at 120, 660 and band 3 at 1440, 660.
        const TwipsPlace place = i < m_panel.bandPlaces.size()
                                     ? m_panel.bandPlaces[i]
                                     : TwipsPlace{120 + (i % 2) * 1320, 300 + (i / 2) * 360};
        placeTwips(BandOptions[i], place.left, place.top, 1200, 300);
    }
    setDesignBand(m_panel.startBand);
    label(QStringLiteral("Tuning Resolution:"), 9240, 840, 1500);
    placeTwips(FreqStep, 9240, 1140, 600, 315);
    FreqStep->setText(QStringLiteral("2.5"));
    label(QStringLiteral("kHz"), 9900, 1170, 420);

    // Settings lists.
    for (int i = 0; i < m_panel.settings.size(); ++i) {
        const SettingRow &row = m_panel.settings[i];
        // Row i of the settings shares its top with row i of the word boxes, so both columns line
        // up.
        const int top = 1920 + i * 420;
        label(row.caption, 240, top + 30, 3000, row.labelName);
        auto *combo = new ComboBox(this, row.name);
        placeTwips(combo, 3240, top, 1260, 315);
        combo->setText(row.startText);
        m_settings << combo;
    }
    // setting() aborts when a name is missing, so every parameter set must list these six names.
    CLKout = setting(QStringLiteral("CLKout"));
    Cxtal = setting(QStringLiteral("Cxtal"));
    ModPol = setting(QStringLiteral("ModPol"));
    ModFreq = setting(QStringLiteral("ModFreq"));
    Modulation = setting(QStringLiteral("Modulation"));
    OutputPower = setting(QStringLiteral("OutputPower"));

    // Word boxes: the frequency, low-battery and wake-up words are the base's.
    Ctrlw = addWordBox(QStringLiteral("Ctrlw"), this);
    OutPowerw = addWordBox(QStringLiteral("OutPowerw"), this);
    PowerMw = addWordBox(QStringLiteral("PowerMw"), this);
    // The order here must match kWordRows, so that each caption sits beside its own box.
    const std::array<TextBox *, 6> words{Ctrlw, Freqw, OutPowerw, PowerMw, LBDw, Wkupw};
    for (int i = 0; i < int(kWordRows.size()); ++i) {
        const int top = 1920 + i * 420;
        auto *caption =
            label(QString::fromLatin1(kWordRows[std::size_t(i)].caption), 4560, top + 30, 2400);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeTwips(words[std::size_t(i)], 7020, top, 900, 315);
    }

    // Power management: two visible columns; pm7 and pm6 exist but are hidden.
    const std::array<std::pair<int, int>, 8> pmPlaces{{{0, 0},
                                                       {0, 0},
                                                       {8160, 2820},
                                                       {8160, 3120},
                                                       {8160, 3420},
                                                       {8160, 1920},
                                                       {8160, 2220},
                                                       {8160, 2520}}};
    for (int i = 0; i < 8; ++i) {
        const PowerBox &row = kPowerBoxes[std::size_t(i)];
        const QString caption = row.caption ? QString::fromLatin1(row.caption) : m_panel.pm0Caption;
        auto *box = new CheckBox(caption, this, QString::fromLatin1(row.name));
        // pm7 and pm6 take no place from this table. pm2 to pm0 fill rows 1920 to 2520, and pm5 to
        // pm3 fill rows 2820 to 3420, all at left 8160.
        const auto [left, top] = pmPlaces[std::size_t(i)];
        // An empty caption leaves only the tick box, 255 twips wide.
        placeTwips(box, left, top, caption.isEmpty() ? 255 : 2760, 255);
        if (i < 2) {
            const std::optional<TwipsPlace> &out = i == 0 ? m_panel.pm7Place : m_panel.pm6Place;
            if (out)
                placeTwips(box, out->left, out->top, 2760, 255);
            else
                box->hide();
            // Whether placed or hidden, pm7 and pm6 never take focus, and the tab order below
            // skips them.
            box->setFocusPolicy(Qt::NoFocus);
        }
        m_pm[std::size_t(i)] = box;
    }
    // A pm0 click makes this control bold: the box itself, or the separate label when the
    // parameters name one.
    m_pm0Bold = m_pm[7];
    if (!m_panel.pm0LabelName.isEmpty())
        m_pm0Bold = label(m_panel.pm0LabelCaption, 8460, 2520, 2400, m_panel.pm0LabelName);
    auto *sleep = new CommandButton(QStringLiteral("SLEEP"), this, QStringLiteral("cmdSLEEP"));
    placeTwips(sleep, 8160, 3840, 1200, 315);
    connect(sleep, &CommandButton::Click, this, &TransmitterPanel::ApplySleepPreset);

    // Low battery.
    label(QStringLiteral("Low Battery Detection Voltage in 0.1 vdc"), 240, 4560, 3720);
    placeTwips(LBD, 3960, 4530, 600, 315);
    LBD->setText(QStringLiteral("0"));
    label(QStringLiteral("V="), 4680, 4560, 300);
    placeTwips(LBDV, 4980, 4530, 600, 315);
    LBDV->setText(QStringLiteral("2.2"));
    label(m_panel.lowBatteryUnit, 5640, 4560, 400);

    // Wake-up timer.
    label(QStringLiteral("Wake-up Timer setting:"), 240, 5040, 2280);
    label(QStringLiteral("M:"), 2520, 5040, 300);
    placeTwips(WKUPM, 2820, 5010, 600, 315);
    label(QStringLiteral("R:"), 3540, 5040, 300);
    placeTwips(WKUPR, 3840, 5010, 600, 315);
    label(QStringLiteral("Time:"), 4560, 5040, 480);
    placeTwips(WKUPTIME, 5040, 5010, 1200, 315);
    placeTwips(WakeUpUnit, 6300, 5040, 480, 255);

    // Actions.
    placeTwips(LabelUpdate, 240, 5940, 2280, 255);
    auto *update = new CommandButton(QStringLiteral("Update"), this, QStringLiteral("Update"));
    update->setFont(vbFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    placeTwips(update, 2640, 5760, 1935, 555);
    // Update runs the base's update cycle over the order set in the constructor.
    connect(update, &CommandButton::Click, this, &ControlWordPanel::UpdateCycle);
    placeTwips(LabelCalibration, 0, 6540, 2520, 255);
    auto *calibrate = new CommandButton(QStringLiteral("Calibrate Synthesizer"), this,
                                        QStringLiteral("CalibratePLL"));
    placeTwips(calibrate, 2640, 6480, 1935, 375);
    connect(calibrate, &CommandButton::Click, this, &TransmitterPanel::CalibrateSynthesizer);

    // Status row.
    auto *read =
        new CommandButton(QStringLiteral("Read Status"), this, QStringLiteral("ReadStatus"));
    placeTwips(read, 600, 7320, 1335, 375);
    connect(read, &CommandButton::Click, this, &ControlWordPanel::StatusReadSequence);
    label(m_panel.statusCaption, 2925, 7020, 1800, QStringLiteral("Text3"));
    for (int i = 0; i < int(kStatusBoxes.size()); ++i) {
        const StatusBox &row = kStatusBoxes[std::size_t(i)];
        // Named "status" with indices 1 to 8 in kStatusBoxes order; m_status keeps the same order.
        auto *box = new TextBox(this, QStringLiteral("status"), i + 1);
        box->setText(QString::fromLatin1(row.caption));
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFocusPolicy(Qt::NoFocus);
        placeTwips(box, row.left, kStatusTop, 675, 315);
        setBackColor(box, vb::ButtonShadow);
        box->setEnabled(row.enabled);
        m_status << box;
    }

    buildSampleCode(11040, 480);

    // Below the visible height or hidden: operations without an entry point.
    // The configuration load button does nothing: no operation of the
    // program reads a configuration file.
    placeTwips(IRQpoll, m_panel.irqPollPlace.left, m_panel.irqPollPlace.top, 1095, 375);
    placeTwips(IRQ, m_panel.irqPlace.left, m_panel.irqPlace.top, 735, 315);
    auto *confLoad = new CommandButton(QStringLiteral("Load a previous configuration"), this,
                                       QStringLiteral("ConfLoad"));
    if (m_panel.confLoadPlace)
        placeTwips(confLoad, m_panel.confLoadPlace->left, m_panel.confLoadPlace->top, 2655, 375);
    else
        confLoad->hide();
    confLoad->setFocusPolicy(Qt::NoFocus);
    connect(confLoad, &CommandButton::Click, this, &TransmitterPanel::ConfLoad_Click);
    auto *confSave = new CommandButton(QStringLiteral("Save current configuration"), this,
                                       QStringLiteral("ConfSave"));
    placeTwips(confSave, 10680, 9960, 2655, 375);
    confSave->hide();
    connect(confSave, &CommandButton::Click, this, &TransmitterPanel::SaveConfigurationFile);
    placeTwips(Statusline, 2520, 10200, 5655, 285);
    placeTwips(PowerSupply, 8520, 10200, 615, 285);
    auto *supplyLabel = label(QStringLiteral("Supply voltage:"), 7200, 10230, 1260);
    supplyLabel->hide();
    auto *supplyUnit = label(QStringLiteral("V"), 9180, 10230, 255);
    supplyUnit->hide();
    ShowStatus =
        new CommandButton(QStringLiteral("Show Status"), this, QStringLiteral("ShowStatus"));
    placeTwips(ShowStatus, 120, 10320, 1335, 375);
    ShowStatus->hide();
    connect(ShowStatus, &CommandButton::Click, this, &TransmitterPanel::ShowStatus_Click);

    auto *revisionFrame =
        new Frame(QStringLiteral("Select revision:"), this, QStringLiteral("Frame1"));
    Revision = new ComboBox(revisionFrame, QStringLiteral("Revision"));
    placeTwips(Revision, 120, 300, 1695, 315);
    // The selector starts on the last entry until a Load step writes the stored preference.
    if (!m_panel.revisionEntries.isEmpty())
        Revision->setText(m_panel.revisionEntries.last());
    // Either hidden, or a sliver below the visible area that nobody reaches.
    if (m_panel.revisionFramePlace) {
        placeTwips(revisionFrame, m_panel.revisionFramePlace->left, m_panel.revisionFramePlace->top,
                   120, 135);
        Revision->setFocusPolicy(Qt::NoFocus);
    } else {
        placeTwips(revisionFrame, 9240, 10200, 1935, 735);
        revisionFrame->hide();
    }
    Yellow = new TextBox(this, QStringLiteral("Yellow"));
    // Yellow and Green stay hidden and only hold the two colours that ApplyRevision copies onto
    // the selector.
    setBackColor(Yellow, vb::LightYellow);
    Yellow->hide();
    Green = new TextBox(this, QStringLiteral("Green"));
    setBackColor(Green, vb::LightGreen);
    Green->hide();

    // Tab order follows the panel's reading order, not the order in which
    // the base and the panel created the controls.
    QList<QWidget *> order{FreqCenter, Command2, Command3, Command4};
    // The band options follow the frequency buttons in their index order.
    for (OptionButton *option : std::as_const(BandOptions))
        order << option;
    order << FreqStep;
    for (ComboBox *combo : std::as_const(m_settings))
        order << combo;
    for (TextBox *word : words)
        order << word;
    // Starting at 2 leaves pm7 and pm6 out of the chain.
    for (std::size_t i = 2; i < m_pm.size(); ++i)
        order << m_pm[i];
    // Command1 is the Write File button, which buildSampleCode has already created by this point.
    order << sleep << LBD << LBDV << WKUPM << WKUPR << WKUPTIME << update << calibrate << read
          << findChild<QWidget *>(QStringLiteral("Command1"));
    // Each call chains one control to the next, so the list's order becomes the Tab order.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TransmitterPanel::buildSampleCode(int left, int top) {
    const auto line = [this, left](const QString &text, int lineTop) {
        auto *l = new Label(text, this);
        placeTwips(l, left, lineTop, 2880, 195);
        l->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
        return l;
    };
    auto *title = new Label(QStringLiteral("Sample Code"), this);
    title->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeTwips(title, left, top, 1800, 255);
    // One block per byte-box pair, in table order; a pair that a second
    // trigger writes again (the ZA61's power setting) has one block.
    QList<int> shown;
    // Each block takes 1230 twips: the select-low line, two byte rows of 390 each, the select-high
    // line and a 255 gap. Five blocks from a top of 480 end at 480 + 300 + 6150 = 6930.
    int y = top + 300;
    for (const SampleBytes &pair : std::as_const(m_panel.sampleBytes)) {
        if (shown.contains(pair.highBox))
            continue;
        shown << pair.highBox;
        line(QStringLiteral(" nSS = 0             //Slave select low"), y);
        for (int index : {pair.highBox, pair.lowBox}) {
            y += 195;
            line(QStringLiteral(" SPIODATA = "), y);
            // writeSampleBytes finds these boxes again by their Text<n> names.
            auto *box = new TextBox(this, QStringLiteral("Text%1").arg(index));
            box->setFrame(false);
            box->setLocked(true);
            box->setFocusPolicy(Qt::NoFocus);
            placeTwips(box, left + 900, y, 600, 195);
            y += 195;
            line(QStringLiteral(" SPIOdone()        //wait for spio"), y);
        }
        y += 195;
        line(QStringLiteral(" nSS = 1             //Slave select high"), y);
        y += 255;
    }
    auto *write = new CommandButton(QStringLiteral("Write File"), this, QStringLiteral("Command1"));
    const TwipsPlace place = m_panel.writeFilePlace;
    placeTwips(write, place.left, place.top, 1215, 375);
    connect(write, &CommandButton::Click, this, &TransmitterPanel::ExportSampleCode);
    Label81 = new Label(m_panel.exportDoneCaption, this, QStringLiteral("Label81"));
    // Right under the button, within the client area of the 9100-twip window.
    placeTwips(Label81, 11040, place.top + 390, 2520, 240);
    Label81->hide();
}

ComboBox *TransmitterPanel::setting(const QString &name) const {
    for (ComboBox *combo : m_settings)
        if (combo->objectName() == name)
            return combo;
    // qFatal ends the program here, so a missing list is a setup error that never reaches a
    // handler.
    qFatal("transmitter panel without the setting list %s", qPrintable(name));
}

// ---- Handlers

void TransmitterPanel::connectHandlers() {
    // A list choice and typing run the same computation.
    onEdit(CLKout, [this] {
        // Each list edit recomputes its code and then the whole configuration word.
        D = listCode(clockOutputCodes(), CLKout->Text(), D);
        CalcConfigCommand();
    });
    onEdit(Cxtal, [this] {
        X = listCode(crystalLoadCodes(), Cxtal->Text(), X);
        CalcConfigCommand();
    });
    onEdit(ModPol, [this] {
        m3 = polarityCode(ModPol->Text());
        CalcConfigCommand();
    });
    onEdit(ModFreq, [this] {
        M = listCode(za6x::deviationCodes(), ModFreq->Text(), M);
        CalcConfigCommand();
    });
    // Power and modulation together select the power-setting word, so either edit recomputes it.
    onEdit(OutputPower, [this] { CalcPowerSetting(); });
    onEdit(Modulation, [this] { CalcPowerSetting(); });
    // Without a rule the selector runs nothing.
    if (m_panel.revisionRule)
        onEdit(Revision, [this] { ApplyRevision(); });
    // Validated at every keystroke too. The rewrite of a text that was not
    // yet the canonical number runs the validation once more, which then
    // writes the same text and so ends the chain.
    if (m_panel.lowBatteryOnChange)
        connect(LBD, &TextBox::Change, this, &ControlWordPanel::LBD_LostFocus);

    // i is captured by value, so each box reports its own row of kPowerBoxes.
    for (int i = 0; i < 8; ++i)
        connect(m_pm[std::size_t(i)], &CheckBox::Click, this, [this, i] { powerBoxClick(i); });

    connectSampleBytes();
}

QString &TransmitterPanel::var(int number) {
    // n must be between 1 and 12.
    return this->*kVars[std::size_t(number - 1)];
}

void TransmitterPanel::writeSampleBytes(const SampleBytes &pair) {
    auto *source = findChild<TextBox *>(pair.source);
    QString &high = var(pair.highVar);
    // The low byte goes into var highVar + 1, so a pair holds two consecutive vars: highVar 5
    // gives var5 and var6, which is block 2 of the export.
    QString &low = var(pair.highVar + 1);
    high = highByteText(source->Text());
    // A command-byte pair writes "00H" as its low byte whatever the source's low byte is.
    low = pair.commandByte ? QStringLiteral("00H") : lowByteText(source->Text());
    // Boxes that two pairs share show whichever pair wrote last.
    findChild<TextBox *>(QStringLiteral("Text%1").arg(pair.highBox))->setText(high);
    findChild<TextBox *>(QStringLiteral("Text%1").arg(pair.lowBox))->setText(low);
}

void TransmitterPanel::connectSampleBytes() {
    for (const SampleBytes &pair : std::as_const(m_panel.sampleBytes)) {
        if (pair.trigger.isEmpty())
            continue; // written by the power-setting computation
        auto *trigger = findChild<TextBox *>(pair.trigger);
        // The trigger's Change reads the source box as it stands; in the ZA61's sixth pair, LBDw
        // triggers a copy of OutPowerw.
        connect(trigger, &TextBox::Change, this, [this, pair] { writeSampleBytes(pair); });
    }
}

void TransmitterPanel::CalcConfigCommand() {
    // B comes from the band, and D, X, m3 and M from the four lists; the word is rebuilt in full
    // on each edit.
    CtrlwData = za6x::configurationWord(B, D, X, m3, M);
    showWord(Ctrlw, CtrlwData);
    showUpdateNeeded();
}

void TransmitterPanel::CalcPowerSetting() {
    // Without a rule: eight steps, and ASK adds 8.
    const int maxStep = m_revision ? m_revision->powerEntries - 1 : 7;
    const int askValue = m_revision ? m_revision->askValue : 8;
    const za6x::PowerSetting setting =
        za6x::powerSetting(OutputPower->Text(), Modulation->Text(), maxStep, askValue);
    P = setting.P;
    OutputwData = setting.word;
    showWord(OutPowerw, OutputwData);
    showUpdateNeeded();
    // Pairs without a trigger follow this computation, because no box change writes them.
    for (const SampleBytes &pair : std::as_const(m_panel.sampleBytes))
        if (pair.trigger.isEmpty())
            writeSampleBytes(pair);
}

void TransmitterPanel::fillOutputPowerList(int entries) {
    // entries must lie between 0 and 8; the text goes back to Pmax before the items are added.
    OutputPower->Clear();
    OutputPower->setText(kOutputPowers[0]);
    for (int i = 0; i < entries; ++i)
        OutputPower->AddItem(kOutputPowers[i]);
}

void TransmitterPanel::ApplyRevision() {
    const QString text = Revision->Text();
    for (const TransmitterRevisionRule::Revision &revision :
         std::as_const(m_panel.revisionRule->revisions)) {
        if (revision.text != text)
            continue;
        // A matching entry with the same flag keeps the list and the user's choice in it.
        if (!m_revision || m_revision->flag != revision.flag)
            fillOutputPowerList(revision.powerEntries);
        setBackColor(Revision, backColor(revision.green ? Green : Yellow));
        // Points into m_panel's rule, which lives as long as the panel.
        m_revision = &revision;
        break;
    }
    // Whatever the text, the power setting is recomputed.
    CalcPowerSetting();
}

void TransmitterPanel::powerBoxClick(int index) {
    const PowerBox &row = kPowerBoxes[std::size_t(index)];
    CheckBox *box = m_pm[std::size_t(index)];
    const bool ticked = box->Value() == 1;
    // Unticking writes 0; ticking writes the row's bit, so a ticked pm4 gives es 16.
    this->*row.member = ticked ? row.value : 0;
    // The combined enables switch off the single ones they include.
    if (ticked && index == 0) {
        ex = 0;
        es = 0;
        m_pm[2]->setValue(0);
        m_pm[3]->setValue(0);
    } else if (ticked && index == 1) {
        ea = 0;
        m_pm[4]->setValue(0);
    }
    // Only pm0's highlight can move to the separate label.
    setBold(index == 7 ? m_pm0Bold : box, ticked);
    CalcPowerCommand();
}

void TransmitterPanel::CalcPowerCommand() {
    PowerMwData = za6x::powerManagementWord(a1, a0, ex, es, ea, eb, et, dc);
    showWord(PowerMw, PowerMwData);
    showUpdateNeeded();
}

// ---- Link operations of this panel

void TransmitterPanel::CalibrateSynthesizer() {
    const QString closed = linktext::synthesizerNotCalibrated();
    if (!portReadyFor(closed, BlankStatusFirst::Yes))
        return;
    // The word goes out twice: first with the synthesizer enable cleared, then with es at 16 and
    // pm4 ticked. The second send is tried even when the first fails.
    es = 0;
    PowerMwData = za6x::powerManagementWord(a1, a0, ex, es, ea, eb, et, dc);
    showWord(PowerMw, PowerMwData);
    bool sent = SendControlWord(PowerMw);
    es = 16;
    m_pm[3]->setValue(1);
    PowerMwData = za6x::powerManagementWord(a1, a0, ex, es, ea, eb, et, dc);
    showWord(PowerMw, PowerMwData);
    sent = SendControlWord(PowerMw) && sent;
    // A port lost on the way leaves the settings as a calibration leaves
    // them, but is reported instead of "Sent" and keeps the marker.
    if (!sent) {
        reportPortFault(closed);
        return;
    }
    // Only after both sends succeed are the calibration marker cleared and "Sent" shown.
    calibrationDone();
    ism().CommStatus->setText(QStringLiteral("Sent"));
}

void TransmitterPanel::ApplySleepPreset() {
    // Ticks pm0 and unticks pm5 to pm1; pm7, pm6 and their members a1 and a0 are left as they are.
    m_pm[7]->setValue(1);
    for (int i = 2; i <= 6; ++i)
        m_pm[std::size_t(i)]->setValue(0);
    dc = 1;
    et = eb = ea = es = ex = 0;
    CalcPowerCommand();
}

void TransmitterPanel::ExportSampleCode() {
    SampleCodeFile file;
    file.path = m_panel.sampleCodePath;
    file.banner = m_panel.sampleCodeBanner;
    // Block k reads var 2k+1 and var 2k+2, so six blocks read var1 to var12 and five read var1 to
    // var10.
    for (int block = 0; block < m_panel.sampleCodeBlocks; ++block)
        file.blocks << SampleCodeFile::Block{var(2 * block + 1), var(2 * block + 2)};
    if (file.exportTo(*ism().messages))
        Label81->show();
}

void TransmitterPanel::SaveConfigurationFile() {
    // Without the dialog that loadDialog sets up, nothing is saved.
    if (!CommonDialog1)
        return;
    PanelConfigurationFile file;
    file.title = m_panel.configTitle;
    file.pattern = m_panel.configPattern;
    file.extension = m_panel.configDotExtension;
    file.rule = m_panel.configPathRule;
    file.records = m_panel.configRecords;
    file.save(*this, *CommonDialog1, *ism().messages);
}

void TransmitterPanel::ShowStatus_Click() {
    // Any height other than 9100 returns to 9100.
    if (Height() == 9100) {
        setHeight(9800);
        ShowStatus->setText(QStringLiteral("Hide Status"));
    } else {
        setHeight(9100);
        ShowStatus->setText(QStringLiteral("Show Status"));
    }
}

// ---- Load steps

void TransmitterPanel::loadPaths() {
    setDefaultPaths();
}

void TransmitterPanel::loadDialog() {
    setUpConfigDialog(m_panel.configExtension, m_panel.configFilter);
}

void TransmitterPanel::loadPlace() {
    setTop(0);
    setLeft(0);
    // The height that ShowStatus_Click toggles against.
    setHeight(9100);
}

void TransmitterPanel::loadStartBandConstants() {
    // startBand indexes the base's band list, which for the ZA62 has its first entry dropped.
    const FrequencyBand &start = params().bands[m_panel.startBand];
    C1 = start.C1;
    C2 = start.C2;
    B = start.B;
}

void TransmitterPanel::loadStartWords() {
    // Start values only; the list edits and Load steps that follow replace them through the same
    // calculations.
    CtrlwData = 0x8000;
    showWord(Ctrlw, CtrlwData);
    FreqwData = 0xA7D0;
    showWord(Freqw, FreqwData);
    OutputwData = 0xB0;
    showWord(OutPowerw, OutputwData);
    PowerMwData = 0xC000;
    showWord(PowerMw, PowerMwData);
}

void TransmitterPanel::loadLowBatteryStart() {
    LBD->setText(QStringLiteral("0"));
    LBDC = 0;
    showLowBatteryWord();
    LBDV->setText(QStringLiteral("2.2"));
}

void TransmitterPanel::loadStartFrequency() {
    F = 2000;
}

void TransmitterPanel::loadStartRevision() {
    // Requires a revision rule. The last entry whose flag equals startFlag wins, and with no match
    // m_revision stays null, which CalcPowerSetting treats as eight steps with ASK adding 8.
    m_revision = nullptr;
    for (const TransmitterRevisionRule::Revision &revision :
         std::as_const(m_panel.revisionRule->revisions))
        if (revision.flag == m_panel.revisionRule->startFlag)
            m_revision = &revision;
}

void TransmitterPanel::loadSettingLists() {
    // The ZA61's list step; loadAllLists below also fills Revision and Modulation in one step.
    CLKout->AddItems(listTexts(clockOutputCodes()));
    ModPol->AddItems(kPolarities);
    ModFreq->AddItems(listTexts(za6x::deviationCodes()));
    Cxtal->AddItems(listTexts(crystalLoadCodes()));
    OutputPower->AddItems(kOutputPowers);
}

void TransmitterPanel::loadStartNote() {
    Statusline->setText(
        QStringLiteral("Update chip control words, and power management settings!"));
}

void TransmitterPanel::loadRevisionAndModulationLists() {
    Revision->AddItems(m_panel.revisionEntries);
    Modulation->AddItems(kModulations);
}

void TransmitterPanel::loadRevisionRule() {
    // Setting the text runs the rule; the text already shown raises no
    // change, so the rule runs then too.
    const QString revision = ism().*m_panel.revisionPreference;
    if (Revision->Text() == revision)
        ApplyRevision();
    else
        Revision->setText(revision);
}

void TransmitterPanel::loadWakeUpStart() {
    WKUPM->setText(QStringLiteral("0"));
    WKUPR->setText(QStringLiteral("0"));
    // The M box's focus-loss handler computes the wake-up word from the two zeroes.
    WKUPM_LostFocus();
}

void TransmitterPanel::loadStartPowerWord() {
    PowerMwData = 0xC000;
    showWord(PowerMw, PowerMwData);
}

void TransmitterPanel::loadAllLists() {
    CLKout->AddItems(listTexts(clockOutputCodes()));
    ModPol->AddItems(kPolarities);
    ModFreq->AddItems(listTexts(za6x::deviationCodes()));
    Cxtal->AddItems(listTexts(crystalLoadCodes()));
    OutputPower->AddItems(kOutputPowers);
    Revision->AddItems(m_panel.revisionEntries);
    Modulation->AddItems(kModulations);
}

void TransmitterPanel::loadStartBandSelection() {
    // F is set before SelectBand, so the band change works from the start frequency.
    F = 2000;
    SelectBand(m_panel.startBand);
}

void TransmitterPanel::loadHideCalibrationMarker() {
    LabelCalibration->hide();
}

void TransmitterPanel::loadStartCrystal() {
    Cxtal->setText(m_panel.startCrystal);
}

void TransmitterPanel::loadStartCentreFrequency() {
    FreqCenter->setText(m_panel.startCentre);
    FreqCenter_LostFocus();
}

// The same rule as in loadRevisionRule: a different text raises the change that runs the handler,
// while an equal text raises none, so the handler is called directly.
template <typename Control, typename Handler>
void TransmitterPanel::writeRunning(Control *control, const QString &text, Handler handler) {
    if (control->Text() == text)
        handler();
    else
        control->setText(text);
}

void TransmitterPanel::loadStartOutputPower() {
    writeRunning(OutputPower, kOutputPowers[0], [this] { CalcPowerSetting(); });
}

void TransmitterPanel::loadCombinedEnableClear() {
    // Runs pm7's click on the box's current tick, which recomputes the power-management word and,
    // if ticked, clears pm5 and pm4.
    powerBoxClick(0);
}

void TransmitterPanel::loadLowBatteryEntry() {
    // With the Change connection, writeRunning makes the check run once. Without it, setText runs
    // nothing, so the check is called after it.
    if (m_panel.lowBatteryOnChange)
        writeRunning(LBD, QStringLiteral("0"), [this] { LBD_LostFocus(); });
    else {
        LBD->setText(QStringLiteral("0"));
        LBD_LostFocus();
    }
}

void TransmitterPanel::loadRevisionPreference() {
    if (m_panel.revisionRule)
        loadRevisionRule();
    else
        Revision->setText(ism().*m_panel.revisionPreference);
}

void TransmitterPanel::loadAutoConfiguration() {
    // ConfLoad_Click runs only when the preference equals 1.
    if (ism().Pref_CCautoLoad == 1)
        ConfLoad_Click();
}

// ---- Lifecycle

void TransmitterPanel::Form_Unload() {
    // The base's unload runs first; the panel's hide operation follows when the main window's
    // operations exist.
    ControlWordPanel::Form_Unload();
    if (ism().ops && m_panel.hideOperation)
        (ism().ops->*m_panel.hideOperation)();
}

} // namespace corvina
