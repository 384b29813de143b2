// Runs a fuzz target over files: every file named, and every file inside a
// folder named. A crash, sanitizer report or assertion fails the run.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

// Both entry points come from the linked fuzz target; initialization gets argc and argv by pointer
// and runs once, before the argument loop below reads them.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

int main(int argc, char **argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << path;
        }
    }
    // Sorting makes the replay order independent of argument order and directory iteration order,
    // so a failing run repeats the same sequence.
    files.sort();
    // An empty list, such as a folder with no files in it, fails the run rather than passing with
    // nothing tested.
    if (files.isEmpty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const QString &path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // The name is printed before the call, so after a crash the last name on stderr is the
        // input that caused it.
        std::fprintf(stderr, "%s\n", qPrintable(QFileInfo(path).fileName()));
        // The target's return value is not checked; only a crash, sanitizer report or assertion
        // stops the run.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                               std::size_t(bytes.size()));
    }
    std::fprintf(stderr, "%lld inputs replayed\n", static_cast<long long>(files.size()));
    return 0;
}
