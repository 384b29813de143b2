#pragma once

#include "shell/state/band_scan_display.h"
#include "shell/state/child_window.h"

#include <QList>

namespace corvina {

class CommandButton;
class ProgressBar;
class TextBox;

namespace bandscan {

// The band-scan window: a top-level window of 40 vertical bars with a value
// box under each, a band label and an Exit button. The ZE63 and ZE65 scans
// write everything in it; leaving it (Exit or its close box) ends their scans.
class Form1 : public ChildWindow, public BandScanDisplay {
    Q_OBJECT
public:
    explicit Form1(IsmState &ism, QWidget *parent = nullptr);

    // Exit: hides and unloads the window, which ends the scans.
    void Command1_Click();
    // Ends every scan into the window (see BandScanDisplay::endScans); no
    // panel is opened for it.
    void Form_Unload() override;

    void setScanCaption(const QString &caption) override;
    void setBandLabel(const QString &text) override;
    void setBarToolTip(int point, const QString &text) override;
    void showReading(int point, int reading) override;

private:
    QList<ProgressBar *> ProgressBar1;
    // Text1(0) is the band label, Text1(1) to Text1(40) the value boxes.
    QList<TextBox *> Text1;
    CommandButton *Command1;
};

} // namespace bandscan
} // namespace corvina
