#include "regimage/shared_functions.h"

#include "platform/common_dialog.h"
#include "platform/message_boxes.h"
#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/record_file.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace corvina {

namespace {

bool isHexDigit(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// One item of a setting file as a whole number within 16 bits; nothing at
// the end of the file and for any other item: one with text beside its
// number ("1x", "4d1"), a fraction, a value beyond 16 bits, or an empty item
// (a blank line read as 0 would shift every later triple).
std::optional<int> readSettingItem(RecordReader &reader) {
    if (reader.atEnd())
        return std::nullopt;
    QString item;
    try {
        item = reader.readString();
    } catch (const PlatformError &) {
        return std::nullopt;
    }
    const std::optional<double> number = exactVal(item);
    if (!number || *number != std::floor(*number) || *number < -32768 || *number > 32767)
        return std::nullopt;
    return int(*number);
}

} // namespace

QString BitsToHexWord(int reg, const RegisterImage &image) {
    return hex2(reg) + hex2(image.value(reg));
}

void IntToBits(int &value, RegisterImage &image, int reg, int width, int firstBit) {
    if (value < 0)
        return;
    for (int k = 0; k < width; ++k)
        image.set(reg, firstBit + k, std::int16_t((value >> k) & 1));
    value = 0;
}

int BinStrToInt(const QString &text) {
    // Unsigned, so a text of 32 digits or more wraps instead of overflowing.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        const std::uint32_t digit = c >= '0' && c <= '9' ? c.unicode() - '0' : 0;
        sum += digit * weight;
        weight *= 2;
    }
    return int(sum);
}

QString IntToHexH(int value) {
    return hex2(value < 0 ? (value & 0xFFFF) : value) + QLatin1Char('h');
}

QString BinStrToHexH(const QString &text) {
    return IntToHexH(BinStrToInt(text));
}

int HexTextToInt(const QString &text, MessageBoxes &messages) {
    const auto refuse = [&messages] {
        messages.MsgBox(QStringLiteral("Enter valid hex value!"));
        return -1;
    };
    if (text.isEmpty() || text.startsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        return refuse();
    QString digits = text.toLower();
    // One trailing "h" is the hex mark; an "h" anywhere else stays in the text
    // and makes it no hex number.
    if (digits.contains(QLatin1Char('h')))
        digits.chop(1);
    if (digits.isEmpty())
        return refuse();
    for (QChar c : std::as_const(digits))
        if (!isHexDigit(c))
            return refuse();
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == '0')
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    // The result is a 16-bit signed number: 8000 and above cannot be given as
    // a value, so they are refused like any other bad entry.
    if (significant.size() > 4)
        return refuse();
    const int value = significant.toInt(nullptr, 16);
    if (value > 0x7FFF)
        return refuse();
    return value;
}

void LoadBitMatrix(RegisterImage &image, CommonDialog &dialog, MessageBoxes &messages) {
    dialog.Filter = QStringLiteral("Configure(*.cfg)|*.cfg");
    // Cancel must be told from OK even when the dialog still holds the name of
    // an earlier file, so it is caught as an error here and the caller's
    // setting is put back.
    const bool cancelError = dialog.CancelError;
    dialog.CancelError = true;
    try {
        dialog.ShowOpen();
    } catch (const PlatformError &) {
        dialog.CancelError = cancelError;
        return;
    }
    dialog.CancelError = cancelError;
    if (dialog.FileName.isEmpty())
        return;

    std::optional<RecordReader> reader;
    try {
        reader.emplace(dialog.FileName);
    } catch (const PlatformError &) {
        return;
    }
    while (!reader->atEnd()) {
        const std::optional<int> reg = readSettingItem(*reader);
        const std::optional<int> bit = reg ? readSettingItem(*reader) : std::nullopt;
        const std::optional<int> value = bit ? readSettingItem(*reader) : std::nullopt;
        if (!value)
            return;
        if (*value != 0 && *value != 1) {
            messages.MsgBox(QStringLiteral("wrong setting file"));
            return;
        }
        if (!image.contains(*reg, *bit))
            return;
        image.set(*reg, *bit, std::int16_t(*value));
    }
}

void SaveBitMatrix(const RegisterImage &image, CommonDialog &dialog, MessageBoxes &messages) {
    dialog.CancelError = true;
    dialog.DefaultExt = QStringLiteral("cfg");
    dialog.Filter = QStringLiteral("Text (*.cfg)|*.cfg");
    // Asks before replacing a file; the shared dialog's own flags are left
    // as the caller had them.
    const bool hadPrompt = dialog.Flags & CommonDialog::cdlOFNOverwritePrompt;
    dialog.Flags |= CommonDialog::cdlOFNOverwritePrompt;
    const auto restoreFlags = [&dialog, hadPrompt] {
        if (!hadPrompt)
            dialog.Flags &= ~CommonDialog::cdlOFNOverwritePrompt;
    };
    try {
        dialog.ShowSave();
        restoreFlags();
    } catch (const PlatformError &e) {
        restoreFlags();
        if (e.number == err::DialogCancelled)
            return;
        messages.MsgBox(QString::number(e.number) + QStringLiteral(" - ") + e.description);
        return;
    }
    try {
        // The file is replaced only when every line was written.
        RecordWriter writer(dialog.FileName);
        for (int reg = 0; reg < image.registers(); ++reg)
            for (int bit = 0; bit < RegisterImage::kBits; ++bit)
                writer.write({reg, bit, int(image.at(reg, bit))});
        writer.commit();
    } catch (const PlatformError &e) {
        messages.MsgBox(QString::number(e.number) + QStringLiteral(" - ") + e.description);
    }
}

} // namespace corvina
