#include "panels/transmitter/nell_v2.h"

#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

namespace corvina {

namespace {

const QString kRevisionC = QStringLiteral("'C' or below");
const QString kRevisionD = QStringLiteral("'D' or above");
const QString kCalibrationClosed =
    QStringLiteral("Commport not available, please open commport. Synthesizer was not calibrated!");

const QStringList kClockOutputs = {"1 MHz",   "1.25 MHz", "1.66 MHz", "2 MHz",
                                   "2.5 MHz", "3.33 MHz", "5 MHz",    "10 MHz"};
const QStringList kPolarities = {"fo + df", "fo - df"};
const QStringList kDeviations = {"30 kHz",  "60 kHz",  "90 kHz",  "120 kHz",
                                 "150 kHz", "180 kHz", "210 kHz", "240 kHz"};
const QStringList kModulations = {"FSK", "ASK"};
const QStringList kOutputPowers = {"Pmax",   "-3 dB",  "-6 dB",  "-9 dB",
                                   "-12 dB", "-15 dB", "-18 dB", "-21 dB"};
const QStringList kRevisions = {kRevisionC, kRevisionD};

QStringList crystalLoads() {
    QStringList loads;
    for (int i = 0; i < 16; ++i)
        loads << QString::number(8.5 + 0.5 * i, 'f', 1) + QStringLiteral(" pF");
    return loads;
}

// The status row: caption and left edge, status(1) (bit 7) to status(8).
struct StatusBox {
    const char *caption;
    int left;
    bool enabled;
};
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

// The settings lists, one row each.
struct ComboRow {
    const char *name;
    const char *caption;
    const char *startText;
};
constexpr std::array<ComboRow, 6> kComboRows{{
    {"CLKout", "CLK output: ", "1 MHz"},
    {"Cxtal", "Crystal load capacitance: ", "8.5 pF"},
    {"ModPol", "Polarity of modulation (for logic 1):", "fo + df"},
    {"ModFreq", "FSK deviation (df):", "30 kHz"},
    {"Modulation", "Modulation:", "FSK"},
    {"OutputPower", "Relative output power:", "Pmax"},
}};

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

// Sample-code blocks: high and low byte box of each word, in block order.
constexpr std::array<std::pair<int, int>, 5> kSampleBlocks{
    {{1, 2}, {4, 5}, {7, 8}, {9, 10}, {11, 12}}};

} // namespace

const std::array<NellV2::PowerBox, 8> NellV2::kPowerBoxes{{
    {"pm7", "Xtal osc.+ synthesizer", &NellV2::a1, 128},
    {"pm6", "Power amplifier:", &NellV2::a0, 64},
    {"pm5", "Xtal osc.", &NellV2::ex, 32},
    {"pm4", "Synthesizer", &NellV2::es, 16},
    {"pm3", "Power amp.", &NellV2::ea, 8},
    {"pm2", "Low battery detector", &NellV2::eb, 4},
    {"pm1", "Wake-up timer", &NellV2::et, 2},
    {"pm0", "", &NellV2::dc, 1},
}};

TransmitterPanelParams NellV2::za61Params() {
    TransmitterPanelParams p;
    p.windowName = QStringLiteral("NellV2");
    p.caption = QStringLiteral("ZA61  Transmitter Design Assistant");
    p.heading = QStringLiteral("ZA61");
    p.bands = standardBands();
    p.startBand = 0;
    p.revisionRule = true;
    p.hideOperation = &MainWindowOps::NellV2_hide;
    p.configExtension = QStringLiteral("tc");
    p.configFilter =
        QStringLiteral("Transmitter Configuration files (*.tc) | *.tc |All files (*.*)| *.*");
    return p;
}

NellV2::NellV2(IsmState &ism, QWidget *parent) : NellV2(ism, za61Params(), parent) {}

NellV2::NellV2(IsmState &ism, TransmitterPanelParams params, QWidget *parent)
    : ControlWordPanel(ism, params.windowName, params.link, parent), m_panel(std::move(params)) {
    setCaption(m_panel.caption);
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWidth(14145);
    if (ism.platform && ism.platform->makeDialog)
        CommonDialog1 = ism.platform->makeDialog();
    buildLayout();
    connectHandlers();

    setUpdateOrder({Ctrlw, Freqw, OutPowerw, PowerMw, LBDw, Wkupw});
    // Status read: the query goes out on the first tick, the status byte is
    // taken from the receive tail on the second, the third frees the link.
    const auto query = [this] {
        for (const char *command : {"HH\r", "LL\r", "RR\r", "LL\r"})
            sendCommand(QString::fromLatin1(command));
    };
    const auto show = [this] {
        showStatusBits(m_status, unsigned(statusByte(this->ism().Last15, 6)));
        sendCommand(QStringLiteral("HH\r"));
    };
    setStatusReadSteps(100, {{1, query, 2}, {2, show, 100}, {100, {}, 0}});
}

NellV2::~NellV2() = default;

// ---- Layout

void NellV2::buildLayout() {
    const auto label = [this](const QString &caption, int left, int top, int width,
                              const QString &name = {}) {
        auto *l = new Label(caption, this, name);
        placeTwips(l, left, top, width, 255);
        return l;
    };
    const auto entry = [this](const QString &name, int left, int top, int width) {
        auto *box = new TextBox(this, name);
        placeTwips(box, left, top, width, 315);
        return box;
    };

    // Heading: our own text in place of a picture, then the chip name.
    auto *picture = label(QStringLiteral("Transmitter Design Assistant"), 120, 120, 4200,
                          QStringLiteral("Image1"));
    picture->setFont(vbFont(QStringLiteral("Arial"), 12, true));
    auto *heading = label(m_panel.heading, 5880, 120, 1500, QStringLiteral("Label5"));
    heading->setFont(vbFont(QStringLiteral("MS Sans Serif"), 18, true));
    placeTwips(heading, 5880, 120, 1500, 495);

    // Frequency.
    label(QStringLiteral("Center frequency (fo):"), 240, 840, 2040);
    FreqCenter = entry(QStringLiteral("FreqCenter"), 2400, 810, 1200);
    FreqCenter->setText(QStringLiteral("315"));
    label(QStringLiteral("MHz"), 3660, 840, 450);
    Command2 = new CommandButton(QStringLiteral("\u25B2"), this, QStringLiteral("Command2"));
    placeTwips(Command2, 4140, 810, 375, 315);
    Command3 = new CommandButton(QStringLiteral("\u25BC"), this, QStringLiteral("Command3"));
    placeTwips(Command3, 4560, 810, 375, 315);
    Command4 =
        new CommandButton(QStringLiteral("Automatic Update"), this, QStringLiteral("Command4"));
    placeTwips(Command4, 4140, 1200, 1935, 315);

    auto *bandFrame = new Frame(QStringLiteral("Band Selection"), this, QStringLiteral("Band"));
    placeTwips(bandFrame, 6240, 720, 2760, 1080);
    for (int i = 0; i < m_panel.bands.size(); ++i) {
        const QString caption = m_panel.bands[i].caption;
        auto *option = new OptionButton(
            caption, bandFrame, QStringLiteral("Band") + caption.left(caption.indexOf(' ')));
        placeTwips(option, 120 + (i % 2) * 1320, 300 + (i / 2) * 360, 1200, 300);
        m_bandOptions << option;
    }
    // The start band is chosen before any handler listens.
    m_bandOptions[m_panel.startBand]->setValue(true);
    setBold(m_bandOptions[m_panel.startBand], true);
    label(QStringLiteral("Tuning Resolution:"), 9240, 840, 1500);
    FreqStep = entry(QStringLiteral("FreqStep"), 9240, 1140, 600);
    FreqStep->setLocked(true);
    FreqStep->setText(QStringLiteral("2.5"));
    label(QStringLiteral("kHz"), 9900, 1170, 420);

    // Settings lists.
    QList<ComboBox *> combos;
    for (int i = 0; i < int(kComboRows.size()); ++i) {
        const ComboRow &row = kComboRows[std::size_t(i)];
        const int top = 1920 + i * 420;
        label(QString::fromLatin1(row.caption), 240, top + 30, 3000);
        auto *combo = new ComboBox(this, QString::fromLatin1(row.name));
        placeTwips(combo, 3240, top, 1260, 315);
        combo->setText(QString::fromLatin1(row.startText));
        combos << combo;
    }
    CLKout = combos[0];
    Cxtal = combos[1];
    ModPol = combos[2];
    ModFreq = combos[3];
    Modulation = combos[4];
    OutputPower = combos[5];

    // Word boxes.
    std::array<TextBox *, 6> words{};
    for (int i = 0; i < int(kWordRows.size()); ++i) {
        const WordRow &row = kWordRows[std::size_t(i)];
        const int top = 1920 + i * 420;
        auto *caption = label(QString::fromLatin1(row.caption), 4560, top + 30, 2400);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        words[std::size_t(i)] = addWordBox(QString::fromLatin1(row.name), this);
        placeTwips(words[std::size_t(i)], 7020, top, 900, 315);
    }
    Ctrlw = words[0];
    Freqw = words[1];
    OutPowerw = words[2];
    PowerMw = words[3];
    LBDw = words[4];
    Wkupw = words[5];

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
        auto *box =
            new CheckBox(QString::fromLatin1(row.caption), this, QString::fromLatin1(row.name));
        const auto [left, top] = pmPlaces[std::size_t(i)];
        placeTwips(box, left, top, i == 7 ? 255 : 2760, 255);
        if (i < 2) {
            box->hide();
            box->setFocusPolicy(Qt::NoFocus);
        }
        m_pm[std::size_t(i)] = box;
    }
    za61ck =
        label(QStringLiteral("Disable clock output"), 8460, 2520, 2400, QStringLiteral("za61ck"));
    auto *sleep = new CommandButton(QStringLiteral("SLEEP"), this, QStringLiteral("cmdSLEEP"));
    placeTwips(sleep, 8160, 3840, 1200, 315);
    connect(sleep, &CommandButton::Click, this, &NellV2::ApplySleepPreset);

