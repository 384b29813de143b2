/*
 * Builds and runs the window shared by the receiver-family control-word panels. Positions come
 * from a ReceiverFamilyLayout; word bases, code lists and start values come from
 * ReceiverFamilyWords. buildWindow creates the controls in a fixed order. Each handler recomputes
 * its command word from the controls and marks that an update is needed. The load steps set start
 * texts and then call those same handlers, so the words match the controls from the start. A
 * status read is a chain of steps that sends link commands, decodes two returned bytes into the
 * status boxes and the frequency offset, and keeps AFC off for the duration.
 */
#include "panels/control_word/receiver_family_panel.h"

#include "panels/control_word/control_words.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/layout.h"
#include "platform/controls/tab_strip.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QLocale>

#include <cmath>

namespace corvina {

namespace {

// The status boxes: wide enough for the longest caption ("OFFSGN"), one
// pixel apart.
constexpr int kStatusWidth = 705;
constexpr int kStatusPitch = 720;

// The texts of the tabs that every chip of the family shows alike: (tab,
// caption, left, top, width); a top below 0 counts from the word row.
struct TabText {
    int tab;
    const char *caption;
    int left, top, width;
};
// A top written as kOnRow + n stands for wordRow + n. buildTabs' top lambda maps kOnRow + 30 to
// row + 30, and it uses any top of 0 or more as given.
constexpr int kOnRow = -1000;
constexpr std::array<TabText, 12> kTabTexts{{
    {1, "M:", 120, 450, 300},
    {1, "R:", 1440, 450, 300},
    {1, "Time:", 120, kOnRow + 30, 600},
    {2, "M:", 120, 450, 300},
    {2, "D:", 1440, 450, 300},
    {2, "Duty cycle = (D * 2 + 1) / M * 100 [%]", 2880, 450, 3000},
    {2, "%", 5040, kOnRow + 30, 240},
    {3, "CLK output:", 120, 450, 1080},
    {3, "Vlb:", 1200, kOnRow + 30, 420},
    {3, "V", 2280, kOnRow + 30, 240},
    {5, "R:", 120, 450, 300},
    {5, "kbps", 3060, 450, 480},
}};

// Captions that end where their control begins: (tab, caption, right, top,
// width); a top below 0 counts from the word row.
constexpr std::array<TabText, 14> kTabCaptions{{
    {1, "Wake-up Timer Command:", 7620, kOnRow, 2220},
    {2, "Duty cycle:", 4020, kOnRow, 1080},
    {2, "Duty-cycle Command:", 7620, kOnRow, 2220},
    {3, "Battery/Clock Command:", 7620, kOnRow, 2220},
    {4, "Mode :", 4860, 60, 840},
    {4, "AFC range:", 4860, 420, 960},
    {4, "AFC Command:", 7620, kOnRow, 2220},
    {5, "Data Rate:", 2040, 420, 900},
    {5, "Data Rate Command:", 7620, kOnRow, 2220},
    {6, "Clock Recovery mode:", 2220, 60, 1740},
    {6, "Filter type:", 2220, 420, 1740},
    {6, "DQD parameter:", 5580, 60, 1260},
    {6, "Data filter Command:", 7620, kOnRow, 2220},
    {7, "FIFO fill start:", 3660, 60, 1260},
}};

// The data-rate tab's divider chain: the oscillator through the prescaler,
// the divider and the fixed 1/29.
constexpr std::array<std::pair<const char *, int>, 4> kDividerChain{
    {{"Fosc", 3720}, {"1/8 Presc.", 4560}, {"1/(R+1)", 5760}, {"1/29", 6840}}};

// Creates a horizontal bar from 0 to `upper`. With a page step of 1, a click in the track moves it
// by 1, the same as an arrow click. Its size is fixed at 1500 by 255 twips.
ScrollBar *addScroll(QWidget *parent, const QString &name, int upper, int value, int left,
                     int top) {
    auto *bar = new ScrollBar(Qt::Horizontal, parent, name);
    bar->setRange(0, upper);
    bar->setPageStep(1);
    bar->setValue(value);
    placeTwips(bar, left, top, 1500, 255);
    return bar;
}

} // namespace

ReceiverFamilyPanel::ReceiverFamilyPanel(IsmState &ism, const QString &windowName,
                                         ControlWordPanelParams params,
                                         const ReceiverFamilyLayout &layout,
                                         ReceiverFamilyWords words, QWidget *parent)
    : ControlWordPanel(ism, windowName, std::move(params), parent), m_layout(layout),
      m_words(words) {
    // Each step names the step that follows it: 1 leads to 2, 2 to 3, 3 to 100, and 100 to 0.
    // Steps 2 and 3 each read one byte from the link's last fifteen characters.
    setStatusReadSteps(
        50, {{1, [this](const LinkState &) { statusReadStart(); }, 2},
             {2, [this](const LinkState &tails) { statusReadFirstByte(tails.Last15); }, 3},
             {3, [this](const LinkState &tails) { statusReadSecondByte(tails.Last15); }, 100},
             {100, [this](const LinkState &) { statusReadEnd(); }, 0}});
}

ReceiverFamilyPanel::~ReceiverFamilyPanel() = default;

QSize ReceiverFamilyPanel::sizeHint() const {
    return {twipsToPixels(m_layout.clientWidth), twipsToPixels(m_layout.clientHeight)};
}

// The order matters. connectFloorHandlers runs after the builders because it reaches the controls
// they create, and it reads the byte boxes that buildSampleCode appends to m_byteBoxes.
void ReceiverFamilyPanel::buildWindow() {
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    resize(sizeHint());
    buildMainArea();
    buildTabs();
    buildStatusArea();
    buildSampleCode(sampleWords());
    buildHiddenControls();
    buildOwnControls();
    connectFloorHandlers();
    connectOwnHandlers();
}

// ---- Tabs

void ReceiverFamilyPanel::buildTabs() {
    const ReceiverFamilyLayout &L = m_layout;
    const int row = L.wordRow;
    const auto top = [row](int t) { return t < 0 ? row + (t - kOnRow) : t; };

    TabStrip1 = new TabStrip(this, QStringLiteral("TabStrip1"));
    placeTwips(TabStrip1, L.tabStrip);
    for (const char *caption : L.tabCaptions)
        TabStrip1->addTab(QString::fromLatin1(caption));
    // Creates one frame for each of the first seven tab captions, so L.tabCaptions must hold at
    // least seven. The 60-twip offsets between frames are temporary, because loadTabs later gives
    // every frame the tab strip's client area.
    for (int i = 0; i < 7; ++i) {
        auto *frame =
            new Frame(QString::fromLatin1(L.tabCaptions[std::size_t(i)]), this, "Frame", i + 1);
        setBackColor(frame, vb::PanelBack);
        placeTwips(frame, L.frame.left + i * 60, L.frame.top, L.frame.width, L.frame.height);
        m_frames[std::size_t(i)] = frame;
    }
    for (const TabText &t : kTabTexts)
        addLabel(tabFrame(t.tab), QString::fromLatin1(t.caption), t.left, top(t.top), t.width);
    // Here `left` is where the caption ends.
    for (const TabText &t : kTabCaptions)
        addCaption(tabFrame(t.tab), QString::fromLatin1(t.caption), t.left, top(t.top), t.width);
    const QString enabling = QString::fromLatin1(L.enablingCommand);

    // Wake-up timer.
    QWidget *frame = tabFrame(1);
    addLabel(frame,
             QStringLiteral("The Wake-up timer can be enabled by the ") + enabling +
                 QLatin1Char('.'),
             120, 60, 6600);
    moveInto(WKUPM, frame, 420, 420, 600);
    ImgWKUPM_Up = addArrow(frame, QStringLiteral("ImgWKUPM_Up"), true, 1035, 420);
    ImgWKUPM_Down = addArrow(frame, QStringLiteral("ImgWKUPM_Down"), false, 1035, 570);
    moveInto(WKUPR, frame, 1740, 420, 600);
    ImgWKUPR_Up = addArrow(frame, QStringLiteral("ImgWKUPR_Up"), true, 2355, 420);
    ImgWKUPR_Down = addArrow(frame, QStringLiteral("ImgWKUPR_Down"), false, 2355, 570);
    auto *formula = addLabel(frame, QString::fromLatin1(L.wakeUpFormula), 2880, 450, 1800);
    addScript(formula, QStringLiteral("2"), QStringLiteral("R"), Script::Raised);
    moveInto(WKUPTIME, frame, 720, row, 1200);
    moveInto(WakeUpUnit, frame, 1980, row + 30, 600, 255);
    moveInto(Wkupw, frame, 7680, row, 780);

    // Duty cycle.
    frame = tabFrame(2);
    enlowdc = addCheck(frame, QStringLiteral("enlowdc"),
                       QStringLiteral(" Enable Low Duty-cycle operation"), 120, 60, 3600);
    DUTY_USEM = addBox(frame, QStringLiteral("DUTY_USEM"), 420, 420, 600, true);
    if (L.dutyCycleNote)
        addLabel(frame, QStringLiteral("(Set by the Wake-up timer command)"), 120, 870, 2790);
    DUTY = addBox(frame, QStringLiteral("DUTY"), 1740, 420, 600);
    // DUTY starts at "1". loadDutyCycle later replaces this with the chip's start value.
    DUTY->setText(QStringLiteral("1"));
    DUTY_CALC = addBox(frame, QStringLiteral("DUTY_CALC"), 4080, row, 900, true);
    Dutyw = addWordBox(QStringLiteral("Dutyw"), frame);
    placeTwips(Dutyw, 7680, row, 780, 285);

    // Battery detector and clock output.
    frame = tabFrame(3);
    addLabel(frame,
             QStringLiteral("The Low Battery Detector can be enabled by the ") + enabling +
                 QLatin1Char('.'),
             120, 60, 6600);
    CLKout = addCombo(frame, QStringLiteral("CLKout"), 1200, 420, 1260);
    const QString letter = QString::fromLatin1(L.thresholdLetter);
    addLabel(frame, letter + QLatin1Char(':'), 120, row + 30, 300);
    moveInto(LBD, frame, 420, row, 600);
    formula =
        addLabel(frame, QStringLiteral("V       = 2.2 + ") + letter + QStringLiteral(" * 0.1 [V]"),
                 2880, row + 30, 2400);
    addScript(formula, QStringLiteral("V"), QStringLiteral("lb"), Script::Lowered);
    moveInto(LBDV, frame, 1620, row, 600);
    moveInto(LBDw, frame, 7680, row, 780);

    // AFC.
    frame = tabFrame(4);
    afcen = addCheck(frame, QStringLiteral("afcen"), QStringLiteral("Enable AFC"), 120, 60, 2040);
    afcfi = addCheck(frame, QStringLiteral("afcfi"), QStringLiteral("Enable fine mode"), 120,
                     L.afcFineTop, 2040);
    afcst = addCheck(frame, QStringLiteral("afcst"), QStringLiteral("Strobe"), 120, L.afcStrobeTop,
                     2040);
    afcoen =
        addCheck(frame, QStringLiteral("afcoen"), QStringLiteral("Output Enable"), 2280, 60, 1700);
    AFCauto = addCombo(frame, QStringLiteral("AFCauto"), 4920, 30, 2400);
    AFCres = addCombo(frame, QStringLiteral("AFCres"), 4920, 390, 1500);
    AFCw = addWordBox(QStringLiteral("AFCw"), frame);
    placeTwips(AFCw, 7680, row, 780, 285);

    // Data rate.
    frame = tabFrame(5);
    dataratepresc = addCheck(frame, QStringLiteral("dataratepresc"),
                             QStringLiteral(" Enable prescaller (1/8)"), 120, 60, 2400);
    DATARATEDIV = addBox(frame, QStringLiteral("DATARATEDIV"), 420, 420, 600);
    DATARATE = addBox(frame, QStringLiteral("DATARATE"), 2100, 420, 900, true);
    formula =
        addLabel(frame, QStringLiteral("Data Rate = 10  / (1 + 7 * EnPresc) / 29 / (R+1)  [kbps]"),
                 120, row + 30, 4500);
    addScript(formula, QStringLiteral("10"), QStringLiteral("4"), Script::Raised);
    for (const auto &[caption, left] : kDividerChain) {
        auto *block = addLabel(frame, QString::fromLatin1(caption), left, 60, 960);
        block->setAlignment(Qt::AlignCenter);
        block->setBordered(true);
    }
    Dataratew = addWordBox(QStringLiteral("Dataratew"), frame);
    placeTwips(Dataratew, 7680, row, 780, 285);

    // Data filter.
    frame = tabFrame(6);
    ClkRecMode = addCombo(frame, QStringLiteral("ClkRecMode"), 2280, 30, 1200);
    FILTTYPE = addCombo(frame, QStringLiteral("FILTTYPE"), 2280, 390, 1800);
    // STATEFILT runs from 0 to 7 and starts at 1. ITLEVEL, further down, runs from 0 to 15 and
    // starts at 8.
    STATEFILT = addScroll(frame, QStringLiteral("STATEFILT"), 7, 1, 5640, 60);
    StatefiltNr = addBox(frame, QStringLiteral("StatefiltNr"), 7200, 30, 495);
    DFILTbit5 = addCheck(frame, QStringLiteral("DFILTbit5"), QStringLiteral("Not used (bit5)"),
                         5640, 420, 1800);
    // The check is set to 1 and hidden, so its value still enters the data-filter word while the
    // user cannot change it.
    DFILTbit5->setValue(1);
    keepOutOfView(DFILTbit5);
    Datafiltw = addWordBox(QStringLiteral("Datafiltw"), frame);
    placeTwips(Datafiltw, 7680, row, 780, 285);
    H_R1 = addButton(frame, QStringLiteral("H_R1"), QString::fromLatin1(L.helpCaption), L.help.left,
                     L.help.top, L.help.width, L.help.height);
    H_R1->setToolTip(QStringLiteral("Data Filter Block Diagram"));

    // FIFO: the chip adds its own boxes.
    frame = tabFrame(7);
    ffillen = addCheck(frame, QStringLiteral("ffillen"), QStringLiteral("Enable synchron latch"),
                       120, L.latchTop, 2040);
    FFreset = addButton(frame, QStringLiteral("FFreset"), QStringLiteral("Reset synchron latch"),
                        120, L.latchResetTop, 1935, 375);
    FIFOstrt = addCombo(frame, QStringLiteral("FIFOstrt"), 3720, 30, 2400);
    addCaption(frame, QStringLiteral("FIFO IT level:"), 3660, 420, 1260);
    ITLEVEL = addScroll(frame, QStringLiteral("ITLEVEL"), 15, 8, 3720, 420);
    ITlevelNr = addBox(frame, QStringLiteral("ITlevelNr"), 5280, 390, 495);
    addCaption(frame, QStringLiteral("FIFO Command:"), 7620, row, 2220);
    FIFOw = addWordBox(QStringLiteral("FIFOw"), frame);
    placeTwips(FIFOw, 7680, row, 780, 285);
}

// A CurrentTab of 0 is treated as 1, so there is always a real frame to hide. For example, moving
// from tab 2 to tab 5 hides frame 2, shows frame 5 and sets CurrentTab to 5.
void ReceiverFamilyPanel::TabStrip1_Click() {
    if (CurrentTab == 0)
        CurrentTab = 1;
    tabFrame(CurrentTab)->hide();
    const int k = TabStrip1->selectedIndex();
    tabFrame(k)->show();
    CurrentTab = k;
}

void ReceiverFamilyPanel::H_R1_Click() {
    // Does nothing when no ops is available.
    if (ism().ops)
        ism().ops->showWindow(QStringLiteral("Help_R1"));
}

// ---- Status area

void ReceiverFamilyPanel::buildStatusArea() {
    const ReceiverFamilyLayout &L = m_layout;
    auto *read =
        addButton(this, QStringLiteral("ReadStatus"), QStringLiteral("Read Status"),
                  L.readStatus.left, L.readStatus.top, L.readStatus.width, L.readStatus.height);
    connect(read, &CommandButton::Click, this, &ControlWordPanel::StatusReadSequence);
    addLabel(this, QStringLiteral("Status register:"), L.statusLabel.left, L.statusLabel.top,
             L.statusLabel.width, QStringLiteral("Text3"));
    // Boxes before statusFirstRow go on the first row at their own index. The rest restart at
    // column 0 on the second row. With statusFirstRow 8, the box at i = 9 lands in column 1 of the
    // second row, at statusLeft + 720.
    for (int i = 0; i < int(L.statusBoxes.size()); ++i) {
        const ReceiverFamilyLayout::StatusBox &row = L.statusBoxes[std::size_t(i)];
        auto *box = new TextBox(this, QStringLiteral("status"), i + 1);
        box->setText(QString::fromLatin1(row.caption));
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFocusPolicy(Qt::NoFocus);
        setBackColor(box, vb::ButtonShadow);
        box->setEnabled(row.enabled);
        const bool first = i < L.statusFirstRow;
        const int column = first ? i : i - L.statusFirstRow;
        placeTwips(box, L.statusLeft + column * kStatusPitch, L.statusTops[first ? 0 : 1],
                   kStatusWidth, L.statusHeight);
        m_status << box;
    }
    Labe35 = addLabel(this, QStringLiteral("Transmitter-receiver carrier frequency offset:"),
                      L.offsetLabel.left, L.offsetLabel.top, L.offsetLabel.width,
                      QStringLiteral("Labe35"));
    Foffset = addBox(this, QStringLiteral("Foffset"), L.offsetBox.left, L.offsetBox.top,
                     L.offsetBox.width, true);
    Foffset->setAlignment(Qt::AlignRight);
    Foffset->setFocusPolicy(Qt::NoFocus);
    Labe36 = addLabel(this, QStringLiteral("kHz"), L.offsetUnit.left, L.offsetUnit.top,
                      L.offsetUnit.width, QStringLiteral("Labe36"));

    // Below the visible height of the window.
    placeTwips(IRQ, L.irq);
    addLabel(this, QStringLiteral("IRQ:"), L.irqLabel.left, L.irqLabel.top, L.irqLabel.width,
             QStringLiteral("Text2"));
    placeTwips(IRQpoll, L.irqPoll);
}

// Records whether AFC was on and whether the update marker was showing, so that
// statusReadSecondByte and statusReadEnd can restore both. With AFC on, it clears the check,
// recomputes the AFC word and sends it before the link commands.
void ReceiverFamilyPanel::statusReadStart() {
    m_readAfcWasOn = std::int16_t(afcen->Value());
    m_readMarkerWasShown = !LabelUpdate->isHidden();
    if (m_readAfcWasOn == 1) {
        // AFC off while the status is read.
        afcen->setValue(0);
        CalcAfcCommand();
        SendControlWord(AFCw);
    }
    for (const char *command : {"HH", "LL", "LL", "RR"})
        sendLine(QString::fromLatin1(command));
}

void ReceiverFamilyPanel::statusReadFirstByte(const QString &last15) {
    // statusByte takes the byte at position 6 of the link's tail, and its bits go to the boxes of
    // the first status byte. The following "RR" asks for the second byte.
    showStatusBits(statusBoxesOfByte(1), unsigned(statusByte(last15, 6)));
    sendLine(QStringLiteral("RR"));
}

void ReceiverFamilyPanel::statusReadSecondByte(const QString &last15) {
    const int second = statusByte(last15, 6);
    showStatusBits(statusBoxesOfByte(2), unsigned(second));
    // frequencyOffsetSteps takes m_words.offsetBits bits of the second byte as a step count.
    // frequencyOffsetText scales that count by the value in FreqStep.
    Foffset->setText(frequencyOffsetText(frequencyOffsetSteps(second, m_words.offsetBits),
                                         Val(FreqStep->Text())));
    sendLine(QStringLiteral("HH"));
    // AFC is switched back on only if statusReadStart switched it off. Its word is recomputed and
    // sent again.
    if (m_readAfcWasOn == 1) {
        afcen->setValue(1);
        CalcAfcCommand();
        SendControlWord(AFCw);
    }
}

void ReceiverFamilyPanel::statusReadEnd() {
    // The AFC recomputations showed the marker; a read changes no setting.
    if (!m_readMarkerWasShown)
        LabelUpdate->hide();
}

// ---- Sample code

void ReceiverFamilyPanel::buildSampleCode(const QList<SampleWord> &words) {
    const ReceiverFamilyLayout &L = m_layout;
    const int left = L.sampleLeft;
    const auto line = [this, &L, left](const QString &text, int top) {
        auto *l = new Label(text, this);
        l->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
        placeTwips(l, left, top, L.sampleLineWidth, 195);
    };
    auto *title = new Label(QString::fromLatin1(L.sampleTitle), this);
    title->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeTwips(title, left, L.sampleTitleTop, 1800, 255);
    m_sampleWords = words;
    int top = L.sampleTitleTop + 300;
    for (int block = 0; block < words.size(); ++block) {
        // Text1/Text4 for the first word, then Text5/Text6, Text7/Text8, ...
        const int high = block == 0 ? 1 : 3 + 2 * block;
        line(QStringLiteral(" nSS = 0             //Slave select low"), top);
        // The high byte's line is followed by a SPIOdone wait line and the low byte's line is not.
        // Boxes are appended high first and low second, so word i's boxes sit at 2i and 2i + 1 in
        // m_byteBoxes.
        for (const int index : {high, block == 0 ? 4 : high + 1}) {
            top += 195;
            line(QStringLiteral(" SPIODATA = "), top);
            auto *box = new TextBox(this, QStringLiteral("Text%1").arg(index));
            box->setFrame(false);
            box->setLocked(true);
            box->setFocusPolicy(Qt::NoFocus);
            placeTwips(box, left + 900, top, 600, 195);
            m_byteBoxes << box;
            if (index == high) {
                top += 195;
                line(QStringLiteral(" SPIOdone()        //wait for spio"), top);
            }
        }
        top += 195;
        line(QStringLiteral(" nSS = 1             //Slave select high"), top);
        top += L.sampleBlockGap;
    }
    Command1 = addButton(this, QStringLiteral("Command1"), QStringLiteral("Write File"),
                         L.writeFile.left, L.writeFile.top, L.writeFile.width, L.writeFile.height);
    // Tests the first character to detect an empty tip, so writeFileTip must point to a string,
    // even an empty one.
    if (*L.writeFileTip)
        Command1->setToolTip(QString::fromLatin1(L.writeFileTip));
    connect(Command1, &CommandButton::Click, this, &ReceiverFamilyPanel::ExportSampleCode);
    Label81 = addLabel(this, QString::fromLatin1(L.doneCaption), L.doneLabel.left, L.doneLabel.top,
                       L.doneLabel.width, QStringLiteral("Label81"));
    Label81->hide();
}

// Splits the word box's text into high and low byte texts and shows them. It also stores the shown
// texts through the word's high and low pointers, which is where ExportSampleCode reads them.
void ReceiverFamilyPanel::ShowSampleCodeBytes(const SampleWord &word, TextBox *highBox,
                                              TextBox *lowBox) {
    highBox->setText(highByteText(word.word->Text()));
    lowBox->setText(lowByteText(word.word->Text()));
    *word.high = highBox->Text();
    *word.low = lowBox->Text();
}

void ReceiverFamilyPanel::ExportSampleCode() {
    // When sampleCodeTarget returns false, nothing is written. Otherwise one block is written per
    // sample word from the stored byte texts, and Label81 appears only if the export succeeds.
    SampleCodeFile file;
    if (!sampleCodeTarget(file.path, file.banner))
        return;
    file.experimentalNotice = true;
    for (const SampleWord &word : std::as_const(m_sampleWords))
        file.blocks << SampleCodeFile::Block{*word.high, *word.low};
    if (file.exportTo(*ism().messages))
        Label81->show();
}

// ---- Hidden controls and the configuration file

void ReceiverFamilyPanel::buildHiddenControls() {
    const ReceiverFamilyLayout &L = m_layout;
    auto *confLoad =
        addButton(this, QStringLiteral("ConfLoad"), QString::fromLatin1(L.confLoadCaption),
                  L.confLoad.left, L.confLoad.top, L.confLoad.width, L.confLoad.height);
    // The button is out of view but still connected, so code can run ConfLoad_Click and the save,
    // for example through loadAutoConfiguration.
    keepOutOfView(confLoad);
    auto *confSave =
        addButton(this, QStringLiteral("ConfSave"), QString::fromLatin1(L.confSaveCaption),
                  L.confSave.left, L.confSave.top, L.confSave.width, L.confSave.height);
    keepOutOfView(confSave);
    connect(confLoad, &CommandButton::Click, this, &ReceiverFamilyPanel::ConfLoad_Click);
    connect(confSave, &CommandButton::Click, this, &ReceiverFamilyPanel::SaveConfigurationFile);

    placeTwips(Statusline, L.statusline);
    placeTwips(PowerSupply, L.powerSupply);
    addLabel(this, QStringLiteral("Supply voltage:"), L.powerSupplyLabel.left,
             L.powerSupplyLabel.top, L.powerSupplyLabel.width, QStringLiteral("LabelPowerSupply"))
        ->hide();
    addLabel(this, QStringLiteral("V"), L.powerSupplyUnit.left, L.powerSupplyUnit.top,
             L.powerSupplyUnit.width)
        ->hide();

    RevisionFrame = new Frame(QStringLiteral("Select revision:"), this,
                              QString::fromLatin1(L.revisionFrameName));
    placeTwips(RevisionFrame, L.revisionFrame);
    Revision = new ComboBox(RevisionFrame, QStringLiteral("Revision"));
    placeTwips(Revision, 120, 300, 1695, 315);
    RevisionFrame->hide();
}

void ReceiverFamilyPanel::SaveConfigurationFile() {
    // Without a common dialog, nothing is saved.
    if (!CommonDialog1)
        return;
    configurationFile().save(*this, *CommonDialog1, *ism().messages);
}

// ---- Handlers

void ReceiverFamilyPanel::connectFloorHandlers() {
    // Each arrow adds its own delta to its own box: the up arrows add 1 and the down arrows
    // subtract 1, on WKUPM or WKUPR.
    const auto arrow = [this](CommandButton *button, TextBox *box, int delta) {
        connect(button, &CommandButton::Click, this,
                [this, box, delta] { stepWakeUpBox(box, delta); });
    };
    arrow(ImgWKUPM_Up, WKUPM, 1);
    arrow(ImgWKUPM_Down, WKUPM, -1);
    arrow(ImgWKUPR_Up, WKUPR, 1);
    arrow(ImgWKUPR_Down, WKUPR, -1);
    onEntry(DUTY, [this] { DUTY_LostFocus(); });
    // enldc is copied from the check first because DUTY_LostFocus reads enldc into the duty-cycle
    // word.
    connect(enlowdc, &CheckBox::Click, this, [this] {
        enldc = enlowdc->Value();
        DUTY_LostFocus();
    });
    onEdit(CLKout, [this] { CLKout_Click(); });
    onEdit(Cxtal, [this] { Cxtal_Click(); });
    onEdit(DRSSI, [this] { DRSSI_Click(); });
    onEdit(BasebandBW, [this] { BasebandBW_Click(); });
    onEdit(VDI, [this] { VDI_Click(); });
    onEdit(LNAgain, [this] { LNAgain_Click(); });
    onEdit(FIFOstrt, [this] { FIFOstrt_Click(); });

    onEdit(AFCauto, [this] { CalcAfcCommand(); });
    onEdit(AFCres, [this] { CalcAfcCommand(); });
    for (CheckBox *box : {afcen, afcst, afcfi, afcoen})
        connect(box, &CheckBox::Click, this, &ReceiverFamilyPanel::CalcAfcCommand);
    onEdit(FILTTYPE, [this] { CalcDataFilterCommand(); });
    onEdit(ClkRecMode, [this] { CalcDataFilterCommand(); });
    connect(DFILTbit5, &CheckBox::Click, this, &ReceiverFamilyPanel::CalcDataFilterCommand);
    // The scroll bar and its number box are paired with the same upper limit the bar was built
    // with, 7 here and 15 for ITLEVEL, and every change recomputes the word.
    pairScrollWithBox(STATEFILT, StatefiltNr, 7, [this] { CalcDataFilterCommand(); });
    connect(ffillen, &CheckBox::Click, this, &ReceiverFamilyPanel::CalcFifoCommand);
    pairScrollWithBox(ITLEVEL, ITlevelNr, 15, [this] { CalcFifoCommand(); });

    connect(TabStrip1, &TabStrip::Click, this, &ReceiverFamilyPanel::TabStrip1_Click);
    connect(H_R1, &CommandButton::Click, this, &ReceiverFamilyPanel::H_R1_Click);
    connect(Update, &CommandButton::Click, this, &ControlWordPanel::UpdateCycle);
    connect(FFreset, &CommandButton::Click, this, &ReceiverFamilyPanel::ResetSynchronLatch);
    connect(CalibratePLL, &CommandButton::Click, this, [this] { CalibrateSynthesizer(); });
    connect(cmdSLEEP, &CommandButton::Click, this, [this] { ApplySleepPreset(); });

    // Sample-code bytes follow their word boxes.
    for (int i = 0; i < m_sampleWords.size(); ++i) {
        // The SampleWord is captured by copy, and its boxes are found at 2i and 2i + 1, the order
        // in which buildSampleCode appended them. Any edit of a word box refreshes its two byte
        // boxes.
        const SampleWord word = m_sampleWords[i];
        TextBox *high = m_byteBoxes[2 * i];
        TextBox *low = m_byteBoxes[2 * i + 1];
        connect(word.word, &TextBox::Change, this,
                [this, word, high, low] { ShowSampleCodeBytes(word, high, low); });
    }
}

// A step whose result is not finite leaves the box unchanged. For example, "5" stepped up becomes
// "6", and WKUPM_LostFocus applies it only when wakeUpArrowsApply is set.
void ReceiverFamilyPanel::stepWakeUpBox(TextBox *box, int delta) {
    // Only a number steps; text being typed that is no number stays.
    const std::optional<double> value = exactVal(box->Text());
    if (!value || !std::isfinite(*value + delta))
        return;
    box->setText(numText(*value + delta));
    if (m_words.wakeUpArrowsApply)
        WKUPM_LostFocus();
}

// numText always writes a point. This replaces it with the locale's separator, so 12.5 shows as
// "12,5" under a comma locale.
QString ReceiverFamilyPanel::displayText(double value) const {
    QString text = numText(value);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

// wholeNumber turns the box's value into DUTYC against the limit 127. The box is then rewritten
// with DUTYC, so it shows exactly what goes into the word and the percentage.
void ReceiverFamilyPanel::DUTY_LostFocus() {
    DUTYC = wholeNumber(Val(DUTY->Text()), 127);
    DUTY->setText(numText(DUTYC));
    DUTY_USEM->setText(WKUPM->Text());
    showWord(Dutyw, dutyCycleWord(m_words.dutyCycleBase, DUTYC, enldc));
    // The multiplier as the box shows it now, which an arrow may have moved.
    DUTY_CALC->setText(displayText(dutyCyclePercent(DUTYC, Val(WKUPM->Text()))));
    showUpdateNeeded();
}

void ReceiverFamilyPanel::CLKout_Click() {
    // A text that is not in the list leaves D at its current code. Typing into the combo therefore
    // never resets the code.
    D = listCode(clockOutputCodes(), CLKout->Text(), D);
    showLowBatteryWord();
    showUpdateNeeded();
}

void ReceiverFamilyPanel::Cxtal_Click() {
    X = listCode(crystalLoadCodes(), Cxtal->Text(), X);
    CalcConfigCommand();
}

void ReceiverFamilyPanel::VDI_Click() {
    // The list comes from m_words, so each chip's own valid-data texts and codes apply.
    V = listCode(m_words.validDataCodes(), VDI->Text(), V);
    CalcReceiverCommand();
}

void ReceiverFamilyPanel::LNAgain_Click() {
    // The code is read and written through the reference that lnaGainCode returns.
    std::int32_t &gain = lnaGainCode();
    gain = listCode(lnaGainCodes(), LNAgain->Text(), gain);
    CalcReceiverCommand();
}

void ReceiverFamilyPanel::DRSSI_Click() {
    R = listCode(drssiCodes(), DRSSI->Text(), R);
    CalcReceiverCommand();
}

void ReceiverFamilyPanel::CalcAfcCommand() {
    AFCend = afcen->Value();
    AFCstd = afcst->Value();
    AFCfid = afcfi->Value();
    AFCoend = afcoen->Value();
    AFCresd = listCode(m_words.afcRangeCodes(), AFCres->Text(), AFCresd);
    // -1 marks "no match", since no mode code is negative. On no match, both AFCautod and the
    // strobe's enabled state stay as they were.
    const int mode = listCode(afcModeCodes(), AFCauto->Text(), -1);
    if (mode >= 0) {
        AFCautod = mode;
        // The strobe is the manual mode's; an automatic mode keeps its tick.
        afcst->setEnabled(mode == 0);
    }
    showWord(AFCw, afcCommandWord());
    showUpdateNeeded();
}

// Brings the divider within `limit` and writes it back. The shown rate and the word are then
// derived from that same DATARATED, so all three agree.
void ReceiverFamilyPanel::applyDataRate(int prescaler, int limit) {
    DATARATED = wholeNumber(Val(DATARATEDIV->Text()), limit);
    DATARATEDIV->setText(numText(DATARATED));
    DATARATE->setText(displayText(dataRateKbps(DATARATED, prescaler)));
    showWord(Dataratew, dataRateWord(m_words.dataRateBase, prescaler, DATARATED));
    showUpdateNeeded();
}

void ReceiverFamilyPanel::CalcDataFilterCommand() {
    // The filter type falls back to its last code when the text does not match. The clock-recovery
    // bits come straight from the combo text through clockRecoveryBits, not from a code table.
    filttyped = listCode(m_words.filterTypeCodes(), FILTTYPE->Text(), filttyped);
    showWord(Datafiltw,
             dataFilterWord(m_words.dataFilterBase, clockRecoveryBits(ClkRecMode->Text()),
                            DFILTbit5->Value(), filttyped, STATEFILT->Value()));
    showUpdateNeeded();
}

void ReceiverFamilyPanel::CalcFifoCommand() {
    FFcmd_value = fifoCommandWord();
    showWord(FIFOw, FFcmd_value);
    // ResetSynchronLatch sets the flag to 1 before each call. Clearing it here means only that one
    // recomputation skips the update mark.
    if (suppress_update_mark == 1)
        suppress_update_mark = 0;
    else
        showUpdateNeeded();
}

void ReceiverFamilyPanel::ResetSynchronLatch() {
    const QString closed = params().updateClosedText;
    if (!portReadyFor(closed, BlankStatusFirst::No))
        return;
    bool sent = true;
    // Sends the FIFO word twice, after latchResetStep(0) and then latchResetStep(1).
    // SendControlWord is called before the && test, so the second send still happens when the
    // first fails. Either failure reports the port fault once.
    for (const int on : {0, 1}) {
        latchResetStep(on);
        suppress_update_mark = 1;
        CalcFifoCommand();
        sent = SendControlWord(FIFOw) && sent;
    }
    if (!sent)
        reportPortFault(closed);
}

void ReceiverFamilyPanel::Form_Unload() {
    // The base unload runs first. Then, only when ops exists, the chip's hide operation runs if it
    // has one, and the help window is unloaded.
    ControlWordPanel::Form_Unload();
    if (!ism().ops)
        return;
    if (m_words.hideOperation)
        (ism().ops->*m_words.hideOperation)();
    ism().ops->unloadWindow(QStringLiteral("Help_R1"));
}

// ---- Load steps

void ReceiverFamilyPanel::loadPlace() {
    setTop(0);
    setLeft(0);
}

// Sets the start words and shows Ctrlw and Freqw from them, before any handler combines settings
// into words.
void ReceiverFamilyPanel::loadStartWords() {
    const ReceiverFamilyStart &start = m_words.start;
    C1 = start.C1;
    C2 = start.C2;
    CtrlwData = start.CtrlwData;
    showWord(Ctrlw, CtrlwData);
    FreqwData = start.FreqwData;
    showWord(Freqw, FreqwData);
    F = start.F;
}

void ReceiverFamilyPanel::loadSharedLists() {
    CLKout->AddItems(listTexts(clockOutputCodes()));
    BasebandBW->AddItems(listTexts(m_words.basebandBandwidthCodes()));
    Cxtal->AddItems(listTexts(crystalLoadCodes()));
    LNAgain->AddItems(listTexts(lnaGainCodes()));
    DRSSI->AddItems(listTexts(drssiCodes()));
    AFCauto->AddItems(listTexts(afcModeCodes()));
    AFCres->AddItems(listTexts(m_words.afcRangeCodes()));
    FILTTYPE->AddItems(listTexts(m_words.filterTypeCodes()));
    FIFOstrt->AddItems(listTexts(m_words.fifoStartCodes()));
    // These three texts have no code table. CalcDataFilterCommand passes the chosen text to
    // clockRecoveryBits.
    ClkRecMode->AddItems({QStringLiteral("Fast"), QStringLiteral("Slow"), QStringLiteral("Auto")});
}

// Gives each frame the strip's client area, hides it and strips its border. raise keeps the frames
// above the strip.
void ReceiverFamilyPanel::loadTabs() {
    // The frames share the tab strip's area; only the chosen one shows.
    const QRect area = TabStrip1->clientRect();
    for (Frame *frame : m_frames) {
        frame->setGeometry(area);
        frame->hide();
        frame->setTitle(QString());
        frame->setFlat(true);
        frame->makeBorderless();
        frame->raise();
    }
    CurrentTab = 1;
    TabStrip1->selectTab(CurrentTab);
    tabFrame(CurrentTab)->show();
    // The number boxes are filled from the scroll bars' values as they stand now.
    // loadDataFilterLevel and loadFifoLevel change those values later.
    StatefiltNr->setText(scrollValueText(STATEFILT->Value()));
    ITlevelNr->setText(scrollValueText(ITLEVEL->Value()));
}

void ReceiverFamilyPanel::loadReceiverLists() {
    const ReceiverFamilyStart &start = m_words.start;
    VDI->setText(QString::fromLatin1(start.validData));
    VDI_Click();
    LNAgain->setText(QString::fromLatin1(start.lnaGain));
    LNAgain_Click();
    DRSSI->setText(QString::fromLatin1(start.drssi));
    DRSSI_Click();
}

void ReceiverFamilyPanel::loadDataFilterLevel() {
    STATEFILT->setValue(m_words.start.dqdParameter);
    // Change is emitted explicitly, so the paired box and CalcDataFilterCommand run even when
    // setValue emitted nothing, for example when the value was already 1.
    emit STATEFILT->Change();
}

void ReceiverFamilyPanel::loadFifoLevel() {
    ITLEVEL->setValue(m_words.start.fifoLevel);
    // Change is emitted explicitly, as for STATEFILT, so ITlevelNr and the FIFO word follow the
    // start level.
    emit ITLEVEL->Change();
}

void ReceiverFamilyPanel::loadWakeUpStart() {
    WKUPM->setText(QString::fromLatin1(m_words.start.wakeUpMultiplier));
    WKUPR->setText(QString::fromLatin1(m_words.start.wakeUpExponent));
    // The multiplier's focus loss, then the exponent's: both apply both.
    WKUPM_LostFocus();
    WKUPM_LostFocus();
}

void ReceiverFamilyPanel::loadDutyCycle() {
    DUTY->setText(QString::fromLatin1(m_words.start.dutyCycle));
    DUTY_LostFocus();
}

void ReceiverFamilyPanel::loadClockOutput() {
    CLKout->setText(QString::fromLatin1(m_words.start.clockOutput));
    CLKout_Click();
}

void ReceiverFamilyPanel::loadLowBattery() {
    LBD->setText(QString::fromLatin1(m_words.start.lowBattery));
    LBD_LostFocus();
}

void ReceiverFamilyPanel::loadDataRate() {
    DATARATEDIV->setText(QString::fromLatin1(m_words.start.dataRateDivider));
    DATARATEDIV_LostFocus();
}

void ReceiverFamilyPanel::loadAutoConfiguration() {
    // Loads the configuration only when the preference is exactly 1.
    if (ism().Pref_CCautoLoad == 1)
        ConfLoad_Click();
}

} // namespace corvina
