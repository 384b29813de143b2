// Sync pattern and packet fields.

#include "panels/register/list_handlers.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

namespace corvina {

namespace {

const NumberEntry kPacketLength{
    {0, 64, false, 7}, QStringLiteral("Enter value between 0-63"), QString()};

// The hex byte boxes: the four sync bytes on their tab, the node address.
struct HexByteRow {
    int reg;
    const char *name;
    const char *caption;
};
constexpr HexByteRow kSyncBytes[] = {
    {0x16, "txtSYNCFG_Synch_Pat3", "Synch_Pat3 (31:24)"},
    {0x17, "txtSYNCFG_Synch_Pat2", "Synch_Pat2 (23:16)"},
    {0x18, "txtSYNCFG_Synch_Pat1", "Synch_Pat1(15:8)"},
    {0x19, "txtSYNCFG_Synch_Pat0", "Synch_Pat0 (7:0)"},
};

// The lists of the packet tab: the list position is the field.
struct ListRow {
    int reg;
    int width;
    int firstBit;
    const char *name;
    const char *caption;
    QStringList entries;
    int start; // the entry shown at start, -1 for none
    // The handlers the list's field has; every list of this panel has a
    // Click handler only, so typed text runs nothing.
    ListHandlers handlers = ListHandlers::Click;
};

} // namespace

void ZE63::buildPacketFields() {
    const auto hexBox = [this](Frame *frame, int reg, const QString &name, const QString &caption) {
        placeTwips(new Label(caption, frame), 120, 430, 1600, 255);
        auto *box = new TextBox(frame, name);
        box->setText(QStringLiteral("00h"));
        placeTwips(box, 1800, 400, 900, 300);
        connect(box, &TextBox::Change, this, [this, box, reg] { hexByteChanged(box, reg); });
    };
    for (const HexByteRow &row : kSyncBytes)
        hexBox(registerFrame(row.reg), row.reg, QString::fromLatin1(row.name),
               QString::fromLatin1(row.caption));
    hexBox(registerFrame(0x1D), 0x1D, QStringLiteral("txtPKTCFG_Node_Addrs"),
           QStringLiteral("Node Address"));

    // Register 0x1C: Manchester and the packet length.
    Frame *pkt0 = registerFrame(0x1C);
    auto *manchester =
        new CheckBox(QStringLiteral("Enable Manchester"), pkt0, QStringLiteral("chkPKTCFG_Man_en"));
    placeTwips(manchester, 120, 300, 3000, 285);
    lblPKTCFG_Pkt_len = new Label(QStringLiteral("Packet Length (bytes)"), pkt0,
                                  QStringLiteral("lblPKTCFG_Pkt_len"));
    placeTwips(lblPKTCFG_Pkt_len, 120, 730, 1900, 255);
    txtPKTCFG_Pkt_len = new TextBox(pkt0, QStringLiteral("txtPKTCFG_Pkt_len"));
    txtPKTCFG_Pkt_len->setText(QStringLiteral("0"));
    placeTwips(txtPKTCFG_Pkt_len, 2050, 700, 600, 300);
    connect(txtPKTCFG_Pkt_len, &TextBox::Change, this, &ZE63::packetLengthChanged);
    addStepPair(pkt0, QStringLiteral("cmdPKTCFG_Pkt_len"), 2670, 700,
                [this](int index) { packetLengthStep(index); });

    // Registers 0x1E and 0x1F: lists and check boxes, one to a row.
    Frame *pkt2 = registerFrame(0x1E);
    Frame *pkt3 = registerFrame(0x1F);
    const ListRow lists[] = {
        {0x1E,
         1,
         7,
         "cmbPKTCFG_Pkt_mode",
         "Packet Mode",
         {"fixed length packets", "Variable length packets"},
         0},
        {0x1E, 2, 5, "cmbPKTCFG_Preamb_len", "Preamble Length (byte)", {"1", "2", "3", "4"}, 2},
        {0x1E,
         2,
         1,
         "cmbPKTCFG_Addrs_cmp",
         "Address Comparison in RX",
         {"No address comparison", "with Addrs_cmp only ", "with Addrs_cmp & const. 0xXX",
          "with Addrs_cmp & const. 0xXX & 0xFF"},
         0},
        {0x1E, 1, 0, "cmbPKTCFG_CRC_stat", "CRC Result", {"CRC failed ", "CRC successful"}, -1},
        {0x1F,
         1,
         7,
         "cmbPKTCFG_CRCclr_auto",
         "Clear FIFO (RX only)",
         {"Clear FIFO if CRC failed", "Do not clear FIFO"},
         0},
        {0x1F, 1, 6, "cmbPKTCFG_RnW_FIFO", "FIFO Read/Write", {"Write FIFO", "Read FIFO"}, 0},
    };
    // Each list below its caption; register 0x1E has its check boxes between
    // the second and the third list.
    const int topOf[] = {300, 840, 1980, 2520, 300, 840};
    for (int i = 0; i < int(std::size(lists)); ++i) {
        const ListRow &row = lists[i];
        Frame *frame = row.reg == 0x1E ? pkt2 : pkt3;
        const int top = topOf[i];
        placeTwips(new Label(QString::fromLatin1(row.caption), frame), 120, top, 3200, 240);
        auto *list = new ComboBox(frame, QString::fromLatin1(row.name));
        list->AddItems(row.entries);
        if (row.start >= 0)
            list->setListIndex(row.start);
        // The last list of register 0x1E ends left of the send button.
        placeTwips(list, 120, top + 240, i == 3 ? 2400 : 3260, 300);
        connectList(list, row.handlers, this, [this, list, row] {
            const int position = list->ListIndex();
            int field = position;
            IntToBits(field, registerImage(), row.reg, row.width, row.firstBit);
            // The packet mode names the length box after what it limits.
            if (row.reg == 0x1E && row.firstBit == 7 && position >= 0)
                lblPKTCFG_Pkt_len->setCaption(position == 0
                                                  ? QStringLiteral("Packet length (bytes)")
                                                  : QStringLiteral("Max packet length (bytes)"));
            RefreshRegisterLabels();
        });
    }
    auto *whitening = new CheckBox(QStringLiteral("Enable Whitening Process"), pkt2,
                                   QStringLiteral("chkPKTCFG_White_En"));
    placeTwips(whitening, 120, 1380, 3200, 285);
    auto *crc = new CheckBox(QStringLiteral("Enable CRC Process"), pkt2,
                             QStringLiteral("chkPKTCFG_CRC_En"));
    crc->setValue(1);
    placeTwips(crc, 120, 1680, 3200, 285);

    const auto storeCheck = [this](CheckBox *box, int reg, int bit) {
        connect(box, &CheckBox::Click, this, [this, box, reg, bit] {
            registerImage().set(reg, bit, std::int16_t(box->Value()));
            RefreshRegisterLabels();
        });
    };
    storeCheck(manchester, 0x1C, 7);
    storeCheck(whitening, 0x1E, 4);
    storeCheck(crc, 0x1E, 3);
}

void ZE63::hexByteChanged(TextBox *box, int reg) {
    // The box keeps what was typed; only the image takes the value.
    Guard guard(this);
    int value = HexTextToInt(box->Text(), *ism().messages);
    if (!guard.alive() || value == -1)
        return;
    if (value > 255) {
        ism().messages->MsgBox(QStringLiteral("Enter value between 00-FF"));
        if (!guard.alive())
            return;
    } else {
        IntToBits(value, registerImage(), reg, 8, 0);
    }
    RefreshRegisterLabels();
}

void ZE63::packetLengthChanged() {
    Guard guard(this);
    // Bits 6:0; the Manchester bit 7 stays.
    if (std::optional<int> length = checkedEntry(txtPKTCFG_Pkt_len, kPacketLength))
        IntToBits(*length, registerImage(), 0x1C, 7, 0);
    else if (!guard.alive())
        return;
    RefreshRegisterLabels();
}

void ZE63::packetLengthStep(int index) {
    stepBox(txtPKTCFG_Pkt_len, index, {0, 63});
}

} // namespace corvina