    // Low battery.
    label(QStringLiteral("Low Battery Detection Voltage in 0.1 vdc"), 240, 4560, 3720);
    LBD = entry(QStringLiteral("LBD"), 3960, 4530, 600);
    LBD->setText(QStringLiteral("0"));
    label(QStringLiteral("V="), 4680, 4560, 300);
    LBDV = entry(QStringLiteral("LBDV"), 4980, 4530, 600);
    LBDV->setLocked(true);
    LBDV->setText(QStringLiteral("2.2"));
    label(QStringLiteral("Vdc"), 5640, 4560, 400);

    // Wake-up timer.
    label(QStringLiteral("Wake-up Timer setting:"), 240, 5040, 2280);
    label(QStringLiteral("M:"), 2520, 5040, 300);
    WKUPM = entry(QStringLiteral("WKUPM"), 2820, 5010, 600);
    WKUPM->setToolTip(QStringLiteral("Multiplier of the Wake-up timer period"));
    label(QStringLiteral("R:"), 3540, 5040, 300);
    WKUPR = entry(QStringLiteral("WKUPR"), 3840, 5010, 600);
    label(QStringLiteral("Time:"), 4560, 5040, 480);
    WKUPTIME = entry(QStringLiteral("WKUPTIME"), 5040, 5010, 1200);
    WKUPTIME->setLocked(true);
    Label7 = label(QStringLiteral("sec"), 6300, 5040, 480, QStringLiteral("Label7"));

