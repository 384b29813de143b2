#include "platform/text_file.h"

#include "platform/platform_error.h"
#include "platform/qt_save_file.h"

#include <QSaveFile>

namespace corvina {

TextFileWriter::TextFileWriter(const QString &path) : m_file(openSaveFile(path)) {}

// The exports that use this writer have no error handling of their own, so a
// writer that is destroyed without Close() still keeps what was written.
TextFileWriter::~TextFileWriter() {
    if (m_file)
        m_file->commit();
}

void TextFileWriter::Write(const QString &text) {
    if (!m_file)
        throw PlatformError(err::BadFileName);
    m_file->write(text.toLatin1());
}

void TextFileWriter::WriteLine(const QString &line) {
    Write(line + "\r\n");
}

void TextFileWriter::WriteBlankLines(int count) {
    for (int i = 0; i < count; ++i)
        Write(QStringLiteral("\r\n"));
}

void TextFileWriter::Close() {
    if (!m_file)
        return;
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    commitSaveFile(*file);
}

} // namespace corvina
