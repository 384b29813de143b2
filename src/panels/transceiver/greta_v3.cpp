/*
 * Builds and runs the ZE61/ZE62 transceiver panel on top of ReceiverFamilyPanel: one static layout
 * table, a word set that points at the ze6x code tables, and link parameters are handed to the
 * base in the constructor. The construction steps then place the chip's own controls. Click and
 * entry handlers copy control states into member fields and rebuild one command word each, showing
 * it in its word box and usually marking an update as needed. applyChipVariant reads ism().Trans
 * and switches between the ZE61 and ZE62 looks and start values. The load sequence fills the lists
 * before it sets their texts, and it runs the variant step twice: early with false, and late with
 * true.
 */
#include "panels/transceiver/greta_v3.h"

#include "panels/control_word/list_codes.h"
#include "panels/control_word/receiver_family_start.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/layout.h"
#include "platform/controls/tab_strip.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QEvent>

namespace corvina {

namespace {

// Loaded into ModPol by the load sequence; "fo + df" is also ModPol's start text in
// buildMainArea's list table.
const QStringList kPolarities = {"fo + df", "fo - df"};
// Eight steps of 3 dB; their last index, 7, is the bound passed to outputPowerStep when a power is
// typed.
const QStringList kOutputPowers = {"Pmax",   "-3 dB",  "-6 dB",  "-9 dB",
                                   "-12 dB", "-15 dB", "-18 dB", "-21 dB"};

// One shared instance, built by the lambda on the first call; the returned reference stays valid
// for the rest of the program.
const ReceiverFamilyLayout &ze6xLayout() {
    static const ReceiverFamilyLayout layout = [] {
        ReceiverFamilyLayout L;
        L.clientWidth = 14160;
        L.clientHeight = 9825;
        // Seven tabs; buildOwnControls asks tabFrame(7) for the FIFO tab, so tabFrame counts these
        // captions from 1, and 7 is "FIFO/Reset".
        L.tabCaptions = {"Wake-Up Timer", "Duty-Cycle",      "Batt. Detect/Clock", "AFA",
                         "Data Rate",     "Baseband Filter", "FIFO/Reset"};
        L.tabStrip = {240, 6360, 9780, 1560};
        L.frame = {300, 6720, 9600, 1140};
        L.wordRow = 750;
        L.enablingCommand = "Power Management command";
        L.wakeUpFormula = "Time = M*2     [ms]";
        L.dutyCycleNote = false;
        L.thresholdLetter = "V";
        L.afcFineTop = 360;
        L.afcStrobeTop = 660;
        L.helpCaption = "";
        L.help = {0, 765, 60, 165};
        L.latchTop = 60;
        L.latchResetTop = 660;

        L.readStatus = {240, 9030, 1335, 285};
        L.statusLabel = {240, 9330, 1335, 255};
        // Sixteen boxes, two bytes of eight: statusBoxesOfByte(1) gives the first eight, and
        // showReceiverCaptions renames indexes 0, 2 and 7 (FIFTXRX, FIFOV/UR, RSSI/AT) according
        // to the receiver enable.
        L.statusBoxes = {{
            {"FIFTXRX", false},
            {"POR", false},
            {"FIFOV/UR", false},
            {"WKINT", false},
            {"INTRST", false},
            {"LB", false},
            {"FIFEMP", false},
            {"RSSI/AT", false},
            {"GDQD", false},
            {"CRLCK", false},
            {"AFATGL", false},
            {"OFFSGN", false},
            {"OFF3", false},
            {"OFF2", false},
            {"OFF1", false},
            {"OFF0", false},
        }};
        L.statusFirstRow = 6;
        L.statusLeft = 1680;
        // The two rows of status boxes sit level with the Read Status button (9030) and the status
        // label (9330).
        L.statusTops[0] = 9030;
        L.statusTops[1] = 9330;
        L.statusHeight = 285;
        L.offsetLabel = {6045, 9060, 3300, 255};
        L.offsetBox = {8925, 9330, 735, 285};
        L.offsetUnit = {9705, 9360, 420, 255};
        // Below the client area: seen only if the window were ever taller.
        L.irq = {1680, 11520, 615, 285};
        L.irqLabel = {240, 11520, 480, 255};
        L.irqPoll = {780, 11520, 855, 285};

        L.sampleTitle = "Code Example";
        L.sampleLeft = 11040;
        L.sampleTitleTop = 1320;
        L.sampleLineWidth = 2775;
        L.sampleBlockGap = 300;
        L.writeFile = {11760, 8160, 1215, 375};
        L.writeFileTip = "Saves the configuration to C:ZE6X.txt when pressed";
        L.doneLabel = {11040, 8640, 2520, 255};
        // Start caption only; applyChipVariant writes the same form, "C:/<chip>.txt   Done", with
        // the chip it finds into Label81.
        L.doneCaption = "C:/ZE61.txt   Done";

        L.confLoad = {10680, 11280, 75, 165};
        L.confSave = {10800, 11280, 75, 165};
        L.statusline = {2520, 11160, 5655, 285};
        L.powerSupply = {8520, 11880, 615, 285};
        L.powerSupplyLabel = {7200, 11910, 1260, 255};
        L.powerSupplyUnit = {9180, 11910, 255, 255};
        // The revision frame has no height: its list never shows.
        L.revisionFrameName = "Frame1";
        L.revisionFrame = {10785, 1440, 2535, 0};
        return L;
    }();
    return layout;
}

// Built afresh on each call; the code tables are stored as pointers to the ze6x functions and are
// called later as words().basebandBandwidthCodes() and the like.
ReceiverFamilyWords ze6xWords() {
    ReceiverFamilyWords words;
    words.dutyCycleBase = ze6x::kDutyCycleBase;
    words.dataRateBase = ze6x::kDataRateBase;
    words.dataFilterBase = ze6x::kDataFilterBase;
    words.offsetBits = ze6x::kOffsetBits;
    words.afcRangeCodes = &ze6x::afcRangeCodes;
    words.basebandBandwidthCodes = &ze6x::basebandBandwidthCodes;
    words.validDataCodes = &ze6x::validDataCodes;
    words.fifoStartCodes = &ze6x::fifoStartCodes;
    words.filterTypeCodes = &ze6x::filterTypeCodes;
    words.wakeUpArrowsApply = true;
    words.hideOperation = &MainWindowOps::GretaV3_hide;
    words.start = ze6x::startValues();
    return words;
}

} // namespace

// Runs inside the constructor's base initializer, before the panel exists, so it reads no member.
// Every command and the closing update text end with a carriage return.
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

// setUpdateOrder takes pointers to fourteen word boxes, several of them created in buildMainArea,
// so it has to come after buildWindow; setLoadSequence only stores the steps.
GretaV3::GretaV3(IsmState &ism, QWidget *parent)
    : ReceiverFamilyPanel(ism, QStringLiteral("GretaV3"), ze6xParams(), ze6xLayout(), ze6xWords(),
                          parent) {
    setCaption(QStringLiteral("ZE61 Transceiver Design Assistant"));
    setBorder(Border::FixedSingle, true, false);
    buildWindow();
    setUpdateOrder({Ctrlw, Freqw, PowerW, Recw, TXCtrlw, Wkupw, Dutyw, LBDw, AFCw, Dataratew,
                    Datafiltw, FIFOw, Text13, Text15});
    setLoadSequence();
}

GretaV3::~GretaV3() = default;

// ---- Layout

QList<ReceiverFamilyPanel::SampleWord> GretaV3::sampleWords() {
    // The five words the code example prints, each paired with the two variables the sample block
    // uses for it.
    return {{Ctrlw, &var1, &var2},
            {Freqw, &var3, &var4},
            {PowerW, &var5, &var6},
            {Recw, &var7, &var8},
            {TXCtrlw, &var9, &var10}};
}

void GretaV3::buildMainArea() {
    // Heading: our own text in place of a picture, then the chip name.
    auto *picture =
        new Label(QStringLiteral("Transceiver Design Assistant"), this, QStringLiteral("Image2"));
    picture->setFont(vbFont(QStringLiteral("Arial"), 12, true));
    picture->setWordWrap(true);
    placeTwips(picture, 0, 0, 2205, 1005);
    // Kept as a member because applyChipVariant rewrites this chip name to ZE61 or ZE62.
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
    // One row every 240 twips from 1320: chb_er at 1320, chb_et at 1320 + 7 x 240 = 3000, so
    // EnTXLatch at 3240 continues the same column.
    for (std::size_t i = 0; i < power.size(); ++i)
        *power[i].first =
            addCheck(this, QString::fromLatin1(power[i].second.first),
                     QString::fromLatin1(power[i].second.second), 240, 1320 + int(i) * 240, 3000);
    EnTXLatch = addCheck(this, QStringLiteral("EnTXLatch"), QStringLiteral("Enable TX Register"),
                         240, 3240, 3000);
    EnRxFIFO = addCheck(this, QStringLiteral("EnRxFIFO"), QStringLiteral("Enable RX FIFO"), 240,
                        3480, 3000);
    cmdSLEEP =
        addButton(this, QStringLiteral("cmdSLEEP"), QStringLiteral("SLEEP"), 240, 3800, 1215, 330);
    // Its two options call pin8Click with 0 and 1, which sets p8 for the receiver word.
    auto *pin8 = new Frame(QStringLiteral("Pin8 function"), this, QStringLiteral("Frame2"));
    setBackColor(pin8, vb::PanelBack);
    placeTwips(pin8, 240, 4200, 2640, 840);
    Pin8IsInt =
        new OptionButton(QStringLiteral("Interrupt input"), pin8, QStringLiteral("Pin8IsInt"));
    placeTwips(Pin8IsInt, 120, 240, 2400, 255);
    Pin8IsVDI =
        new OptionButton(QStringLiteral("Data Detector output"), pin8, QStringLiteral("Pin8IsVDI"));
    placeTwips(Pin8IsVDI, 120, 500, 2400, 255);
    // These three PLL options, like Combo1 and the PLL command box, are shown only for the ZE62 by
    // applyChipVariant.
    Check1 = addCheck(this, QStringLiteral("Check1"), QStringLiteral("Xal Low Power on"), 240, 5100,
                      3000);
    Check2 =
        addCheck(this, QStringLiteral("Check2"), QStringLiteral("PLL Dithering"), 240, 5355, 3000);
    Check3 = addCheck(this, QStringLiteral("Check3"), QStringLiteral("PLL BW/Data Rate >90Kbs"),
                      240, 5610, 3000);

    // Settings column.
    constexpr int kLeft = 4920;
    // Captions end at the column and reach left towards the check boxes.
    const auto caption = [this](const char *text, int top, const QString &name = {}) {
        // With kLeft at 4920, the two numbers come to 4860 and 1560 twips.
        return addCaption(this, QString::fromLatin1(text), kLeft - 60, top, kLeft - 60 - 3300,
                          name);
    };
    caption("Center frequency   ", 1320);
    placeTwips(FreqCenter, kLeft, 1320, 1095, 285);
    addLabel(this, QStringLiteral(" MHz"), 6060, 1350, 480);
    // The step buttons take the focus, so the box being typed in takes its
    // entry before the step and its automatic Update.
    placeTwips(Command2, 6600, 1320, 330, 285);
    placeTwips(Command3, 6960, 1320, 330, 285);
    Command2->setToolTip(QStringLiteral("Raise the frequency"));
    Command3->setToolTip(QStringLiteral("Lowers the frequecy"));
    Command4->setToolTip(QStringLiteral("The arrows then also update the chip"));
    // Wide enough for its captions ("Automatic Update OFF" the longest): it
    // starts where the lists end, and the band frame makes room to its right.
    placeTwips(Command4, 6180, 1800, 1740, 375);
    // The lists of the column, 360 twips apart: caption, list, start text.
    const std::array<std::tuple<const char *, ComboBox **, const char *, const char *>, 8> lists{{
        {"Crystal load  ", &Cxtal, "Cxtal", ""},
        {"LNA gain: ", &LNAgain, "LNAgain", ""},
        {"DRSSI: ", &DRSSI, "DRSSI", ""},
        {"Baseband bandwith: ", &BasebandBW, "BasebandBW", ""},
        {"Valid Data Detector:", &VDI, "VDI", ""},
        {"FSK Deviation (df):", &ModFreq, "ModFreq", "15 kHz"},
        {"Pout:  ", &OutputPower, "OutputPower", "Pmax"},
        {"Polarity of mod:  ", &ModPol, "ModPol", "fo + df"},
    }};
    // Eight rows, 360 twips apart: the last list sits at 1680 + 7 x 360 = 4200, so the synch byte
    // follows at 4560 and the slew list at 4920.
    int top = 1680;
    for (const auto &[text, member, name, start] : lists) {
        caption(text, top);
        *member = addCombo(this, QString::fromLatin1(name), kLeft, top, 1215);
        // An empty start text leaves the list's text unset; Cxtal, BasebandBW and others get
        // theirs from the load steps.
        if (*start)
            (*member)->setText(QString::fromLatin1(start));
        top += 360;
    }
    Label82 = caption("Synch Char. Byte:  ", 4560, QStringLiteral("Label82"));
    Text14 = addBox(this, QStringLiteral("Text14"), kLeft, 4560, 615);
    Text14->setText(QStringLiteral("D4"));
    // The filter routes a mouse press here to Text14_Click, which empties the box; leaving it runs
    // text14_LostFocus.
    Text14->installEventFilter(this);
    Label84 = caption("Clock Buffer Slew: ", 4920, QStringLiteral("Label84"));
    Combo1 = addCombo(this, QStringLiteral("Combo1"), kLeft, 4920, 1215);
    Combo1->setText(QStringLiteral(">5 MHz"));

    // Band and tuning resolution.
    placeTwips(BandFrame, 7980, 1320, 2835, 1080);
    const std::array<std::pair<int, int>, 4> bandPlaces{
        {{120, 300}, {120, 700}, {1440, 300}, {1440, 700}}};
    // A 2 x 2 grid; band options beyond four are left unplaced, and with fewer the remaining slots
    // stay empty.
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
    // Rows at 2760 + i x 360, so Text15 (i = 6) sits at 4920; the labels at 5 and 6 are kept
    // because applyChipVariant shows and hides them with their boxes.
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
    Update =
        addButton(this, QStringLiteral("Update"), QStringLiteral("Update"), 2640, 8160, 1935, 585);
    Update->setFont(vbFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    placeTwips(LabelCalibration, 4680, 8280, 2640, 255);
    CalibratePLL = addButton(this, QStringLiteral("CalibratePLL"),
                             QStringLiteral("Calibrate Synthesizer"), 7380, 8160, 1935, 585);
}

void GretaV3::buildOwnControls() {
    // The FIFO tab's sensitive reset and one-byte synch character.
    QWidget *fifo = tabFrame(7);
    SensResEn = addCheck(fifo, QStringLiteral("SensResEn"),
                         QStringLiteral("Disable Sensitive reset"), 120, 330, 2040);
    chkSynchChar = addCheck(fifo, QStringLiteral("chkSynchChar"),
                            QStringLiteral("Synch Char (Byte)"), 2280, 780, 1800);
    lblSynchChar = addLabel(fifo, QStringLiteral("Synch char"), 4140, 810, 900,
                            QStringLiteral("lblSynchChar"));
    txtSychChar = addBox(fifo, QStringLiteral("txtSychChar"), 5040, 780, 735, true);
    // Hidden until applyChipVariant(false) finds a ZE62 during the load.
    chkSynchChar->hide();
    lblSynchChar->hide();
    txtSychChar->hide();

    // A single fixed revision, and the user can't change it.
    Revision->setText(QStringLiteral("'A' or above"));
    Revision->setEnabled(false);

    const QList<QWidget *> order{chb_er,   chb_ebb,  chb_ew,      chb_eb,   chb_dc,   chb_es,
                                 chb_ex,   chb_et,   EnTXLatch,   EnRxFIFO, cmdSLEEP, FreqCenter,
                                 Command2, Command3, Cxtal,       LNAgain,  DRSSI,    BasebandBW,
                                 VDI,      ModFreq,  OutputPower, ModPol,   Text14,   Combo1,
                                 Command4, Update,   CalibratePLL};
    // Chains each control to the next: 27 controls, 26 links, from chb_er through to CalibratePLL.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Handlers

void GretaV3::connectOwnHandlers() {
    // Configuration command.
    connect(EnTXLatch, &CheckBox::Click, this, &GretaV3::CalcConfigCommand);
    connect(EnRxFIFO, &CheckBox::Click, this, &GretaV3::CalcConfigCommand);

    // Power management, PLL, synch pattern.
    for (CheckBox *box : {chb_er, chb_ebb, chb_et, chb_es, chb_ex, chb_eb, chb_ew, chb_dc})
        connect(box, &CheckBox::Click, this, &GretaV3::CalcPowerCommand);
    // Each PLL option stores its own bit value (16, 4 or 1), or 0 when clear, for pllCommandText
    // to combine with slew.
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
    // The slew list has a Click only: typing into it does nothing until an
    // item is picked.
    connect(Combo1, &ComboBox::Click, this, &GretaV3::Combo1_Click);
    // Runs when the entry of the synch byte box ends, not on each keystroke.
    onEntry(Text14, [this] { text14_LostFocus(); });
    connect(chkSynchChar, &CheckBox::Click, this, &GretaV3::chkSynchChar_Click);

    // Receiver and transmitter.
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
    // The cap of 7 is the last index of kOutputPowers.
    onEdit(OutputPower, [this] {
        // Kept within the list's range so no typed number reaches into the
        // deviation field or below the command's base.
        P = outputPowerStep(OutputPower->Text(), 7);
        CalcTxConfigCommand();
    });

    // Data rate and FIFO.
    onEntry(DATARATEDIV, [this] { DATARATEDIV_LostFocus(); });
    // Changing the prescaler reruns the same data-rate step as leaving the divider box, so both
    // inputs go through applyDataRate.
    connect(dataratepresc, &CheckBox::Click, this, &GretaV3::DATARATEDIV_LostFocus);
    connect(SensResEn, &CheckBox::Click, this, &GretaV3::CalcFifoCommand);
}

void GretaV3::Combo1_Click() {
    // The slew code taken from the picked item is stored first, then the PLL command is rebuilt
    // from all four fields.
    slew = std::int16_t(listCode(ze6x::pllSlewCodes(), Combo1->Text(), slew));
    CalcPllCommand();
}

void GretaV3::BasebandBW_Click() {
    BW = listCode(words().basebandBandwidthCodes(), BasebandBW->Text(), BW);
    CalcReceiverCommand();
}

void GretaV3::FIFOstrt_Click() {
    fflogicd = listCode(words().fifoStartCodes(), FIFOstrt->Text(), fflogicd);
    CalcFifoCommand();
}

bool GretaV3::eventFilter(QObject *watched, QEvent *event) {
    // Only a mouse press on Text14 is acted on; the event is still passed on to the base, so the
    // box gets the press after it has been emptied.
    if (watched == Text14 && event->type() == QEvent::MouseButtonPress)
        Text14_Click();
    return ControlWordPanel::eventFilter(watched, event);
}

// el and ef come from the check boxes; B and X are used as they stand from other handlers. Ends by
// showing the centre frequency again after the word changes.
void GretaV3::CalcConfigCommand() {
    el = EnTXLatch->Value() == 1 ? 1 : 0;
    setBold(EnTXLatch, el == 1);
    ef = EnRxFIFO->Value() == 1 ? 1 : 0;
    setBold(EnRxFIFO, ef == 1);
    CtrlwData = ze6x::configurationWord(el, ef, B, X);
    showWord(Ctrlw, CtrlwData);
    showUpdateNeeded();
    showCentreFrequency();
}

// Titles boxes 0, 2 and 7 of the first status byte: with the receiver on they read FFIT, FFOV and
// RSSI, and with it off RGIT, RGUR and ATS.
void GretaV3::showReceiverCaptions(bool receiverOn) {
    m_status[0]->setText(receiverOn ? QStringLiteral("FFIT") : QStringLiteral("RGIT"));
    m_status[2]->setText(receiverOn ? QStringLiteral("FFOV") : QStringLiteral("RGUR"));
    m_status[7]->setText(receiverOn ? QStringLiteral("RSSI") : QStringLiteral("ATS"));
}

void GretaV3::CalcPowerCommand() {
    // The receiver enable is handled apart from the table because it also retitles the status
    // boxes.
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
    // The word is rebuilt from all eight fields, so one click refreshes every bit.
    PowerMwData = ze6x::powerManagementWord(er, ebb, et, es, ex, eb, ew, dc);
    showWord(PowerW, PowerMwData);
    showUpdateNeeded();
}

void GretaV3::CalcPllCommand() {
    // pllval keeps the text from its third character on: "CC02" gives "02".
    const QString text = ze6x::pllCommandText(slew, lowpower, dither, pllbw);
    pllval = text.mid(2);
    Text15->setText(text);
}

void GretaV3::text14_LostFocus() {
    // The typed byte is normalised and paired with its command, for example "D4" with "CED4" as
    // applyChipVariant sets them.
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
    // Checked gives the byte alone; clear gives "2D" before it, so "D4" becomes "2DD4".
    txtSychChar->setText(chkSynchChar->Value() == 1 ? Text14->Text()
                                                    : QStringLiteral("2D") + Text14->Text());
    CalcFifoCommand();
}

void GretaV3::pin8Click(int function) {
    // 0 is the interrupt input and 1 the data detector output; only the chosen option is drawn
    // bold.
    p8 = function;
    setBold(Pin8IsInt, function == 0);
    setBold(Pin8IsVDI, function == 1);
    CalcReceiverCommand();
}

void GretaV3::CalcReceiverCommand() {
    RecwData = ze6x::receiverWord(p8, V, BW, G, R);
    showWord(Recw, RecwData);
    showUpdateNeeded();
}

void GretaV3::CalcTxConfigCommand() {
    TXCtrlwData = ze6x::txConfigurationWord(Mp, M, P);
    showWord(TXCtrlw, TXCtrlwData);
    showUpdateNeeded();
}

// ---- AFC, data rate, FIFO, status

int GretaV3::afcCommandWord() const {
    // Built from the AFC member fields, which the AFC handlers keep up to date.
    return afcWord(ze6x::kAfcBase, AFCautod, AFCresd, AFCstd, AFCfid, AFCoend, AFCend);
}

void GretaV3::DATARATEDIV_LostFocus() {
    applyDataRate(dataratepresc->Value(), ze6x::kDataRateLimit);
}

int GretaV3::fifoCommandWord() const {
    // Reads the FIFO controls directly at call time rather than from stored fields, apart from
    // fflogicd.
    return ze6x::fifoWord(ITLEVEL->Value(), chkSynchChar->Value(), fflogicd, ffillen->Value(),
                          SensResEn->Value());
}

QList<TextBox *> GretaV3::statusBoxesOfByte(int byteNumber) const {
    // Byte 1 gives boxes 0 to 7 and byte 2 gives 8 to 15; QList::mid clips at the end, so byte 3
    // gives an empty list.
    return m_status.mid((byteNumber - 1) * 8, 8);
}

// ---- Chip variant

void GretaV3::applyChipVariant(bool second) {
    const QString chip = ism().Trans;
    const bool ze62 = chip == QLatin1String("ZE62");
    // Any other Trans leaves the panel exactly as it is.
    if (!ze62 && chip != QLatin1String("ZE61"))
        return;
    const QString name = ze62 ? QStringLiteral("ZE62") : QStringLiteral("ZE61");
    // The ZE62 hides the first band option and starts on band 1 at 433.92 MHz; the ZE61 starts on
    // band 0 at 315 MHz.
    BandOptions[0]->setVisible(!ze62);
    setCaption(name + QStringLiteral(" Transceiver Design Assistant"));
    Label80->setCaption(name);
    Label81->setCaption(QStringLiteral("C:/") + name + QStringLiteral(".txt   Done"));
    SelectBand(ze62 ? 1 : 0);
    FreqCenter->setText(ze62 ? QStringLiteral("433.92") : QStringLiteral("315"));
    FreqCenter_LostFocus();
    OptionButton *band433 = BandOptions[1];
    // For the ZE62 the 433 option moves up to 500 into the row left free by the hidden first
    // option.
    placeTwips(band433, 120, ze62 ? 500 : 700, 1335, 285);
    // Only the late call clicks the option, so its band handler runs once the rest of the load is
    // done.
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
        // Clears the four PLL fields so that the next PLL change builds the command from a clean
        // state.
        slew = lowpower = dither = pllbw = 0;
    }
    if (ze62 && !second) {
        // Only the early call shows the synch character controls; the late call leaves them as
        // they are.
        chkSynchChar->show();
        lblSynchChar->show();
        txtSychChar->show();
    }
}

// ---- Link operations of this panel

void GretaV3::CalibrateSynthesizer() {
    const QString closed = linktext::synthesizerNotCalibrated();
    // Nothing is sent when the port isn't ready.
    if (!portReadyFor(closed, BlankStatusFirst::Yes))
        return;
    bool sent = true;
    // Each calibration word passes through PowerMwData and the power box, so the box ends up
    // showing the last one sent.
    for (const int word : ze6x::calibrationWords(er, ebb, et, es, ex, eb, ew, dc)) {
        PowerMwData = word;
        showWord(PowerW, PowerMwData);
        // The send comes before the "&& sent", so one failed word doesn't stop the rest from being
        // sent.
        sent = SendControlWord(PowerW) && sent;
    }
    if (!sent) {
        reportPortFault(closed);
        return;
    }
    calibrationDone();
}

void GretaV3::latchResetStep(int on) {
    ffillen->setValue(on);
}

void GretaV3::ApplySleepPreset() {
    // Sets the boxes and the fields together instead of going through CalcPowerCommand, and gives
    // the same word: every enable off, and dc on, which turns the clock output off.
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
    PowerMwData = ze6x::powerManagementWord(er, ebb, et, es, ex, eb, ew, dc);
    showWord(PowerW, PowerMwData);
    showUpdateNeeded();
}

// ---- Sample code and configuration file

bool GretaV3::sampleCodeTarget(QString &path, QString &banner) const {
    const QString chip = ism().Trans;
    // Only the two chips have a file of their own; any other Trans writes
    // nothing.
    if (chip != QLatin1String("ZE61") && chip != QLatin1String("ZE62"))
        return false;
    // For example "c:\ZE62.txt".
    path = QStringLiteral("c:\\") + chip + QStringLiteral(".txt");
    banner = ze6x::sampleCodeBanner(chip);
    return true;
}

PanelConfigurationFile GretaV3::configurationFile() const {
    using R = PanelConfigurationFile;
    PanelConfigurationFile file;
    // The dialog keeps the title and folder it has, and the path as chosen.
    file.pattern = QStringLiteral("*.trc");
    file.extension = QStringLiteral(".trc");
    file.rule = SavePathRule::KeepPath;
    file.startInProjectFolder = false;
    // Records are written in this order: the fixed header line, each band option, then 44
    // controls.
    file.records = {
        R::fixed(QStringLiteral("# Orlo Transceiver configuration file. Version 1.3.0"))};
    for (OptionButton *band : BandOptions)
        file.records << R::control(band);
    for (QWidget *control : std::initializer_list<QWidget *>{
             EnTXLatch,  EnRxFIFO,   Cxtal,     chb_er,     chb_ebb,    chb_et,      chb_es,
             chb_ex,     chb_ew,     chb_eb,    chb_dc,     FreqCenter, Pin8IsInt,   Pin8IsVDI,
             VDI,        LNAgain,    DRSSI,     BasebandBW, ModPol,     ModFreq,     OutputPower,
             WKUPM,      WKUPR,      enlowdc,   DUTY,       CLKout,     LBD,         afcen,
             afcfi,      AFCauto,    AFCres,    afcst,      afcoen,     DATARATEDIV, dataratepresc,
             ClkRecMode, FILTTYPE,   DFILTbit5, STATEFILT,  ffillen,    SensResEn,   FIFOstrt,
             ITLEVEL,    PowerSupply})
        file.records << R::control(control);
    return file;
}

// ---- Load

void GretaV3::setLoadSequence() {
    // Steps run in order: each list is filled before its start text is set, and each start text is
    // followed by its handler so that the matching word is built.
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
        [this] { loadPlace(); },
        [this] { loadStartWords(); },
        [this] {
            Revision->AddItems({QStringLiteral("'A' or above")});
            loadSharedLists();
            VDI->AddItems(listTexts(words().validDataCodes()));
            ModFreq->AddItems(listTexts(ze6x::deviationCodes()));
            ModPol->AddItems(kPolarities);
            OutputPower->AddItems(kOutputPowers);
            Combo1->AddItems(listTexts(ze6x::pllSlewCodes()));
        },
        [this] { loadTabs(); },
        [this] { Rev = words().start.Rev; },
        [this] {
            SelectBand(0);
            LabelCalibration->hide();
        },
        [this] {
            Cxtal->setText(QStringLiteral("10.0 pF"));
            Cxtal_Click();
        },
        [this] {
            CalcConfigCommand();
            CalcPowerCommand();
        },
        [this] {
            // The ZE61's start frequency; the late variant pass replaces it with 433.92 for the
            // ZE62.
            FreqCenter->setText(QString::number(315));
            FreqCenter_LostFocus();
        },
        [this] { loadDataRate(); },
        [this] { Pin8IsInt->click(); },
        [this] { loadReceiverLists(); },
        [this] {
            BasebandBW->setText(QStringLiteral("67 kHz"));
            FILTTYPE->setText(QStringLiteral("Digital LPF"));
        },
        [this] { loadDataFilterLevel(); },
        [this] { ClkRecMode->setText(QStringLiteral("Slow")); },
        [this] { loadFifoLevel(); },
        [this] {
            FIFOstrt->setText(QString::fromLatin1(words().start.fifoStart));
            FIFOstrt_Click();
        },
        [this] {
            SensResEn->setValue(0);
            CalcFifoCommand();
            // Cleared once the FIFO word has been built.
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
        [this] { loadWakeUpStart(); },
        [this] { loadDutyCycle(); },
        [this] { loadClockOutput(); },
        [this] { loadLowBattery(); },
        [this] { applyChipVariant(true); },
        [this] {
            LabelCalibration->hide();
            Statusline->setText(
                QStringLiteral("Update chip control commands, and power management settings!"));
        },
        [this] { loadAutoConfiguration(); },
        [this] { txtSychChar->setText(QStringLiteral("2D") + Text14->Text()); },
    });
}

} // namespace corvina