    // Actions.
    placeTwips(LabelUpdate, 240, 5940, 2280, 255);
    auto *update = new CommandButton(QStringLiteral("Update"), this, QStringLiteral("Update"));
    update->setFont(vbFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    placeTwips(update, 2640, 5760, 1935, 555);
    connect(update, &CommandButton::Click, this, &ControlWordPanel::UpdateCycle);
    placeTwips(LabelCalibration, 0, 6540, 2520, 255);
    auto *calibrate = new CommandButton(QStringLiteral("Calibrate Synthesizer"), this,
                                        QStringLiteral("CalibratePLL"));
    placeTwips(calibrate, 2640, 6480, 1935, 375);
    connect(calibrate, &CommandButton::Click, this, &NellV2::CalibrateSynthesizer);

    // Status row.
    auto *read =
        new CommandButton(QStringLiteral("Read Status"), this, QStringLiteral("ReadStatus"));
    placeTwips(read, 600, 7320, 1335, 375);
    connect(read, &CommandButton::Click, this, &ControlWordPanel::StatusReadSequence);
    label(QStringLiteral("Status register:"), 2925, 7020, 1800, QStringLiteral("Text3"));
    for (int i = 0; i < int(kStatusBoxes.size()); ++i) {
        const StatusBox &row = kStatusBoxes[std::size_t(i)];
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
    placeTwips(IRQpoll, 2280, 9600, 1095, 375);
    placeTwips(IRQ, 3480, 9480, 735, 315);
    auto *confLoad = new CommandButton(QStringLiteral("Load a previous configuration"), this,
                                       QStringLiteral("ConfLoad"));
    placeTwips(confLoad, 10680, 9600, 2655, 375);
    confLoad->setFocusPolicy(Qt::NoFocus);
    connect(confLoad, &CommandButton::Click, this, &NellV2::ConfLoad_Click);
    auto *confSave = new CommandButton(QStringLiteral("Save current configuration"), this,
                                       QStringLiteral("ConfSave"));
    placeTwips(confSave, 10680, 9960, 2655, 375);
    confSave->hide();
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
    connect(ShowStatus, &CommandButton::Click, this, &NellV2::ShowStatus_Click);

    auto *revisionFrame =
        new Frame(QStringLiteral("Select revision:"), this, QStringLiteral("Frame1"));
    placeTwips(revisionFrame, 9240, 10200, 1935, 735);
    Revision = new ComboBox(revisionFrame, QStringLiteral("Revision"));
    placeTwips(Revision, 120, 300, 1695, 315);
    Revision->setText(kRevisionD);
    revisionFrame->hide();
    Yellow = new TextBox(this, QStringLiteral("Yellow"));
    setBackColor(Yellow, vb::LightYellow);
    Yellow->hide();
    Green = new TextBox(this, QStringLiteral("Green"));
    setBackColor(Green, vb::LightGreen);
    Green->hide();
}

void NellV2::buildSampleCode(int left, int top) {
    const auto line = [this, left](const QString &text, int lineTop) {
        auto *l = new Label(text, this);
        placeTwips(l, left, lineTop, 2880, 195);
        l->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
        return l;
    };
    auto *title = new Label(QStringLiteral("Sample Code"), this);
    title->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeTwips(title, left, top, 1800, 255);
    int y = top + 300;
    for (const auto &[high, low] : kSampleBlocks) {
        line(QStringLiteral(" nSS = 0             //Slave select low"), y);
        for (int index : {high, low}) {
            y += 195;
            line(QStringLiteral(" SPIODATA = "), y);
            auto *box = new TextBox(this, QStringLiteral("Text%1").arg(index));
            box->setFrame(false);
            box->setLocked(true);
            box->setFocusPolicy(Qt::NoFocus);
            placeTwips(box, left + 900, y, 600, 195);
            m_sampleBytes[std::size_t(index)] = box;
            y += 195;
            line(QStringLiteral(" SPIOdone()        //wait for spio"), y);
        }
        y += 195;
        line(QStringLiteral(" nSS = 1             //Slave select high"), y);
        y += 255;
    }
    auto *write = new CommandButton(QStringLiteral("Write File"), this, QStringLiteral("Command1"));
    placeTwips(write, 11760, 7920, 1215, 375);
    auto *done = new Label(QStringLiteral("C:/ZA61.txt   Done"), this, QStringLiteral("Label81"));
    placeTwips(done, 11040, 8400, 2520, 255);
    done->hide();
}

// ---- Handlers

void NellV2::connectHandlers() {
    connect(FreqCenter, &TextBox::KeyPress, this, [this](int &key) {
        if (key == 13)
            FreqCenter_LostFocus();
    });
    connect(FreqCenter, &TextBox::LostFocus, this, &NellV2::FreqCenter_LostFocus);
    connect(Command2, &CommandButton::Click, this, [this] { StepFrequency(1); });
    connect(Command3, &CommandButton::Click, this, [this] { StepFrequency(-1); });
    connect(Command4, &CommandButton::Click, this, &NellV2::Command4_Click);
    for (int i = 0; i < m_bandOptions.size(); ++i)
        connect(m_bandOptions[i], &OptionButton::Click, this, [this, i] { SelectBand(i); });

    // A list choice and typing run the same computation.
    const auto onEdit = [this](ComboBox *combo, auto handler) {
        connect(combo, &ComboBox::Click, this, handler);
        connect(combo, &ComboBox::Change, this, handler);
    };
    onEdit(CLKout, [this] {
        D = listCode(kClockOutputs, CLKout->Text(), D);
        CalcConfigCommand();
    });
    onEdit(Cxtal, [this] {
        X = listCode(crystalLoads(), Cxtal->Text(), X);
        CalcConfigCommand();
    });
    onEdit(ModPol, [this] {
        m3 = ModPol->Text() == kPolarities[0] ? 0 : 1;
        CalcConfigCommand();
    });
    onEdit(ModFreq, [this] {
        M = listCode(kDeviations, ModFreq->Text(), M);
        CalcConfigCommand();
    });
    onEdit(OutputPower, [this] { CalcPowerSetting(); });
    onEdit(Modulation, [this] { CalcPowerSetting(); });
    onEdit(Revision, [this] { ApplyRevision(); });

    for (int i = 0; i < 8; ++i)
        connect(m_pm[std::size_t(i)], &CheckBox::Click, this, [this, i] { powerBoxClick(i); });

    connect(LBD, &TextBox::KeyPress, this, [this](int &key) {
        if (key == 13)
            LBD_LostFocus();
    });
    connect(LBD, &TextBox::LostFocus, this, &NellV2::LBD_LostFocus);
    for (TextBox *box : {WKUPM, WKUPR}) {
        connect(box, &TextBox::KeyPress, this, [this](int &key) {
            if (key == 13)
                WKUPM_LostFocus();
        });
        connect(box, &TextBox::LostFocus, this, &NellV2::WKUPM_LostFocus);
    }

    // A word box's change fills its sample-code bytes.
    const auto bytes = [this](TextBox *word, int high, int low, QString &varHigh, QString &varLow) {
        connect(word, &TextBox::Change, this, [this, word, high, low, &varHigh, &varLow] {
            varHigh = highByteText(word->Text());
            varLow = lowByteText(word->Text());
            m_sampleBytes[std::size_t(high)]->setText(varHigh);
            m_sampleBytes[std::size_t(low)]->setText(varLow);
        });
    };
    bytes(Ctrlw, 1, 2, var1, var2);
    bytes(Freqw, 4, 5, var3, var4);
    bytes(PowerMw, 9, 10, var7, var8);
    bytes(LBDw, 11, 12, var9, var10);
    // The low-battery word also takes the power-setting pair as it stands.
    connect(LBDw, &TextBox::Change, this, [this] {
        var11 = highByteText(OutPowerw->Text());
        var12 = QStringLiteral("00H");
        m_sampleBytes[7]->setText(var11);
        m_sampleBytes[8]->setText(var12);
    });
}

FrequencyBand NellV2::currentBand() const {
    FrequencyBand band;
    band.C1 = C1;
    band.C2 = C2;
    band.B = B;
    return band;
}

void NellV2::CalcConfigCommand() {
    CtrlwData = corvina::CalcConfigCommand(B, D, X, m3, M);
    showWord(Ctrlw, CtrlwData);
    showUpdateNeeded();
}

void NellV2::SelectBand(int band) {
    if (band < 0 || band >= m_panel.bands.size())
        return;
    const FrequencyBand &row = m_panel.bands[band];
    C1 = row.C1;
    C2 = row.C2;
    B = row.B;
    CalcConfigCommand();
    LabelCalibration->show();
    // F and the frequency word stay: the same word now means a frequency of
    // the new band.
    FreqCenter->setText(numText(centreFrequency(F, row)));
    FreqStep->setText(row.stepText);
    for (int i = 0; i < m_bandOptions.size(); ++i)
        setBold(m_bandOptions[i], i == band);
}

void NellV2::FreqCenter_LostFocus() {
    const FrequencyParameter parameter = frequencyParameter(Val(FreqCenter->Text()), currentBand());
    F = parameter.F;
    Statusline->setText(QStringLiteral(" "));
    if (parameter.clamp < 0)
        Statusline->setText(QStringLiteral("Minimum frequency reached!"));
    else if (parameter.clamp > 0)
        Statusline->setText(QStringLiteral("Maximum frequency reached!"));
    FreqCenter->setText(numText(centreFrequency(F, currentBand())));
    FreqwData = CalcFrequencyCommand(F);
    showWord(Freqw, FreqwData);
    showUpdateNeeded();
}

void NellV2::StepFrequency(int direction) {
    F = stepFrequency(Val(FreqCenter->Text()), Val(FreqStep->Text()), direction);
    FreqCenter->setText(numTextSingle(F));
    FreqCenter_LostFocus();
    if (automatic_update == 1)
        UpdateCycle();
}

void NellV2::Command4_Click() {
    if (automatic_update == 0) {
        automatic_update = 1;
        Command4->setText(QStringLiteral("Automatic Update ON"));
    } else if (automatic_update == 1) {
        automatic_update = 0;
        Command4->setText(QStringLiteral("Automatic Update OFF"));
    }
}

void NellV2::CalcPowerSetting() {
    const bool fullRange = !m_panel.revisionRule || RevFlag == 1;
    const PowerSetting setting = corvina::CalcPowerSetting(OutputPower->Text(), Modulation->Text(),
                                                           fullRange ? 7 : 3, fullRange ? 8 : 4);
    P = setting.P;
    OutputwData = setting.word;
    showWord(OutPowerw, OutputwData);
    showUpdateNeeded();
    var5 = highByteText(OutPowerw->Text());
    var6 = QStringLiteral("00H");
    m_sampleBytes[7]->setText(var5);
    m_sampleBytes[8]->setText(var6);
}

void NellV2::fillOutputPowerList(int entries) {
    OutputPower->Clear();
    OutputPower->setText(kOutputPowers[0]);
    for (int i = 0; i < entries; ++i)
        OutputPower->AddItem(kOutputPowers[i]);
}

void NellV2::ApplyRevision() {
    const QString text = Revision->Text();
    if (text == kRevisionC) {
        if (RevFlag != 0)
            fillOutputPowerList(4);
        setBackColor(Revision, backColor(Yellow));
        RevFlag = 0;
    } else if (text == kRevisionD) {
        if (RevFlag != 1)
            fillOutputPowerList(8);
        setBackColor(Revision, backColor(Green));
        RevFlag = 1;
    }
    CalcPowerSetting();
}

void NellV2::powerBoxClick(int index) {
    const PowerBox &row = kPowerBoxes[std::size_t(index)];
    CheckBox *box = m_pm[std::size_t(index)];
    const bool ticked = box->Value() == 1;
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
    setBold(index == 7 ? static_cast<QWidget *>(za61ck) : box, ticked);
    CalcPowerCommand();
}

void NellV2::CalcPowerCommand() {
    PowerMwData = corvina::CalcPowerCommand(a1, a0, ex, es, ea, eb, et, dc);
    showWord(PowerMw, PowerMwData);
    showUpdateNeeded();
}

void NellV2::LBD_LostFocus() {
    const int code = lowBatteryCode(Val(LBD->Text()));
    LBD->setText(numText(code));
    showWord(LBDw, CalcLowBatteryCommand(code));
    LBDV->setText(numText(lowBatteryVolts(code)));
    showUpdateNeeded();
}

void NellV2::WKUPM_LostFocus() {
    const WakeUpTimer timer = CalcWakeUpTimer(Val(WKUPM->Text()), Val(WKUPR->Text()));
    WM = timer.WM;
    WR = timer.WR;
    WKUPM->setText(numText(WM));
    WKUPR->setText(numText(WR));
    WKUPTIME->setText(numText(timer.time));
    Label7->setCaption(timer.unit);
    showWord(Wkupw, timer.word);
    showUpdateNeeded();
}

// ---- Link operations of this panel

void NellV2::CalibrateSynthesizer() {
    if (!portReadyFor(kCalibrationClosed))
        return;
    es = 0;
    PowerMwData = corvina::CalcPowerCommand(a1, a0, ex, es, ea, eb, et, dc);
    showWord(PowerMw, PowerMwData);
    bool sent = SendControlWord(PowerMw);
    es = 16;
    m_pm[3]->setValue(1);
    PowerMwData = corvina::CalcPowerCommand(a1, a0, ex, es, ea, eb, et, dc);
    showWord(PowerMw, PowerMwData);
    sent = SendControlWord(PowerMw) && sent;
    // A port lost on the way leaves the settings as a calibration leaves
    // them, but is reported instead of "Sent" and keeps the marker.
    if (!sent) {
        reportPortFault(kCalibrationClosed);
        return;
    }
    calibrationDone();
    ism().CommStatus->setText(QStringLiteral("Sent"));
}

void NellV2::ApplySleepPreset() {
    m_pm[7]->setValue(1);
    for (int i = 2; i <= 6; ++i)
        m_pm[std::size_t(i)]->setValue(0);
    dc = 1;
    et = eb = ea = es = ex = 0;
    CalcPowerCommand();
}

void NellV2::ShowStatus_Click() {
    if (Height() == 9100) {
        setHeight(9800);
        ShowStatus->setText(QStringLiteral("Hide Status"));
    } else {
        setHeight(9100);
        ShowStatus->setText(QStringLiteral("Show Status"));
    }
}

// ---- Lifecycle

void NellV2::Form_Load() {
    IsmState &state = ism();
    if (state.CurrentPath.isEmpty())
        state.CurrentPath = QStringLiteral("C:\\");
    if (state.CurrentDrive.isEmpty())
        state.CurrentDrive = QStringLiteral("C:\\");
    if (CommonDialog1) {
        CommonDialog1->DefaultExt = m_panel.configExtension;
        CommonDialog1->Filter = m_panel.configFilter;
        CommonDialog1->FilterIndex = 1;
    }
    setTop(0);
    setLeft(0);
    setHeight(9100);

    const FrequencyBand &start = m_panel.bands[m_panel.startBand];
    C1 = start.C1;
    C2 = start.C2;
    B = start.B;

    CtrlwData = 0x8000;
    showWord(Ctrlw, CtrlwData);
    FreqwData = 0xA7D0;
    showWord(Freqw, FreqwData);
    OutputwData = 0xB0;
    showWord(OutPowerw, OutputwData);
    PowerMwData = 0xC000;
    showWord(PowerMw, PowerMwData);
    LBD->setText(QStringLiteral("0"));
    showWord(LBDw, 0xC200);
    LBDV->setText(QStringLiteral("2.2"));
    F = 2000;
    RevFlag = 1;

    CLKout->AddItems(kClockOutputs);
    ModPol->AddItems(kPolarities);
    ModFreq->AddItems(kDeviations);
    Cxtal->AddItems(crystalLoads());
    OutputPower->AddItems(kOutputPowers);
    Statusline->setText(
        QStringLiteral("Update chip control words, and power management settings!"));
    Revision->AddItems(kRevisions);
    Modulation->AddItems(kModulations);

    // Setting the revision text runs its rule; the same text as the one shown
    // raises no change, so run the rule then too.
    const QString revision = state.Pref_NellRevision;
    if (Revision->Text() == revision)
        ApplyRevision();
    else
        Revision->setText(revision);

    WKUPM->setText(QStringLiteral("0"));
    WKUPR->setText(QStringLiteral("0"));
    WKUPM_LostFocus();
    if (state.Pref_CCautoLoad == 1)
        ConfLoad_Click();
}

void NellV2::Form_Unload() {
    ControlWordPanel::Form_Unload();
    if (ism().ops && m_panel.hideOperation)
        (ism().ops->*m_panel.hideOperation)();
}

} // namespace corvina
