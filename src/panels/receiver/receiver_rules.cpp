/*
 * Pure ZB61 rules keyed by chip revision (kRevE 0, kRevF 1): the revision texts and their lookup,
 * the list entries and limits that change with revision, the status-box spans, and the FIFO words
 * and receive command of the RF link test. No function keeps state, so the panel and the link
 * window get the same answer for the same inputs; the link test chains fifoStartWord into
 * fifoRunWord.
 */
#include "panels/receiver/receiver_rules.h"

#include "panels/control_word/control_words.h"
#include "panels/control_word/list_codes.h"
#include "platform/numbers.h"

#include <algorithm>

namespace corvina::zb61 {

QString revisionText(int rev) {
    return rev == kRevF ? QStringLiteral("'F' or above") : QStringLiteral("'E' or below");
}

// Only the exact texts revisionText gives match, so any other spelling returns -1 and the caller
// falls back to the start values.
int revisionOfText(const QString &text) {
    for (int rev : {kRevE, kRevF})
        if (text == revisionText(rev))
            return rev;
    return -1;
}

int panelStartFifoWord() {
    const ReceiverFamilyStart &start = startValues();
    const int fillStart = listCode(fifoStartCodes(), QString::fromLatin1(start.fifoStart), 0);
    return fifoWord(start.fifoLevel, fillStart, 0, 0);
}

QStringList validDataEntries(int rev) {
    // Code 3 has one text per revision, revision F's first.
    QStringList entries, codeThree;
    for (const ListCode &entry : validDataCodes())
        (entry.code == 3 ? codeThree : entries) << entry.text;
    entries << (rev == kRevF ? codeThree.first() : codeThree.last());
    return entries;
}

QStringList filterTypeEntries(int rev) {
    // The ASK filter (code 0) is revision F's only.
    QStringList entries;
    for (const ListCode &entry : filterTypeCodes())
        if (rev == kRevF || entry.code != 0)
            entries << entry.text;
    return entries;
}

int dataRateLimit(int rev) {
    return rev == kRevF ? 127 : 255;
}

bool synchronLatchUsable(int fillStart, int rev) {
    return rev == kRevF || fillStart == 1 || fillStart == 2;
}

StatusBoxSpan statusBoxSpan(int byteNumber, int rev) {
    if (rev == kRevF)
        return byteNumber == 1 ? StatusBoxSpan{1, 8} : StatusBoxSpan{9, 16};
    return byteNumber == 1 ? StatusBoxSpan{1, 7} : StatusBoxSpan{8, 15};
}

int fifoStartWord(int panelWord, int rev) {
    // The mask clears bits 0 and 1 and everything above bit 15. For example, panel word 0x1237
    // clears to 0x1234, which revision E sends as is and revision F sends as 0x1235; fifoRunWord
    // then gives 0x1237 for either.
    const int cleared = panelWord & 0xFFFC;
    return rev == kRevE ? cleared : cleared | 1;
}

int fifoRunWord(int startWord) {
    return startWord | 3;
}

RxCommand buildRxCommand(EndOfPacket mode, const QString &eopText, const QString &plText, int rev) {
    RxCommand rx{eopText, plText, {}};
    // Each check re-reads the text as it may have been rewritten, so "300" becomes "255" and "0"
    // becomes "1". Text that is already in range stays exactly as typed.
    if (Val(rx.plText) > 255)
        rx.plText = QStringLiteral("255");
    if (Val(rx.plText) < 1)
        rx.plText = QStringLiteral("1");
    if (Val(rx.eopText) > 255)
        rx.eopText = QStringLiteral("255");
    if (Val(rx.eopText) < 0)
        rx.eopText = QStringLiteral("0");
    // For example, CharacterOnly with "13" and "100" gives "F2,13,100" on revision F, and
    // "F2,13,100,1" on revision E.
    rx.command = QStringLiteral("F%1,").arg(int(mode)) + rx.eopText + QLatin1Char(',') + rx.plText;
    if (rev == kRevE)
        rx.command += QStringLiteral(",1");
    return rx;
}

QString echoedOkPrompt() {
    return QStringLiteral("\r\nOK\r\n>");
}

int rxTimerInterval(int timeoutMs) {
    // A stored time-out of 0 or below still gives a 1 ms interval.
    return std::clamp(timeoutMs, 1, 65535);
}

} // namespace corvina::zb61
