#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvina {

class MessageBoxes;

// The sample-code export of a control-word panel: the SPI transfers that load
// the panel's command words into the chip, written as a text file of fixed
// lines. Every control-word panel (transmitters, receiver, transceivers)
// writes the same template with its own banner, path and blocks:
//
//   banner, two empty lines (or the two lines of the experimental-software
//   notice, where the panel's file has them), the copyright line, two empty
//   lines,
//   four notice lines, three empty lines,
//   five lines per block (slave select low, high byte, wait, low byte,
//   slave select high), no empty line between blocks,
//   "Sample Code", three empty lines.
//
// Every line ends with CR LF; the text is single-byte. A file of the same
// name is replaced without a question.
//
// Usage, from a panel's "Write File" click:
//
//   SampleCodeFile file;
//   file.path = QStringLiteral("c:\\ZB61.txt");
//   file.banner = QStringLiteral("****  SPI Commands for  ZB61. ****");
//   file.blocks = {{var1, var2}, {var3, var4}, {var5, var6}};
//   if (file.exportTo(*ism().messages))
//       Label81->show();
struct SampleCodeFile {
    // One SPI transfer of a word: the byte texts as the panel holds them
    // ("80H", "00H"); an empty text leaves its line as " SPIODATA = ".
    struct Block {
        QString high;
        QString low;
    };

    // The panel's fixed path in the program's own form ("c:\ZA61.txt"); the
    // platform maps it to a local path.
    QString path;
    // Line 1, given whole by each panel.
    QString banner;
    // Lines 2 and 3: the experimental-software notice (the receiver and
    // transceiver files) or empty (the transmitter files).
    bool experimentalNotice = false;
    QList<Block> blocks;

    // Line 4 of every sample-code file.
    static QString copyrightLine();

    // The file's lines, without their line ends.
    QStringList lines() const;
    // Writes the file; a file that cannot be created or written throws a
    // PlatformError and leaves an earlier file as it was.
    void write() const;
    // Writes the file; on failure shows a message naming the file and the
    // reason and returns false (the caller then shows no done label).
    bool exportTo(MessageBoxes &messages) const;
};

namespace ze6x {
// Line 1 of a transceiver's sample-code file, for "ZE61" or "ZE62".
QString sampleCodeBanner(const QString &chip);
} // namespace ze6x

} // namespace corvina
