#pragma once

#include <QString>

#include <optional>

namespace corvina::ze64 {

struct DecimalRow;
struct ListRow;

// The number of a decimal box's text when the text is a decimal number as a
// whole (blanks around it allowed); nothing otherwise.
std::optional<double> wholeDecimal(const QString &text);
// The integer a decimal box stores: nearest, halves to even.
int storedValue(double value);

const ListRow &listRow(const QString &name);
// 0 to 3 for cmbExtraConfig1 to cmbExtraConfig4.
int extraIndex(const QString &name);
// By the box's or its spin buttons' name.
const DecimalRow &decimalRow(const QString &name);

} // namespace corvina::ze64
