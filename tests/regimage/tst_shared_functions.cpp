/*
 * Checks the register-image helpers: packing bits into a RegisterImage, the binary and hex text
 * conversions, and saving and loading an image as a text file of register,bit,value lines. Every
 * file test answers a FakeCommonDialog in advance with a path or a cancel, and catches message
 * boxes in FakeMessageBoxes. Each writes into the temporary folder m_dir and compares the bytes
 * with settingLines(). Whole images are compared through registerValues(), and load rows list only
 * the registers whose value changes.
 */
#include "platform/common_dialog.h"
#include "regimage/shared_functions.h"
#include "support/fake_dialog.h"
#include "support/fake_messages.h"
#include "support/setting_lines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// register -> value
using RegisterValues = QMap<int, int>;

// Reads every register in order into a list, so a whole image compares in one QCOMPARE and can be
// passed to settingLines().
QList<int> registerValues(const RegisterImage &image) {
    QList<int> values;
    for (int reg = 0; reg < image.registers(); ++reg)
        values << image.value(reg);
    return values;
}

} // namespace

class TestSharedFunctions : public QObject {
    Q_OBJECT

private slots:
    void intToBits_data();
    void intToBits();
    void bitsToHexWord_data();
    void bitsToHexWord();
    void binaryAndHexTexts_data();
    void binaryAndHexTexts();
    void intToHexH_data();
    void intToHexH();
    void hexTextToInt_data();
    void hexTextToInt();

    void saveWritesEveryElement();
    void saveCancelledWritesNothing();
    void saveFailureIsReported();
    void loadReadsTriples_data();
    void loadReadsTriples();
    void loadCancelReadsNothing();

private:
    // Holds every file the tests write. It lives for the whole run, so each test uses its own file
    // name.
    QTemporaryDir m_dir;
};

void TestSharedFunctions::intToBits_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("firstBit");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("valueAfter");
    // IntToBits stores the low width bits of value into the register from firstBit upward: 300 is
    // 0x12C, whose low eight bits are 0x2C. In the next row 5 is 101 in binary; its low bits 01 go
    // to bits 3 and 4, so 0xFF becomes 0xEF.
    QTest::newRow("ninth bit dropped") << 0x00 << 300 << 8 << 0 << 0x2C << 0;
    QTest::newRow("two bits, others kept") << 0xFF << 5 << 2 << 3 << 0xEF << 0;
    QTest::newRow("two bits into zeros") << 0x00 << 5 << 2 << 3 << 0x08 << 0;
    // A negative value leaves the register alone and is itself left at -1. Every other row leaves
    // value at 0, even with width 0.
    QTest::newRow("negative stores nothing") << 0x5A << -1 << 8 << 0 << 0x5A << -1;
    // Zero still writes: bits 2 to 4 of 0xFF are cleared, giving 0xE3.
    QTest::newRow("zero clears three bits") << 0xFF << 0 << 3 << 2 << 0xE3 << 0;
    QTest::newRow("width 0 stores nothing") << 0x5A << 7 << 0 << 0 << 0x5A << 0;
    QTest::newRow("top bit") << 0x00 << 1 << 1 << 7 << 0x80 << 0;
}

void TestSharedFunctions::intToBits() {
    QFETCH(int, before);
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(int, firstBit);
    RegisterImage image(4);
    image.setValue(2, before);
    image.setValue(1, 0x33);
    image.setValue(3, 0xCC);
    // Register 2 is the target; value is checked after the call because the call changes it.
    IntToBits(value, image, 2, width, firstBit);
    QTEST(image.value(2), "after");
    QTEST(value, "valueAfter");
    // Neighbouring registers are never touched.
    QCOMPARE(image.value(1), 0x33);
    QCOMPARE(image.value(3), 0xCC);
}

void TestSharedFunctions::bitsToHexWord_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // BitsToHexWord gives two hex digits for the register number, then two for its value: register
    // 5 holding 0x0F gives "050F".
    QTest::newRow("05 0F") << 5 << 0x0F << "050F";
    QTest::newRow("1F 00") << 0x1F << 0x00 << "1F00";
    QTest::newRow("00 28") << 0x00 << 0x28 << "0028";
    QTest::newRow("1B BC") << 0x1B << 0xBC << "1BBC";
    QTest::newRow("77 7C") << 0x77 << 0x7C << "777C";
}

void TestSharedFunctions::bitsToHexWord() {
    QFETCH(int, reg);
    QFETCH(int, value);
    // With 120 registers, the highest register used, 0x77 = 119, is inside the image.
    RegisterImage image(120);
    image.setValue(reg, value);
    QTEST(BitsToHexWord(reg, image), "text");
}

