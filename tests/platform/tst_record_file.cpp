/*
 * Tests the comma-separated record files and the line-based text writer. RecordWriter quotes
 * strings, writes booleans as #TRUE# or #FALSE#, ends each record with CRLF and stores text one
 * byte per character. The target file changes only when commit() is called, and once committed the
 * writer refuses further writes. RecordReader hands out one field per call whatever the line
 * breaks are, through typed reads for strings, numbers, ints and booleans, plus atEnd(). Every
 * failure surfaces as an err code captured with errorOf. TextFileWriter writes CRLF lines and
 * leaves its file written both on Close() and on destruction.
 */
#include "platform/platform_error.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "support/error_of.h"
#include "support/temp_folders.h"

#include <QFile>
#include <QTest>

using namespace corvina;
using corvina::test::errorOf;
using corvina::test::TempFolders;

class TestRecordFile : public QObject {
    Q_OBJECT
private slots:
    void writesExactBytes();
    void commitReplacesAndAbandonKeepsOldFile();
    void writerFailures();
    void readsFields_data();
    void readsFields();
    void readsNumbers_data();
    void readsNumbers();
    void readIntRoundsAndOverflows_data();
    void readIntRoundsAndOverflows();
    void readsBooleans();
    void readsSettingTriplesAcrossLines();
    void readerFailures();
    void roundTrip();
    void textFileWritesCrLfAndCommitsOnDestruction();
    void textFileFailures();
};

void TestRecordFile::writesExactBytes() {
    TempFolders folders;
    const QString path = folders.programFile("a.ini");
    RecordWriter writer(path);
    // One record may mix strings, booleans, ints and doubles, each written in its shortest form,
    // such as 1.5 or 115200.
    writer.write({QString("Corvina ini"), true, false, 115200, 1.5, -0.25});
    // é must come out as the single byte 0xe9, and an empty string as two quotes.
    writer.write({QString::fromLatin1("caf\xe9"), QString(), 868.0025});
    // print() writes its text as given, without quotes or commas added.
    writer.print("0,1,0");
    writer.commit();
    QCOMPARE(TempFolders::readBytes(path),
             QByteArray("\"Corvina ini\",#TRUE#,#FALSE#,115200,1.5,-0.25\r\n"
                        "\"caf\xe9\",\"\",868.0025\r\n"
                        "0,1,0\r\n"));
}

void TestRecordFile::commitReplacesAndAbandonKeepsOldFile() {
    TempFolders folders;
    const QString path = folders.programFile("ws.ini");
    QVERIFY(TempFolders::writeFile(path, "old\r\n"));
    {
        RecordWriter writer(path);
        // Nothing in the record differs from the committed case below; only the missing commit()
        // changes the outcome.
        writer.write({1, 2});
        // Destroyed without commit: a failed save leaves the old file whole.
    }
    QCOMPARE(TempFolders::readBytes(path), QByteArray("old\r\n"));
    {
        RecordWriter writer(path);
        writer.write({1, 2});
        writer.commit();
    }
    QCOMPARE(TempFolders::readBytes(path), QByteArray("1,2\r\n"));
}

void TestRecordFile::writerFailures() {
    TempFolders folders;
    // A missing parent folder gives PathNotFound, and a folder given as the target gives
    // PathFileAccess.
    QCOMPARE(errorOf([&] { RecordWriter w(folders.programFile("missing/x.cfg")); }),
             err::PathNotFound);
    QCOMPARE(errorOf([&] { RecordWriter w(folders.programFolder()); }), err::PathFileAccess);
    // Braces are used because RecordWriter w(QString()) would declare a function instead of an
    // object.
    QCOMPARE(errorOf([&] { RecordWriter w{QString()}; }), err::BadFileName);
    RecordWriter writer(folders.programFile("once.cfg"));
    writer.commit();
    // After commit() the writer is closed, and a later write raises BadFileName.
    QCOMPARE(errorOf([&] { writer.write({1}); }), err::BadFileName);
}

