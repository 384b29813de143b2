#pragma once

#include <QString>

namespace corvina::ze64 {

struct DecimalRow;
struct ListRow;

// The integer a spin button stores for a box's value: nearest, halves to
// even.
int storedValue(double value);

const ListRow &listRow(const QString &name);
// 0 to 3 for cmbExtraConfig1 to cmbExtraConfig4.
int extraIndex(const QString &name);
// By the box's or its spin buttons' name.
const DecimalRow &decimalRow(const QString &name);

} // namespace corvina::ze64