void TestSharedFunctions::binaryAndHexTexts_data() {
    QTest::addColumn<QString>("binary");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("hexH");
    // An empty text reads as 0. BinStrToHexH gives uppercase hex of at least two digits with a
    // trailing h, so "1010" is 10 and "0Ah".
    QTest::newRow("empty") << "" << 0 << "00h";
    QTest::newRow("1010") << "1010" << 10 << "0Ah";
    QTest::newRow("00110010") << "00110010" << 50 << "32h";
    QTest::newRow("00000000") << "00000000" << 0 << "00h";
    QTest::newRow("11111111") << "11111111" << 255 << "FFh";
}

void TestSharedFunctions::binaryAndHexTexts() {
    QFETCH(QString, binary);
    QTEST(BinStrToInt(binary), "value");
    QTEST(BinStrToHexH(binary), "hexH");
}

void TestSharedFunctions::intToHexH_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00h";
    QTest::newRow("10") << 10 << "0Ah";
    QTest::newRow("255") << 255 << "FFh";
    QTest::newRow("4660") << 4660 << "1234h";
    // Negative values come out as 16-bit two's complement: -1 gives FFFFh and -32768 gives 8000h.
    // The 4660 row shows that more than two digits are kept.
    QTest::newRow("-1") << -1 << "FFFFh";
    QTest::newRow("-32768") << -32768 << "8000h";
}

void TestSharedFunctions::intToHexH() {
    QFETCH(int, value);
    QTEST(IntToHexH(value), "text");
}

void TestSharedFunctions::hexTextToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Accepted texts are hex digits in either case with at most one trailing h or H, leading zeros
    // allowed, up to 7FFF.
    QTest::newRow("12h") << "12h" << 18;
    QTest::newRow("12H") << "12H" << 18;
    QTest::newRow("FF") << "FF" << 255;
    QTest::newRow("ff") << "ff" << 255;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("7fff") << "7fff" << 32767;
    QTest::newRow("leading zeros") << "00007FFFh" << 32767;
    // Each of these reads as -1: an empty or digit-less text, an h anywhere but once at the end,
    // blanks, signs, other letters, and any value above 7FFF, even one that fits in 16 bits.
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("h") << "h" << -1;
    QTest::newRow("h12") << "h12" << -1;
    QTest::newRow("H12") << "H12" << -1;
    QTest::newRow("1h2") << "1h2" << -1;
    QTest::newRow("12hh") << "12hh" << -1;
    QTest::newRow("xyz") << "xyz" << -1;
    QTest::newRow("blank") << " 12" << -1;
    QTest::newRow("sign") << "-1" << -1;
    QTest::newRow("8000") << "8000" << -1;
    QTest::newRow("ffff") << "ffff" << -1;
    QTest::newRow("10000") << "10000" << -1;
    QTest::newRow("long") << "123456789abcdef12" << -1;
}

void TestSharedFunctions::hexTextToInt() {
    QFETCH(QString, text);
    QFETCH(int, value);
    FakeMessageBoxes messages;
    QCOMPARE(HexTextToInt(text, messages), value);
    // A refused text shows exactly one plain box with an OK button; an accepted one shows none.
    if (value < 0) {
        QCOMPARE(messages.texts(), QStringList{"Enter valid hex value!"});
        QCOMPARE(messages.boxes.first().icon, MsgIcon::None);
        QCOMPARE(messages.boxes.first().buttons, MsgButtons::OK);
    } else {
        QVERIFY(messages.boxes.isEmpty());
    }
}