void TestRecordFile::readsFields_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("fields");
    // Blanks inside quotes are kept, blanks around an unquoted field are trimmed, and #TRUE# reads
    // back as plain text.
    QTest::newRow("quoted, blanks kept inside")
        << QByteArray("\"a b \",  12 ,#TRUE#\r\n") << QStringList{"a b ", "12", "#TRUE#"};
    QTest::newRow("comma inside quotes") << QByteArray("\"a,b\",c\r\n") << QStringList{"a,b", "c"};
    // Anything between a closing quote and the next comma is dropped.
    QTest::newRow("text after closing quote dropped")
        << QByteArray("\"x\"junk,y\r\n") << QStringList{"x", "y"};
    QTest::newRow("unquoted trimmed") << QByteArray(" \tCOM3 \r\n") << QStringList{"COM3"};
    QTest::newRow("LF line ends") << QByteArray("1,2\n3\n") << QStringList{"1", "2", "3"};
    QTest::newRow("no final line end") << QByteArray("1,2") << QStringList{"1", "2"};
    // A blank line in the middle of the file yields one empty field.
    QTest::newRow("blank line inside reads empty")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    // Blank or whitespace-only lines at the end count as the end of the file and yield no fields.
    QTest::newRow("trailing blank lines are the end")
        << QByteArray("a\r\n\r\n  \r\n") << QStringList{"a"};
    QTest::newRow("empty between commas") << QByteArray("a,,b\r\n") << QStringList{"a", "", "b"};
    // A comma just before a line end yields an empty field before the next line is read.
    QTest::newRow("comma before line end")
        << QByteArray("a,\r\nb\r\n") << QStringList{"a", "", "b"};
    // An unclosed quote runs to the end of the file.
    QTest::newRow("unterminated quote") << QByteArray("\"abc") << QStringList{"abc"};
    // Each byte becomes one character, so 0xe9 and 0xff survive as Latin-1.
    QTest::newRow("single bytes") << QByteArray("\"\xe9\xff\"\r\n")
                                  << QStringList{QString::fromLatin1("\xe9\xff")};
    // An empty file is at its end at once, so the loop reads nothing.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestRecordFile::readsFields() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, fields);
    TempFolders folders;
    const QString path = folders.programFile("f.txt");
    QVERIFY(TempFolders::writeFile(path, content));
    RecordReader reader(path);
    QStringList read;
    while (!reader.atEnd())
        read << reader.readString();
    QCOMPARE(read, fields);
    // Reading once more after atEnd() is true raises InputPastEnd.
    QCOMPARE(errorOf([&] { reader.readString(); }), err::InputPastEnd);
}

void TestRecordFile::readsNumbers_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("error");
    QTest::newRow("integer") << QByteArray("12") << 12.0 << 0;
    QTest::newRow("decimal with blanks") << QByteArray(" -1.5 ") << -1.5 << 0;
    QTest::newRow("leading point") << QByteArray(".5") << 0.5 << 0;
    QTest::newRow("exponent") << QByteArray("1e3") << 1000.0 << 0;
    // "&H" marks hexadecimal, so 1F reads as 31.
    QTest::newRow("hex") << QByteArray("&H1F") << 31.0 << 0;
    // Only the leading digits are used, and the rest of the field is ignored without an error.
    QTest::newRow("trailing text read leniently") << QByteArray("12abc") << 12.0 << 0;
    QTest::newRow("quoted number") << QByteArray("\"7\"") << 7.0 << 0;
    // An empty field reads as 0 without an error.
    QTest::newRow("empty field") << QByteArray("") << 0.0 << 0;
    // #TRUE# reads as -1 when a number is asked for.
    QTest::newRow("true") << QByteArray("#TRUE#") << -1.0 << 0;
    QTest::newRow("false") << QByteArray("#FALSE#") << 0.0 << 0;
    // Text that does not start with a number raises TypeMismatch, whether it is quoted or not, and
    // so do a bad hex digit and a lone sign.
    QTest::newRow("text") << QByteArray("abc") << 0.0 << err::TypeMismatch;
    QTest::newRow("quoted text") << QByteArray("\"NONE\"") << 0.0 << err::TypeMismatch;
    QTest::newRow("bad hex") << QByteArray("&HZ") << 0.0 << err::TypeMismatch;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0 << err::TypeMismatch;
}

void TestRecordFile::readsNumbers() {
    QFETCH(QByteArray, field);
    QFETCH(double, expected);
    QFETCH(int, error);
    TempFolders folders;
    const QString path = folders.programFile("n.txt");
    QVERIFY(TempFolders::writeFile(path, field + ",9\r\n"));
    RecordReader reader(path);
    double value = 0;
    // When the read throws, the assignment never happens and value keeps its 0, which is why the
    // error rows expect 0.
    QCOMPARE(errorOf([&] { value = reader.readNumber(); }), error);
    QCOMPARE(value, expected);
    // The field is consumed either way.
    QCOMPARE(reader.readNumber(), 9.0);
}

void TestRecordFile::readIntRoundsAndOverflows_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("error");
    // Exact halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 2.51
    // is not a half, so it gives 3.
    QTest::newRow("half down to even") << QByteArray("2.5") << 2 << 0;
    QTest::newRow("half up to even") << QByteArray("3.5") << 4 << 0;
    QTest::newRow("negative half") << QByteArray("-2.5") << -2 << 0;
    QTest::newRow("not a half") << QByteArray("2.51") << 3 << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647 << 0;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL) << 0;
    // One past either end of the 32-bit range, and 3e9, raise error 6 and leave value at 0.
    QTest::newRow("above") << QByteArray("2147483648") << 0 << 6;
    QTest::newRow("far above") << QByteArray("3e9") << 0 << 6;
    QTest::newRow("below") << QByteArray("-2147483649") << 0 << 6;
}

void TestRecordFile::readIntRoundsAndOverflows() {
    QFETCH(QByteArray, field);
    QFETCH(int, expected);
    QFETCH(int, error);
    TempFolders folders;
    const QString path = folders.programFile("i.txt");
    QVERIFY(TempFolders::writeFile(path, field + "\r\n"));
    RecordReader reader(path);
    int value = 0;
    QCOMPARE(errorOf([&] { value = reader.readInt(); }), error);
    QCOMPARE(value, expected);
}

