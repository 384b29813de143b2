/*
 * Builds the sample-code text from a banner, the notice flag and the transfer blocks, then writes
 * it through the platform text-file writer. lines() alone decides the content. write() only maps
 * the path and emits the lines. exportTo() wraps write() and turns a PlatformError into a message
 * box and a false return.
 */
#include "panels/control_word/sample_code_file.h"

#include "platform/message_boxes.h"
#include "platform/paths.h"
#include "platform/platform_error.h"
#include "platform/text_file.h"

namespace corvina {

QString SampleCodeFile::copyrightLine() {
    return QStringLiteral("Copyright (C) the Corvina authors. Sample code, provided as is.");
}

QStringList SampleCodeFile::lines() const {
    QStringList out;
    out << banner;
    if (experimentalNotice)
        out << QStringLiteral("Experimental software - NO representation is")
            << QStringLiteral("made that this software is suitable for any purpose");
    else
        out << QString() << QString();
    out << copyrightLine() << QString() << QString();
    out << QStringLiteral("nSS = Slave Select Not")
        << QStringLiteral("You MUST not use Master Slave SPI Auto Slave Select")
        << QStringLiteral("Slave Select MUST be LOW for all of the 16 Bits")
        << QStringLiteral("SPIOdone = wait for spio transfer to complete");
    out << QString() << QString() << QString();
    // Each block adds five lines, so three blocks give fifteen. With no blocks, the file still has
    // its header and the "Sample Code" trailer.
    for (const Block &block : blocks) {
        // The + binds tighter than <<, so each byte text joins its prefix before the line is
        // appended. An empty byte leaves " SPIODATA = " alone.
        out << QStringLiteral(" nSS = 0               //Slave select low")
            << QStringLiteral(" SPIODATA = ") + block.high
            << QStringLiteral(" SPIOdone()            //wait for spio")
            << QStringLiteral(" SPIODATA = ") + block.low
            << QStringLiteral(" nSS = 1               //Slave select high");
    }
    out << QStringLiteral("Sample Code") << QString() << QString() << QString();
    return out;
}

void SampleCodeFile::write() const {
    // The stored path is in the program's own form; localPath turns it into one the writer can
    // open.
    TextFileWriter file(localPath(path));
    for (const QString &line : lines())
        file.WriteLine(line);
    file.Close();
}

bool SampleCodeFile::exportTo(MessageBoxes &messages) const {
    try {
        write();
        return true;
    } catch (const PlatformError &error) {
        messages.MsgBox(QStringLiteral("The sample code could not be written to ") + path +
                            QStringLiteral(":\r\n") + error.description,
                        MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
}

QString ze6x::sampleCodeBanner(const QString &chip) {
    // Fifteen stars on each side. For "ZE61" this gives the stars, " SPI Commands for  ZE61. " and
    // the stars again, one star more a side than the ZB61 banner.
    const QString stars(15, QLatin1Char('*'));
    return stars + QStringLiteral(" SPI Commands for  ") + chip + QStringLiteral(". ") + stars;
}

} // namespace corvina
