// The RSSI scan, the band and MICS band scans into the band-scan window, and
// the register-values export.

#include "panels/ze65/ze65.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/band_scan_display.h"
#include "shell/state/ism_state.h"

#include <algorithm>
#include <array>

namespace corvina {

namespace {

// Band scan by the band box's list index: label, first point (MHz) and
// points per sweep.
struct ScanBand {
    const char *label;
    int first;
    int points;
};
constexpr std::array<ScanBand, 6> kScanBands{{{"300-330 Mhz", 300, 30},
                                              {"330-365 Mhz", 330, 35},
                                              {"365-400 Mhz", 365, 35},
                                              {"400-440 Mhz", 400, 40},
                                              {"440-470 Mhz", 440, 30},
                                              {"470-510 Mhz", 470, 40}}};

// The MICS band is scanned with the band box on "400 - 440 MHz".
constexpr int kMicsBand = 3;

} // namespace

int ZE65::rssiFromRecords(const QStringList &records) {
    return HexTextToInt(records.value(0x14).right(2), *ism().messages);
}

void ZE65::RssiScan() {
    ProgressBar1->setVisible(true);
    Label12->setVisible(true);
    Command2->setEnabled(true);
    Text2->setVisible(true);
    Guard guard(this);
    QStringList records;
    // Runs while the bar's own flag is set; a hidden panel keeps scanning.
    while (guard.alive() && !ProgressBar1->isHidden()) {
        if (!waitAlive(0.025))
            return;
        const bool read = ReadRssiRegister(records);
        if (!guard.alive())
            return;
        if (!read)
            continue;
        const int v = rssiFromRecords(records);
        if (!guard.alive())
            return;
        // A reading the bar cannot show sits at the nearest end.
        ProgressBar1->setValue(std::clamp(v, 0, BandScanDisplay::kBarMaximum));
        Text2->setText(QString::number(v));
    }
}

void ZE65::StopRssiScan() {
    ProgressBar1->setVisible(false);
    Label12->setVisible(false);
    Command2->setEnabled(false);
    Text2->setVisible(false);
}

void ZE65::BandScan() {
    runScan(false);
}

void ZE65::MicsBandScan() {
    runScan(true);
}

void ZE65::runScan(bool mics) {
    BandScanDisplay *display = showBandScanDisplay(ism());
    if (!display)
        return;
    // The flag lives in the panel's object, which outlives the window.
    std::int16_t &scanning = band_scan;
    scanning = 1;
    display->setScanCaption(mics ? QStringLiteral("MICS Band Scan") : QStringLiteral(" Band Scan"));
    Guard guard(this);
    if (mics) {
        cmbMCFG_Band->setListIndex(kMicsBand);
        if (!guard.alive())
            return;
    }
    QStringList records;
    int point = 0;
    double offset = 0.1;
    for (;;) {
        if (!guard.alive())
            return;
        if (scanning == 0) {
            if (isVisible())
                setFocus();
            return;
        }
        const int band = cmbMCFG_Band->ListIndex();
        const bool write = mics ? band == kMicsBand : band >= 0 && band < int(kScanBands.size());
        if (write) {
            if (BandScanDisplay *shown = findBandScanDisplay(ism()))
                shown->setBandLabel(mics
                                        ? QStringLiteral("402-406 Mhz")
                                        : QString::fromLatin1(kScanBands[std::size_t(band)].label));
            m_freqBox[0]->setText(
                mics ? numText(402 + offset)
                     : QString::number(kScanBands[std::size_t(band)].first + point));
            if (!guard.alive())
                return;
            if (BandScanDisplay *shown = findBandScanDisplay(ism()))
                shown->setBarToolTip(point, m_freqBox[0]->Text());
        }
        cmdRegisterSend_Click(0x06);
        if (!guard.alive() || !waitAlive(0.001))
            return;
        const bool read = ReadRssiRegister(records);
        if (!guard.alive())
            return;
        if (!read)
            continue; // the same point again
        const int v = rssiFromRecords(records);
        if (!guard.alive())
            return;
        if (BandScanDisplay *shown = findBandScanDisplay(ism()))
            shown->showReading(point, v);
        ++point;
        if (mics) {
            offset += 0.1;
            if (point >= BandScanDisplay::kPoints) {
                point = 0;
                offset = 0.1;
            }
            continue;
        }
        const int now = cmbMCFG_Band->ListIndex();
        const int points = now >= 0 && now < int(kScanBands.size())
                               ? kScanBands[std::size_t(now)].points
                               : BandScanDisplay::kPoints;
        if (point >= points)
            point = 0;
    }
}

void ZE65::ExportRegisterValues() {
    Guard guard(this);
    QStringList records;
    const bool read = ReadAllRegisters(records);
    if (!guard.alive())
        return;
    if (read) {
        const int irq = HexTextToInt(records.value(0x0D).right(2), *ism().messages);
        if (!guard.alive())
            return;
        const int bits = irq < 0 ? 0 : irq;
        lblIRQCFG_EMPY->setCaption(bits & 0x02 ? QStringLiteral(" Not empty")
                                               : QStringLiteral(" Empty"));
        lblIRQCFG_FIFOFULL->setCaption(bits & 0x04 ? QStringLiteral(" Full")
                                                   : QStringLiteral(" Not full"));
        lblRXCFG_RSSI->setCaption(records.value(0x14));
        showReadValues(records);
    }
    QStringList lines;
    for (int reg = 0; reg < 32; ++reg)
        lines << records.value(reg);
    writeRegisterValuesFile(
        QStringLiteral("c:\\ZE65.txt"),
        registerValuesLines(
            QStringLiteral("*************** Register Values for  ZE65. ***************"),
            {QStringLiteral("Experimental software - NO representation is"),
             QStringLiteral("made that this software is suitable for any purpose")},
            lines));
}

} // namespace corvina
