// The ZE64 panel's field controls: list boxes, check boxes, decimal boxes
// with their spin buttons, and the hexadecimal address boxes. Each handler
// stores its field into the register image and refreshes the register
// labels; nothing goes to the loadboard here.

#include "panels/ze64/ze64.h"

#include "panels/ze64/ze64_fields.h"
#include "panels/ze64/ze64_tables.h"
#include "platform/controls/controls.h"
#include "platform/message_boxes.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <algorithm>

namespace corvina {

using namespace ze64;

namespace ze64 {

int storedValue(double value) {
    // Clamped while still a double, so no huge entry wraps into range.
    return int(roundHalfEven(std::clamp(value, -1e9, 1e9)));
}

const ListRow &listRow(const QString &name) {
    for (const ListRow &row : kLists)
        if (name == QLatin1String(row.name))
            return row;
    qFatal("no list box %s", qPrintable(name));
}

int extraIndex(const QString &name) {
    for (std::size_t i = 0; i < kExtras.size(); ++i)
        if (name == QLatin1String(kExtras[i].box))
            return int(i);
    qFatal("no extra-register box %s", qPrintable(name));
}

const DecimalRow &decimalRow(const QString &name) {
    for (const DecimalRow &row : kDecimals)
        if (name == QLatin1String(row.name) || name == QLatin1String(row.spin))
            return row;
    qFatal("no decimal box %s", qPrintable(name));
}

} // namespace ze64

void ZE64::listClick(const QString &name) {
    const ListRow &row = listRow(name);
    ComboBox *box = list(name);
    switch (row.rule) {
    case ListRule::Plain:
    case ListRule::AddrLen:
        break;
    case ListRule::Preamble:
        // At 250 kbps the preamble is 16 whatever was chosen; the selection
        // runs this handler again.
        if (list(QStringLiteral("cmbDR"))->ListIndex() == 0)
            box->setListIndex(3);
        break;
    case ListRule::Crystal:
        cmbFxtal_Click();
        return;
    case ListRule::DataMode:
        cmbD_Mode_Click();
        return;
    case ListRule::DataRate:
        cmbDR_Click();
        return;
    case ListRule::Extra:
        cmbExtraConfig_Click(extraIndex(name) + 1);
        return;
    }
    int value = box->ListIndex();
    if (row.rule == ListRule::AddrLen)
        value += 1;
    IntToBits(value, registerImage(), row.reg, row.width, row.firstBit);
    RefreshRegisterLabels();
}

void ZE64::checkClick(const QString &name) {
    for (const CheckRow &row : kChecks) {
        if (name != QLatin1String(row.name))
            continue;
        int value = m_checks.value(name)->Value();
        IntToBits(value, registerImage(), row.reg, 1, row.bit);
        RefreshRegisterLabels();
        return;
    }
}

void ZE64::showDerived(const DecimalRow &row, int value) {
    if (row.derived)
        m_derived.value(QString::fromLatin1(row.derived))
            ->setCaption(QString::number(value * row.derivedFactor + row.derivedOffset));
}

void ZE64::decimalChange(const QString &name) {
    const DecimalRow &row = decimalRow(name);
    // Only a decimal number as a whole passes; the test is made on the typed
    // value, and its rounding must fit the field. A refused text shows the
    // message and gets the reset text, which runs this again and stores it.
    const NumberEntry entry{
        {double(row.validLow), double(row.validBelow), false, row.width, 1, row.validLowIncluded},
        QString::fromLatin1(row.message),
        QString::fromLatin1(row.resetText),
        EntryReading::WholeDecimal};
    const std::optional<int> value = checkedEntry(m_decimals.value(name), entry);
    if (!value)
        return;
    int field = *value;
    IntToBits(field, registerImage(), row.reg, row.width, row.firstBit);
    // The derived label follows the value stored, not a fraction typed.
    showDerived(row, *value);
    RefreshRegisterLabels();
}

void ZE64::spinClick(const QString &spin, int index) {
    const DecimalRow &row = decimalRow(spin);
    TextBox *box = m_decimals.value(QString::fromLatin1(row.name));
    const double value = Val(box->Text());
    Guard guard(this);
    if (index == 1) {
        if (value >= row.high)
            ism().messages->MsgBox(QString::fromLatin1(row.upMessage));
        else
            box->setText(numText(value + 1));
    } else {
        if (value <= row.low)
            ism().messages->MsgBox(QString::fromLatin1(row.downMessage));
        else
            box->setText(numText(value - 1));
    }
    if (!guard.alive() || !row.spinWrites)
        return;
    const int stored = storedValue(Val(box->Text()));
    showDerived(row, stored);
    int field = stored;
    IntToBits(field, registerImage(), row.reg, row.width, row.firstBit);
    RefreshRegisterLabels();
}

void ZE64::addressChange(int array, int n) {
    const AddressRow &row = kAddresses[std::size_t(array)];
    TextBox *box = m_addresses[std::size_t(array)][std::size_t(n)];
    Guard guard(this);
    MessageBoxes &messages = *ism().messages;
    const int value = HexTextToInt(box->Text(), messages);
    if (!guard.alive() || value == -1)
        return;
    if (value < 0 || value > 255) {
        messages.MsgBox(QStringLiteral("Enter value between 00-FF"));
        if (!guard.alive())
            return;
    } else {
        int field = value;
        IntToBits(field, registerImage(), row.firstReg + n, 8, 0);
    }
    RefreshRegisterLabels();
}

} // namespace corvina
