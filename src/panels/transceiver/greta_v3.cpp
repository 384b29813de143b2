#include "panels/transceiver/greta_v3.h"

#include "panels/control_word/list_codes.h"
#include "panels/control_word/sample_code_file.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/platform_error.h"
#include "platform/record_file.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QEvent>

#include <cmath>

namespace corvina {

namespace {

constexpr int kClientWidth = 14160;
constexpr int kClientHeight = 9825;

const QStringList kClockRecoveryModes = {"Fast", "Slow", "Auto"};
const QStringList kPolarities = {"fo + df", "fo - df"};
const QStringList kOutputPowers = {"Pmax",   "-3 dB",  "-6 dB",  "-9 dB",
                                   "-12 dB", "-15 dB", "-18 dB", "-21 dB"};

// The tabs, in order; tab i shows Frame(i).
const std::array<const char *, 7> kTabCaptions = {
    "Wake-Up Timer", "Duty-Cycle",      "Batt. Detect/Clock", "AFA",
    "Data Rate",     "Baseband Filter", "FIFO/Reset",
};

// The status boxes' design captions, status(1) to status(16).
const std::array<const char *, 16> kStatusCaptions = {
    "FIFTXRX", "POR",   "FIFOV/UR", "WKINT",  "INTRST", "LB",   "FIFEMP", "RSSI/AT",
    "GDQD",    "CRLCK", "AFATGL",   "OFFSGN", "OFF3",   "OFF2", "OFF1",   "OFF0",
};

Label *addLabel(QWidget *parent, const QString &caption, int left, int top, int width,
                const QString &name = {}) {
    auto *label = new Label(caption, parent, name);
    placeTwips(label, left, top, width, 255);
    return label;
}

// A caption that ends where its control begins.
Label *addCaption(QWidget *parent, const QString &caption, int right, int top, int width,
                  const QString &name = {}) {
    auto *label = addLabel(parent, caption, right - width, top + 30, width, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

CheckBox *addCheck(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                   int width) {
    auto *box = new CheckBox(caption, parent, name);
    placeTwips(box, left, top, width, 255);
    return box;
}

ComboBox *addCombo(QWidget *parent, const QString &name, int left, int top, int width) {
    auto *combo = new ComboBox(parent, name);
    placeTwips(combo, left, top, width, 315);
    return combo;
}

TextBox *addBox(QWidget *parent, const QString &name, int left, int top, int width,
                bool locked = false) {
    auto *box = new TextBox(parent, name);
    placeTwips(box, left, top, width, 285);
    box->setLocked(locked);
    return box;
}

// A control of the base moved into a tab frame.
void moveInto(QWidget *control, QWidget *frame, int left, int top, int width, int height = 285) {
    control->setParent(frame);
    placeTwips(control, left, top, width, height);
    control->show();
}

// A small picture-like button that leaves the focus where it is.
CommandButton *addArrow(QWidget *parent, const QString &name, bool up, int left, int top) {
    auto *button =
        new CommandButton(up ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), parent, name);
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, left, top, 255, 150);
    return button;
}

} // namespace

ControlWordPanelParams GretaV3::ze6xParams() {
    ControlWordPanelParams p;
    p.terminator = QStringLiteral("\r");
    p.updateCloseTerminator = QStringLiteral("\r");
    p.updateClosedText = linktext::controlCommandsNotUpdated();
    p.irqPosition = 3;
    p.sentAfterSupplyVoltage = false;
    p.bands = standardBands();
    p.bandFrameCaption = QStringLiteral("Band Selection");
    p.lowBatteryBase = ze6x::kLowBatteryBase;
    p.wakeUpUnitName = QStringLiteral("Label8");
    return p;
}

GretaV3::GretaV3(IsmState &ism, QWidget *parent)
    : ControlWordPanel(ism, QStringLiteral("GretaV3"), ze6xParams(), parent) {
    setCaption(QStringLiteral("ZE61 Transceiver Design Assistant"));
    setBorder(Border::FixedSingle, true, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    resize(sizeHint());
    buildLayout();
    connectHandlers();
    setUpdateOrder({Ctrlw, Freqw, PowerW, Recw, TXCtrlw, Wkupw, Dutyw, LBDw, AFCw, Dataratew,
                    Datafiltw, FIFOw, Text13, Text15});
    setStatusReadSteps(50, {{1, [this] { statusReadStart(); }, 2},
                            {2, [this] { statusReadFirstByte(); }, 3},
                            {3, [this] { statusReadSecondByte(); }, 100},
                            {100, [this] { statusReadEnd(); }, 0}});
    setLoadSequence();
}

GretaV3::~GretaV3() = default;

QSize GretaV3::sizeHint() const {
    return {twipsToPixels(kClientWidth), twipsToPixels(kClientHeight)};
}

// ---- Layout

void GretaV3::buildLayout() {
    buildMainArea();
    buildTabs();
    buildStatusArea();
    buildSampleCode();
    buildHiddenControls();
}

void GretaV3::buildMainArea() {
    // Heading: our own text in place of a picture, then the chip name.
    auto *picture =
        new Label(QStringLiteral("Transceiver Design Assistant"), this, QStringLiteral("Image2"));
    picture->setFont(vbFont(QStringLiteral("Arial"), 12, true));
    picture->setWordWrap(true);
    placeTwips(picture, 0, 0, 2205, 1005);
    Label80 = new Label(QStringLiteral("ZE61"), this, QStringLiteral("Label80"));
    Label80->setFont(vbFont(QStringLiteral("MS Sans Serif"), 20.25, true));
    placeTwips(Label80, 6150, 240, 1500, 495);

    // Left column: the power-management enables, the configuration enables,
    // SLEEP, the pin-8 function and the ZE62's PLL options.
    const std::array<std::pair<CheckBox **, std::pair<const char *, const char *>>, 8> power{{
        {&chb_er, {"chb_er", "Enable the receiver"}},
        {&chb_ebb, {"chb_ebb", "Enable receiver baseband"}},
        {&chb_ew, {"chb_ew", "Enable the wake-up timer"}},
        {&chb_eb, {"chb_eb", "Enable the low battery detector"}},
        {&chb_dc, {"chb_dc", "Disable the clock output"}},
        {&chb_es, {"chb_es", "Enable the synthesizer"}},
        {&chb_ex, {"chb_ex", "Enable the oscillator"}},
        {&chb_et, {"chb_et", "Enable the transmitter"}},
    }};
    for (std::size_t i = 0; i < power.size(); ++i)
        *power[i].first =
            addCheck(this, QString::fromLatin1(power[i].second.first),
                     QString::fromLatin1(power[i].second.second), 240, 1320 + int(i) * 240, 2880);
    EnTXLatch = addCheck(this, QStringLiteral("EnTXLatch"), QStringLiteral("Enable TX Register"),
                         240, 3240, 2880);
    EnRxFIFO = addCheck(this, QStringLiteral("EnRxFIFO"), QStringLiteral("Enable RX FIFO"), 240,
                        3480, 2880);
    cmdSLEEP = new CommandButton(QStringLiteral("SLEEP"), this, QStringLiteral("cmdSLEEP"));
    placeTwips(cmdSLEEP, 240, 3800, 1215, 330);
    auto *pin8 = new Frame(QStringLiteral("Pin8 function"), this, QStringLiteral("Frame2"));
    setBackColor(pin8, vb::PanelBack);
    placeTwips(pin8, 240, 4200, 2640, 840);
    Pin8IsInt =
        new OptionButton(QStringLiteral("Interrupt input"), pin8, QStringLiteral("Pin8IsInt"));
    placeTwips(Pin8IsInt, 120, 240, 2400, 255);
    Pin8IsVDI =
        new OptionButton(QStringLiteral("Data Detector output"), pin8, QStringLiteral("Pin8IsVDI"));
    placeTwips(Pin8IsVDI, 120, 500, 2400, 255);
    Check1 = addCheck(this, QStringLiteral("Check1"), QStringLiteral("Xal Low Power on"), 240, 5100,
                      2880);
    Check2 =
        addCheck(this, QStringLiteral("Check2"), QStringLiteral("PLL Dithering"), 240, 5355, 2880);
    Check3 = addCheck(this, QStringLiteral("Check3"), QStringLiteral("PLL BW/Data Rate >90Kbs"),
                      240, 5610, 2880);

    // Settings column.
    constexpr int kLeft = 4920;
    const auto caption = [this](const char *text, int top, const QString &name = {}) {
        return addCaption(this, QString::fromLatin1(text), kLeft - 60, top, kLeft - 60 - 3360,
                          name);
    };
    caption("Center frequency   ", 1320);
    placeTwips(FreqCenter, kLeft, 1320, 1095, 285);
    addLabel(this, QStringLiteral(" MHz"), 6060, 1350, 480);
    placeTwips(Command2, 6600, 1320, 330, 285);
    placeTwips(Command3, 6960, 1320, 330, 285);
    Command2->setFocusPolicy(Qt::NoFocus);
    Command3->setFocusPolicy(Qt::NoFocus);
    Command2->setToolTip(QStringLiteral("Raise the frequency"));
    Command3->setToolTip(QStringLiteral("Lowers the frequecy"));
    Command4->setToolTip(QStringLiteral("The arrows then also update the chip"));
    placeTwips(Command4, 6360, 1800, 1215, 375);
    caption("Crystal load  ", 1680);
    Cxtal = addCombo(this, QStringLiteral("Cxtal"), kLeft, 1680, 1215);
    caption("LNA gain: ", 2040);
    LNAgain = addCombo(this, QStringLiteral("LNAgain"), kLeft, 2040, 1215);
    caption("DRSSI: ", 2400);
    DRSSI = addCombo(this, QStringLiteral("DRSSI"), kLeft, 2400, 1215);
    caption("Baseband bandwith: ", 2760);
    BasebandBW = addCombo(this, QStringLiteral("BasebandBW"), kLeft, 2760, 1215);
    caption("Valid Data Detector:", 3120);
    VDI = addCombo(this, QStringLiteral("VDI"), kLeft, 3120, 1215);
    caption("FSK Deviation (df):", 3480);
    ModFreq = addCombo(this, QStringLiteral("ModFreq"), kLeft, 3480, 1215);
    ModFreq->setText(QStringLiteral("15 kHz"));
    caption("Pout:  ", 3840);
    OutputPower = addCombo(this, QStringLiteral("OutputPower"), kLeft, 3840, 1215);
    OutputPower->setText(QStringLiteral("Pmax"));
    caption("Polarity of mod:  ", 4200);
    ModPol = addCombo(this, QStringLiteral("ModPol"), kLeft, 4200, 1215);
    ModPol->setText(QStringLiteral("fo + df"));
    Label82 = caption("Synch Char. Byte:  ", 4560, QStringLiteral("Label82"));
    Text14 = addBox(this, QStringLiteral("Text14"), kLeft, 4560, 615);
    Text14->setText(QStringLiteral("D4"));
    Text14->installEventFilter(this);
    Label84 = caption("Clock Buffer Slew: ", 4920, QStringLiteral("Label84"));
    Combo1 = addCombo(this, QStringLiteral("Combo1"), kLeft, 4920, 1215);
    Combo1->setText(QStringLiteral(">5 MHz"));

    // Band and tuning resolution.
    placeTwips(BandFrame, 7680, 1320, 3135, 1080);
    const std::array<std::pair<int, int>, 4> bandPlaces{
        {{120, 300}, {120, 700}, {1560, 300}, {1560, 700}}};
    for (int i = 0; i < BandOptions.size() && i < 4; ++i)
        placeTwips(BandOptions[i], bandPlaces[std::size_t(i)].first,
                   bandPlaces[std::size_t(i)].second, 1335, 285);
    setDesignBand(0);
    addLabel(this, QStringLiteral("Tuning Resolution  "), 7680, 2430, 1620);
    placeTwips(FreqStep, 9360, 2400, 615, 285);
    FreqStep->setText(QStringLiteral("2.5"));
    addLabel(this, QStringLiteral("  kHz"), 9990, 2430, 480);

    // Word column.
    Ctrlw = addWordBox(QStringLiteral("Ctrlw"), this);
    PowerW = addWordBox(QStringLiteral("PowerW"), this);
    Recw = addWordBox(QStringLiteral("Recw"), this);
    TXCtrlw = addWordBox(QStringLiteral("TXCtrlw"), this);
    Text13 = addWordBox(QStringLiteral("Text13"), this);
    Text15 = addWordBox(QStringLiteral("Text15"), this);
    const std::array<std::tuple<TextBox *, const char *, const char *>, 7> words{{
        {Ctrlw, "Configuration Register:", ""},
        {Freqw, "Frequency Setting Register:", ""},
        {PowerW, "Power Management Register:", ""},
        {Recw, "Receiver Control Register:", ""},
        {TXCtrlw, "Transmitter Configuration:", ""},
        {Text13, "Synch  Char Command:", "Label83"},
        {Text15, "PLL Command:", "Label85"},
    }};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int top = 2760 + int(i) * 360;
        auto *label = addLabel(this, QString::fromLatin1(std::get<1>(words[i])), 7680, top + 30,
                               2340, QString::fromLatin1(std::get<2>(words[i])));
        if (i == 5)
            Label83 = label;
        if (i == 6)
            Label85 = label;
        placeTwips(std::get<0>(words[i]), 10080, top, 780, 285);
    }

    // Sending.
    placeTwips(LabelUpdate, 240, 8280, 2340, 255);
    Update = new CommandButton(QStringLiteral("Update"), this, QStringLiteral("Update"));
    Update->setFont(vbFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    placeTwips(Update, 2640, 8160, 1935, 585);
    placeTwips(LabelCalibration, 4680, 8280, 2640, 255);
    CalibratePLL = new CommandButton(QStringLiteral("Calibrate Synthesizer"), this,
                                     QStringLiteral("CalibratePLL"));
    placeTwips(CalibratePLL, 7380, 8160, 1935, 585);
}

void GretaV3::buildTabs() {
    TabStrip1 = new TabStrip(this, QStringLiteral("TabStrip1"));
    placeTwips(TabStrip1, 240, 6360, 9780, 1560);
    for (const char *caption : kTabCaptions)
        TabStrip1->addTab(QString::fromLatin1(caption));
    for (int i = 0; i < 7; ++i) {
        auto *frame =
            new Frame(QString::fromLatin1(kTabCaptions[std::size_t(i)]), this, "Frame", i + 1);
        setBackColor(frame, vb::PanelBack);
        placeTwips(frame, 300 + i * 60, 6720, 9600, 1140);
        m_frames[std::size_t(i)] = frame;
    }
    buildWakeUpTab(m_frames[0]);
    buildDutyTab(m_frames[1]);
    buildBatteryTab(m_frames[2]);
    buildAfcTab(m_frames[3]);
    buildDataRateTab(m_frames[4]);
    buildFilterTab(m_frames[5]);
    buildFifoTab(m_frames[6]);
}

void GretaV3::buildWakeUpTab(QWidget *frame) {
    addLabel(frame,
             QStringLiteral("The Wake-up timer can be enabled by the Power Management command."),
             120, 60, 6600);
    addLabel(frame, QStringLiteral("M:"), 120, 450, 300);
    moveInto(WKUPM, frame, 420, 420, 600);
    ImgWKUPM_Up = addArrow(frame, QStringLiteral("ImgWKUPM_Up"), true, 1035, 420);
    ImgWKUPM_Down = addArrow(frame, QStringLiteral("ImgWKUPM_Down"), false, 1035, 570);
    addLabel(frame, QStringLiteral("R:"), 1440, 450, 300);
    moveInto(WKUPR, frame, 1740, 420, 600);
    ImgWKUPR_Up = addArrow(frame, QStringLiteral("ImgWKUPR_Up"), true, 2355, 420);
    ImgWKUPR_Down = addArrow(frame, QStringLiteral("ImgWKUPR_Down"), false, 2355, 570);
    addLabel(frame, QStringLiteral("Time = M*2     [ms]"), 2880, 450, 1800);
    auto *exponent = addLabel(frame, QStringLiteral("R"), 3570, 360, 150);
    exponent->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
    addLabel(frame, QStringLiteral("Time:"), 120, 780, 600);
    moveInto(WKUPTIME, frame, 720, 750, 1200);
    moveInto(WakeUpUnit, frame, 1980, 780, 600, 255);
    addCaption(frame, QStringLiteral("Wake-up Timer Command:"), 7620, 750, 2220);
    moveInto(Wkupw, frame, 7680, 750, 780);
}

void GretaV3::buildDutyTab(QWidget *frame) {
    enlowdc = addCheck(frame, QStringLiteral("enlowdc"),
                       QStringLiteral(" Enable Low Duty-cycle operation"), 120, 60, 3600);
    addLabel(frame, QStringLiteral("M:"), 120, 450, 300);
    DUTY_USEM = addBox(frame, QStringLiteral("DUTY_USEM"), 420, 420, 600, true);
    addLabel(frame, QStringLiteral("D:"), 1440, 450, 300);
    DUTY = addBox(frame, QStringLiteral("DUTY"), 1740, 420, 600);
    DUTY->setText(QStringLiteral("1"));
    addLabel(frame, QStringLiteral("Duty cycle = (D * 2 + 1) / M * 100 [%]"), 2880, 450, 3000);
    addCaption(frame, QStringLiteral("Duty cycle:"), 4020, 750, 1080);
    DUTY_CALC = addBox(frame, QStringLiteral("DUTY_CALC"), 4080, 750, 900, true);
    addLabel(frame, QStringLiteral("%"), 5040, 780, 240);
    addCaption(frame, QStringLiteral("Duty-cycle Command:"), 7620, 750, 2220);
    Dutyw = addWordBox(QStringLiteral("Dutyw"), frame);
    placeTwips(Dutyw, 7680, 750, 780, 285);
}

void GretaV3::buildBatteryTab(QWidget *frame) {
    addLabel(frame,
             QStringLiteral("The Low Battery Detector can be enabled by the Power Management "
                            "command."),
             120, 60, 6600);
    addLabel(frame, QStringLiteral("CLK output:"), 120, 450, 1080);
    CLKout = addCombo(frame, QStringLiteral("CLKout"), 1200, 420, 1260);
    addLabel(frame, QStringLiteral("V:"), 120, 780, 300);
    moveInto(LBD, frame, 420, 750, 600);
    addLabel(frame, QStringLiteral("V       = 2.2 + V * 0.1 [V]"), 2880, 780, 2400);
    auto *lowered = addLabel(frame, QStringLiteral("lb"), 2985, 870, 195);
    lowered->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
    addLabel(frame, QStringLiteral("Vlb:"), 1200, 780, 420);
    moveInto(LBDV, frame, 1620, 750, 600);
    addLabel(frame, QStringLiteral("V"), 2280, 780, 240);
    addCaption(frame, QStringLiteral("Battery/Clock Command:"), 7620, 750, 2220);
    moveInto(LBDw, frame, 7680, 750, 780);
}

void GretaV3::buildAfcTab(QWidget *frame) {
    afcen = addCheck(frame, QStringLiteral("afcen"), QStringLiteral("Enable AFC"), 120, 60, 2040);
    afcfi = addCheck(frame, QStringLiteral("afcfi"), QStringLiteral("Enable fine mode"), 120, 360,
                     2040);
    afcst = addCheck(frame, QStringLiteral("afcst"), QStringLiteral("Strobe"), 120, 660, 2040);
    afcoen =
        addCheck(frame, QStringLiteral("afcoen"), QStringLiteral("Output Enable"), 2280, 60, 1700);
    addCaption(frame, QStringLiteral("Mode :"), 4860, 60, 840);
    AFCauto = addCombo(frame, QStringLiteral("AFCauto"), 4920, 30, 2400);
    addCaption(frame, QStringLiteral("AFC range:"), 4860, 420, 960);
    AFCres = addCombo(frame, QStringLiteral("AFCres"), 4920, 390, 1500);
    addCaption(frame, QStringLiteral("AFC Command:"), 7620, 750, 2220);
    AFCw = addWordBox(QStringLiteral("AFCw"), frame);
    placeTwips(AFCw, 7680, 750, 780, 285);
}

void GretaV3::buildDataRateTab(QWidget *frame) {
    dataratepresc = addCheck(frame, QStringLiteral("dataratepresc"),
                             QStringLiteral(" Enable prescaller (1/8)"), 120, 60, 2400);
    addLabel(frame, QStringLiteral("R:"), 120, 450, 300);
    DATARATEDIV = addBox(frame, QStringLiteral("DATARATEDIV"), 420, 420, 600);
    addCaption(frame, QStringLiteral("Data Rate:"), 2040, 420, 900);
    DATARATE = addBox(frame, QStringLiteral("DATARATE"), 2100, 420, 900, true);
    addLabel(frame, QStringLiteral("kbps"), 3060, 450, 480);
    addLabel(frame, QStringLiteral("Data Rate = 10  / (1 + 7 * EnPresc) / 29 / (R+1)  [kbps]"), 120,
             780, 4500);
    auto *power = addLabel(frame, QStringLiteral("4"), 1260, 690, 120);
    power->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
    // The divider chain: the oscillator through the prescaler, the divider
    // and the fixed 1/29.
    const std::array<std::pair<const char *, int>, 4> chain{
        {{"Fosc", 3720}, {"1/8 Presc.", 4560}, {"1/(R+1)", 5760}, {"1/29", 6840}}};
    for (const auto &[caption, left] : chain) {
        auto *block = addLabel(frame, QString::fromLatin1(caption), left, 60, 960);
        block->setAlignment(Qt::AlignCenter);
        block->setBordered(true);
    }
    addCaption(frame, QStringLiteral("Data Rate Command:"), 7620, 750, 2220);
    Dataratew = addWordBox(QStringLiteral("Dataratew"), frame);
    placeTwips(Dataratew, 7680, 750, 780, 285);
}

void GretaV3::buildFilterTab(QWidget *frame) {
    addCaption(frame, QStringLiteral("Clock Recovery mode:"), 2220, 60, 1740);
    ClkRecMode = addCombo(frame, QStringLiteral("ClkRecMode"), 2280, 30, 1200);
    addCaption(frame, QStringLiteral("Filter type:"), 2220, 420, 1740);
    FILTTYPE = addCombo(frame, QStringLiteral("FILTTYPE"), 2280, 390, 1800);
    addCaption(frame, QStringLiteral("DQD parameter:"), 5580, 60, 1260);
    STATEFILT = new ScrollBar(Qt::Horizontal, frame, QStringLiteral("STATEFILT"));
    STATEFILT->setRange(0, 7);
    STATEFILT->setPageStep(1);
    STATEFILT->setValue(1);
    placeTwips(STATEFILT, 5640, 60, 1500, 255);
    StatefiltNr = addBox(frame, QStringLiteral("StatefiltNr"), 7200, 30, 495);
    DFILTbit5 = addCheck(frame, QStringLiteral("DFILTbit5"), QStringLiteral("Not used (bit5)"),
                         5640, 420, 1800);
    DFILTbit5->setValue(1);
    DFILTbit5->hide();
    DFILTbit5->setFocusPolicy(Qt::NoFocus);
    addCaption(frame, QStringLiteral("Data filter Command:"), 7620, 750, 2220);
    Datafiltw = addWordBox(QStringLiteral("Datafiltw"), frame);
    placeTwips(Datafiltw, 7680, 750, 780, 285);
    H_R1 = new CommandButton(QString(), frame, QStringLiteral("H_R1"));
    H_R1->setToolTip(QStringLiteral("Data Filter Block Diagram"));
    placeTwips(H_R1, 0, 765, 60, 165);
}

void GretaV3::buildFifoTab(QWidget *frame) {
    ffillen = addCheck(frame, QStringLiteral("ffillen"), QStringLiteral("Enable synchron latch"),
                       120, 60, 2040);
    SensResEn = addCheck(frame, QStringLiteral("SensResEn"),
                         QStringLiteral("Disable Sensitive reset"), 120, 330, 2040);
    FFreset =
        new CommandButton(QStringLiteral("Reset synchron latch"), frame, QStringLiteral("FFreset"));
    placeTwips(FFreset, 120, 660, 1935, 375);
    addCaption(frame, QStringLiteral("FIFO fill start:"), 3660, 60, 1260);
    FIFOstrt = addCombo(frame, QStringLiteral("FIFOstrt"), 3720, 30, 2400);
    addCaption(frame, QStringLiteral("FIFO IT level:"), 3660, 420, 1260);
    ITLEVEL = new ScrollBar(Qt::Horizontal, frame, QStringLiteral("ITLEVEL"));
    ITLEVEL->setRange(0, 15);
    ITLEVEL->setPageStep(1);
    ITLEVEL->setValue(8);
    placeTwips(ITLEVEL, 3720, 420, 1500, 255);
    ITlevelNr = addBox(frame, QStringLiteral("ITlevelNr"), 5280, 390, 495);
    chkSynchChar = addCheck(frame, QStringLiteral("chkSynchChar"),
                            QStringLiteral("Synch Char (Byte)"), 2280, 780, 1800);
    lblSynchChar = addLabel(frame, QStringLiteral("Synch char"), 4140, 810, 900,
                            QStringLiteral("lblSynchChar"));
    txtSychChar = addBox(frame, QStringLiteral("txtSychChar"), 5040, 780, 735, true);
    chkSynchChar->hide();
    lblSynchChar->hide();
    txtSychChar->hide();
    addCaption(frame, QStringLiteral("FIFO Command:"), 7620, 750, 2220);
    FIFOw = addWordBox(QStringLiteral("FIFOw"), frame);
    placeTwips(FIFOw, 7680, 750, 780, 285);
}

void GretaV3::buildStatusArea() {
    auto *read =
        new CommandButton(QStringLiteral("Read Status"), this, QStringLiteral("ReadStatus"));
    placeTwips(read, 240, 9030, 1335, 285);
    connect(read, &CommandButton::Click, this, &ControlWordPanel::StatusReadSequence);
    addLabel(this, QStringLiteral("Status register:"), 240, 9330, 1335, QStringLiteral("Text3"));
    for (int i = 0; i < int(kStatusCaptions.size()); ++i) {
        auto *box = new TextBox(this, QStringLiteral("status"), i + 1);
        box->setText(QString::fromLatin1(kStatusCaptions[std::size_t(i)]));
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFocusPolicy(Qt::NoFocus);
        setBackColor(box, vb::ButtonShadow);
        box->setEnabled(false);
        // status(1)..(6) beside the button; (7)..(16) on the row below.
        if (i < 6)
            placeTwips(box, 1680 + i * 660, 9030, 645, 285);
        else
            placeTwips(box, 1680 + (i - 6) * 660, 9330, 645, 285);
        m_status << box;
    }
    addLabel(this, QStringLiteral("Transmitter-receiver carrier frequency offset:"), 5700, 9060,
             3300, QStringLiteral("Labe35"));
    Foffset = addBox(this, QStringLiteral("Foffset"), 8340, 9330, 735, true);
    Foffset->setAlignment(Qt::AlignRight);
    Foffset->setFocusPolicy(Qt::NoFocus);
    addLabel(this, QStringLiteral("kHz"), 9120, 9360, 420, QStringLiteral("Labe36"));

    // Below the client area: seen only if the window were ever taller.
    addLabel(this, QStringLiteral("IRQ:"), 240, 11520, 480, QStringLiteral("Text2"));
    placeTwips(IRQpoll, 780, 11520, 855, 285);
    placeTwips(IRQ, 1680, 11520, 615, 285);
}

void GretaV3::buildSampleCode() {
    constexpr int kLeft = 11040;
    const auto line = [this](const QString &text, int top) {
        auto *l = new Label(text, this);
        l->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
        placeTwips(l, kLeft, top, 2775, 195);
    };
    auto *title = new Label(QStringLiteral("Code Example"), this);
    title->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeTwips(title, kLeft, 1320, 1800, 255);
    int top = 1620;
    int byteBox = 0;
    for (const int high : {1, 5, 7, 9, 11}) {
        line(QStringLiteral(" nSS = 0             //Slave select low"), top);
        for (const int index : {high, high == 1 ? 4 : high + 1}) {
            top += 195;
            line(QStringLiteral(" SPIODATA = "), top);
            auto *box = new TextBox(this, QStringLiteral("Text%1").arg(index));
            box->setFrame(false);
            box->setLocked(true);
            box->setFocusPolicy(Qt::NoFocus);
            placeTwips(box, kLeft + 900, top, 600, 195);
            m_byteBoxes[std::size_t(byteBox++)] = box;
            if (index == high) {
                top += 195;
                line(QStringLiteral(" SPIOdone()        //wait for spio"), top);
            }
        }
        top += 195;
        line(QStringLiteral(" nSS = 1             //Slave select high"), top);
        top += 300;
    }
    auto *write = new CommandButton(QStringLiteral("Write File"), this, QStringLiteral("Command1"));
    write->setToolTip(QStringLiteral("Saves the configuration to C:ZE6X.txt when pressed"));
    placeTwips(write, 11760, 8160, 1215, 375);
    connect(write, &CommandButton::Click, this, &GretaV3::ExportSampleCode);
    Label81 = new Label(QStringLiteral("C:/ZE61.txt   Done"), this, QStringLiteral("Label81"));
    placeTwips(Label81, kLeft, 8640, 2520, 255);
    Label81->hide();
}

void GretaV3::buildHiddenControls() {
    const auto hideAway = [](QWidget *control) {
        control->hide();
        control->setFocusPolicy(Qt::NoFocus);
    };
    auto *confLoad = new CommandButton(QString(), this, QStringLiteral("ConfLoad"));
    placeTwips(confLoad, 10680, 11280, 75, 165);
    hideAway(confLoad);
    auto *confSave = new CommandButton(QString(), this, QStringLiteral("ConfSave"));
    placeTwips(confSave, 10800, 11280, 75, 165);
    hideAway(confSave);
    connect(confLoad, &CommandButton::Click, this, &GretaV3::ConfLoad_Click);
    connect(confSave, &CommandButton::Click, this, &GretaV3::SaveConfigurationFile);

    placeTwips(Statusline, 2520, 11160, 5655, 285);
    placeTwips(PowerSupply, 8520, 11880, 615, 285);
    auto *supplyLabel = addLabel(this, QStringLiteral("Supply voltage:"), 7200, 11910, 1260,
                                 QStringLiteral("LabelPowerSupply"));
    supplyLabel->hide();
    auto *supplyUnit = addLabel(this, QStringLiteral("V"), 9180, 11910, 255);
    supplyUnit->hide();

    // The revision frame has no height: its list never shows.
    auto *revisionFrame =
        new Frame(QStringLiteral("Select revision:"), this, QStringLiteral("Frame1"));
    placeTwips(revisionFrame, 10785, 1440, 2535, 0);
    Revision = new ComboBox(revisionFrame, QStringLiteral("Revision"));
    Revision->setText(QStringLiteral("'A' or above"));
    Revision->setEnabled(false);
    placeTwips(Revision, 120, 300, 1695, 315);
    revisionFrame->hide();

    const QList<QWidget *> order{
        chb_er,      chb_ebb,  chb_ew,     chb_eb, chb_dc,   chb_es, chb_ex,      chb_et, EnTXLatch,
        EnRxFIFO,    cmdSLEEP, FreqCenter, Cxtal,  LNAgain,  DRSSI,  BasebandBW,  VDI,    ModFreq,
        OutputPower, ModPol,   Text14,     Combo1, Command4, Update, CalibratePLL};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Handlers

void GretaV3::connectHandlers() {
    // Configuration command.
    connect(EnTXLatch, &CheckBox::Click, this, &GretaV3::CalcConfigCommand);
    connect(EnRxFIFO, &CheckBox::Click, this, &GretaV3::CalcConfigCommand);
    onEdit(Cxtal, [this] {
        X = listCode(crystalLoadCodes(), Cxtal->Text(), X);
        CalcConfigCommand();
    });

    // Power management, PLL, synch pattern.
    for (CheckBox *box : {chb_er, chb_ebb, chb_et, chb_es, chb_ex, chb_eb, chb_ew, chb_dc})
        connect(box, &CheckBox::Click, this, &GretaV3::CalcPowerCommand);
    connect(Check1, &CheckBox::Click, this, [this] {
        lowpower = std::int16_t(Check1->Value() == 1 ? 16 : 0);
        CalcPllCommand();
    });
    connect(Check2, &CheckBox::Click, this, [this] {
        dither = std::int16_t(Check2->Value() == 1 ? 4 : 0);
        CalcPllCommand();
    });
    connect(Check3, &CheckBox::Click, this, [this] {
        pllbw = std::int16_t(Check3->Value() == 1 ? 1 : 0);
        CalcPllCommand();
    });
    // Typing into the slew list does nothing until an item is picked.
    connect(Combo1, &ComboBox::Click, this, [this] {
        slew = std::int16_t(listCode(ze6x::pllSlewCodes(), Combo1->Text(), slew));
        CalcPllCommand();
    });
    onEntry(Text14, [this] { text14_LostFocus(); });
    connect(chkSynchChar, &CheckBox::Click, this, &GretaV3::chkSynchChar_Click);

    // Receiver and transmitter.
    onEdit(VDI, [this] {
        V = listCode(ze6x::validDataCodes(), VDI->Text(), V);
        CalcReceiverCommand();
    });
    onEdit(LNAgain, [this] {
        G = listCode(lnaGainCodes(), LNAgain->Text(), G);
        CalcReceiverCommand();
    });
    onEdit(DRSSI, [this] {
        R = listCode(drssiCodes(), DRSSI->Text(), R);
        CalcReceiverCommand();
    });
    onEdit(BasebandBW, [this] {
        BW = listCode(ze6x::basebandBandwidthCodes(), BasebandBW->Text(), BW);
        CalcReceiverCommand();
    });
    connect(Pin8IsInt, &OptionButton::Click, this, [this] { pin8Click(0); });
    connect(Pin8IsVDI, &OptionButton::Click, this, [this] { pin8Click(1); });
    onEdit(ModFreq, [this] {
        M = listCode(ze6x::deviationCodes(), ModFreq->Text(), M);
        CalcTxConfigCommand();
    });
    onEdit(ModPol, [this] {
        Mp = polarityCode(ModPol->Text());
        CalcTxConfigCommand();
    });
    onEdit(OutputPower, [this] {
        // Kept within the list's range so no typed number reaches into the
        // deviation field or below the command's base.
        P = outputPowerStep(OutputPower->Text(), 7);
        CalcTxConfigCommand();
    });

    // Wake-up arrows, duty cycle, clock output.
    connect(ImgWKUPM_Up, &CommandButton::Click, this, [this] { stepWakeUpBox(WKUPM, 1); });
    connect(ImgWKUPM_Down, &CommandButton::Click, this, [this] { stepWakeUpBox(WKUPM, -1); });
    connect(ImgWKUPR_Up, &CommandButton::Click, this, [this] { stepWakeUpBox(WKUPR, 1); });
    connect(ImgWKUPR_Down, &CommandButton::Click, this, [this] { stepWakeUpBox(WKUPR, -1); });
    onEntry(DUTY, [this] { DUTY_LostFocus(); });
    connect(enlowdc, &CheckBox::Click, this, [this] {
        enldc = enlowdc->Value();
        DUTY_LostFocus();
    });
    onEdit(CLKout, [this] { clockOutputClick(); });

    // AFC, data rate, data filter, FIFO.
    onEdit(AFCauto, [this] { CalcAfcCommand(); });
    onEdit(AFCres, [this] { CalcAfcCommand(); });
    for (CheckBox *box : {afcen, afcst, afcfi, afcoen})
        connect(box, &CheckBox::Click, this, &GretaV3::CalcAfcCommand);
    onEntry(DATARATEDIV, [this] { DATARATEDIV_LostFocus(); });
    connect(dataratepresc, &CheckBox::Click, this, &GretaV3::DATARATEDIV_LostFocus);
    onEdit(FILTTYPE, [this] { CalcDataFilterCommand(); });
    onEdit(ClkRecMode, [this] { CalcDataFilterCommand(); });
    connect(DFILTbit5, &CheckBox::Click, this, &GretaV3::CalcDataFilterCommand);
    pairScrollWithBox(STATEFILT, StatefiltNr, 7, [this] { CalcDataFilterCommand(); });
    onEdit(FIFOstrt, [this] {
        fflogicd = listCode(ze6x::fifoStartCodes(), FIFOstrt->Text(), fflogicd);
        CalcFifoCommand();
    });
    connect(ffillen, &CheckBox::Click, this, &GretaV3::CalcFifoCommand);
    connect(SensResEn, &CheckBox::Click, this, &GretaV3::CalcFifoCommand);
    pairScrollWithBox(ITLEVEL, ITlevelNr, 15, [this] { CalcFifoCommand(); });

    // Window, help.
    connect(TabStrip1, &TabStrip::Click, this, &GretaV3::TabStrip1_Click);
    connect(H_R1, &CommandButton::Click, this, &GretaV3::H_R1_Click);

    // Link operations.
    connect(Update, &CommandButton::Click, this, &ControlWordPanel::UpdateCycle);
    connect(CalibratePLL, &CommandButton::Click, this, &GretaV3::CalibrateSynthesizer);
    connect(FFreset, &CommandButton::Click, this, &GretaV3::ResetSynchronLatch);
    connect(cmdSLEEP, &CommandButton::Click, this, &GretaV3::ApplySleepPreset);

    // Sample-code bytes follow their word boxes.
    const std::array<TextBox *, 5> sampleWords{Ctrlw, Freqw, PowerW, Recw, TXCtrlw};
    const std::array<std::pair<QString *, QString *>, 5> vars{
        {{&var1, &var2}, {&var3, &var4}, {&var5, &var6}, {&var7, &var8}, {&var9, &var10}}};
    for (std::size_t i = 0; i < sampleWords.size(); ++i) {
        TextBox *word = sampleWords[i];
        TextBox *high = m_byteBoxes[2 * i];
        TextBox *low = m_byteBoxes[2 * i + 1];
        const auto [highVar, lowVar] = vars[i];
        connect(word, &TextBox::Change, this, [this, word, high, low, highVar, lowVar] {
            ShowSampleCodeBytes(word, high, low, *highVar, *lowVar);
        });
    }
}

void GretaV3::ShowSampleCodeBytes(TextBox *word, TextBox *highBox, TextBox *lowBox,
                                  QString &highVar, QString &lowVar) {
    highBox->setText(highByteText(word->Text()));
    lowBox->setText(lowByteText(word->Text()));
    highVar = highBox->Text();
    lowVar = lowBox->Text();
}

bool GretaV3::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Text14 && event->type() == QEvent::MouseButtonPress)
        Text14_Click();
    return ControlWordPanel::eventFilter(watched, event);
}

// ---- Configuration, frequency, power management, PLL, synch pattern

void GretaV3::CalcConfigCommand() {
    el = EnTXLatch->Value() == 1 ? 1 : 0;
    setBold(EnTXLatch, el == 1);
    ef = EnRxFIFO->Value() == 1 ? 1 : 0;
    setBold(EnRxFIFO, ef == 1);
    CtrlwData = ze6x::CalcConfigCommand(el, ef, B, X);
    showWord(Ctrlw, CtrlwData);
    showUpdateNeeded();
    showCentreFrequency();
}

void GretaV3::showReceiverCaptions(bool receiverOn) {
    m_status[0]->setText(receiverOn ? QStringLiteral("FFIT") : QStringLiteral("RGIT"));
    m_status[2]->setText(receiverOn ? QStringLiteral("FFOV") : QStringLiteral("RGUR"));
    m_status[7]->setText(receiverOn ? QStringLiteral("RSSI") : QStringLiteral("ATS"));
}

void GretaV3::CalcPowerCommand() {
    er = chb_er->Value() == 1 ? 1 : 0;
    showReceiverCaptions(er == 1);
    setBold(chb_er, er == 1);
    const std::array<std::pair<CheckBox *, std::int32_t *>, 7> bits{{
        {chb_ebb, &ebb},
        {chb_et, &et},
        {chb_es, &es},
        {chb_ex, &ex},
        {chb_ew, &ew},
        {chb_eb, &eb},
        {chb_dc, &dc},
    }};
    for (const auto &[box, member] : bits) {
        *member = box->Value() == 1 ? 1 : 0;
        setBold(box, *member == 1);
    }
    PowerMwData = ze6x::CalcPowerCommand(er, ebb, et, es, ex, eb, ew, dc);
    showWord(PowerW, PowerMwData);
    showUpdateNeeded();
}

void GretaV3::CalcPllCommand() {
    const QString text = ze6x::CalcPllCommand(slew, lowpower, dither, pllbw);
    pllval = text.mid(2);
    Text15->setText(text);
}

void GretaV3::text14_LostFocus() {
    const ze6x::SynchPattern pattern = ze6x::synchPattern(Text14->Text());
    Text14->setText(pattern.byteText);
    Text13->setText(pattern.command);
    Statusline->setText(QStringLiteral(" "));
    showUpdateNeeded();
}

void GretaV3::Text14_Click() {
    Text14->setText(QString());
}

void GretaV3::chkSynchChar_Click() {
    txtSychChar->setText(chkSynchChar->Value() == 1 ? Text14->Text()
                                                    : QStringLiteral("2D") + Text14->Text());
    CalcFifoCommand();
}

// ---- Receiver, transmitter, wake-up, duty cycle, battery

void GretaV3::pin8Click(int function) {
    p8 = function;
    setBold(Pin8IsInt, function == 0);
    setBold(Pin8IsVDI, function == 1);
    CalcReceiverCommand();
}

void GretaV3::CalcReceiverCommand() {
    RecwData = ze6x::CalcReceiverCommand(p8, V, BW, G, R);
    showWord(Recw, RecwData);
    showUpdateNeeded();
}

void GretaV3::CalcTxConfigCommand() {
    TXCtrlwData = ze6x::CalcTxConfigCommand(Mp, M, P);
    showWord(TXCtrlw, TXCtrlwData);
    showUpdateNeeded();
}

void GretaV3::stepWakeUpBox(TextBox *box, int delta) {
    // Only a number steps; text being typed that is no number stays.
    const std::optional<double> value = exactVal(box->Text());
    if (!value || !std::isfinite(*value + delta))
        return;
    box->setText(numText(*value + delta));
    WKUPM_LostFocus();
}

void GretaV3::DUTY_LostFocus() {
    DUTYC = wholeNumber(Val(DUTY->Text()), 127);
    DUTY->setText(numText(DUTYC));
    DUTY_USEM->setText(WKUPM->Text());
    showWord(Dutyw, CalcDutyCycleCommand(ze6x::kDutyCycleBase, DUTYC, enldc));
    DUTY_CALC->setText(displayText(dutyCyclePercent(DUTYC, Val(WKUPM->Text()))));
    showUpdateNeeded();
}

void GretaV3::clockOutputClick() {
    D = listCode(clockOutputCodes(), CLKout->Text(), D);
    showLowBatteryWord();
    showUpdateNeeded();
}

// ---- AFC, data rate, data filter, FIFO

void GretaV3::CalcAfcCommand() {
    AFCend = afcen->Value();
    AFCstd = afcst->Value();
    AFCfid = afcfi->Value();
    AFCoend = afcoen->Value();
    AFCresd = listCode(ze6x::afcRangeCodes(), AFCres->Text(), AFCresd);
    const int mode = listCode(afcModeCodes(), AFCauto->Text(), -1);
    if (mode >= 0) {
        AFCautod = mode;
        // The strobe is the manual mode's; an automatic mode keeps its tick.
        afcst->setEnabled(mode == 0);
    }
    showWord(AFCw, corvina::CalcAfcCommand(ze6x::kAfcBase, AFCautod, AFCresd, AFCstd, AFCfid,
                                           AFCoend, AFCend));
    showUpdateNeeded();
}

void GretaV3::DATARATEDIV_LostFocus() {
    const int prescaler = dataratepresc->Value();
    DATARATED = wholeNumber(Val(DATARATEDIV->Text()), ze6x::kDataRateLimit);
    DATARATEDIV->setText(numText(DATARATED));
    DATARATE->setText(displayText(dataRateKbps(DATARATED, prescaler)));
    showWord(Dataratew, CalcDataRateCommand(ze6x::kDataRateBase, prescaler, DATARATED));
    showUpdateNeeded();
}

void GretaV3::CalcDataFilterCommand() {
    filttyped = listCode(ze6x::filterTypeCodes(), FILTTYPE->Text(), filttyped);
    showWord(Datafiltw, corvina::CalcDataFilterCommand(
                            ze6x::kDataFilterBase, clockRecoveryBits(ClkRecMode->Text()),
                            DFILTbit5->Value(), filttyped, STATEFILT->Value()));
    showUpdateNeeded();
}

void GretaV3::CalcFifoCommand() {
    FFcmd_value = ze6x::CalcFifoCommand(ITLEVEL->Value(), chkSynchChar->Value(), fflogicd,
                                        ffillen->Value(), SensResEn->Value());
    showWord(FIFOw, FFcmd_value);
    if (suppress_update_mark == 1)
        suppress_update_mark = 0;
    else
        showUpdateNeeded();
}

// ---- Window

void GretaV3::TabStrip1_Click() {
    if (CurrentTab == 0)
        CurrentTab = 1;
    m_frames[std::size_t(CurrentTab - 1)]->hide();
    const int k = TabStrip1->selectedIndex();
    m_frames[std::size_t(k - 1)]->show();
    CurrentTab = k;
}

void GretaV3::H_R1_Click() {
    if (ism().ops)
        ism().ops->showWindow(QStringLiteral("Help_R1"));
}

void GretaV3::Form_Unload() {
    ControlWordPanel::Form_Unload();
    if (!ism().ops)
        return;
    ism().ops->GretaV3_hide();
    ism().ops->unloadWindow(QStringLiteral("Help_R1"));
}

void GretaV3::applyChipVariant(bool second) {
    const QString chip = ism().Trans;
    const bool ze62 = chip == QLatin1String("ZE62");
    if (!ze62 && chip != QLatin1String("ZE61"))
        return;
    const QString name = ze62 ? QStringLiteral("ZE62") : QStringLiteral("ZE61");
    BandOptions[0]->setVisible(!ze62);
    setCaption(name + QStringLiteral(" Transceiver Design Assistant"));
    Label80->setCaption(name);
    Label81->setCaption(QStringLiteral("C:/") + name + QStringLiteral(".txt   Done"));
    SelectBand(ze62 ? 1 : 0);
    FreqCenter->setText(ze62 ? QStringLiteral("433.92") : QStringLiteral("315"));
    FreqCenter_LostFocus();
    OptionButton *band433 = BandOptions[1];
    placeTwips(band433, 120, ze62 ? 500 : 700, 1335, 285);
    if (ze62 && second)
        band433->click();
    for (QWidget *control : {static_cast<QWidget *>(Label82), static_cast<QWidget *>(Label83),
                             static_cast<QWidget *>(Text13), static_cast<QWidget *>(Text14)})
        control->setVisible(ze62);
    if (ze62) {
        Text14->setText(QStringLiteral("D4"));
        Text13->setText(QStringLiteral("CED4"));
    }
    for (QWidget *control : {static_cast<QWidget *>(Label84), static_cast<QWidget *>(Combo1),
                             static_cast<QWidget *>(Label85), static_cast<QWidget *>(Text15),
                             static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2),
                             static_cast<QWidget *>(Check3)})
        control->setVisible(ze62);
    if (ze62 && second) {
        // A fixed start text; the controls' own value (CC02) replaces it at
        // the first change of a PLL control.
        Text15->setText(QStringLiteral("CC67"));
        slew = lowpower = dither = pllbw = 0;
    }
    if (ze62 && !second) {
        chkSynchChar->show();
        lblSynchChar->show();
        txtSychChar->show();
    }
}

