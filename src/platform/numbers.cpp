/*
 * Reads numbers out of text leniently, and rounds numbers and writes them as text. Reading passes
 * through compact, which drops blanks and cuts the text at the first non-ASCII character. It then
 * goes through scanNumber, which reads a decimal number with optional sign, point and exponent, or
 * an &H/&O integer, and reports the value and where it stopped. Val keeps only the value; exactVal
 * also demands that the scan reached the end of the compacted text. Writing uses plainText for
 * exponent-free decimal texts, threeDecimals for half-away rounding of the exact binary value, and
 * hexText for upper-case hex.
 */
#include "platform/numbers.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace corvina {

namespace {

bool isBlank(QChar c) {
    // Carriage returns are not blanks, so they stop reading: "1\r2" reads 1.
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters of the text without the blanks that reading skips. A
// character beyond ASCII ends the text with a '\0', which no reading takes.
QByteArray compact(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        if (c.unicode() > 0x7F) {
            // The '\0' stops every scan and leaves the compacted text longer than its number, so
            // exactVal rejects "5é" (scan end 1, size 2).
            out.append('\0');
            break;
        }
        out.append(char(c.unicode()));
    }
    return out;
}

bool isDigitAt(const QByteArray &s, qsizetype pos) {
    return pos < s.size() && s[pos] >= '0' && s[pos] <= '9';
}

// The leading number of a compacted text: its value, and where reading
// stopped (0 when there is no number).
struct Scan {
    double value = 0;
    qsizetype end = 0;
};

Scan readRadix(const QByteArray &s, qsizetype pos, int radix) {
    Scan scan;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // A digit at or beyond the radix ends the number: "&O18" reads 1 with end 3. With no digit
        // at all, end stays 0, so "&H" has no number.
        if (digit < 0 || digit >= radix)
            break;
        scan.value = scan.value * radix + digit;
        scan.end = pos + 1;
    }
    return scan;
}

Scan scanNumber(const QByteArray &s) {
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = char(std::toupper(static_cast<unsigned char>(s[1])));
        if (kind == 'H')
            return readRadix(s, 2, 16);
        if (kind == 'O')
            return readRadix(s, 2, 8);
        // Any other "&" form is no number: value 0, end 0.
        return {};
    }
    qsizetype pos = 0;
    QByteArray number;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        number.append(s[pos++]);
    bool digits = false;
    while (isDigitAt(s, pos)) {
        number.append(s[pos++]);
        digits = true;
    }
    if (pos < s.size() && s[pos] == '.') {
        number.append(s[pos++]);
        while (isDigitAt(s, pos)) {
            number.append(s[pos++]);
            digits = true;
        }
    }
    // A sign or a point on its own ("-", ".", "+.") is no number.
    if (!digits)
        return {};
    // Only "E" introduces an exponent: "4d1" is 4 followed by other text.
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e')) {
        QByteArray exponent = "e";
        qsizetype p = pos + 1;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            exponent.append(s[p++]);
        // An E without digits is left unread: "3e" reads 3 with end 1, which exactVal rejects
        // because the size is 2.
        if (isDigitAt(s, p)) {
            while (isDigitAt(s, p))
                exponent.append(s[p++]);
            number.append(exponent);
            pos = p;
        }
    }
    return {std::strtod(number.constData(), nullptr), pos};
}

QString trimFixed(QString s) {
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    // Trimming "-0.000" leaves "-0", which is written as "0".
    if (s == "-0")
        s = "0";
    return s;
}

QString plainText(double value, int significant) {
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    QString s = QString::number(value, 'g', significant);
    if (!s.contains('e'))
        return s;
    // Outside the 'g' range without exponent: write the digits out in full.
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    // For example, 1.5e-7 gives "1.5e-07" in 'g', exponent -7 and 21 decimals, trimmed to
    // "0.00000015". 1e20 gives 0 decimals and all 21 digits.
    const int decimals = std::max(0, significant - 1 - exponent);
    return trimFixed(QString::number(value, 'f', decimals));
}

} // namespace

double Val(QStringView text) {
    return scanNumber(compact(text)).value;
}

std::optional<double> exactVal(QStringView text) {
    const QByteArray s = compact(text);
    const Scan scan = scanNumber(s);
    if (scan.end == 0 || scan.end != s.size())
        return std::nullopt;
    return scan.value;
}

QString hex2(int value) {
    // rightJustified pads but never cuts: 10 gives "0A", while 0x1234 keeps "1234".
    return hexText(value).rightJustified(2, QLatin1Char('0'));
}

double roundHalfEven(double value) {
    return std::nearbyint(value);
}
float roundHalfEven(float value) {
    return std::nearbyintf(value);
}

std::int32_t toInt32(double value) {
    // nearbyint rounds in the current rounding mode, which is halves to even by default. NaN gives
    // 0, and infinities clamp to the range ends.
    const double r = std::nearbyint(value);
    if (std::isnan(r))
        return 0;
    if (r >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(r);
}

double roundDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // The product is itself a binary value: 0.125 to 2 decimals scales to 12.5, which rounds to
    // 12, giving 0.12.
    return std::nearbyint(value * scale) / scale;
}

QString threeDecimals(double value) {
    // Far outside the panels' ranges; plain fixed notation is enough there.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return QString::number(value, 'f', 3);
    // Every double has a finite decimal expansion of at most 1074 decimals,
    // so this text is the exact value and its fourth decimal onwards decides
    // the rounding.
    char exact[1400];
    // Below 1e15 the integer part has at most 15 digits, so the text fits the buffer and
    // thousandths fits a long long.
    std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(value));
    const char *point = std::strchr(exact, '.');
    long long thousandths = std::atoll(exact) * 1000 + (point[1] - '0') * 100 +
                            (point[2] - '0') * 10 + (point[3] - '0');
    // For 1.5625, atoll gives 1 and the digits 5, 6, 2 give 1562. The fourth decimal '5' makes
    // 1563, written as "1.563".
    if (point[4] >= '5')
        ++thousandths;
    const QString digits = QStringLiteral("%1.%2")
                               .arg(thousandths / 1000)
                               .arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
    // A negative value that rounds to zero loses its sign: -0.0004 gives "0.000".
    return value < 0 && thousandths != 0 ? QLatin1Char('-') + digits : digits;
}

double roundThousandths(double value) {
    // The three-decimal text read back gives the double nearest to the rounded value.
    return threeDecimals(value).toDouble();
}

QString integerText(double value) {
    return numText(roundHalfEven(value));
}

QString numText(double value) {
    return plainText(value, 15);
}
QString numTextSingle(float value) {
    return plainText(double(value), 7);
}

QString hexText(std::int64_t value) {
    const std::uint64_t bits =
        value < 0 ? std::uint64_t(std::uint32_t(std::int32_t(value))) : std::uint64_t(value);
    return QString::number(bits, 16).toUpper();
}

} // namespace corvina
