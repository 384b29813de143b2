#pragma once

#include <QString>

#include <memory>

class QSaveFile;

namespace corvina {

// A text file created with overwrite (the exports): lines end with CR LF,
// single-byte text. The file is written when closed.
class TextFileWriter {
public:
    // Fails with a PlatformError when the file cannot be created.
    explicit TextFileWriter(const QString &path);
    ~TextFileWriter();

    void Write(const QString &text);
    void WriteLine(const QString &line = {});
    void WriteBlankLines(int count);
    void Close();

private:
    std::unique_ptr<QSaveFile> m_file;
};

} // namespace corvina
