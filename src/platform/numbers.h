#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvina {

// Lenient number reading: blanks, tabs and line feeds anywhere are skipped;
// an optional sign, digits, "." and an exponent with E are read; "&H"/"&O"
// read hex or octal integers; reading stops at the first other character; a
// text without a number reads 0. "1 7" reads 17, "1e1" 10, "&H1F" 31.
double Val(QStringView text);
// The value of a text that is one number and nothing else, read as Val reads
// it (blanks skipped): "12" and "&H1F" have one, "1x", "3e", "&H" and the
// empty text have none.
std::optional<double> exactVal(QStringView text);

// Rounding to an integer with halves to the even one (never away from zero).
double roundHalfEven(double value);
// The same on single precision, for values the program first converts to float.
float roundHalfEven(float value);
// Halves-to-even rounding to a 32-bit integer, clamped to its range.
std::int32_t toInt32(double value);
// Decimal displays round in one of two ways. Halves go to even
// (roundDecimals) in the wake-up period of the ZA61 and ZA62 transmitters,
// the receiver and the transceivers, in the receiver's and transceivers'
// duty cycle and data rate, and in the ZE63 scan's one-decimal frequency
// text; the register panels' three-decimal texts (threeDecimals and the
// synthesizer's frequencies) round exact halves away from zero
// (roundThousandths).
// Halves to even on the binary value, to the given number of decimals.
double roundDecimals(double value, int decimals);

// Three-decimal rounding of the number's exact binary value, exact halves
// away from zero: 1.5625 gives 1.563 (an exact half), 309.26249999... gives
// 309.262 (just below one). The number itself is rounded, never a printed
// form of it, and integer rounding elsewhere keeps its halves to even.
double roundThousandths(double value);
// The same as text with exactly three decimals and "." ("1.563", "433.920").
QString threeDecimals(double value);
// A whole number after halves-to-even rounding, as plain text ("427").
QString integerText(double value);

// Plain decimal text: up to 15 significant digits, no trailing zeros or ".",
// no leading blank, "." whatever the locale, no exponent.
QString numText(double value);
// The same with up to 7 significant digits, for single-precision values.
QString numTextSingle(float value);

// Upper-case hex without leading zeros; negative values as their 32-bit
// two's complement.
QString hexText(std::int64_t value);
// Two upper-case hex digits of a byte ("0A", "FF"); a larger value gives all
// its digits ("1234"), a negative one its 32-bit two's complement.
QString hex2(int value);

} // namespace corvina
