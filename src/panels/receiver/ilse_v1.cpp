/*
 * Implements the ZB61 receiver panel on the receiver-family base. The anonymous namespace builds
 * its layout and word tables, and the constructor passes them with its params to the base. The
 * constructor then builds the window, fixes the order words are sent on Update, and registers the
 * load steps. Handlers recompute one command word from the panel's members and show it in its word
 * box. A revision change rebuilds lists and visibility, then reruns every word that depends on the
 * revision.
 */
#include "panels/receiver/ilse_v1.h"

#include "panels/control_word/list_codes.h"
#include "panels/control_word/receiver_family_start.h"
#include "panels/receiver/receiver_rules.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/layout.h"
#include "platform/controls/tab_strip.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

namespace corvina {

namespace {

// Built once, on first call, by an immediately invoked lambda. All positions and sizes are twips,
// as placeTwips uses elsewhere in this file.
const ReceiverFamilyLayout &zb61Layout() {
    static const ReceiverFamilyLayout layout = [] {
        ReceiverFamilyLayout L;
        L.clientWidth = 14160;
        L.clientHeight = 9150;
        L.tabCaptions = {"Wake-Up Timer", "Duty Cycle ",     "Batt. detect/clock", "AFA",
                         "Data Rate",     "Baseband Filter", "FIFO configuration"};
        L.tabStrip = {315, 5415, 9660, 1680};
        L.frame = {360, 5800, 9570, 1260};
        L.wordRow = 840;
        L.enablingCommand = "Configuration setting command";
        L.wakeUpFormula = "Time = M * 2     [ms]";
        L.dutyCycleNote = true;
        L.thresholdLetter = "T";
        L.afcFineTop = 390;
        L.afcStrobeTop = 720;
        L.helpCaption = "?";
        L.help = {60, 840, 375, 315};
        L.latchTop = 390;
        L.latchResetTop = 780;

        L.readStatus = {240, 7545, 1335, 375};
        L.statusLabel = {240, 7980, 1380, 255};
        // Sixteen status names in all. statusFirstRow puts four of them in the first row, at top
        // 7550, and the remaining twelve in the second, at 7935.
        L.statusBoxes = {{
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
        L.statusFirstRow = 4;
        L.statusLeft = 1680;
        L.statusTops[0] = 7550;
        L.statusTops[1] = 7935;
        L.statusHeight = 315;
        // The offset follows the first row's boxes: the second row's twelve
        // reach where it stood.
        L.offsetLabel = {4620, 7575, 3300, 255};
        L.offsetBox = {7980, 7550, 735, 285};
        L.offsetUnit = {8760, 7580, 420, 255};
        // Below the visible height: shown only in a maximized window.
        L.irq = {2160, 9600, 615, 285};
        L.irqLabel = {2880, 9600, 480, 255};
        L.irqPoll = {1200, 9720, 855, 315};

        L.sampleTitle = "Sample Code";
        L.sampleLeft = 11040;
        L.sampleTitleTop = 3660;
        L.sampleLineWidth = 3000;
        L.sampleBlockGap = 330;
        L.writeFile = {11760, 7320, 1215, 375};
        L.doneLabel = {11040, 7800, 2520, 255};
        L.doneCaption = "C:/ZB61.txt   Done";

        L.confLoadCaption = "Load a previous configuration";
        L.confSaveCaption = "Save current configuration";
        L.confLoad = {10680, 9600, 2655, 375};
        L.confSave = {10680, 9960, 2655, 375};
        L.statusline = {2520, 10200, 5655, 285};
        L.powerSupply = {8520, 10200, 615, 285};
        L.powerSupplyLabel = {7200, 10230, 1260, 255};
        L.powerSupplyUnit = {9180, 10230, 255, 255};
        L.revisionFrameName = "Frame8";
        L.revisionFrame = {9240, 10200, 2535, 735};
        return L;
    }();
    return layout;
}

// Returned by value and rebuilt on each call. The code tables are taken by address from the zb61
// namespace, and start comes from the shared ZB61 start table.
ReceiverFamilyWords zb61Words() {
    ReceiverFamilyWords words;
    words.dutyCycleBase = zb61::kDutyCycleBase;
    words.dataRateBase = zb61::kDataRateBase;
    words.dataFilterBase = zb61::kDataFilterBase;
    words.offsetBits = zb61::kOffsetBits;
    words.afcRangeCodes = &zb61::afcRangeCodes;
    words.basebandBandwidthCodes = &zb61::basebandBandwidthCodes;
    words.validDataCodes = &zb61::validDataCodes;
    words.fifoStartCodes = &zb61::fifoStartCodes;
    words.filterTypeCodes = &zb61::filterTypeCodes;
    words.wakeUpArrowsApply = false;
    words.hideOperation = &MainWindowOps::IlseV1_hide;
    words.start = zb61::startValues();
    return words;
}

} // namespace

// Static because the constructor calls it in its base initializer, before the panel object exists.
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
    : ReceiverFamilyPanel(ism, QStringLiteral("IlseV1"), zb61Params(), zb61Layout(), zb61Words(),
                          parent) {
    setCaption(QStringLiteral("ZB61 Design Assestant"));
    setBorder(Border::FixedSingle, true, true);
    buildWindow();
    // The braced list copies the word-box pointers as they are now, and Ctrlw and Recw are only
    // assigned in buildMainArea, so this must follow buildWindow.
    setUpdateOrder({Ctrlw, Freqw, Recw, Wkupw, Dutyw, LBDw, AFCw, Dataratew, Datafiltw, FIFOw});
    // Only registers the load steps; nothing from the start tables is applied yet.
    setLoadSequence();
}

IlseV1::~IlseV1() = default;

// ---- Layout

QList<ReceiverFamilyPanel::SampleWord> IlseV1::sampleWords() {
    // Pairs each word box with the strings that get its high and low byte texts: Ctrlw to
    // var1/var2, Freqw to var3/var4, Recw to var5/var6.
    return {{Ctrlw, &var1, &var2}, {Freqw, &var3, &var4}, {Recw, &var5, &var6}};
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

    // Enables of the configuration word and the receiver chain, then SLEEP.
    const std::array<std::tuple<CheckBox **, const char *, const char *, int>, 5> checks{{
        {&enb, "enb", "Low battery", 1200},
        {&ent, "ent", "Wake-up timer", 1522},
        {&enx, "enx", "Xtal osc.", 1845},
        {&enrec, "enrec", "Enable receiver chain", 2167},
        {&disclk, "disclk", "Disable clock output", 2490},
    }};
    // All five checks sit at left 360 and are 2400 wide. Their tops step by 322 or 323 twips, from
    // 1200 down to 2490.
    for (const auto &[member, name, caption, top] : checks)
        *member =
            addCheck(this, QString::fromLatin1(name), QString::fromLatin1(caption), 360, top, 2400);
    cmdSLEEP =
        addButton(this, QStringLiteral("cmdSLEEP"), QStringLiteral("SLEEP"), 1080, 3000, 1215, 375);

    // Settings column: caption, then the list at the column's left.
    constexpr int kLeft = 4920;
    // Captions start 60 twips left of their control, at 4860, and are 1980 wide.
    addCaption(this, QStringLiteral("Center frequency:"), kLeft - 60, 1200, 1980);
    placeTwips(FreqCenter, kLeft, 1200, 1215, 285);
    addLabel(this, QStringLiteral("MHz"), 6180, 1230, 480);
    const std::array<std::tuple<ComboBox **, const char *, const char *, int, int>, 5> lists{{
        {&Cxtal, "Cxtal", "Crystal load capacitance:", 1530, 1215},
        {&BasebandBW, "BasebandBW", "Baseband bandwidth:", 1860, 1215},
        {&VDI, "VDI", "Valid data indicator:", 2190, 2025},
        {&LNAgain, "LNAgain", "LNA gain:", 2520, 1215},
        {&DRSSI, "DRSSI", "DRSSI threshold:", 2850, 1215},
    }};
    // The lists step by 330 twips from 1530 to 2850. All are 1215 wide except VDI, which is 2025
    // for its longer texts.
    for (const auto &[member, name, caption, top, width] : lists) {
        addCaption(this, QString::fromLatin1(caption), kLeft - 60, top, 1980);
        *member = addCombo(this, QString::fromLatin1(name), kLeft, top, width);
    }

    // Frequency stepping: the step buttons take the focus like every button,
    // so the box being typed in takes its entry before the step.
    placeTwips(Command2, 6720, 1200, 375, 285);
    placeTwips(Command3, 7200, 1200, 375, 285);
    // Wide enough for its captions ("Automatic Update OFF" the longest): it
    // starts where the lists above and below it end, and the band frame
    // makes room to its right.
    placeTwips(Command4, 6180, 1680, 1740, 375);

    // Band and tuning resolution. Each option is as wide as its caption in
    // bold (the chosen band's); the frame reaches right into the free space
    // and ends above "Tuning Resolution:".
    placeTwips(BandFrame, 8040, 1200, 2295, 1050);
    // Two options per row: i%2 picks the column (left 120 or 1200), and i/2 picks the row, 360
    // twips apart from 300. For example, i=3 lands at left 1200, top 660.
    for (int i = 0; i < BandOptions.size(); ++i)
        placeTwips(BandOptions[i], 120 + (i % 2) * 1080, 300 + (i / 2) * 360, 1035, 285);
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
        // The rows fall at 2610, 2940 and 3270, each caption on the same top as its box.
        const int top = 2610 + i * 330;
        addCaption(this, QString::fromLatin1(words[std::size_t(i)].second), 10140, top, 2340);
        placeTwips(words[std::size_t(i)].first, 10200, top, 780, 285);
    }

    // Sending.
    Update =
        addButton(this, QStringLiteral("Update"), QStringLiteral("Update"), 3720, 3600, 1935, 555);
    Update->setFont(vbFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    placeTwips(LabelUpdate, 1320, 3750, 2340, 255);
    CalibratePLL = addButton(this, QStringLiteral("CalibratePLL"),
                             QStringLiteral("Calibrate Synthesizer"), 3720, 4260, 1935, 375);
    placeTwips(LabelCalibration, 1080, 4320, 2580, 255);
}

void IlseV1::buildOwnControls() {
    // The FIFO mode enable of the FIFO tab.
    fmodeen = addCheck(tabFrame(7), QStringLiteral("fmodeen"), QStringLiteral("Enable FIFO mode"),
                       120, 60, 2040);

    // Nothing is connected: the button has no handler.
    auto *showStatus = addButton(this, QStringLiteral("ShowStatus"), QStringLiteral("Show Status"),
                                 120, 10320, 1335, 375);
    keepOutOfView(showStatus);
    auto *chip = new Label(QStringLiteral("ZB61"), RevisionFrame, QStringLiteral("Image1"));
    placeTwips(chip, 1920, 300, 495, 315);

    // Only the back colours of Yellow and Green are used: applyRevision copies one of them onto
    // the Revision box.
    Yellow = new TextBox(this, QStringLiteral("Yellow"));
    setBackColor(Yellow, vb::LightYellow);
    Green = new TextBox(this, QStringLiteral("Green"));
    setBackColor(Green, vb::LightGreen);
    keepOutOfView(Yellow);
    keepOutOfView(Green);

    // Tab order: the main area in reading order.
    const QList<QWidget *> order{enb,        ent,      enx,      enrec,  disclk,      cmdSLEEP,
                                 FreqCenter, Command2, Command3, Cxtal,  BasebandBW,  VDI,
                                 LNAgain,    DRSSI,    Command4, Update, CalibratePLL};
    // Links each control to the next one: seventeen controls give sixteen setTabOrder calls.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Handlers

void IlseV1::connectOwnHandlers() {
    // Configuration word.
    connect(enb, &CheckBox::Click, this, [this] { configEnableClick(enb, eb); });
    // Each enable writes its own member, so a new enable needs both a member and a line here.
    connect(ent, &CheckBox::Click, this, [this] { configEnableClick(ent, et); });
    connect(enx, &CheckBox::Click, this, [this] { configEnableClick(enx, ex); });
    connect(disclk, &CheckBox::Click, this, [this] { configEnableClick(disclk, dc); });

    // Receiver word.
    connect(enrec, &CheckBox::Click, this, &IlseV1::CalcReceiverCommand);

    // Data rate and FIFO.
    connect(DATARATEDIV, &TextBox::KeyPress, this, [this](int &key) { DATARATEDIV_KeyPress(key); });
    // Leaving the box applies the divider the same way Enter does.
    connect(DATARATEDIV, &TextBox::LostFocus, this, &IlseV1::DATARATEDIV_LostFocus);
    // A prescaler click passes Enter's code, so the divider is limited and applied again with the
    // new prescaler bit.
    connect(dataratepresc, &CheckBox::Click, this, [this] { DATARATEDIV_KeyPress(13); });
    connect(fmodeen, &CheckBox::Click, this, &IlseV1::CalcFifoCommand);

    // Revision: its Change runs its Click.
    onEdit(Revision, [this] { Revision_Click(); });
}

void IlseV1::configEnableClick(CheckBox *box, std::int32_t &member) {
    // Only a value of 1 counts as on; any other check state gives 0.
    member = box->Value() == 1 ? 1 : 0;
    setBold(box, member == 1);
    CalcConfigCommand();
}

void IlseV1::CalcConfigCommand() {
    // The word is rebuilt from all seven inputs (band, the enables, crystal, bandwidth, clock
    // disable), not just the one that changed. The centre frequency is refreshed after the word is
    // stored.
    CtrlwData = zb61::configurationWord(B, eb, et, ex, X, BW, dc);
    showWord(Ctrlw, CtrlwData);
    showUpdateNeeded();
    showCentreFrequency();
}

void IlseV1::BasebandBW_Click() {
    // The current BW is the fallback, so a text missing from the table leaves the code as it was.
    BW = listCode(words().basebandBandwidthCodes(), BasebandBW->Text(), BW);
    CalcConfigCommand();
}

void IlseV1::CalcReceiverCommand() {
    er = enrec->Value() == 1 ? 1 : 0;
    setBold(enrec, er == 1);
    // l is the LNA gain code; lnaGainCode() hands the base this same member.
    RecwData = zb61::receiverWord(V, l, R, er);
    showWord(Recw, RecwData);
    showUpdateNeeded();
}

int IlseV1::afcCommandWord() const {
    // Revision F uses the shared afcWord, with its base and the auto mode. Other revisions use
    // afcWordRevE, which has no auto argument and takes the output and AFC enables in the opposite
    // order.
    return Rev == zb61::kRevF
               ? afcWord(zb61::kAfcBase, AFCautod, AFCresd, AFCstd, AFCfid, AFCoend, AFCend)
               : zb61::afcWordRevE(AFCresd, AFCstd, AFCfid, AFCend, AFCoend);
}

void IlseV1::DATARATEDIV_LostFocus() {
    DATARATEDIV_KeyPress(13);
}

void IlseV1::DATARATEDIV_KeyPress(int keyAscii) {
    // The prescaler bit is read on every key, but the divider is only applied on Enter. The limit
    // depends on Rev, so it changes with the revision.
    drpresc = dataratepresc->Value();
    if (keyAscii != 13)
        return;
    applyDataRate(drpresc, zb61::dataRateLimit(Rev));
}

void IlseV1::FIFOstrt_Click() {
    // -1 marks an unlisted text. fflogicd and the latch enables then stay as they were, but the
    // FIFO word is still recomputed.
    const int start = listCode(words().fifoStartCodes(), FIFOstrt->Text(), -1);
    if (start >= 0) {
        fflogicd = start;
        // Disabling keeps the latch's tick, and its bit.
        const bool usable = zb61::synchronLatchUsable(start, Rev);
        ffillen->setEnabled(usable);
        FFreset->setEnabled(usable);
    }
    CalcFifoCommand();
}

int IlseV1::fifoCommandWord() const {
    // Built from the ITLEVEL scroll value, the FIFO start code, the fill-latch enable and the FIFO
    // mode enable.
    return zb61::fifoWord(ITLEVEL->Value(), fflogicd, ffillen->Value(), fmodeen->Value());
}

QList<TextBox *> IlseV1::statusBoxesOfByte(int byteNumber) const {
    const zb61::StatusBoxSpan span = zb61::statusBoxSpan(byteNumber, Rev);
    // The span is 1-based and inclusive, while m_status is 0-based. For example, first 5 and last
    // 8 give mid(4, 4), indices 4 to 7.
    return m_status.mid(span.first - 1, span.last - span.first + 1);
}

QString IlseV1::linkFifoText() const {
    return FIFOw->Text();
}

// ---- Revision

void IlseV1::Revision_Click() {
    // A text that names no revision returns a negative value and changes nothing.
    const int rev = zb61::revisionOfText(Revision->Text());
    if (rev >= 0)
        applyRevision(rev);
}

void IlseV1::applyRevision(int rev) {
    const bool revF = rev == zb61::kRevF;
    // Rev must be set before the calls below. The divider limit, latch usability and AFC word all
    // read it.
    Rev = rev;
    // Status box 8 changes its caption with the revision, while boxes 9 to 15 exist only on
    // revision F.
    m_status[8]->setText(revF ? QStringLiteral("ATGL") : QStringLiteral("SYNC"));
    for (int i = 9; i < 16; ++i)
        m_status[i]->setVisible(revF);
    Foffset->setVisible(revF);
    Labe35->setVisible(revF);
    Labe36->setVisible(revF);
    setBackColor(Revision, backColor(revF ? Green : Yellow));
    dataratepresc->setEnabled(revF);
    // The prescaler is cleared before the divider is applied, so drpresc is read as 0 off revision
    // F.
    if (!revF)
        dataratepresc->setValue(0);
    // The divider is limited anew: revision F has room for 127 only.
    DATARATEDIV_KeyPress(13);

    // The list is emptied and its text set before the entries are refilled. VDI_Click then
    // recomputes from that text, not from the old choice.
    VDI->Clear();
    VDI->setText(QStringLiteral("Clock Recovery locked"));
    VDI->AddItems(zb61::validDataEntries(rev));
    VDI_Click();

    FILTTYPE->Clear();
    FILTTYPE->setText(QStringLiteral("Digital LPF"));
    FILTTYPE->AddItems(zb61::filterTypeEntries(rev));
    CalcDataFilterCommand();

    AFCauto->setEnabled(revF);
    // Off revision F, auto AFC can be neither chosen nor kept, so the text falls back to Manual
    // before the AFC word is rebuilt.
    if (!revF)
        AFCauto->setText(QStringLiteral("Manual"));
    CalcAfcCommand();
    FIFOstrt_Click();
}

// ---- Link operations of this panel

void IlseV1::CalibrateSynthesizer() {
    const QString closed = linktext::synthesizerNotCalibrated();
    // Nothing is sent unless the port is ready.
    if (!portReadyFor(closed, BlankStatusFirst::Yes))
        return;
    // Chain off, on, then as the box says; each word is the panel's own.
    er = enrec->Value() == 1 ? 1 : 0;
    bool sent = true;
    for (const int word : zb61::calibrationWords(V, l, R, er)) {
        RecwData = word;
        showWord(Recw, RecwData);
        // The send is called before the && so every word goes out even after an earlier failure.
        // RecwData ends as the last word sent.
        sent = SendControlWord(Recw) && sent;
    }
    if (!sent) {
        reportPortFault(closed);
        return;
    }
    calibrationDone();
}

void IlseV1::latchResetStep(int on) {
    // The mark is set before each step that may recompute the FIFO word, so
    // the reset never shows the Update marker and ends with the mark clear.
    suppress_update_mark = 1;
    ffillen->setValue(on);
    suppress_update_mark = 1;
    fmodeen->setValue(on);
}

void IlseV1::ApplySleepPreset() {
    // Turns every configuration enable off except the clock-output disable, which is turned on.
    // The configuration word is computed before the receiver word.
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
    // CalcReceiverCommand reads er again from enrec, so the box must be cleared first.
    er = 0;
    enrec->setValue(0);
    setBold(enrec, false);
    CalcReceiverCommand();
}

// ---- Sample code and configuration file

bool IlseV1::sampleCodeTarget(QString &path, QString &banner) const {
    // The path is in the program's own form. Always returns true, so this panel always has a
    // sample-code target.
    path = QStringLiteral("c:\\ZB61.txt");
    const QString stars(14, QLatin1Char('*'));
    // Fourteen stars and two spaces before the text, so this banner differs from the ZE6x one.
    banner = stars + QStringLiteral("  SPI Commands for  ZB61. ") + stars;
    return true;
}

PanelConfigurationFile IlseV1::configurationFile() const {
    using R = PanelConfigurationFile;
    PanelConfigurationFile file;
    file.title = QStringLiteral("Save LQ8870 Configuration File");
    file.pattern = QStringLiteral("*.rc");
    file.extension = QStringLiteral(".rc");
    file.rule = SavePathRule::AppendMissingExtension;
    // The dialog keeps the folder the load gave it.
    file.startInProjectFolder = false;
    // Two fixed records come first, then one record per band option, then the 34 controls of the
    // list below, with Revision last.
    file.records = {R::fixed(QStringLiteral("# Orlo Receiver configuration file. Version 1.1.0")),
                    R::fixed(ism().Pref_RxLinkTimeout)};
    for (OptionButton *band : BandOptions)
        file.records << R::control(band);
    for (QWidget *control : std::initializer_list<QWidget *>{
             ent,     enb,      enx,         Cxtal,         BasebandBW,  disclk,   FreqCenter,
             enrec,   VDI,      LNAgain,     DRSSI,         WKUPM,       WKUPR,    DUTY_USEM,
             DUTY,    CLKout,   LBD,         AFCauto,       AFCres,      afcst,    afcfi,
             afcoen,  afcen,    DATARATEDIV, dataratepresc, ClkRecMode,  FILTTYPE, DFILTbit5,
             ITLEVEL, FIFOstrt, ffillen,     fmodeen,       PowerSupply, Revision})
        file.records << R::control(control);
    return file;
}

// ---- Load

void IlseV1::setLoadSequence() {
    setLoadSteps({
        [this] { setDefaultPaths(); },
        [this] {
            // The dialog may not exist yet; without it only its start folder is skipped.
            if (CommonDialog1)
                CommonDialog1->InitDir =
                    programFolder() + QStringLiteral("\\..\\Project_Configurations");
            setUpConfigDialog(
                QStringLiteral("rc"),
                QStringLiteral("Receiver Configuration files (*.rc)|*.rc|All files (*.*)|*.*"));
        },
        [this] { loadPlace(); },
        [this] { loadStartWords(); },
        [this] {
            // The VDI list is filled with revision F entries whatever the start revision. The
            // later Revision step, whose Change runs Revision_Click, rebuilds it for the revision
            // actually chosen.
            Revision->AddItems({zb61::revisionText(zb61::kRevE), zb61::revisionText(zb61::kRevF)});
            loadSharedLists();
            VDI->AddItems(zb61::validDataEntries(zb61::kRevF));
        },
        [this] { loadTabs(); },
        [this] { Rev = words().start.Rev; },
        [this] { BandOptions[0]->click(); },
        [this] { LabelCalibration->hide(); },
        [this] {
            enx->setValue(1);
            configEnableClick(enx, ex);
        },
        [this] {
            Cxtal->setText(QStringLiteral("10.0 pF"));
            Cxtal_Click();
        },
        [this] {
            BasebandBW->setText(QStringLiteral("67 kHz"));
            CalcConfigCommand();
        },
        [this] {
            // The start frequency is 315 MHz. The focus-loss handler applies it as though the user
            // had typed it and left the box.
            FreqCenter->setText(QString::number(315));
            FreqCenter_LostFocus();
        },
        [this] { loadReceiverLists(); },
        [this] {
            enrec->setValue(1);
            CalcReceiverCommand();
        },
        [this] { loadWakeUpStart(); },
        [this] { loadDutyCycle(); },
        [this] { loadClockOutput(); },
        [this] { loadLowBattery(); },
        [this] { loadDataRate(); },
        [this] {
            ClkRecMode->setText(QStringLiteral("Slow"));
            FILTTYPE->setText(QStringLiteral("Digital LPF"));
        },
        [this] { loadDataFilterLevel(); },
        [this] { loadFifoLevel(); },
        [this] {
            // FIFOstrt_Click runs after Rev is set, so latch usability is judged for the start
            // revision.
            FIFOstrt->setText(QString::fromLatin1(words().start.fifoStart));
            FIFOstrt_Click();
        },
        [this] {
            fmodeen->setValue(1);
            CalcFifoCommand();
            // Clears the mark once the FIFO word is built, so later changes show the Update marker
            // again.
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
        [this] { loadAutoConfiguration(); },
    });
}

} // namespace corvina
