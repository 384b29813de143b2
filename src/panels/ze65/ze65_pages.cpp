/*
 * Builds and drives the ZE65 panel's register-page selector and the three voltage-monitor combos
 * that apply on page 1. Choosing page 1 unlocks those combos and locks the page-0 frames and
 * Update buttons. It also swaps columns 5 and 6 of the register image with columns 32 and 33,
 * parking the page-0 values in Page0Backup. Choosing page 0 reverses each step. Each handler
 * writes its selection into the register image and then refreshes the register labels, and
 * buildPageFields must run first because the handlers dereference the combo members it fills.
 */
#include "panels/register/list_handlers.h"
#include "panels/ze65/ze65.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"

#include <QLineEdit>

#include <array>

namespace corvina {

namespace {

// The frames locked while page 1 is shown, in the order they are locked and
// unlocked; then the eight Update buttons follow.
constexpr std::array<const char *, 25> kPage0Frames{
    "fraPKTCFG_Config2", "fraPKTCFG_Config0", "fraPKTCFG_Config1",  "fraOSCCFG_Config",
    "fraTXCFG_Config",   "fraSYNCFG_Config0", "fraSYNCFG_Config1",  "fraSYNCFG_Config2",
    "fraSYNCFG_Config3", "fraRXCFG_Config0",  "fraRXCFG_Config1",   "fraRXCFG_Config2",
    "fraRXCFG_Config3",  "fraRXCFG_Config4",  "fraRXCFG_Config5",   "fraIRQCFG_Config0",
    "fraIRQCFG_Config1", "fraIRQCFG_Config2", "fraMCFG_Config0",    "fraMCFG_Config1",
    "fraMCFG_Config2",   "fraMCFG_Config3",   "fraMCFG_Config6To8", "fraMCFG_Config9To11",
    "fraMCFG_Config12"};

// Back colour of Page_Sel while page 1 is selected; page 0 uses vb::White.
constexpr std::uint32_t kPageOneColour = 0x000000FF; // red

// Copies all eight bits of a column, bit 0 first.
void copyColumn(const RegisterImage &from, int fromColumn, RegisterImage &to, int toColumn) {
    // Loops over RegisterImage::kBits; passing the same image twice copies between its own
    // columns.
    for (int bit = 0; bit < RegisterImage::kBits; ++bit)
        to.set(toColumn, bit, from.at(fromColumn, bit));
}

} // namespace

// Creates the selector and the monitor rows; the monitor combos start disabled because page 0 is
// the initial page.
void ZE65::buildPageFields() {
    Frame *pkt3 = frame(QStringLiteral("fraPKTCFG_Config3"));
    placeTwips(new Label(QStringLiteral("Reg Page Set"), pkt3), 120, 300, 1300, 255);
    Page_Sel = new ComboBox(pkt3, QStringLiteral("Page_Sel"));
    Page_Sel->AddItems({QStringLiteral("Reg. Page 0"), QStringLiteral("Reg. Page 1")});
    // Design texts show with no entry selected.
    Page_Sel->lineEdit()->setText(QStringLiteral("Reg. Page 0"));
    setBackColor(Page_Sel, vb::White);
    placeTwips(Page_Sel, 1440, 240, 1800, 315);
    connectList(Page_Sel, ListHandlers::Click, this, [this] { Page_Sel_Click(); });

    // One row per monitor combo: member is the ZE65 field that receives the new combo, and click
    // is the handler wired to it.
    struct MonitorRow {
        ComboBox *ZE65::*member;
        const char *name;
        const char *label;
        QStringList entries;
        const char *text;
        void (ZE65::*click)();
        // Click only: typed text runs nothing.
        ListHandlers handlers = ListHandlers::Click;
    };
    // The text values are shown in the edit field and need not match any entry exactly.
    const std::array<MonitorRow, 3> rows{{
        {&ZE65::EOL_enable,
         "EOL_enable",
         "Enable Voltage Mon(Page 1)",
         {QStringLiteral("Voltage Monitor Disabled"), QStringLiteral("Voltage Monitor Enambled")},
         "Voltage Monitor Disabled",
         &ZE65::EOL_enable_Click},
        {&ZE65::EOL_Voltage,
         "EOL_Voltage",
         "Voltage Monitor Threshold",
         {QStringLiteral("1.79VDC"), QStringLiteral("1.84VCD"), QStringLiteral("1.90VCD"),
          QStringLiteral("1.97VCD"), QStringLiteral("2.02VCD"), QStringLiteral("2.08VCD"),
          QStringLiteral("2.14VCD"), QStringLiteral("2.20v")},
         "1.79VDC",
         &ZE65::EOL_Voltage_Click},
        {&ZE65::EOL_Mapping,
         "EOL_Mapping",
         "Voltage Monitor Mapping",
         {QStringLiteral("Monitor Not Connected"), QStringLiteral("Monitor Conected to pin 24")},
         "Monitor not connected",
         &ZE65::EOL_Mapping_Click},
    }};
    Frame *voltage = frame(QStringLiteral("EOL_Config"));
    // Rows sit 560 twips apart, with each combo 240 twips below its label; for i = 2 the label is
    // at 1380 and the combo at 1620.
    for (int i = 0; i < int(rows.size()); ++i) {
        const MonitorRow &row = rows[std::size_t(i)];
        placeTwips(new Label(QString::fromLatin1(row.label), voltage), 120, 260 + i * 560, 3000,
                   255);
        auto *combo = new ComboBox(voltage, QString::fromLatin1(row.name));
        combo->AddItems(row.entries);
        combo->lineEdit()->setText(QString::fromLatin1(row.text));
        combo->setEnabled(false);
        placeTwips(combo, 120, 500 + i * 560, 3180, 315);
        // The member pointer is captured by value, so each combo calls its own handler and not the
        // loop's last one.
        connectList(combo, row.handlers, this, [this, click = row.click] { (this->*click)(); });
        // Stores the combo in its field, which Page_Sel_Click and the EOL handlers dereference.
        this->*row.member = combo;
    }
}

void ZE65::Page_Sel_Click() {
    // A negative index means no entry is selected, for example after typing, so nothing changes.
    const int page = Page_Sel->ListIndex();
    if (page < 0)
        return;
    // Read before anything changes, so a repeated choice of the same page does not swap again.
    const bool wasPageOne = pageOneShown();
    if (page == 1) {
        for (ComboBox *combo : {EOL_enable, EOL_Voltage, EOL_Mapping})
            combo->setEnabled(true);
        DisablePage0Frames();
        // Swapping on every page-1 click would copy page-1 values over the saved page-0 values in
        // Page0Backup.
        if (!wasPageOne)
            SwapInPage1Registers();
        Picture4->setVisible(true);
        setBackColor(Page_Sel, kPageOneColour);
        RefreshRegisterLabels();
    } else {
        for (ComboBox *combo : {EOL_enable, EOL_Voltage, EOL_Mapping})
            combo->setEnabled(false);
        EnablePage0Frames();
        if (wasPageOne)
            SwapOutPage1Registers();
        RefreshRegisterLabels();
        Picture4->setVisible(false);
        setBackColor(Page_Sel, vb::White);
    }
    // Column 0x1F is not swapped, so the page bit lands in the same column for either page.
    registerImage().set(0x1F, 0, std::int16_t(page));
    // Runs again so the labels also show the page bit just written.
    RefreshRegisterLabels();
}

void ZE65::EOL_enable_Click() {
    const int index = EOL_enable->ListIndex();
    if (index < 0)
        return;
    // Stores the enable choice in column 5, bit 3.
    registerImage().set(5, 3, std::int16_t(index));
    RefreshRegisterLabels();
}

void ZE65::EOL_Voltage_Click() {
    int index = EOL_Voltage->ListIndex();
    IntToBits(index, registerImage(), 5, 3, 0);
    RefreshRegisterLabels();
}

void ZE65::EOL_Mapping_Click() {
    const int index = EOL_Mapping->ListIndex();
    if (index < 0)
        return;
    registerImage().set(6, 6, std::int16_t(index));
    RefreshRegisterLabels();
}

void ZE65::DisablePage0Frames() {
    setPage0FramesEnabled(false);
}

void ZE65::EnablePage0Frames() {
    setPage0FramesEnabled(true);
}

// Used by both wrappers above; it locks or unlocks the 25 named frames, then the Update button of
// tabs 0 to 7.
void ZE65::setPage0FramesEnabled(bool enabled) {
    for (const char *name : kPage0Frames)
        frame(QString::fromLatin1(name))->setEnabled(enabled);
    // A tab with no matching button is skipped.
    for (int tab = 0; tab < 8; ++tab)
        if (auto *update =
                findChild<CommandButton *>(controlName(QStringLiteral("cmdUpdate"), tab)))
            update->setEnabled(enabled);
}

// Backs up columns 5 and 6 before overwriting them; in the other order the page-0 values would be
// lost. Column 5 takes column 32, and column 6 takes column 33.
void ZE65::SwapInPage1Registers() {
    RegisterImage &image = registerImage();
    for (int column : {5, 6})
        copyColumn(image, column, Page0Backup, column);
    for (int column : {5, 6})
        copyColumn(image, column + 27, image, column);
}

// Saves the page-1 values to columns 32 and 33 first, then restores columns 5 and 6 from
// Page0Backup.
void ZE65::SwapOutPage1Registers() {
    RegisterImage &image = registerImage();
    for (int column : {5, 6})
        copyColumn(image, column, image, column + 27);
    for (int column : {5, 6})
        copyColumn(Page0Backup, column, image, column);
}

} // namespace corvina
