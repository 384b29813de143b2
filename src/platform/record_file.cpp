/*
 * Writes and reads comma-separated record files. RecordWriter formats each field by its variant
 * type and writes Latin-1 lines ended by CR LF into a save file, which replaces the target only on
 * commit(). RecordReader loads the whole file once and walks it with a single byte offset.
 * readString is the tokenizer the typed reads build on: readNumber and readBool map the Boolean
 * markers themselves and check a field before handing it to Val. readLine and atEndOfData share
 * the same offset, so field reads and line reads may be mixed.
 */
#include "platform/record_file.h"

#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/qt_save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <limits>

namespace corvina {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// True when the field starts with something Val reads as a number, so that
// "abc" can be told from a field that merely reads as 0.
bool hasLeadingNumber(const QString &field) {
    // Blanks and LFs are dropped anywhere in the field, not only at its start, so "- 5" is taken
    // as a number.
    QString s;
    for (QChar c : field)
        if (c != ' ' && c != '\t' && c != '\n')
            s.append(c);
    // "&H" must be followed by a hex digit and "&O" by an octal digit; any other letter after "&",
    // as in "&X1", is not a number.
    if (s.size() >= 3 && s[0] == '&') {
        const QChar kind = s[1].toUpper();
        const QChar digit = s[2].toUpper();
        if (kind == 'H')
            return digit.isDigit() || (digit >= 'A' && digit <= 'F');
        if (kind == 'O')
            return digit >= '0' && digit <= '7';
        return false;
    }
    // A sign and then a point may come before the first digit: "-.5" and "+7" pass, while "--5"
    // and a lone "." fail.
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i < s.size() && s[i] == '.')
        ++i;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

} // namespace

RecordWriter::RecordWriter(const QString &path) : m_file(openSaveFile(path)) {}

// Without commit() the temporary file is discarded and the old file stays.
RecordWriter::~RecordWriter() = default;

QString RecordWriter::formatField(const RecordField &field) {
    if (const auto *text = std::get_if<QString>(&field))
        return '"' + *text + '"';
    if (const auto *flag = std::get_if<bool>(&field))
        return *flag ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    if (const auto *whole = std::get_if<int>(&field))
        return QString::number(*whole);
    if (const auto *single = std::get_if<float>(&field))
        return numTextSingle(*single);
    return numText(std::get<double>(field));
}

void RecordWriter::write(std::initializer_list<RecordField> fields) {
    QStringList parts;
    for (const RecordField &field : fields)
        parts << formatField(field);
    print(parts.join(','));
}

void RecordWriter::print(const QString &line) {
    // m_file is empty once commit() has taken it, so printing after a commit throws.
    if (!m_file)
        throw PlatformError(err::BadFileName);
    m_file->write(line.toLatin1() + "\r\n");
}

void RecordWriter::commit() {
    if (!m_file)
        throw PlatformError(err::BadFileName);
    // m_file is emptied before committing, so even when commitSaveFile throws, a second commit()
    // fails with BadFileName instead of committing again.
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    commitSaveFile(*file);
}

RecordReader::RecordReader(const QString &path) {
    if (path.isEmpty())
        throw PlatformError(err::BadFileName);
    const QFileInfo info(path);
    if (!info.exists())
        throw PlatformError(err::FileNotFound);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw PlatformError(err::PathFileAccess);
    m_data = file.readAll();
}

bool RecordReader::atEnd() const {
    // Blanks and line ends alone count as the end, so a trailing CR LF yields no extra empty
    // field; atEndOfData counts those bytes as unread.
    for (qsizetype i = m_pos; i < m_data.size(); ++i)
        if (!isBlank(m_data[i]) && !isLineEnd(m_data[i]))
            return false;
    return true;
}

QString RecordReader::readString() {
    if (atEnd())
        throw PlatformError(err::InputPastEnd);
    const qsizetype size = m_data.size();
    while (m_pos < size && isBlank(m_data[m_pos]))
        ++m_pos;

    QString field;
    // The quoted text runs to the next quote, across commas and line ends; without a closing quote
    // it takes the rest of the data.
    if (m_pos < size && m_data[m_pos] == '"') {
        const qsizetype start = m_pos + 1;
        qsizetype end = m_data.indexOf('"', start);
        if (end < 0)
            end = size;
        field = QString::fromLatin1(m_data.constData() + start, end - start);
        // Whatever stands between the closing quote and the delimiter is dropped.
        m_pos = end < size ? end + 1 : size;
        while (m_pos < size && m_data[m_pos] != ',' && !isLineEnd(m_data[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < size && m_data[m_pos] != ',' && !isLineEnd(m_data[m_pos]))
            ++m_pos;
        field = QString::fromLatin1(m_data.constData() + start, m_pos - start).trimmed();
    }

    // Consume the delimiter: a comma, or one line end (CR LF, LF or CR).
    if (m_pos < size) {
        if (m_data[m_pos] == ',') {
            ++m_pos;
        } else if (m_data[m_pos] == '\r') {
            ++m_pos;
            if (m_pos < size && m_data[m_pos] == '\n')
                ++m_pos;
        } else if (m_data[m_pos] == '\n') {
            ++m_pos;
        }
    }
    return field;
}

double RecordReader::readNumber() {
    const QString field = readString();
    // #TRUE# reads as -1. A blank field skips the number check and goes to Val as it stands.
    if (field.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return -1;
    if (field.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
        return 0;
    if (!field.trimmed().isEmpty() && !hasLeadingNumber(field))
        throw PlatformError(err::TypeMismatch);
    return Val(field);
}

int RecordReader::readInt() {
    // Rounding comes before the range test, so 2.5 gives 2 and 3.5 gives 4. The negated comparison
    // also sends NaN to Overflow.
    const double value = roundHalfEven(readNumber());
    if (!(value >= double(std::numeric_limits<int>::min()) &&
          value <= double(std::numeric_limits<int>::max())))
        throw PlatformError(err::Overflow);
    return int(value);
}

bool RecordReader::readBool() {
    const QString field = readString();
    // Besides the markers, the words True and False are taken in any letter case. A blank field is
    // false, and a numeric field is true whenever Val does not read it as 0.
    if (field.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
        field.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (field.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 ||
        field.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (field.trimmed().isEmpty())
        return false;
    if (!hasLeadingNumber(field))
        throw PlatformError(err::TypeMismatch);
    return Val(field) != 0;
}

QString RecordReader::readLine() {
    if (atEndOfData())
        throw PlatformError(err::InputPastEnd);
    const qsizetype start = m_pos;
    // A last line without a CR runs to the end of the data. m_pos then equals the size, so the
    // next readLine throws InputPastEnd.
    qsizetype end = m_data.indexOf('\r', start);
    if (end < 0)
        end = m_data.size();
    m_pos = end;
    if (m_pos < m_data.size()) {
        ++m_pos;
        if (m_pos < m_data.size() && m_data[m_pos] == '\n')
            ++m_pos;
    }
    return QString::fromLatin1(m_data.constData() + start, end - start);
}

} // namespace corvina
