// Band scan and register-values export.

#include "panels/ze63/ze63.h"

#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/band_scan_display.h"
#include "shell/state/ism_state.h"

#include <array>

namespace corvina {

namespace {

struct ScanBandRow {
    const char *label;
    int base; // MHz; the points lie 1 to 12.7 MHz above it
};

// By the position of the band list.
constexpr std::array<ScanBandRow, 3> kScanBands{{
    {"902-915 Mhz", 902},
    {"915-928 Mhz", 915},
    {"868-879 Mhz", 868},
}};

constexpr double kFirstOffset = 1.0;
constexpr double kStep = 0.3;

// 40 points of 0.3 MHz from 1 MHz above the band's base. The offset grows by
// repeated addition and starts again at exactly 1 MHz after the last point,
// so no drift of the sums carries into the next cycle.
class BandPlan : public BandScanPlan {
public:
    explicit BandPlan(const ComboBox *band) : m_band(band) {}

    std::optional<ScanTuning> tuning(int /*point*/) override {
        const int position = m_band ? m_band->ListIndex() : -1;
        if (position < 0 || position >= int(kScanBands.size()))
            return std::nullopt;
        const ScanBandRow &row = kScanBands[std::size_t(position)];
        return ScanTuning{QString::fromLatin1(row.label),
                          numText(roundDecimals(row.base + m_offset, 1))};
    }

    int next(int point) override {
        ++point;
        m_offset += kStep;
        if (point >= BandScanDisplay::kPoints) {
            point = 0;
            m_offset = kFirstOffset;
        }
        return point;
    }

private:
    QPointer<const ComboBox> m_band;
    double m_offset = kFirstOffset;
};

} // namespace

void ZE63::ScanBand() {
    BandScanParams params;
    params.caption = QStringLiteral(" Band Scan");
    params.frequencyBox = QStringLiteral("txtMCFG_Freq1");
    params.sendButton = 6;
    params.pause = 0.001;
    params.rssiRecord = 0x14;
    BandPlan plan(findChild<ComboBox *>(QStringLiteral("cmbMCFG_Band")));
    runBandScan(params, plan);
}

void ZE63::ExportRegisterValues() {
    exportRegisterValues(
        QStringLiteral("c:\\ZE63.txt"),
        QStringLiteral("*************** Register Values  for  ZE63. ***************"),
        {QString(), QString()});
}

} // namespace corvina