// ---- Link operations of this panel

void GretaV3::CalibrateSynthesizer() {
    const QString closed = linktext::synthesizerNotCalibrated();
    if (!portReadyFor(closed, BlankStatusFirst::Yes))
        return;
    bool sent = true;
    for (const int word : ze6x::calibrationWords(er, ebb, et, es, ex, eb, ew, dc)) {
        PowerMwData = word;
        showWord(PowerW, PowerMwData);
        sent = SendControlWord(PowerW) && sent;
    }
    if (!sent) {
        reportPortFault(closed);
        return;
    }
    calibrationDone();
}

void GretaV3::ResetSynchronLatch() {
    const QString closed = linktext::controlCommandsNotUpdated();
    if (!portReadyFor(closed, BlankStatusFirst::No))
        return;
    bool sent = true;
    for (const int on : {0, 1}) {
        ffillen->setValue(on);
        suppress_update_mark = 1;
        CalcFifoCommand();
        sent = SendControlWord(FIFOw) && sent;
    }
    if (!sent)
        reportPortFault(closed);
}

void GretaV3::ApplySleepPreset() {
    chb_er->setValue(0);
    er = 0;
    showReceiverCaptions(false);
    setBold(chb_er, false);
    const std::array<std::pair<CheckBox *, std::int32_t *>, 6> off{{
        {chb_ebb, &ebb},
        {chb_et, &et},
        {chb_es, &es},
        {chb_ex, &ex},
        {chb_ew, &ew},
        {chb_eb, &eb},
    }};
    for (const auto &[box, member] : off) {
        box->setValue(0);
        *member = 0;
        setBold(box, false);
    }
    chb_dc->setValue(1);
    dc = 1;
    setBold(chb_dc, true);
    PowerMwData = ze6x::CalcPowerCommand(er, ebb, et, es, ex, eb, ew, dc);
    showWord(PowerW, PowerMwData);
    showUpdateNeeded();
}

