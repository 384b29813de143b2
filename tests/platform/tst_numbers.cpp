/*
 * Table-driven checks of the number helpers that turn text into values and values back into text.
 * Each helper gets a data slot that lists input and expected result in rows, and a test slot that
 * fetches one row and compares a single call against it. Val, exactVal, numText, numTextSingle,
 * hexText, hex2, threeDecimals, roundThousandths, roundHalfEven and toInt32 are each called
 * directly with no shared state, so the slots can run in any order.
 */
#include "platform/numbers.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace corvina;

// Qt Test runs every private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot of the same name without it.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfEvenSingle();
    void toInt32_data();
    void toInt32();
    void numText_data();
    void numText();
    void numTextSingle_data();
    void numTextSingle();
    void hexText_data();
    void hexText();
    void exactVal_data();
    void exactVal();
    void hex2_data();
    void hex2();
    void threeDecimals_data();
    void threeDecimals();
};

// Parsing is lenient. Blanks, tabs and line feeds are skipped even between digits. The first
// character that cannot continue the number ends it, and the value read so far is kept. A text
// with no leading number gives 0.
void TestNumbers::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("blanks around") << "  12  " << 12.0;
    QTest::newRow("blanks inside") << "1 7" << 17.0;
    QTest::newRow("tab and line feed skipped") << "\t\n4" << 4.0;
    // Unlike tab and line feed, a carriage return ends the number, so the 2 after it is never
    // read.
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("stops at letters") << "12abc" << 12.0;
    QTest::newRow("stops at comma") << "1,5" << 1.0;
    QTest::newRow("decimal") << "-3.5" << -3.5;
    QTest::newRow("plus sign") << "+2" << 2.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative leading point") << "-.25" << -0.25;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("double sign") << "--1" << 0.0;
    QTest::newRow("exponent") << "1e1" << 10.0;
    QTest::newRow("signed exponent") << "1.5E+2" << 150.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    // Only e or E starts an exponent, so d and D end the number like any other letter.
    QTest::newRow("D is no exponent") << "1d2" << 1.0;
    QTest::newRow("upper-case D is no exponent") << "4D1" << 4.0;
    QTest::newRow("D after a fraction") << "1.5d3" << 1.5;
    QTest::newRow("blanks inside the exponent") << "1 e 2" << 100.0;
    QTest::newRow("exponent stops at letters") << "7E2x" << 700.0;
    QTest::newRow("sign without exponent digits") << "2E-" << 2.0;
    QTest::newRow("point then exponent") << "+.5e1" << 5.0;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    // The &H and &O prefixes switch to hexadecimal and octal digits, and blanks are skipped there
    // too, so "&H 1 F" reads as 0x1F, which is 31.
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex lower case") << "&h1f" << 31.0;
    QTest::newRow("hex stops at non-digit") << "&H1G" << 1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal stops at 8") << "&O18" << 1.0;
    QTest::newRow("hex with blanks") << "&H 1 F" << 31.0;
    // A prefix with no valid digit after it, or an unknown prefix letter, gives 0 rather than
    // failing.
    QTest::newRow("prefix without digits") << "&H" << 0.0;
    QTest::newRow("unknown prefix") << "&Z1" << 0.0;
    QTest::newRow("non-ASCII stops") << QString::fromUtf8("5\u00b05") << 5.0;
}

void TestNumbers::val() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

// Ties go to the even neighbour, and the sign is kept for the rest: -2.5 gives -2 but -2.6 gives
// -3, while 2.4999 and 2.5001 show that only an exact half is a tie.
void TestNumbers::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
    QTest::newRow("-2.6") << -2.6 << -3.0;
}

void TestNumbers::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, expected);
    // The qualification is required because, inside this member, an unqualified roundHalfEven
    // would find the slot itself, which takes no argument.
    QCOMPARE(corvina::roundHalfEven(value), expected);
}

void TestNumbers::roundHalfEvenSingle() {
    // Exact comparisons: QCOMPARE on float is fuzzy at this size.
    QVERIFY(corvina::roundHalfEven(2.5f) == 2.0f);
    QVERIFY(corvina::roundHalfEven(3.5f) == 4.0f);
    QVERIFY(corvina::roundHalfEven(868002.5f) == 868002.0f);
    // A value converted to single first is no longer a half once scaled.
    QVERIFY(corvina::roundHalfEven(double(868.0025f) * 1000) == 868003.0);
    QVERIFY(corvina::roundHalfEven(868.0025 * 1000) == 868002.0);
}

// Conversion rounds like roundHalfEven, clamps to the int range instead of wrapping (3e9 becomes
// 2147483647) and turns NaN into 0.
void TestNumbers::toInt32_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("half down to even") << 2.5 << 2;
    QTest::newRow("half up to even") << -3.5 << -4;
    QTest::newRow("max") << 2147483647.0 << std::numeric_limits<int>::max();
    QTest::newRow("above max clamps") << 3e9 << std::numeric_limits<int>::max();
    QTest::newRow("below min clamps") << -3e9 << std::numeric_limits<int>::min();
    QTest::newRow("nan") << std::nan("") << 0;
}

void TestNumbers::toInt32() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(corvina::toInt32(value), expected);
}