void TestSharedFunctions::saveWritesEveryElement() {
    RegisterImage image(32);
    QList<int> values;
    // These are spread byte values; register 0 is then fixed at 0x20 so the start of the file can
    // be checked by hand.
    for (int reg = 0; reg < 32; ++reg)
        values << (reg * 37 + 11) % 256;
    values[0] = 0x20;
    for (int reg = 0; reg < 32; ++reg)
        image.setValue(reg, values[reg]);

    const QString path = m_dir.filePath("saved.cfg");
    QFile::remove(path);
    FakeCommonDialog dialog;
    FakeMessageBoxes messages;
    // HideReadOnly is set beforehand, so the test can see it passed into the shown dialog and
    // still set afterwards.
    dialog.Flags = CommonDialog::cdlOFNHideReadOnly;
    dialog.answerPath(path);
    SaveBitMatrix(image, dialog, messages);

    QVERIFY(messages.boxes.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Each register is written as eight lines, bit 0 first, so 32 registers give 256 lines. 0x20
    // has only bit 5 set, hence 0,5,1, and the ninth line starts register 1 at 1,0.
    QCOMPARE(bytes, settingLines(values));
    QCOMPARE(bytes.count("\r\n"), 256);
    QVERIFY(bytes.startsWith(
        "0,0,0\r\n0,1,0\r\n0,2,0\r\n0,3,0\r\n0,4,0\r\n0,5,1\r\n0,6,0\r\n0,7,0\r\n1,0,"));

    const FakeCommonDialog::Request &shown = dialog.lastShown();
    QVERIFY(shown.save);
    QCOMPARE(shown.defaultExt, QString("cfg"));
    QCOMPARE(shown.filters.size(), 1);
    QCOMPARE(shown.filters.first().label, QString("Text (*.cfg)"));
    QCOMPARE(shown.filters.first().patterns, QStringList{"*.cfg"});
    // It asks before replacing a file; other flags stay as they were.
    QCOMPARE(shown.flags & ~CommonDialog::cdlOFNExtensionDifferent,
             CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly);
    // ExtensionDifferent is masked out of both checks, so its state is not tested; the rest of
    // Flags is back to what the caller set.
    QCOMPARE(dialog.Flags & ~CommonDialog::cdlOFNExtensionDifferent,
             int(CommonDialog::cdlOFNHideReadOnly));
    // The save leaves CancelError set, which loadCancelReadsNothing also relies on.
    QVERIFY(dialog.CancelError);
}

void TestSharedFunctions::saveCancelledWritesNothing() {
    RegisterImage image(32);
    FakeCommonDialog dialog;
    FakeMessageBoxes messages;
    // FileName already names a file, so the test shows that the cancel, not a missing name, stops
    // the write.
    dialog.FileName = m_dir.filePath("cancelled.cfg");
    dialog.answerCancel();
    SaveBitMatrix(image, dialog, messages);
    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath("cancelled.cfg")));
}

void TestSharedFunctions::saveFailureIsReported() {
    // A folder stands where the file should go: the save cannot replace it.
    const QString path = m_dir.filePath("folder.cfg");
    QVERIFY(QDir(m_dir.path()).mkpath("folder.cfg"));
    RegisterImage image(32);
    FakeCommonDialog dialog;
    FakeMessageBoxes messages;
    dialog.answerPath(path);
    SaveBitMatrix(image, dialog, messages);
    QCOMPARE(messages.boxes.size(), 1);
    // The one message is an error number, a spaced dash and then text.
    QVERIFY2(QRegularExpression("^\\d+ - \\S.*$").match(messages.lastText()).hasMatch(),
             qPrintable(messages.lastText()));
    QCOMPARE(messages.boxes.first().icon, MsgIcon::None);
    QVERIFY(QFileInfo(path).isDir());
}

