/*
 * Maps the display texts of the control-word panels' combo boxes to the codes that go into command
 * words. Each table is a function-local static, built on the first call and returned by reference,
 * so every caller shares one instance. listTexts fills a combo box in table order. listCode turns
 * the chosen text back into its code, or falls back to the caller's current value when the text
 * matches no entry.
 */
#include "panels/control_word/list_codes.h"

namespace corvina {

// Scans from the front and compares texts exactly, so when two entries have equal texts the first
// one wins. Two texts that share a code are fine, because the search goes by text. An empty list
// always returns `unchanged`.
int listCode(const CodeList &list, const QString &text, int unchanged) {
    for (const ListCode &entry : list)
        if (entry.text == text)
            return entry.code;
    return unchanged;
}

QStringList listTexts(const CodeList &list) {
    QStringList texts;
    // Reserving the list's size up front means appending the texts never grows the buffer.
    texts.reserve(list.size());
    for (const ListCode &entry : list)
        texts << entry.text;
    return texts;
}

const CodeList &clockOutputCodes() {
    static const CodeList list = {
        {"1 MHz", 0},   {"1.25 MHz", 1}, {"1.66 MHz", 2}, {"2 MHz", 3},
        {"2.5 MHz", 4}, {"3.33 MHz", 5}, {"5 MHz", 6},    {"10 MHz", 7},
    };
    return list;
}

const CodeList &crystalLoadCodes() {
    // The table is built once by an immediately invoked lambda. The language runs this initialiser
    // only on the first call, even when first calls overlap.
    static const CodeList list = [] {
        CodeList loads;
        // Code 0 gives 8.5 + 0.0 = "8.5 pF" and code 15 gives 8.5 + 7.5 = "16.0 pF". The 'f', 1
        // format keeps one decimal, so code 1 shows as "9.0 pF" and not "9".
        for (int code = 0; code < 16; ++code)
            loads.append({QString::number(8.5 + 0.5 * code, 'f', 1) + QStringLiteral(" pF"), code});
        return loads;
    }();
    return list;
}

const CodeList &lnaGainCodes() {
    static const CodeList list = {{"max.", 0}, {"-6 dB", 2}, {"-14 dB", 1}, {"-20 dB", 3}};
    return list;
}

const CodeList &drssiCodes() {
    static const CodeList list = {
        {"-103 dBm", 0}, {"-97 dBm", 1}, {"-91 dBm", 2}, {"-85 dBm", 3},
        {"-79 dBm", 4},  {"-73 dBm", 5}, {"-67 dBm", 6}, {"-61 dBm", 7},
    };
    return list;
}

const CodeList &afcModeCodes() {
    static const CodeList list = {
        {"Manual", 0},
        {"Auto, 1x at power-on", 1},
        {"Auto, drop Foffset", 2},
        {"Auto, keep Foffset", 3},
    };
    return list;
}

namespace za6x {

const CodeList &deviationCodes() {
    static const CodeList list = {
        {"30 kHz", 0},  {"60 kHz", 1},  {"90 kHz", 2},  {"120 kHz", 3},
        {"150 kHz", 4}, {"180 kHz", 5}, {"210 kHz", 6}, {"240 kHz", 7},
    };
    return list;
}

} // namespace za6x

namespace zb61 {

const CodeList &basebandBandwidthCodes() {
    static const CodeList list = {
        {"67 kHz", 6},  {"135 kHz", 5}, {"200 kHz", 4},
        {"270 kHz", 3}, {"340 kHz", 2}, {"405 kHz", 1},
    };
    return list;
}

const CodeList &validDataCodes() {
    // listCode returns 3 for both "Always" and "DQD and DRSSI". The search stops at "Always", the
    // earlier entry, but both texts give the same code.
    static const CodeList list = {
        {"DRSSI", 0},  {"Data Quality Detect", 1}, {"Clock Recovery locked", 2},
        {"Always", 3}, {"DQD and DRSSI", 3},
    };
    return list;
}

const CodeList &afcRangeCodes() {
    static const CodeList list = {
        {"Unlimited", 0}, {"+15/-16 Fs", 1}, {"+7/-8 Fs", 2}, {"+3/-4 Fs", 3}};
    return list;
}

const CodeList &filterTypeCodes() {
    // Code 2 has no entry, so no text chosen from this list can produce it.
    static const CodeList list = {{"Digital LPF (ASK)", 0}, {"Digital LPF", 1}, {"Analog LPF", 3}};
    return list;
}

const CodeList &fifoStartCodes() {
    static const CodeList list = {
        {"VDI", 0}, {"Synchron pattern", 1}, {"VDI & Synchron pattern", 2}, {"Always", 3}};
    return list;
}

} // namespace zb61

namespace ze6x {

const CodeList &basebandBandwidthCodes() {
    static const CodeList list = {
        {"67 kHz", 6},  {"135 kHz", 5}, {"200 kHz", 4},
        {"270 kHz", 3}, {"340 kHz", 2}, {"400 kHz", 1},
    };
    return list;
}

const CodeList &validDataCodes() {
    static const CodeList list = {{"Fast", 0}, {"Medium", 1}, {"Slow", 2}, {"Always", 3}};
    return list;
}

const CodeList &afcRangeCodes() {
    static const CodeList list = {
        {"Unlimited", 0}, {"+15/-16 Fres", 1}, {"+7/-8 Fres", 2}, {"+3/-4 Fres", 3}};
    return list;
}

const CodeList &filterTypeCodes() {
    static const CodeList list = {{"Digital LPF", 1}, {"Analog LPF", 3}};
    return list;
}

const CodeList &fifoStartCodes() {
    static const CodeList list = {{"Synchron pattern", 0}, {"Always", 1}};
    return list;
}

const CodeList &deviationCodes() {
    static const CodeList list = [] {
        CodeList deviations;
        // Code 0 gives 15 * 1 = "15 kHz" and code 15 gives 15 * 16 = "240 kHz". Every value is a
        // whole number, so no decimals are formatted.
        for (int code = 0; code < 16; ++code)
            deviations.append({QString::number(15 * (code + 1)) + QStringLiteral(" kHz"), code});
        return deviations;
    }();
    return list;
}

const CodeList &pllSlewCodes() {
    // The codes are 0, 32 and 64, not consecutive, so a caller must take them as given and not as
    // list positions.
    static const CodeList list = {{">5 MHz", 0}, {"3 MHz", 32}, {"<2.5 MHz", 64}};
    return list;
}

} // namespace ze6x

} // namespace corvina
