#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <memory>
#include <variant>

class QSaveFile;

namespace corvina {

// One field of a record: a quoted string, a Boolean (#TRUE#/#FALSE#) or a number
// (a float is written with the 7 significant digits of single precision).
using RecordField = std::variant<QString, bool, int, float, double>;

// Writes a sequential record file: fields separated by commas, strings in
// double quotes without escaping, numbers in plain decimal ("." point, no
// leading blank, shortest form), each record one line ended by CR LF.
// Single-byte text. The file is replaced only by commit(); a writer destroyed
// without commit() leaves the old file as it was.
class RecordWriter {
public:
    // Fails with a PlatformError (75 no access, 76 no such folder).
    explicit RecordWriter(const QString &path);
    ~RecordWriter();

    void write(std::initializer_list<RecordField> fields);
    // Prints one line as it stands, followed by CR LF.
    void print(const QString &line);
    // Replaces the file; a failure throws a PlatformError.
    void commit();

    static QString formatField(const RecordField &field);

private:
    std::unique_ptr<QSaveFile> m_file;
};

// Reads a sequential record file field by field with the classic rules: a
// quoted field gives the text between the quotes, an unquoted one the text up
// to the next comma or line end with surrounding blanks trimmed.
class RecordReader {
public:
    // Fails with 53 when the file does not exist, 75 when it cannot be read.
    explicit RecordReader(const QString &path);

    bool atEnd() const;
    // The next field; 62 past the end of the file.
    QString readString();
    // The next field as a number (lenient, 0 when none); 13 when the field is
    // not a number at all ("abc"), 62 past the end.
    double readNumber();
    // Rounds halves to even; 6 "Overflow" outside the 32-bit range.
    int readInt();
    // #TRUE#/#FALSE# (or a number, not 0 meaning true).
    bool readBool();

    // Whole lines: the text up to the next CR or CR LF, which is dropped (a
    // lone LF stays in the line); 62 past the end of the file.
    QString readLine();
    // True once every byte has been read (blank lines still count as lines).
    bool atEndOfData() const { return m_pos >= m_data.size(); }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};

} // namespace corvina
