#include "panels/receiver/ilse_v1.h"

#include "panels/control_word/sample_code_file.h"

#include "panels/control_word/list_codes.h"
#include "panels/receiver/receiver_rules.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/platform_error.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QLocale>

#include <cmath>

namespace corvina {

namespace {

constexpr int kClientWidth = 14160;
constexpr int kClientHeight = 9150;

const QStringList kClockRecoveryModes = {"Fast", "Slow", "Auto"};

// The tabs, in order; tab i shows Frame(i).
const std::array<const char *, 7> kTabCaptions = {
    "Wake-Up Timer", "Duty Cycle ",     "Batt. detect/clock", "AFA",
    "Data Rate",     "Baseband Filter", "FIFO configuration",
};

// The status boxes: design caption and whether the box starts enabled.
struct StatusBox {
    const char *caption;
    bool enabled;
};
constexpr std::array<StatusBox, 16> kStatusBoxes{{
    {"FIFOIT", false},
    {"FIFOV", true},
    {"WKINT", false},
    {"LB", false},
    {"FIFEMP", false},
    {"RSSI", true},
    {"GDQD", false},
    {"CRLCK", false},
    {"AFATGL", false},
    {"AFA ", true},
    {"OFFSGN", false},
    {"OFF4", false},
    {"OFF3", false},
    {"OFF2", false},
    {"OFF1", false},
    {"OFF0", false},
}};

Label *addLabel(QWidget *parent, const QString &caption, int left, int top, int width,
                const QString &name = {}) {
    auto *label = new Label(caption, parent, name);
    placeTwips(label, left, top, width, 255);
    return label;
}

// A caption that ends where its control begins.
Label *addCaption(QWidget *parent, const QString &caption, int right, int top, int width) {
    auto *label = addLabel(parent, caption, right - width, top + 30, width);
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

ControlWordPanelParams IlseV1::zb61Params() {
    ControlWordPanelParams p;
    p.terminator = QStringLiteral("\r");
    p.updateCloseTerminator = QStringLiteral("\r\n");
    p.updateClosedText = linktext::controlWordsNotUpdated();
    p.irqPosition = 3;
    p.sentAfterSupplyVoltage = false;
    p.bands = standardBands();
    p.bandFrameCaption = QStringLiteral("Frequency band");
    p.lowBatteryBase = zb61::kLowBatteryBase;
    p.wakeUpUnitName = QStringLiteral("Label8");
    return p;
}

IlseV1::IlseV1(IsmState &ism, QWidget *parent)
    : ControlWordPanel(ism, QStringLiteral("IlseV1"), zb61Params(), parent) {
    setCaption(QStringLiteral("ZB61 Design Assestant"));
    setBorder(Border::FixedSingle, true, true);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    resize(sizeHint());
    buildLayout();
    connectHandlers();
    setUpdateOrder({Ctrlw, Freqw, Recw, Wkupw, Dutyw, LBDw, AFCw, Dataratew, Datafiltw, FIFOw});
    setStatusReadSteps(50, {{1, [this] { statusReadStart(); }, 2},
                            {2, [this] { statusReadFirstByte(); }, 3},
                            {3, [this] { statusReadSecondByte(); }, 100},
                            {100, [this] { statusReadEnd(); }, 0}});
    setLoadSequence();
}

IlseV1::~IlseV1() = default;

QSize IlseV1::sizeHint() const {
    return {twipsToPixels(kClientWidth), twipsToPixels(kClientHeight)};
}

QString IlseV1::displayText(double value) const {
    // Displays follow the system's number format; boxes read back keep ".".
    QString text = numText(value);
    const QString point = QLocale::system().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

// ---- Layout

void IlseV1::buildLayout() {
    buildMainArea();
    buildTabs();
    buildStatusArea();
    buildSampleCode();
    buildHiddenControls();
}

void IlseV1::buildMainArea() {
    // Heading: our own text in place of a picture, then the chip name.
    auto *picture =
        new Label(QStringLiteral("Receiver Design Assistant"), this, QStringLiteral("Image2"));
    picture->setFont(vbFont(QStringLiteral("Arial"), 12, true));
    picture->setWordWrap(true);
    placeTwips(picture, 0, 0, 2205, 1005);
    auto *title = new Label(QStringLiteral("ZB61"), this, QStringLiteral("Label5"), 1);
    title->setFont(vbFont(QStringLiteral("MS Sans Serif"), 18, true));
    placeTwips(title, 5880, 240, 1500, 495);

    // Enables of the configuration word and SLEEP.
    enb = addCheck(this, QStringLiteral("enb"), QStringLiteral("Low battery"), 360, 1200, 2400);
    ent = addCheck(this, QStringLiteral("ent"), QStringLiteral("Wake-up timer"), 360, 1522, 2400);
    enx = addCheck(this, QStringLiteral("enx"), QStringLiteral("Xtal osc."), 360, 1845, 2400);
    enrec = addCheck(this, QStringLiteral("enrec"), QStringLiteral("Enable receiver chain"), 360,
                     2167, 2400);
    disclk = addCheck(this, QStringLiteral("disclk"), QStringLiteral("Disable clock output"), 360,
                      2490, 2400);
    cmdSLEEP = new CommandButton(QStringLiteral("SLEEP"), this, QStringLiteral("cmdSLEEP"));
    placeTwips(cmdSLEEP, 1080, 3000, 1215, 375);

    // Settings column.
    constexpr int kLeft = 4920;
    addCaption(this, QStringLiteral("Center frequency:"), kLeft - 60, 1200, 1980);
    placeTwips(FreqCenter, kLeft, 1200, 1215, 285);
    addLabel(this, QStringLiteral("MHz"), 6180, 1230, 480);
    addCaption(this, QStringLiteral("Crystal load capacitance:"), kLeft - 60, 1530, 1980);
    Cxtal = addCombo(this, QStringLiteral("Cxtal"), kLeft, 1530, 1215);
    addCaption(this, QStringLiteral("Baseband bandwidth:"), kLeft - 60, 1860, 1980);
    BasebandBW = addCombo(this, QStringLiteral("BasebandBW"), kLeft, 1860, 1215);
    addCaption(this, QStringLiteral("Valid data indicator:"), kLeft - 60, 2190, 1980);
    VDI = addCombo(this, QStringLiteral("VDI"), kLeft, 2190, 1695);
    addCaption(this, QStringLiteral("LNA gain:"), kLeft - 60, 2520, 1980);
    LNAgain = addCombo(this, QStringLiteral("LNAgain"), kLeft, 2520, 1215);
    addCaption(this, QStringLiteral("DRSSI threshold:"), kLeft - 60, 2850, 1980);
    DRSSI = addCombo(this, QStringLiteral("DRSSI"), kLeft, 2850, 1215);

    // Frequency stepping: the step buttons are pictures and take no focus.
    placeTwips(Command2, 6720, 1200, 375, 285);
    placeTwips(Command3, 7200, 1200, 375, 285);
    Command2->setFocusPolicy(Qt::NoFocus);
    Command3->setFocusPolicy(Qt::NoFocus);
    placeTwips(Command4, 6480, 1680, 1215, 375);

    // Band and tuning resolution.
    placeTwips(BandFrame, 7800, 1200, 1935, 1095);
    for (int i = 0; i < BandOptions.size(); ++i)
        placeTwips(BandOptions[i], 120 + (i % 2) * 900, 300 + (i / 2) * 360, 855, 285);
    setDesignBand(0);
    addLabel(this, QStringLiteral("Tuning Resolution:"), 9840, 2280, 1380);
    placeTwips(FreqStep, 11280, 2250, 495, 285);
    FreqStep->setText(QStringLiteral("2.5"));
    addLabel(this, QStringLiteral("kHz"), 11835, 2280, 420);

    // Word boxes of the main area.
    Ctrlw = addWordBox(QStringLiteral("Ctrlw"), this);
    Recw = addWordBox(QStringLiteral("Recw"), this);
    const std::array<std::pair<TextBox *, const char *>, 3> words{{
        {Ctrlw, "Configuration Register:"},
        {Freqw, "Frequency Setting Register:"},
        {Recw, "Receiver Control Register:"},
    }};
    for (int i = 0; i < 3; ++i) {
        const int top = 2610 + i * 330;
        addCaption(this, QString::fromLatin1(words[std::size_t(i)].second), 10140, top, 2340);
        placeTwips(words[std::size_t(i)].first, 10200, top, 780, 285);
    }

    // Sending.
    Update = new CommandButton(QStringLiteral("Update"), this, QStringLiteral("Update"));
    Update->setFont(vbFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    placeTwips(Update, 3720, 3600, 1935, 555);
    placeTwips(LabelUpdate, 1320, 3750, 2340, 255);
    CalibratePLL = new CommandButton(QStringLiteral("Calibrate Synthesizer"), this,
                                     QStringLiteral("CalibratePLL"));
    placeTwips(CalibratePLL, 3720, 4260, 1935, 375);
    placeTwips(LabelCalibration, 1080, 4320, 2580, 255);
}

void IlseV1::buildTabs() {
    TabStrip1 = new TabStrip(this, QStringLiteral("TabStrip1"));
    placeTwips(TabStrip1, 315, 5415, 9660, 1680);
    for (const char *caption : kTabCaptions)
        TabStrip1->addTab(QString::fromLatin1(caption));
    for (int i = 0; i < 7; ++i) {
        auto *frame =
            new Frame(QString::fromLatin1(kTabCaptions[std::size_t(i)]), this, "Frame", i + 1);
        setBackColor(frame, vb::PanelBack);
        placeTwips(frame, 360 + i * 60, 5800, 9570, 1260);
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

void IlseV1::buildWakeUpTab(QWidget *frame) {
    addLabel(
        frame,
        QStringLiteral("The Wake-up timer can be enabled by the Configuration setting command."),
        120, 60, 6600);
    addLabel(frame, QStringLiteral("M:"), 120, 450, 300);
    moveInto(WKUPM, frame, 420, 420, 600);
    ImgWKUPM_Up = addArrow(frame, QStringLiteral("ImgWKUPM_Up"), true, 1035, 420);
    ImgWKUPM_Down = addArrow(frame, QStringLiteral("ImgWKUPM_Down"), false, 1035, 570);
    addLabel(frame, QStringLiteral("R:"), 1440, 450, 300);
    moveInto(WKUPR, frame, 1740, 420, 600);
    ImgWKUPR_Up = addArrow(frame, QStringLiteral("ImgWKUPR_Up"), true, 2355, 420);
    ImgWKUPR_Down = addArrow(frame, QStringLiteral("ImgWKUPR_Down"), false, 2355, 570);
    addLabel(frame, QStringLiteral("Time = M * 2     [ms]"), 2880, 450, 1800);
    auto *exponent = addLabel(frame, QStringLiteral("R"), 3675, 360, 150);
    exponent->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
    addLabel(frame, QStringLiteral("Time:"), 120, 870, 600);
    moveInto(WKUPTIME, frame, 720, 840, 1200);
    moveInto(WakeUpUnit, frame, 1980, 870, 600, 255);
    addCaption(frame, QStringLiteral("Wake-up Timer Command:"), 7620, 840, 2220);
    moveInto(Wkupw, frame, 7680, 840, 780);
}

void IlseV1::buildDutyTab(QWidget *frame) {
    enlowdc = addCheck(frame, QStringLiteral("enlowdc"),
                       QStringLiteral(" Enable Low Duty-cycle operation"), 120, 60, 3600);
    addLabel(frame, QStringLiteral("M:"), 120, 450, 300);
    DUTY_USEM = addBox(frame, QStringLiteral("DUTY_USEM"), 420, 420, 600, true);
    addLabel(frame, QStringLiteral("(Set by the Wake-up timer command)"), 120, 870, 2700);
    addLabel(frame, QStringLiteral("D:"), 1440, 450, 300);
    DUTY = addBox(frame, QStringLiteral("DUTY"), 1740, 420, 600);
    DUTY->setText(QStringLiteral("1"));
    addLabel(frame, QStringLiteral("Duty cycle = (D * 2 + 1) / M * 100 [%]"), 2880, 450, 3000);
    addCaption(frame, QStringLiteral("Duty cycle:"), 4020, 840, 1080);
    DUTY_CALC = addBox(frame, QStringLiteral("DUTY_CALC"), 4080, 840, 900, true);
    addLabel(frame, QStringLiteral("%"), 5040, 870, 240);
    addCaption(frame, QStringLiteral("Duty-cycle Command:"), 7620, 840, 2220);
    Dutyw = addWordBox(QStringLiteral("Dutyw"), frame);
    placeTwips(Dutyw, 7680, 840, 780, 285);
}

void IlseV1::buildBatteryTab(QWidget *frame) {
    addLabel(frame,
             QStringLiteral("The Low Battery Detector can be enabled by the Configuration "
                            "setting command."),
             120, 60, 6600);
    addLabel(frame, QStringLiteral("CLK output:"), 120, 450, 1080);
    CLKout = addCombo(frame, QStringLiteral("CLKout"), 1200, 420, 1260);
    addLabel(frame, QStringLiteral("T:"), 120, 870, 300);
    moveInto(LBD, frame, 420, 840, 600);
    addLabel(frame, QStringLiteral("V       = 2.2 + T * 0.1 [V]"), 2880, 870, 2400);
    auto *lowered = addLabel(frame, QStringLiteral("lb"), 2985, 960, 195);
    lowered->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
    addLabel(frame, QStringLiteral("Vlb:"), 1200, 870, 420);
    moveInto(LBDV, frame, 1620, 840, 600);
    addLabel(frame, QStringLiteral("V"), 2280, 870, 240);
    addCaption(frame, QStringLiteral("Battery/Clock Command:"), 7620, 840, 2220);
    moveInto(LBDw, frame, 7680, 840, 780);
}

void IlseV1::buildAfcTab(QWidget *frame) {
    afcen = addCheck(frame, QStringLiteral("afcen"), QStringLiteral("Enable AFC"), 120, 60, 2040);
    afcfi = addCheck(frame, QStringLiteral("afcfi"), QStringLiteral("Enable fine mode"), 120, 390,
                     2040);
    afcst = addCheck(frame, QStringLiteral("afcst"), QStringLiteral("Strobe"), 120, 720, 2040);
    afcoen =
        addCheck(frame, QStringLiteral("afcoen"), QStringLiteral("Output Enable"), 2280, 60, 1700);
    addCaption(frame, QStringLiteral("Mode :"), 4860, 60, 840);
    AFCauto = addCombo(frame, QStringLiteral("AFCauto"), 4920, 30, 2400);
    addCaption(frame, QStringLiteral("AFC range:"), 4860, 420, 960);
    AFCres = addCombo(frame, QStringLiteral("AFCres"), 4920, 390, 1500);
    addCaption(frame, QStringLiteral("AFC Command:"), 7620, 840, 2220);
    AFCw = addWordBox(QStringLiteral("AFCw"), frame);
    placeTwips(AFCw, 7680, 840, 780, 285);
}

void IlseV1::buildDataRateTab(QWidget *frame) {
    dataratepresc = addCheck(frame, QStringLiteral("dataratepresc"),
                             QStringLiteral(" Enable prescaller (1/8)"), 120, 60, 2400);
    addLabel(frame, QStringLiteral("R:"), 120, 450, 300);
    DATARATEDIV = addBox(frame, QStringLiteral("DATARATEDIV"), 420, 420, 600);
    addCaption(frame, QStringLiteral("Data Rate:"), 2040, 420, 900);
    DATARATE = addBox(frame, QStringLiteral("DATARATE"), 2100, 420, 900, true);
    addLabel(frame, QStringLiteral("kbps"), 3060, 450, 480);
    addLabel(frame, QStringLiteral("Data Rate = 10  / (1 + 7 * EnPresc) / 29 / (R+1)  [kbps]"), 120,
             870, 4500);
    auto *power = addLabel(frame, QStringLiteral("4"), 1260, 780, 120);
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
    addCaption(frame, QStringLiteral("Data Rate Command:"), 7620, 840, 2220);
    Dataratew = addWordBox(QStringLiteral("Dataratew"), frame);
    placeTwips(Dataratew, 7680, 840, 780, 285);
}

void IlseV1::buildFilterTab(QWidget *frame) {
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
    addCaption(frame, QStringLiteral("Data filter Command:"), 7620, 840, 2220);
    Datafiltw = addWordBox(QStringLiteral("Datafiltw"), frame);
    placeTwips(Datafiltw, 7680, 840, 780, 285);
    H_R1 = new CommandButton(QStringLiteral("?"), frame, QStringLiteral("H_R1"));
    H_R1->setToolTip(QStringLiteral("Data Filter Block Diagram"));
    placeTwips(H_R1, 60, 840, 375, 315);
}

void IlseV1::buildFifoTab(QWidget *frame) {
    fmodeen = addCheck(frame, QStringLiteral("fmodeen"), QStringLiteral("Enable FIFO mode"), 120,
                       60, 2040);
    ffillen = addCheck(frame, QStringLiteral("ffillen"), QStringLiteral("Enable synchron latch"),
                       120, 390, 2040);
    FFreset =
        new CommandButton(QStringLiteral("Reset synchron latch"), frame, QStringLiteral("FFreset"));
    placeTwips(FFreset, 120, 780, 1935, 375);
    addCaption(frame, QStringLiteral("FIFO fill start:"), 3660, 60, 1260);
    FIFOstrt = addCombo(frame, QStringLiteral("FIFOstrt"), 3720, 30, 2400);
    addCaption(frame, QStringLiteral("FIFO IT level:"), 3660, 420, 1260);
    ITLEVEL = new ScrollBar(Qt::Horizontal, frame, QStringLiteral("ITLEVEL"));
    ITLEVEL->setRange(0, 15);
    ITLEVEL->setPageStep(1);
    ITLEVEL->setValue(8);
    placeTwips(ITLEVEL, 3720, 420, 1500, 255);
    ITlevelNr = addBox(frame, QStringLiteral("ITlevelNr"), 5280, 390, 495);
    addCaption(frame, QStringLiteral("FIFO Command:"), 7620, 840, 2220);
    FIFOw = addWordBox(QStringLiteral("FIFOw"), frame);
    placeTwips(FIFOw, 7680, 840, 780, 285);
}

void IlseV1::buildStatusArea() {
    auto *read =
        new CommandButton(QStringLiteral("Read Status"), this, QStringLiteral("ReadStatus"));
    placeTwips(read, 240, 7545, 1335, 375);
    connect(read, &CommandButton::Click, this, &ControlWordPanel::StatusReadSequence);
    addLabel(this, QStringLiteral("Status register:"), 240, 7980, 1380, QStringLiteral("Text3"));
    for (int i = 0; i < int(kStatusBoxes.size()); ++i) {
        const StatusBox &row = kStatusBoxes[std::size_t(i)];
        auto *box = new TextBox(this, QStringLiteral("status"), i + 1);
        box->setText(QString::fromLatin1(row.caption));
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFocusPolicy(Qt::NoFocus);
        setBackColor(box, vb::ButtonShadow);
        box->setEnabled(row.enabled);
        // status(1)..(4) above status(5)..(8); the lower row runs on to 16.
        if (i < 4)
            placeTwips(box, 1680 + i * 660, 7550, 645, 315);
        else
            placeTwips(box, 1680 + (i - 4) * 660, 7935, 645, 315);
        m_status << box;
    }
    Labe35 = addLabel(this, QStringLiteral("Transmitter-receiver carrier frequency offset:"), 6840,
                      7575, 3300, QStringLiteral("Labe35"));
    Foffset = addBox(this, QStringLiteral("Foffset"), 9762, 7935, 735, true);
    Foffset->setAlignment(Qt::AlignRight);
    Foffset->setFocusPolicy(Qt::NoFocus);
    Labe36 = addLabel(this, QStringLiteral("kHz"), 10560, 7965, 420, QStringLiteral("Labe36"));

    // Below the visible height: shown only in a maximized window.
    placeTwips(IRQ, 2160, 9600, 615, 285);
    addLabel(this, QStringLiteral("IRQ:"), 2880, 9600, 480, QStringLiteral("Text2"));
    placeTwips(IRQpoll, 1200, 9720, 855, 315);
}

void IlseV1::buildSampleCode() {
    constexpr int kLeft = 11040;
    const auto line = [this](const QString &text, int top) {
        auto *l = new Label(text, this);
        l->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
        placeTwips(l, kLeft, top, 3000, 195);
    };
    auto *title = new Label(QStringLiteral("Sample Code"), this);
    title->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeTwips(title, kLeft, 3660, 1800, 255);
    int top = 3960;
    int byteBox = 0;
    for (const int high : {1, 5, 7}) {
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
        top += 330;
    }
    auto *write = new CommandButton(QStringLiteral("Write File"), this, QStringLiteral("Command1"));
    placeTwips(write, 11760, 7320, 1215, 375);
    connect(write, &CommandButton::Click, this, &IlseV1::ExportSampleCode);
    Label81 = new Label(QStringLiteral("C:/ZB61.txt   Done"), this, QStringLiteral("Label81"));
    placeTwips(Label81, kLeft, 7800, 2520, 255);
    Label81->hide();
}

void IlseV1::buildHiddenControls() {
    const auto hideAway = [](QWidget *control) {
        control->hide();
        control->setFocusPolicy(Qt::NoFocus);
    };
    auto *confSave = new CommandButton(QStringLiteral("Save current configuration"), this,
                                       QStringLiteral("ConfSave"));
    placeTwips(confSave, 10680, 9960, 2655, 375);
    hideAway(confSave);
    auto *confLoad = new CommandButton(QStringLiteral("Load a previous configuration"), this,
                                       QStringLiteral("ConfLoad"));
    placeTwips(confLoad, 10680, 9600, 2655, 375);
    hideAway(confLoad);
    connect(confLoad, &CommandButton::Click, this, &IlseV1::ConfLoad_Click);
    connect(confSave, &CommandButton::Click, this, &IlseV1::SaveConfigurationFile);
    // Nothing is connected: the button has no handler.
    auto *showStatus =
        new CommandButton(QStringLiteral("Show Status"), this, QStringLiteral("ShowStatus"));
    placeTwips(showStatus, 120, 10320, 1335, 375);
    hideAway(showStatus);

    placeTwips(Statusline, 2520, 10200, 5655, 285);
    placeTwips(PowerSupply, 8520, 10200, 615, 285);
    auto *supplyLabel = addLabel(this, QStringLiteral("Supply voltage:"), 7200, 10230, 1260,
                                 QStringLiteral("LabelPowerSupply"));
    supplyLabel->hide();
    auto *supplyUnit = addLabel(this, QStringLiteral("V"), 9180, 10230, 255);
    supplyUnit->hide();

    auto *revisionFrame =
        new Frame(QStringLiteral("Select revision:"), this, QStringLiteral("Frame8"));
    placeTwips(revisionFrame, 9240, 10200, 2535, 735);
    Revision = new ComboBox(revisionFrame, QStringLiteral("Revision"));
    placeTwips(Revision, 120, 300, 1695, 315);
    auto *chip = new Label(QStringLiteral("ZB61"), revisionFrame, QStringLiteral("Image1"));
    placeTwips(chip, 1920, 300, 495, 315);
    revisionFrame->hide();

    Yellow = new TextBox(this, QStringLiteral("Yellow"));
    setBackColor(Yellow, vb::LightYellow);
    hideAway(Yellow);
    Green = new TextBox(this, QStringLiteral("Green"));
    setBackColor(Green, vb::LightGreen);
    hideAway(Green);

    // Tab order: the main area in reading order.
    const QList<QWidget *> order{enb,      ent,        enx,      enrec,      disclk,
                                 cmdSLEEP, FreqCenter, Cxtal,    BasebandBW, VDI,
                                 LNAgain,  DRSSI,      Command4, Update,     CalibratePLL};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Handlers

void IlseV1::connectHandlers() {

    // Configuration word.
    connect(enb, &CheckBox::Click, this, [this] { configEnableClick(enb, eb); });
    connect(ent, &CheckBox::Click, this, [this] { configEnableClick(ent, et); });
    connect(enx, &CheckBox::Click, this, [this] { configEnableClick(enx, ex); });
    connect(disclk, &CheckBox::Click, this, [this] { configEnableClick(disclk, dc); });
    onEdit(Cxtal, [this] {
        X = listCode(crystalLoadCodes(), Cxtal->Text(), X);
        CalcConfigCommand();
    });
    onEdit(BasebandBW, [this] {
        BW = listCode(zb61::basebandBandwidthCodes(), BasebandBW->Text(), BW);
        CalcConfigCommand();
    });

    // Receiver word.
    onEdit(VDI, [this] { vdiClick(); });
    onEdit(LNAgain, [this] { lnaGainClick(); });
    onEdit(DRSSI, [this] { drssiClick(); });
    connect(enrec, &CheckBox::Click, this, &IlseV1::CalcReceiverCommand);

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
        connect(box, &CheckBox::Click, this, &IlseV1::CalcAfcCommand);
    connect(DATARATEDIV, &TextBox::KeyPress, this, [this](int &key) { DATARATEDIV_KeyPress(key); });
    connect(DATARATEDIV, &TextBox::LostFocus, this, &IlseV1::DATARATEDIV_LostFocus);
    connect(dataratepresc, &CheckBox::Click, this, [this] { DATARATEDIV_KeyPress(13); });
    onEdit(FILTTYPE, [this] { CalcDataFilterCommand(); });
    onEdit(ClkRecMode, [this] { CalcDataFilterCommand(); });
    connect(DFILTbit5, &CheckBox::Click, this, &IlseV1::CalcDataFilterCommand);
    pairScrollWithBox(STATEFILT, StatefiltNr, 7, [this] { CalcDataFilterCommand(); });
    onEdit(FIFOstrt, [this] { fillStartClick(); });
    connect(ffillen, &CheckBox::Click, this, &IlseV1::CalcFifoCommand);
    connect(fmodeen, &CheckBox::Click, this, &IlseV1::CalcFifoCommand);
    pairScrollWithBox(ITLEVEL, ITlevelNr, 15, [this] { CalcFifoCommand(); });

    // Window, revision, help.
    connect(TabStrip1, &TabStrip::Click, this, &IlseV1::TabStrip1_Click);
    onEdit(Revision, [this] { Revision_Click(); });
    connect(H_R1, &CommandButton::Click, this, &IlseV1::H_R1_Click);

    // Link operations.
    connect(Update, &CommandButton::Click, this, &ControlWordPanel::UpdateCycle);
    connect(CalibratePLL, &CommandButton::Click, this, &IlseV1::CalibrateSynthesizer);
    connect(FFreset, &CommandButton::Click, this, &IlseV1::ResetSynchronLatch);
    connect(cmdSLEEP, &CommandButton::Click, this, &IlseV1::ApplySleepPreset);

    // Sample-code bytes follow their word boxes.
    connect(Ctrlw, &TextBox::Change, this,
            [this] { ShowSampleCodeBytes(Ctrlw, m_byteBoxes[0], m_byteBoxes[1], var1, var2); });
    connect(Freqw, &TextBox::Change, this,
            [this] { ShowSampleCodeBytes(Freqw, m_byteBoxes[2], m_byteBoxes[3], var3, var4); });
    connect(Recw, &TextBox::Change, this,
            [this] { ShowSampleCodeBytes(Recw, m_byteBoxes[4], m_byteBoxes[5], var5, var6); });
}

void IlseV1::ShowSampleCodeBytes(TextBox *word, TextBox *highBox, TextBox *lowBox, QString &highVar,
                                 QString &lowVar) {
    highBox->setText(highByteText(word->Text()));
    lowBox->setText(lowByteText(word->Text()));
    highVar = highBox->Text();
    lowVar = lowBox->Text();
}

void IlseV1::configEnableClick(CheckBox *box, std::int32_t &member) {
    member = box->Value() == 1 ? 1 : 0;
    setBold(box, member == 1);
    CalcConfigCommand();
}

void IlseV1::CalcConfigCommand() {
    CtrlwData = zb61::CalcConfigCommand(B, eb, et, ex, X, BW, dc);
    showWord(Ctrlw, CtrlwData);
    showUpdateNeeded();
    showCentreFrequency();
}

void IlseV1::vdiClick() {
    V = listCode(zb61::validDataCodes(), VDI->Text(), V);
    CalcReceiverCommand();
}

void IlseV1::lnaGainClick() {
    l = listCode(lnaGainCodes(), LNAgain->Text(), l);
    CalcReceiverCommand();
}

void IlseV1::drssiClick() {
    R = listCode(drssiCodes(), DRSSI->Text(), R);
    CalcReceiverCommand();
}

void IlseV1::CalcReceiverCommand() {
    er = enrec->Value() == 1 ? 1 : 0;
    setBold(enrec, er == 1);
    RecwData = zb61::CalcReceiverCommand(V, l, R, er);
    showWord(Recw, RecwData);
    showUpdateNeeded();
}

void IlseV1::stepWakeUpBox(TextBox *box, int delta) {
    // Only a number steps; text being typed that is no number stays.
    const std::optional<double> value = exactVal(box->Text());
    if (!value || !std::isfinite(*value + delta))
        return;
    box->setText(numText(*value + delta));
}

void IlseV1::DUTY_LostFocus() {
    DUTYC = wholeNumber(Val(DUTY->Text()), 127);
    DUTY->setText(numText(DUTYC));
    DUTY_USEM->setText(WKUPM->Text());
    showWord(Dutyw, CalcDutyCycleCommand(zb61::kDutyCycleBase, DUTYC, enldc));
    // The multiplier as the box shows it now, which an arrow may have moved.
    DUTY_CALC->setText(displayText(dutyCyclePercent(DUTYC, Val(WKUPM->Text()))));
    showUpdateNeeded();
}

void IlseV1::clockOutputClick() {
    D = listCode(clockOutputCodes(), CLKout->Text(), D);
    showLowBatteryWord();
    showUpdateNeeded();
}

void IlseV1::CalcAfcCommand() {
    AFCend = afcen->Value();
    AFCstd = afcst->Value();
    AFCfid = afcfi->Value();
    AFCoend = afcoen->Value();
    AFCresd = listCode(zb61::afcRangeCodes(), AFCres->Text(), AFCresd);
    const int mode = listCode(afcModeCodes(), AFCauto->Text(), -1);
    if (mode >= 0) {
        AFCautod = mode;
        // The strobe is the manual mode's; an automatic mode keeps its tick.
        afcst->setEnabled(mode == 0);
    }
    const int word = Rev == zb61::kRevF
                         ? corvina::CalcAfcCommand(zb61::kAfcBase, AFCautod, AFCresd, AFCstd,
                                                   AFCfid, AFCoend, AFCend)
                         : zb61::CalcAfcCommandRevE(AFCresd, AFCstd, AFCfid, AFCend, AFCoend);
    showWord(AFCw, word);
    showUpdateNeeded();
}

void IlseV1::DATARATEDIV_LostFocus() {
    DATARATEDIV_KeyPress(13);
}

void IlseV1::DATARATEDIV_KeyPress(int keyAscii) {
    const int limit = zb61::dataRateLimit(Rev);
    drpresc = dataratepresc->Value();
    if (keyAscii != 13)
        return;
    DATARATED = wholeNumber(Val(DATARATEDIV->Text()), limit);
    DATARATEDIV->setText(numText(DATARATED));
    DATARATE->setText(displayText(dataRateKbps(DATARATED, drpresc)));
    showWord(Dataratew, CalcDataRateCommand(zb61::kDataRateBase, drpresc, DATARATED));
    showUpdateNeeded();
}

void IlseV1::CalcDataFilterCommand() {
    filttyped = listCode(zb61::filterTypeCodes(), FILTTYPE->Text(), filttyped);
    const int word =
        corvina::CalcDataFilterCommand(zb61::kDataFilterBase, clockRecoveryBits(ClkRecMode->Text()),
                                       DFILTbit5->Value(), filttyped, STATEFILT->Value());
    showWord(Datafiltw, word);
    showUpdateNeeded();
}

void IlseV1::fillStartClick() {
    const int start = listCode(zb61::fifoStartCodes(), FIFOstrt->Text(), -1);
    if (start >= 0) {
        fflogicd = start;
        // Disabling keeps the latch's tick, and its bit.
        const bool usable = zb61::synchronLatchUsable(start, Rev);
        ffillen->setEnabled(usable);
        FFreset->setEnabled(usable);
    }
    CalcFifoCommand();
}

void IlseV1::CalcFifoCommand() {
    FFcmd_value =
        zb61::CalcFifoCommand(ITLEVEL->Value(), fflogicd, ffillen->Value(), fmodeen->Value());
    showWord(FIFOw, FFcmd_value);
    if (suppress_update_mark == 1)
        suppress_update_mark = 0;
    else
        showUpdateNeeded();
}

// ---- Window

void IlseV1::TabStrip1_Click() {
    if (CurrentTab == 0)
        CurrentTab = 1;
    m_frames[std::size_t(CurrentTab - 1)]->hide();
    const int k = TabStrip1->selectedIndex();
    m_frames[std::size_t(k - 1)]->show();
    CurrentTab = k;
}

void IlseV1::Revision_Click() {
    const int rev = zb61::revisionOfText(Revision->Text());
    if (rev >= 0)
        applyRevision(rev);
}

void IlseV1::applyRevision(int rev) {
    const bool revF = rev == zb61::kRevF;
    Rev = rev;
    m_status[8]->setText(revF ? QStringLiteral("ATGL") : QStringLiteral("SYNC"));
    for (int i = 9; i < 16; ++i)
        m_status[i]->setVisible(revF);
    Foffset->setVisible(revF);
    Labe35->setVisible(revF);
    Labe36->setVisible(revF);
    setBackColor(Revision, backColor(revF ? Green : Yellow));
    dataratepresc->setEnabled(revF);
    if (!revF)
        dataratepresc->setValue(0);
    // The divider is limited anew: revision F has room for 127 only.
    DATARATEDIV_KeyPress(13);

    VDI->Clear();
    VDI->setText(QStringLiteral("Clock Recovery locked"));
    VDI->AddItems(zb61::validDataEntries(rev));
    vdiClick();

    FILTTYPE->Clear();
    FILTTYPE->setText(QStringLiteral("Digital LPF"));
    FILTTYPE->AddItems(zb61::filterTypeEntries(rev));
    CalcDataFilterCommand();

    AFCauto->setEnabled(revF);
    if (!revF)
        AFCauto->setText(QStringLiteral("Manual"));
    CalcAfcCommand();
    fillStartClick();
}

void IlseV1::H_R1_Click() {
    if (ism().ops)
        ism().ops->showWindow(QStringLiteral("Help_R1"));
}

void IlseV1::Form_Unload() {
    ControlWordPanel::Form_Unload();
    if (!ism().ops)
        return;
    ism().ops->IlseV1_hide();
    ism().ops->unloadWindow(QStringLiteral("Help_R1"));
}

// ---- Link operations of this panel

void IlseV1::CalibrateSynthesizer() {
    const QString closed = linktext::synthesizerNotCalibrated();
    if (!portReadyFor(closed, BlankStatusFirst::Yes))
        return;
    // Chain off, on, then as the box says; each word is the panel's own.
    bool sent = true;
    for (const int chain : {0, 1, enrec->Value() == 1 ? 1 : 0}) {
        er = chain;
        RecwData = zb61::CalcReceiverCommand(V, l, R, er);
        showWord(Recw, RecwData);
        sent = SendControlWord(Recw) && sent;
    }
    if (!sent) {
        reportPortFault(closed);
        return;
    }
    calibrationDone();
}

void IlseV1::ResetSynchronLatch() {
    const QString closed = linktext::controlWordsNotUpdated();
    if (!portReadyFor(closed, BlankStatusFirst::No))
        return;
    // The mark is set before each step that may recompute the FIFO word, so
    // the reset never shows the Update marker and ends with the mark clear.
    bool sent = true;
    for (const int on : {0, 1}) {
        suppress_update_mark = 1;
        ffillen->setValue(on);
        suppress_update_mark = 1;
        fmodeen->setValue(on);
        suppress_update_mark = 1;
        CalcFifoCommand();
        sent = SendControlWord(FIFOw) && sent;
    }
    if (!sent)
        reportPortFault(closed);
}

void IlseV1::ApplySleepPreset() {
    eb = 0;
    setBold(enb, false);
    enb->setValue(0);
    et = 0;
    setBold(ent, false);
    ent->setValue(0);
    disclk->setValue(1);
    dc = 1;
    setBold(disclk, true);
    ex = 0;
    setBold(enx, false);
    enx->setValue(0);
    CalcConfigCommand();
    er = 0;
    enrec->setValue(0);
    setBold(enrec, false);
    CalcReceiverCommand();
}

// ---- Sample code and configuration file

void IlseV1::ExportSampleCode() {
    SampleCodeFile file;
    file.path = QStringLiteral("c:\\ZB61.txt");
    const QString stars(14, QLatin1Char('*'));
    file.banner = stars + QStringLiteral("  SPI Commands for  ZB61. ") + stars;
    file.experimentalNotice = true;
    file.blocks = {{var1, var2}, {var3, var4}, {var5, var6}};
    if (file.exportTo(*ism().messages))
        Label81->show();
}

void IlseV1::SaveConfigurationFile() {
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
    dialog->DialogTitle = QStringLiteral("Save LQ8870 Configuration File");
    const QString pattern = QStringLiteral("*.rc");
    QString path;
    for (;;) {
        dialog->FileName = pattern;
        dialog->Flags = CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly;
        dialog->ShowSave();
        path = dialog->FileName;
        if (dialog->Flags & CommonDialog::cdlOFNExtensionDifferent) {
            ism().messages->MsgBox(
                QStringLiteral("File type not supported!") + QStringLiteral(" Please try again!"),
                MsgButtons::OK, MsgIcon::None, QStringLiteral("File open error"));
            return;
        }
        if (!path.endsWith(QLatin1String(".rc"))) {
            path += QStringLiteral(".rc");
            if (fileExists(localPath(path))) {
                const MsgResult answer = ism().messages->MsgBox(
                    QStringLiteral("File already exist:") + path +
                        QStringLiteral("\r\nDo you want to replace it?"),
                    MsgButtons::YesNo, MsgIcon::None, QStringLiteral("File save error"));
                if (answer != MsgResult::Yes)
                    continue;
            }
        }
        break;
    }
    if (path == pattern)
        return;
    try {
        // The file is replaced only once every record is written.
        RecordWriter file(localPath(path));
        file.write({QStringLiteral("# Orlo Receiver configuration file. Version 1.1.0")});
        file.write({ism().Pref_RxLinkTimeout});
        for (OptionButton *band : std::as_const(BandOptions))
            file.write({band->Value()});
        for (const char *box : {"ent", "enb", "enx"})
            file.write({check(box)});
        file.write({text("Cxtal")});
        file.write({text("BasebandBW")});
        file.write({check("disclk")});
        file.write({text("FreqCenter")});
        file.write({check("enrec")});
        for (const char *name : {"VDI", "LNAgain", "DRSSI", "WKUPM", "WKUPR", "DUTY_USEM", "DUTY",
                                 "CLKout", "LBD", "AFCauto", "AFCres"})
            file.write({text(name)});
        for (const char *box : {"afcst", "afcfi", "afcoen", "afcen"})
            file.write({check(box)});
        file.write({text("DATARATEDIV")});
        file.write({check("dataratepresc")});
        file.write({text("ClkRecMode")});
        file.write({text("FILTTYPE")});
        file.write({check("DFILTbit5")});
        file.write({ITLEVEL->Value()});
        file.write({text("FIFOstrt")});
        file.write({check("ffillen")});
        file.write({check("fmodeen")});
        file.write({text("PowerSupply")});
        file.write({text("Revision")});
        file.commit();
    } catch (const PlatformError &error) {
        ism().messages->MsgBox(QStringLiteral("Error occured:") + QString::number(error.number) +
                                   QLatin1Char(',') + error.description +
                                   QStringLiteral("\r\nPlease try again"),
                               MsgButtons::OK, MsgIcon::None, QStringLiteral("File save error"));
    }
}

// ---- Status read

void IlseV1::statusReadStart() {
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

void IlseV1::statusReadFirstByte() {
    lightStatusByte(1, statusByte(ism().Last15, 6));
    sendCommand(QStringLiteral("RR\r"));
}

void IlseV1::statusReadSecondByte() {
    const int second = statusByte(ism().Last15, 6);
    lightStatusByte(2, second);
    Foffset->setText(frequencyOffsetText(frequencyOffsetSteps(second, zb61::kOffsetBits),
                                         Val(FreqStep->Text())));
    sendCommand(QStringLiteral("HH\r"));
    if (m_readAfcWasOn == 1) {
        afcen->setValue(1);
        CalcAfcCommand();
        SendControlWord(AFCw);
    }
}

void IlseV1::statusReadEnd() {
    // The AFC recomputations showed the marker; a read changes no setting.
    if (!m_readMarkerWasShown)
        LabelUpdate->hide();
}

void IlseV1::lightStatusByte(int byteNumber, int value) {
    const zb61::StatusBoxSpan span = zb61::statusBoxesOfByte(byteNumber, Rev);
    showStatusBits(m_status.mid(span.first - 1, span.last - span.first + 1), unsigned(value));
}

// ---- Load

void IlseV1::setLoadSequence() {
    setLoadSteps({
        [this] { setDefaultPaths(); },
        [this] {
            if (CommonDialog1)
                CommonDialog1->InitDir =
                    programFolder() + QStringLiteral("\\..\\Project_Configurations");
            setUpConfigDialog(
                QStringLiteral("rc"),
                QStringLiteral("Receiver Configuration files (*.rc)|*.rc|All files (*.*)|*.*"));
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
            Revision->AddItems({zb61::revisionText(zb61::kRevE), zb61::revisionText(zb61::kRevF)});
            CLKout->AddItems(listTexts(clockOutputCodes()));
            BasebandBW->AddItems(listTexts(zb61::basebandBandwidthCodes()));
            Cxtal->AddItems(listTexts(crystalLoadCodes()));
            VDI->AddItems(zb61::validDataEntries(zb61::kRevF));
            LNAgain->AddItems(listTexts(lnaGainCodes()));
            DRSSI->AddItems(listTexts(drssiCodes()));
            AFCauto->AddItems(listTexts(afcModeCodes()));
            AFCres->AddItems(listTexts(zb61::afcRangeCodes()));
            FILTTYPE->AddItems(zb61::filterTypeEntries(zb61::kRevF));
            FIFOstrt->AddItems(listTexts(zb61::fifoStartCodes()));
            ClkRecMode->AddItems(kClockRecoveryModes);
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
        [this] { Rev = zb61::kRevF; },
        [this] { BandOptions[0]->click(); },
        [this] { LabelCalibration->hide(); },
        [this] {
            enx->setValue(1);
            configEnableClick(enx, ex);
        },
        [this] {
            Cxtal->setText(QStringLiteral("10.0 pF"));
            X = listCode(crystalLoadCodes(), Cxtal->Text(), X);
            CalcConfigCommand();
        },
        [this] {
            BasebandBW->setText(QStringLiteral("67 kHz"));
            CalcConfigCommand();
        },
        [this] {
            FreqCenter->setText(QString::number(315));
            FreqCenter_LostFocus();
        },
        [this] {
            VDI->setText(QStringLiteral("Clock Recovery locked"));
            vdiClick();
            LNAgain->setText(QStringLiteral("max."));
            lnaGainClick();
            DRSSI->setText(QStringLiteral("-103 dBm"));
            drssiClick();
        },
        [this] {
            enrec->setValue(1);
            CalcReceiverCommand();
        },
        [this] {
            WKUPM->setText(QStringLiteral("150"));
            WKUPR->setText(QStringLiteral("1"));
            WKUPM_LostFocus();
            WKUPM_LostFocus();
        },
        [this] {
            DUTY->setText(QStringLiteral("4"));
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
        [this] {
            DATARATEDIV->setText(QStringLiteral("35"));
            DATARATEDIV_LostFocus();
        },
        [this] {
            ClkRecMode->setText(QStringLiteral("Slow"));
            FILTTYPE->setText(QStringLiteral("Digital LPF"));
        },
        [this] {
            STATEFILT->setValue(4);
            emit STATEFILT->Change();
        },
        [this] {
            ITLEVEL->setValue(8);
            emit ITLEVEL->Change();
        },
        [this] {
            FIFOstrt->setText(QStringLiteral("VDI & Synchron pattern"));
            fillStartClick();
        },
        [this] {
            fmodeen->setValue(1);
            CalcFifoCommand();
            suppress_update_mark = 0;
        },
        [this] {
            AFCauto->setText(QStringLiteral("Auto, keep Foffset"));
            AFCres->setText(QStringLiteral("+3/-4 Fs"));
            for (CheckBox *box : {afcen, afcst, afcfi, afcoen})
                box->setValue(1);
            CalcAfcCommand();
        },
        [this] { fmodeen->setValue(0); },
        [this] { Revision->setText(ism().Pref_IlseRevision); },
        [this] {
            Statusline->setText(
                QStringLiteral("Update chip control words, and power management settings!"));
        },
        [this] {
            if (ism().Pref_CCautoLoad == 1)
                ConfLoad_Click();
        },
    });
}

} // namespace corvina
