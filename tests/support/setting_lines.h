#pragma once

#include <QByteArray>
#include <QList>

namespace corvina::test {

// The setting-file lines of a register image whose registers hold these
// values: one "register,bit,value" line per bit, CR LF ended.
inline QByteArray settingLines(const QList<int> &values) {
    QByteArray bytes;
    for (int reg = 0; reg < values.size(); ++reg)
        for (int bit = 0; bit < 8; ++bit)
            bytes += QByteArray::number(reg) + ',' + QByteArray::number(bit) + ',' +
                     QByteArray::number((values[reg] >> bit) & 1) + "\r\n";
    return bytes;
}

} // namespace corvina::test
