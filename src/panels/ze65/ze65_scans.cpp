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

// The band and MICS scans write their counters into columns 6 to 8, which
// hold page-1 registers while page 1 is shown.
const QString kPageOneRefusal =
    QStringLiteral("Select register page 0 before starting a band scan.");

} // namespace

// The band scan: a point per MHz from the band's first frequency, as many as
// the band has, for the band the list shows at each point.
class ZE65::BandPlan : public BandScanPlan {
public:
    explicit BandPlan(ZE65 *panel) : m_panel(panel) {}
    QString refusal() override { return m_panel->pageOneShown() ? kPageOneRefusal : QString(); }
    std::optional<ScanTuning> tuning(int point) override {
        const int band = m_panel->cmbMCFG_Band->ListIndex();
        if (band < 0 || band >= int(kScanBands.size()))
            return std::nullopt;
        const ScanBand &row = kScanBands[std::size_t(band)];
        return ScanTuning{QString::fromLatin1(row.label), QString::number(row.first + point)};
    }
    int next(int point) override {
        const int band = m_panel->cmbMCFG_Band->ListIndex();
        const int points = band >= 0 && band < int(kScanBands.size())
                               ? kScanBands[std::size_t(band)].points
                               : BandScanDisplay::kPoints;
        return point + 1 >= points ? 0 : point + 1;
    }

private:
    ZE65 *m_panel;
};

// The MICS scan: 40 points of 0.1 MHz from 402.1 MHz with the band list on
// 400 - 440 MHz; the offset grows by repeated addition and starts again at
// exactly 0.1 after the last point.
class ZE65::MicsPlan : public BandScanPlan {
public:
    explicit MicsPlan(ZE65 *panel) : m_panel(panel) {}
    QString refusal() override { return m_panel->pageOneShown() ? kPageOneRefusal : QString(); }
    void begin() override { m_panel->cmbMCFG_Band->setListIndex(kMicsBand); }
    std::optional<ScanTuning> tuning(int /*point*/) override {
        if (m_panel->cmbMCFG_Band->ListIndex() != kMicsBand)
            return std::nullopt;
        return ScanTuning{QStringLiteral("402-406 Mhz"), numText(402 + m_offset)};
    }
    int next(int point) override {
        m_offset += 0.1;
        if (++point >= BandScanDisplay::kPoints) {
            point = 0;
            m_offset = 0.1;
        }
        return point;
    }

private:
    ZE65 *m_panel;
    double m_offset = 0.1;
};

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
    BandScanParams params;
    params.caption = mics ? QStringLiteral("MICS Band Scan") : QStringLiteral(" Band Scan");
    params.frequencyBox = QStringLiteral("txtMCFG_Freq1");
    params.sendButton = 0x06;
    params.pause = 0.001;
    params.rssiRecord = 0x14;
    if (mics) {
        MicsPlan plan(this);
        runBandScan(params, plan);
    } else {
        BandPlan plan(this);
        runBandScan(params, plan);
    }
}

bool ZE65::readScanPoint(QStringList &records) {
    return ReadRssiRegister(records);
}

void ZE65::ExportRegisterValues() {
    exportRegisterValues(
        QStringLiteral("c:\\ZE65.txt"),
        QStringLiteral("*************** Register Values for  ZE65. ***************"),
        {QStringLiteral("Experimental software - NO representation is"),
         QStringLiteral("made that this software is suitable for any purpose")});
}

} // namespace corvina
