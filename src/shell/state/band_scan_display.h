#pragma once

#include <QString>

#include <cstdint>

namespace corvina {

struct IsmState;

// The band-scan window as the scanning panels see it: a bar graph of 40
// readings with a band label, a tooltip per bar and a value box under each
// bar. The window holds nothing of its own; a scan writes everything into it
// point by point.
class BandScanDisplay {
public:
    // Bars (scan points) side by side, numbered 0 to 39.
    static constexpr int kPoints = 40;
    // The highest reading a bar can show; readings run up to 255.
    static constexpr int kBarMaximum = 165;

    virtual ~BandScanDisplay() = default;

    // The window's title (" Band Scan", "MICS Band Scan").
    virtual void setScanCaption(const QString &caption) = 0;
    // The band label under the bars ("902-915 Mhz").
    virtual void setBandLabel(const QString &text) = 0;
    // The tooltip of bar `point` (0 to 39): the point's frequency text.
    virtual void setBarToolTip(int point, const QString &text) = 0;
    // The reading of point `point` (0 to 39): the bar's height and, as
    // decimal text, the tooltip of the value box under that bar. A reading
    // the bar cannot show is drawn at the nearest end of its range; the
    // tooltip always names the exact reading. Points outside 0 to 39 are
    // ignored.
    virtual void showReading(int point, int reading) = 0;

    // The "scan running" flags of everything that scans into the window
    // (each scanning panel's public band_scan, 1 while its scan runs). A flag
    // is registered for the life of the object that holds it; leaving the
    // window (Exit or its close box) sets every registered flag to 0, which
    // ends each scan at its next point.
    static void registerScanFlag(std::int16_t &flag);
    static void unregisterScanFlag(std::int16_t &flag);
    static void endScans();
};

// The window name of the band-scan window.
inline const QString kBandScanWindowName = QStringLiteral("Form1");

// Shows the band-scan window modeless, creating it on first use, and returns
// it (nullptr when the main window cannot create it).
BandScanDisplay *showBandScanDisplay(IsmState &ism);
// The band-scan window while it exists, else nullptr; never creates it. A scan
// asks again at every point: after Exit or the close box the window is gone
// and the rest of that point is shown nowhere.
BandScanDisplay *findBandScanDisplay(IsmState &ism);

} // namespace corvina