// ---- Sample code and configuration file

void GretaV3::ExportSampleCode() {
    const QString chip = ism().Trans;
    // Only the two chips have a file of their own; any other Trans writes
    // nothing.
    if (chip != QLatin1String("ZE61") && chip != QLatin1String("ZE62"))
        return;
    SampleCodeFile file;
    file.path = QStringLiteral("c:\\") + chip + QStringLiteral(".txt");
    const QString stars(15, QLatin1Char('*'));
    file.banner =
        stars + QStringLiteral(" SPI Commands for  ") + chip + QStringLiteral(". ") + stars;
    file.experimentalNotice = true;
    file.blocks = {{var1, var2}, {var3, var4}, {var5, var6}, {var7, var8}, {var9, var10}};
    if (file.exportTo(*ism().messages))
        Label81->show();
}

void GretaV3::SaveConfigurationFile() {
    CommonDialog *dialog = CommonDialog1.get();
    if (!dialog)
        return;
    const auto check = [this](const char *name) {
        return findChild<CheckBox *>(QLatin1String(name))->Value();
    };
    const auto text = [this](const char *name) -> QString {
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        if (auto *combo = qobject_cast<ComboBox *>(control))
            return combo->Text();
        return static_cast<TextBox *>(control)->Text();
    };
    const QString pattern = QStringLiteral("*.trc");
    dialog->FileName = pattern;
    dialog->Flags = CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly;
    dialog->ShowSave();
    const QString path = dialog->FileName;
    if (dialog->Flags & CommonDialog::cdlOFNExtensionDifferent) {
        ism().messages->MsgBox(QStringLiteral("File type not supported!") +
                                   QStringLiteral(" Please try again!"),
                               MsgButtons::OK, MsgIcon::None, QStringLiteral("File open error"));
        return;
    }
    if (path == pattern)
        return;
    try {
        // The file is replaced only once every record is written.
        RecordWriter file(localPath(path));
        file.write({QStringLiteral("# Orlo Transceiver configuration file. Version 1.3.0")});
        for (OptionButton *band : std::as_const(BandOptions))
            file.write({band->Value()});
        file.write({check("EnTXLatch")});
        file.write({check("EnRxFIFO")});
        file.write({text("Cxtal")});
        for (const char *box :
             {"chb_er", "chb_ebb", "chb_et", "chb_es", "chb_ex", "chb_ew", "chb_eb", "chb_dc"})
            file.write({check(box)});
        file.write({text("FreqCenter")});
        file.write({Pin8IsInt->Value()});
        file.write({Pin8IsVDI->Value()});
        for (const char *name : {"VDI", "LNAgain", "DRSSI", "BasebandBW", "ModPol", "ModFreq",
                                 "OutputPower", "WKUPM", "WKUPR"})
            file.write({text(name)});
        file.write({check("enlowdc")});
        for (const char *name : {"DUTY", "CLKout", "LBD"})
            file.write({text(name)});
        file.write({check("afcen")});
        file.write({check("afcfi")});
        file.write({text("AFCauto")});
        file.write({text("AFCres")});
        file.write({check("afcst")});
        file.write({check("afcoen")});
        file.write({text("DATARATEDIV")});
        file.write({check("dataratepresc")});
        file.write({text("ClkRecMode")});
        file.write({text("FILTTYPE")});
        file.write({check("DFILTbit5")});
        file.write({STATEFILT->Value()});
        file.write({check("ffillen")});
        file.write({check("SensResEn")});
        file.write({text("FIFOstrt")});
        file.write({ITLEVEL->Value()});
        file.write({text("PowerSupply")});
        file.commit();
    } catch (const PlatformError &error) {
        ism().messages->MsgBox(QStringLiteral("Error occured:") + QString::number(error.number) +
                                   QLatin1Char(',') + error.description +
                                   QStringLiteral("\r\nPlease try again"),
                               MsgButtons::OK, MsgIcon::None, QStringLiteral("File save error"));
    }
}