// Values are printed with up to 15 significant digits and never in exponent form, so 1e15 is
// written out in full and 1.23e-7 becomes 0.000000123.
void TestNumbers::numText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero prints as "0", with no minus sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("integer") << 115200.0 << "115200";
    QTest::newRow("negative") << -1.5 << "-1.5";
    QTest::newRow("fraction") << 0.1 << "0.1";
    QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("15 digits") << 868.0025 << "868.0025";
    QTest::newRow("rounds to 15 digits") << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("small, no exponent") << 1e-5 << "0.00001";
    QTest::newRow("very small") << 1.23e-7 << "0.000000123";
    QTest::newRow("large, no exponent") << 1e15 << "1000000000000000";
    // Widening keeps the float's binary error, so 0.1f shows its extra digits once printed at
    // double precision.
    QTest::newRow("float widened") << double(0.1f) << "0.100000001490116";
}

void TestNumbers::numText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(corvina::numText(value), expected);
}

// The single-precision form rounds to 7 significant digits, which hides the float error seen in
// the last numText row.
void TestNumbers::numTextSingle_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("fraction") << 0.1f << "0.1";
    QTest::newRow("7 digits") << 868.0025f << "868.0025";
    QTest::newRow("rounds to 7 digits") << 1.0f / 3 << "0.3333333";
    QTest::newRow("small") << 1e-5f << "0.00001";
    QTest::newRow("large") << 1e8f << "100000000";
    QTest::newRow("negative") << -433.92f << "-433.92";
}

void TestNumbers::numTextSingle() {
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(corvina::numTextSingle(value), expected);
}

// Hex text has no leading zeros. Negative values print as their 32-bit two's complement, so -32768
// gives FFFF8000.
void TestNumbers::hexText_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("one digit") << qint64(10) << "A";
    QTest::newRow("byte") << qint64(255) << "FF";
    QTest::newRow("no leading zeros") << qint64(0x0123) << "123";
    QTest::newRow("word") << qint64(4660) << "1234";
    QTest::newRow("above 16 bits") << qint64(65536) << "10000";
    QTest::newRow("minus one") << qint64(-1) << "FFFFFFFF";
    QTest::newRow("negative word") << qint64(-32768) << "FFFF8000";
}

void TestNumbers::hexText() {
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(corvina::hexText(value), expected);
}

// A text that is one number and nothing else has a value; any other has none.
void TestNumbers::exactVal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("integer") << QString("12") << std::optional<double>(12.0);
    QTest::newRow("blanks around and inside") << QString(" 1 7 ") << std::optional<double>(17.0);
    QTest::newRow("signed") << QString("-3") << std::optional<double>(-3.0);
    QTest::newRow("decimal") << QString("1.5") << std::optional<double>(1.5);
    QTest::newRow("exponent") << QString("2e3") << std::optional<double>(2000.0);
    QTest::newRow("hex") << QString("&H1F") << std::optional<double>(31.0);
    QTest::newRow("letter after digits") << QString("1x") << std::optional<double>();
    QTest::newRow("D after digits") << QString("4d1") << std::optional<double>();
    QTest::newRow("exponent without digits") << QString("3e") << std::optional<double>();
    QTest::newRow("hex stops early") << QString("&H1G") << std::optional<double>();
    QTest::newRow("prefix without digits") << QString("&H") << std::optional<double>();
    QTest::newRow("sign alone") << QString("-") << std::optional<double>();
    QTest::newRow("no number") << QString("x") << std::optional<double>();
    QTest::newRow("empty") << QString("") << std::optional<double>();
    QTest::newRow("carriage return") << QString("1\r") << std::optional<double>();
    QTest::newRow("non-ASCII") << QString(QString::fromUtf8("5\u00b0")) << std::optional<double>();
}

void TestNumbers::exactVal() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    // A match also needs the text to be used up, which is why "1x", "4d1" and "3e" have no value
    // here while Val reads a number from each.
    QCOMPARE(corvina::exactVal(text), expected);
}

// hex2 pads to at least two digits but never cuts a longer value, so 0x123 prints as "123".
void TestNumbers::hex2_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0 << "00";
    QTest::newRow("one digit") << 10 << "0A";
    QTest::newRow("byte") << 255 << "FF";
    QTest::newRow("above a byte") << 0x123 << "123";
    QTest::newRow("word") << 0x1234 << "1234";
}

void TestNumbers::hex2() {
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(corvina::hex2(value), expected);
}

// Exact halves of the binary value go away from zero; a value just below a
// half (a double that prints as one) goes down: the number is rounded, not
// its printed form.
void TestNumbers::threeDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 12800 / 8192 is exactly 1.5625 in binary, so the tie at the fourth decimal goes away from
    // zero, to 1.563.
    QTest::newRow("bit rate of D 127 at 12.8 MHz") << 12800.0 / (128 * 64) << "1.563";
    QTest::newRow("deviation at crystal 25, R 3") << 25.0 / (4 * 32) * 1000 << "195.313";
    QTest::newRow("deviation at R 255") << 12.8 / (256 * 32) * 1000 << "1.563";
    // In decimal the product is 14.4 * 2749 / 128 = 309.2625. The double falls just under that
    // half, so it rounds down.
    QTest::newRow("just below a half") << 14.4 * (75 * 35 + 124) / 128 << "309.262";
    QTest::newRow("negative half") << -1.5625 << "-1.563";
    QTest::newRow("whole") << 25.0 << "25.000";
    QTest::newRow("rounds up into the units") << 0.9996 << "1.000";
    // A result that rounds to zero prints without a minus sign.
    QTest::newRow("tiny negative") << -0.0001 << "0.000";
    QTest::newRow("large") << 123456789.0625 << "123456789.063";
}

void TestNumbers::threeDecimals() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(corvina::threeDecimals(value), text);
    // roundThousandths must give the same number the text shows, so the numeric and printed forms
    // can never disagree.
    QCOMPARE(roundThousandths(value), text.toDouble());
}

// No window is needed for these checks, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