void TestSharedFunctions::loadReadsTriples_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<RegisterValues>("changed"); // register -> value after
    QTest::addColumn<QString>("message");

    // Before every load register 3 holds 0x04 (bit 2 set), all others 0.
    QList<int> full(32, 0);
    full[0] = 0x20;
    full[5] = 0x0F;
    full[31] = 0x81;
    // The written form lists every bit of every register, so register 3's bit 2 is cleared to 0
    // while the set bits are applied.
    RegisterValues fullChanged{{0, 0x20}, {3, 0x00}, {5, 0x0F}, {31, 0x81}};
    QTest::newRow("written form") << settingLines(full) << fullChanged << QString();

    QList<int> larger(34, 0xFF);
    RegisterValues allFF;
    for (int reg = 0; reg < 32; ++reg)
        allFF[reg] = 0xFF;
    // A file written for 34 registers fills all 32 with 0xFF, then stops with no message.
    QTest::newRow("larger image stops silently") << settingLines(larger) << allFF << QString();

    // A value other than 0 or 1 stops the load with the message. Lines before it stay applied, so
    // register 1 gets 0x03; 4,0,1 after it is not applied.
    QTest::newRow("bad value after good lines")
        << QByteArray("1,0,1\r\n1,1,1\r\n3,2,5\r\n4,0,1\r\n") << RegisterValues{{1, 0x03}}
        << QString("wrong setting file");
    QTest::newRow("value -1") << QByteArray("1,0,1\r\n2,0,-1\r\n") << RegisterValues{{1, 0x01}}
                              << QString("wrong setting file");
    // Numbers are read as one stream split by commas and line ends. So "0,5" and "1" form 0,5,1,
    // and "3" with "2,0" forms 3,2,0, which clears register 3's bit 2.
    QTest::newRow("split triples") << QByteArray("0,5\r\n1\r\n3\r\n2,0\r\n1,7,1\r\n")
                                   << RegisterValues{{0, 0x20}, {1, 0x80}, {3, 0x00}} << QString();
    // A later line overrides an earlier one for the same bit: bit 1 is set and then cleared,
    // leaving only bit 6, 0x40.
    QTest::newRow("later line wins")
        << QByteArray("2,1,1\r\n2,1,0\r\n2,6,1\r\n") << RegisterValues{{2, 0x40}} << QString();
    QTest::newRow("LF line ends") << QByteArray("6,0,1\n6,1,1\n") << RegisterValues{{6, 0x03}}
                                  << QString();
    QTest::newRow("empty file") << QByteArray() << RegisterValues{} << QString();
    // An incomplete triple at the end is dropped.
    QTest::newRow("ends inside a triple")
        << QByteArray("1,0,1\r\n1,1") << RegisterValues{{1, 0x01}} << QString();
    // In this row and those below, except the one with other number forms, an unusable triple ends
    // the load silently. The 1,2,1 after it is never applied, so register 1 keeps only bit 0.
    QTest::newRow("bit outside the image")
        << QByteArray("1,0,1\r\n1,8,1\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("negative register")
        << QByteArray("1,0,1\r\n-1,0,1\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("not a number") << QByteArray("1,0,1\r\nx,0,1\r\n1,2,1\r\n")
                                  << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("text after the register")
        << QByteArray("1,0,1\r\n1x,1,1\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("text after the value")
        << QByteArray("1,0,1\r\n1,1,1x\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("D is no exponent")
        << QByteArray("1,0,1\r\n1,1d0,1\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("blank line") << QByteArray("1,0,1\r\n\r\n1,1,1\r\n") << RegisterValues{{1, 0x01}}
                                << QString();
    // 1.0, &H1 and a quoted 1 with blanks each count as 1, so bits 0 to 2 of register 1 are set:
    // 0x07.
    QTest::newRow("whole numbers in other forms")
        << QByteArray("1,0,1.0\r\n&H1,1,1\r\n \"1\" ,2, 1 \r\n") << RegisterValues{{1, 0x07}}
        << QString();
    QTest::newRow("not a whole number")
        << QByteArray("1,0,1\r\n1,1.5,1\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
    QTest::newRow("beyond 16 bits")
        << QByteArray("1,0,1\r\n40000,0,1\r\n1,2,1\r\n") << RegisterValues{{1, 0x01}} << QString();
}

void TestSharedFunctions::loadReadsTriples() {
    QFETCH(QByteArray, contents);
    QFETCH(RegisterValues, changed);
    QFETCH(QString, message);

    // Each row writes its own file, named after its data tag.
    const QString path = m_dir.filePath(QStringLiteral("load_%1.cfg").arg(QTest::currentDataTag()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();

    RegisterImage image(32);
    image.setValue(3, 0x04);
    // The expected image is the pre-load image with the row's changed registers put in.
    QList<int> expected = registerValues(image);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value();

    FakeCommonDialog dialog;
    FakeMessageBoxes messages;
    dialog.answerPath(path);
    LoadBitMatrix(image, dialog, messages);

    QCOMPARE(registerValues(image), expected);
    // Only the rows with a bad value show a message, and only that one.
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Loading shows an open dialog with the Configure filter and, unlike saving, leaves
    // CancelError clear.
    QCOMPARE(dialog.lastShown().filters.first().label, QString("Configure(*.cfg)"));
    QVERIFY(!dialog.lastShown().save);
    QVERIFY(!dialog.CancelError);

    // The file was closed: it can be saved over at once.
    dialog.answerPath(path);
    SaveBitMatrix(image, dialog, messages);
    // The save adds no message, and the file now holds the loaded image in written form.
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), settingLines(registerValues(image)));
}

void TestSharedFunctions::loadCancelReadsNothing() {
    const QString path = m_dir.filePath("earlier.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settingLines(QList<int>(32, 0xFF)));
    file.close();

    RegisterImage image(32);
    FakeCommonDialog dialog;
    FakeMessageBoxes messages;
    // An earlier open and save leave the dialog with a file name and
    // CancelError set; a cancel still reads nothing.
    dialog.answerPath(path);
    // This save writes zeros over the 0xFF file and leaves CancelError set.
    SaveBitMatrix(image, dialog, messages);
    dialog.answerCancel();
    LoadBitMatrix(image, dialog, messages);
    // The cancel leaves FileName at the earlier path, and the image, the messages and CancelError
    // unchanged.
    QCOMPARE(dialog.FileName, path);
    QCOMPARE(registerValues(image), QList<int>(32, 0));
    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(dialog.CancelError);

    dialog.CancelError = false;
    // With CancelError clear, a cancel still reads nothing, and the load does not set it.
    dialog.answerCancel();
    LoadBitMatrix(image, dialog, messages);
    QCOMPARE(registerValues(image), QList<int>(32, 0));
    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(!dialog.CancelError);

    // A file that does not exist is read as nothing, silently.
    dialog.answerPath(m_dir.filePath("missing.cfg"));
    LoadBitMatrix(image, dialog, messages);
    QCOMPARE(registerValues(image), QList<int>(32, 0));
    QVERIFY(messages.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TestSharedFunctions)
#include "tst_shared_functions.moc"