// ---- Status read

void GretaV3::statusReadStart() {
    m_readAfcWasOn = std::int16_t(afcen->Value());
    m_readMarkerWasShown = !LabelUpdate->isHidden();
    if (m_readAfcWasOn == 1) {
        // AFC off while the status is read.
        afcen->setValue(0);
        CalcAfcCommand();
        SendControlWord(AFCw);
    }
    for (const char *command : {"HH\r", "LL\r", "LL\r", "RR\r"})
        sendCommand(QString::fromLatin1(command));
}

void GretaV3::statusReadFirstByte() {
    showStatusBits(m_status.mid(0, 8), unsigned(statusByte(ism().Last15, 6)));
    sendCommand(QStringLiteral("RR\r"));
}

void GretaV3::statusReadSecondByte() {
    const int second = statusByte(ism().Last15, 6);
    showStatusBits(m_status.mid(8, 8), unsigned(second));
    Foffset->setText(frequencyOffsetText(frequencyOffsetSteps(second, ze6x::kOffsetBits),
                                         Val(FreqStep->Text())));
    sendCommand(QStringLiteral("HH\r"));
    if (m_readAfcWasOn == 1) {
        afcen->setValue(1);
        CalcAfcCommand();
        SendControlWord(AFCw);
    }
}

void GretaV3::statusReadEnd() {
    // The AFC recomputations showed the marker; a read changes no setting.
    if (!m_readMarkerWasShown)
        LabelUpdate->hide();
}