void TestRecordFile::readsBooleans() {
    TempFolders folders;
    const QString path = folders.programFile("b.txt");
    // Both zero and #FALSE# read as false, while 1, -1 and #TRUE# read as true. The quoted "True"
    // is accepted as true, and abc raises TypeMismatch.
    QVERIFY(TempFolders::writeFile(path, "#TRUE#,#FALSE#,0,1,-1,\"True\",abc\r\n"));
    RecordReader reader(path);
    QCOMPARE(reader.readBool(), true);
    QCOMPARE(reader.readBool(), false);
    QCOMPARE(reader.readBool(), false);
    QCOMPARE(reader.readBool(), true);
    QCOMPARE(reader.readBool(), true);
    QCOMPARE(reader.readBool(), true);
    QCOMPARE(errorOf([&] { reader.readBool(); }), err::TypeMismatch);
}

void TestRecordFile::readsSettingTriplesAcrossLines() {
    // Register, bit and value are items separated by commas or line ends,
    // wherever the lines break.
    TempFolders folders;
    const QString path = folders.programFile("s.cfg");
    // Three-value settings are split across lines at different points, and the reader still yields
    // the same flat sequence.
    QVERIFY(TempFolders::writeFile(path, "0,0,1\r\n0,1\r\n0\r\n31,7,1\r\n"));
    RecordReader reader(path);
    QList<int> items;
    while (!reader.atEnd())
        items << reader.readInt();
    QCOMPARE(items, (QList<int>{0, 0, 1, 0, 1, 0, 31, 7, 1}));
}

void TestRecordFile::readerFailures() {
    TempFolders folders;
    // A missing file gives FileNotFound, whereas the writer reports PathNotFound for a missing
    // folder.
    QCOMPARE(errorOf([&] { RecordReader r(folders.programFile("none.ini")); }), err::FileNotFound);
    QCOMPARE(errorOf([&] { RecordReader r(folders.programFolder()); }), err::PathFileAccess);
    QCOMPARE(errorOf([&] { RecordReader r{QString()}; }), err::BadFileName);
}

void TestRecordFile::roundTrip() {
    TempFolders folders;
    const QString path = folders.programFile("rt.ini");
    RecordWriter writer(path);
    writer.write({QString("COM3"), 50, 0.001, true});
    // The quotes keep the apostrophes and spaces of this string intact through a write and a read.
    writer.write({QString("'D' or above"), -7.25, false});
    writer.commit();

    RecordReader reader(path);
    QCOMPARE(reader.readString(), QString("COM3"));
    QCOMPARE(reader.readInt(), 50);
    QCOMPARE(reader.readNumber(), 0.001);
    QCOMPARE(reader.readBool(), true);
    QCOMPARE(reader.readString(), QString("'D' or above"));
    QCOMPARE(reader.readNumber(), -7.25);
    QCOMPARE(reader.readBool(), false);
    // After the last field of the last line, the reader is at its end.
    QVERIFY(reader.atEnd());
}

void TestRecordFile::textFileWritesCrLfAndCommitsOnDestruction() {
    TempFolders folders;
    const QString closed = folders.programFile("closed.txt");
    {
        TextFileWriter file(closed);
        file.WriteLine("// ZE63 register values");
        // Two blank lines follow the first line's own CRLF, which makes three CRLFs in a row in
        // the expected bytes.
        file.WriteBlankLines(2);
        // Write() adds no line end, and WriteLine() with no argument ends the line. 0xb0 is
        // written as one byte.
        file.Write(QString::fromLatin1("R00 = 28h \xb0"));
        file.WriteLine();
        file.Close();
        file.Close(); // a second close does nothing
    }
    QCOMPARE(TempFolders::readBytes(closed),
             QByteArray("// ZE63 register values\r\n\r\n\r\nR00 = 28h \xb0\r\n"));

    // An export that never closes its file still leaves it written.
    const QString unclosed = folders.programFile("unclosed.txt");
    // The old content is longer than the new, so the check shows that the file is truncated, not
    // partly overwritten.
    QVERIFY(TempFolders::writeFile(unclosed, "old content that is longer\r\n"));
    { TextFileWriter(unclosed).WriteLine("new"); }
    QCOMPARE(TempFolders::readBytes(unclosed), QByteArray("new\r\n"));
}

void TestRecordFile::textFileFailures() {
    TempFolders folders;
    // A path into folders that do not exist under the drive folder gives PathNotFound.
    QCOMPARE(errorOf([&] { TextFileWriter f(folders.driveFile("no/such/dir/x.txt")); }),
             err::PathNotFound);
    TextFileWriter file(folders.driveFile("x.txt"));
    file.Close();
    // Writing after Close() raises BadFileName, the same code RecordWriter gives after commit().
    QCOMPARE(errorOf([&] { file.WriteLine("late"); }), err::BadFileName);
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_record_file.moc"
