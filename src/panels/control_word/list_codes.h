#pragma once

// The settings lists of the control-word panels as tables of entry text and
// code. A code belongs to its text, not to the entry's place in the list:
// some lists give codes out of order (LNA gain 0, 2, 1, 3), run backwards
// (baseband bandwidth 6 down to 1) or give one code to two texts (VDI).

#include <QList>
#include <QString>
#include <QStringList>

namespace corvina {

struct ListCode {
    QString text;
    int code = 0;
};
using CodeList = QList<ListCode>;

// The code of the entry whose text equals `text` exactly (case and blanks
// count); `unchanged` when no entry matches, so the field keeps its value.
int listCode(const CodeList &list, const QString &text, int unchanged);
// The entry texts in table order, for filling a combo box.
QStringList listTexts(const CodeList &list);

// ---- Lists every control-word chip shares

// Clock output: "1 MHz" 0 to "10 MHz" 7.
const CodeList &clockOutputCodes();
// Crystal load: "8.5 pF" 0 to "16.0 pF" 15 in steps of 0.5 pF.
const CodeList &crystalLoadCodes();
// LNA gain of the receivers: "max." 0, "-6 dB" 2, "-14 dB" 1, "-20 dB" 3.
const CodeList &lnaGainCodes();
// DRSSI threshold: "-103 dBm" 0 to "-61 dBm" 7.
const CodeList &drssiCodes();
// AFC mode: "Manual" 0 to "Auto, keep Foffset" 3.
const CodeList &afcModeCodes();

// ---- Transmitters (ZA61, ZA62)
namespace za6x {
// FSK deviation: "30 kHz" 0 to "240 kHz" 7.
const CodeList &deviationCodes();
} // namespace za6x

// ---- Receiver (ZB61)
namespace zb61 {
// Baseband bandwidth: "67 kHz" 6 down to "405 kHz" 1.
const CodeList &basebandBandwidthCodes();
// Valid data detector: the texts of both revisions' lists; "Always" (revision
// F) and "DQD and DRSSI" (revision E) both give 3.
const CodeList &validDataCodes();
// AFC range: "Unlimited" 0 to "+3/-4 Fs" 3.
const CodeList &afcRangeCodes();
// Filter type: "Digital LPF (ASK)" 0, "Digital LPF" 1, "Analog LPF" 3.
const CodeList &filterTypeCodes();
// FIFO fill start: "VDI" 0 to "Always" 3.
const CodeList &fifoStartCodes();
} // namespace zb61

// ---- Transceivers (ZE61, ZE62)
namespace ze6x {
// Baseband bandwidth: "67 kHz" 6 down to "400 kHz" 1.
const CodeList &basebandBandwidthCodes();
// Valid data detector response: "Fast" 0 to "Always" 3.
const CodeList &validDataCodes();
// AFC range: "Unlimited" 0 to "+3/-4 Fres" 3.
const CodeList &afcRangeCodes();
// Filter type: "Digital LPF" 1, "Analog LPF" 3 (no ASK filter).
const CodeList &filterTypeCodes();
// FIFO fill start: "Synchron pattern" 0, "Always" 1.
const CodeList &fifoStartCodes();
// FSK deviation: "15 kHz" 0 to "240 kHz" 15, 15 kHz apart.
const CodeList &deviationCodes();
// Clock buffer slew of the PLL command: ">5 MHz" 0, "3 MHz" 32, "<2.5 MHz" 64.
const CodeList &pllSlewCodes();
} // namespace ze6x

} // namespace corvina
