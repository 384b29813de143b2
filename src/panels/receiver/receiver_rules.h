#pragma once

// The ZB61's own rules beside its command words (control_words.h): what the
// chip revision changes, which status boxes a status byte lights, the FIFO
// word of its start values (the values themselves stand in
// receiver_family_start.h), and the words and command of the RF link test.
// Pure functions and data, so the panel, the RF link test window and the
// tests share one statement of each rule.

#include "panels/control_word/receiver_family_start.h"

#include <QString>
#include <QStringList>

namespace corvina::zb61 {

// Chip revisions as the panel's Rev holds them.
inline constexpr int kRevE = 0; // "'E' or below"
inline constexpr int kRevF = 1; // "'F' or above"

QString revisionText(int rev);
// The revision a selector text names exactly, or -1 for any other text.
int revisionOfText(const QString &text);

// The FIFO word of the panel's start values (startValues(), in
// receiver_family_start.h): their FIFO level and fill start, with the
// synchron latch and FIFO mode off, as the panel's Load leaves them.
int panelStartFifoWord();

// The valid-data-detector entries the list shows for the revision: the last
// is "Always" (F) or "DQD and DRSSI" (E); both give code 3.
QStringList validDataEntries(int rev);
// The filter types the list shows: "Digital LPF (ASK)" only for revision F.
QStringList filterTypeEntries(int rev);
// The data-rate divider's upper limit.
int dataRateLimit(int rev);

// Whether the synchron-latch box and its reset button can be used with this
// fill start: always on revision F; on revision E only when the fill start
// involves the synchron pattern (codes 1 and 2).
bool synchronLatchUsable(int fillStart, int rev);

// The status boxes (1-based, first to last, left to right) that one status
// byte lights, the last box taking bit 0. Revision F shows both bytes in
// boxes 1-16; revision E one bit later: byte 1 in boxes 1-7 (its bit 7 shows
// nowhere) and byte 2 in boxes 8-15, so box 16 keeps its state.
struct StatusBoxSpan {
    int first = 0;
    int last = 0;
};
StatusBoxSpan statusBoxSpan(int byteNumber, int rev);

// ---- RF link test

// The FIFO word sent before the receive command: the panel's FIFO word with
// the latch bit cleared and FIFO mode off (E) or on (F).
int fifoStartWord(int panelWord, int rev);
// The FIFO word sent after it: latch and FIFO mode both on.
int fifoRunWord(int startWord);

// The end-of-packet condition of the receive command.
enum class EndOfPacket { CharacterOrLength = 1, CharacterOnly = 2, LengthOnly = 3 };

// The receive command from the two boxes: a packet length above 255 is
// rewritten "255" and one below 1 "1"; an end character above 255 "255" and
// one below 0 "0". A box within range keeps its text as typed, and that text
// goes into the command: "F1," + end character + "," + length, with ",1"
// after it for revision E.
struct RxCommand {
    QString eopText;
    QString plText;
    QString command;
};
RxCommand buildRxCommand(EndOfPacket mode, const QString &eopText, const QString &plText, int rev);

// The loadboard's OK prompt as the receive buffer holds it (CR shown as
// CR LF, LF dropped).
QString echoedOkPrompt();

// The end-of-packet timer's interval for a stored time-out: 1..65535 ms.
int rxTimerInterval(int timeoutMs);

} // namespace corvina::zb61