// ---- Load

void GretaV3::setLoadSequence() {
    setLoadSteps({
        [this] { setDefaultPaths(); },
        [this] { applyChipVariant(false); },
        [this] {
            if (CommonDialog1)
                CommonDialog1->DialogTitle = QStringLiteral("Load Transceiver Configuration File");
            setUpConfigDialog(QStringLiteral("trc"),
                              QStringLiteral("Transceiver Configuration files (*.trc) | *.trc "
                                             "|All files (*.*)| *.*"));
        },
        [this] {
            setTop(0);
            setLeft(0);
        },
        [this] {
            C1 = 1;
            C2 = 31;
            CtrlwData = 0x8000;
            showWord(Ctrlw, CtrlwData);
            FreqwData = 0xA7D0;
            showWord(Freqw, FreqwData);
            F = 2000;
        },
        [this] {
            Revision->AddItems({QStringLiteral("'A' or above")});
            CLKout->AddItems(listTexts(clockOutputCodes()));
            BasebandBW->AddItems(listTexts(ze6x::basebandBandwidthCodes()));
            Cxtal->AddItems(listTexts(crystalLoadCodes()));
            VDI->AddItems(listTexts(ze6x::validDataCodes()));
            LNAgain->AddItems(listTexts(lnaGainCodes()));
            DRSSI->AddItems(listTexts(drssiCodes()));
            AFCauto->AddItems(listTexts(afcModeCodes()));
            AFCres->AddItems(listTexts(ze6x::afcRangeCodes()));
            FILTTYPE->AddItems(listTexts(ze6x::filterTypeCodes()));
            FIFOstrt->AddItems(listTexts(ze6x::fifoStartCodes()));
            ClkRecMode->AddItems(kClockRecoveryModes);
            ModFreq->AddItems(listTexts(ze6x::deviationCodes()));
            ModPol->AddItems(kPolarities);
            OutputPower->AddItems(kOutputPowers);
            Combo1->AddItems(listTexts(ze6x::pllSlewCodes()));
        },
        [this] {
            // The frames share the tab strip's area; only the chosen one shows.
            const QRect area = TabStrip1->clientRect();
            for (Frame *frame : m_frames) {
                frame->setGeometry(area);
                frame->hide();
                frame->setTitle(QString());
                frame->setFlat(true);
                frame->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; }"));
                frame->raise();
            }
        },
        [this] {
            CurrentTab = 1;
            TabStrip1->selectTab(CurrentTab);
            m_frames[std::size_t(CurrentTab - 1)]->show();
        },
        [this] {
            StatefiltNr->setText(scrollValueText(STATEFILT->Value()));
            ITlevelNr->setText(scrollValueText(ITLEVEL->Value()));
        },
        [this] { Rev = 1; },
        [this] {
            SelectBand(0);
            LabelCalibration->hide();
        },
        [this] {
            Cxtal->setText(QStringLiteral("10.0 pF"));
            X = listCode(crystalLoadCodes(), Cxtal->Text(), X);
            CalcConfigCommand();
        },
        [this] {
            CalcConfigCommand();
            CalcPowerCommand();
        },
        [this] {
            FreqCenter->setText(QString::number(315));
            FreqCenter_LostFocus();
        },
        [this] {
            DATARATEDIV->setText(QStringLiteral("35"));
            DATARATEDIV_LostFocus();
        },
        [this] { Pin8IsInt->click(); },
        [this] {
            VDI->setText(QStringLiteral("Slow"));
            V = listCode(ze6x::validDataCodes(), VDI->Text(), V);
            CalcReceiverCommand();
            LNAgain->setText(QStringLiteral("max."));
            DRSSI->setText(QStringLiteral("-103 dBm"));
        },
        [this] {
            BasebandBW->setText(QStringLiteral("67 kHz"));
            FILTTYPE->setText(QStringLiteral("Digital LPF"));
        },
        [this] {
            STATEFILT->setValue(4);
            emit STATEFILT->Change();
        },
        [this] { ClkRecMode->setText(QStringLiteral("Slow")); },
        [this] {
            ITLEVEL->setValue(8);
            emit ITLEVEL->Change();
        },
        [this] {
            FIFOstrt->setText(QStringLiteral("Synchron pattern"));
            fflogicd = listCode(ze6x::fifoStartCodes(), FIFOstrt->Text(), fflogicd);
            CalcFifoCommand();
        },
        [this] {
            SensResEn->setValue(0);
            CalcFifoCommand();
            suppress_update_mark = 0;
        },
        [this] {
            AFCauto->setText(QStringLiteral("Auto, 1x at power-on"));
            AFCres->setText(QStringLiteral("+7/-8 Fres"));
            afcen->setValue(1);
            afcst->setValue(0);
            afcfi->setValue(1);
            afcoen->setValue(0);
            CalcAfcCommand();
        },
        [this] { CalcTxConfigCommand(); },
        [this] {
            WKUPM->setText(QStringLiteral("150"));
            WKUPR->setText(QStringLiteral("1"));
            WKUPM_LostFocus();
            WKUPM_LostFocus();
        },
        [this] {
            DUTY->setText(QStringLiteral("7"));
            DUTY_LostFocus();
        },
        [this] {
            CLKout->setText(QStringLiteral("1 MHz"));
            clockOutputClick();
        },
        [this] {
            LBD->setText(QString::number(0));
            LBD_LostFocus();
        },
        [this] { applyChipVariant(true); },
        [this] {
            LabelCalibration->hide();
            Statusline->setText(
                QStringLiteral("Update chip control commands, and power management settings!"));
        },
        [this] {
            if (ism().Pref_CCautoLoad == 1)
                ConfLoad_Click();
        },
        [this] { txtSychChar->setText(QStringLiteral("2D") + Text14->Text()); },
    });
}

} // namespace corvina
