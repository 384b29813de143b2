#include "shell/band_scan_window.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <algorithm>

namespace corvina::bandscan {

namespace {

constexpr int kBarLeft = 840;
constexpr int kBarPitch = 240;
constexpr int kBarWidth = 255;

// The value boxes are 285 twips high, except the first five.
int valueBoxHeight(int box) {
    if (box == 1)
        return 645;
    if (box <= 5)
        return 765;
    return 285;
}

} // namespace

Form1::Form1(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, kBandScanWindowName, parent),
      Command1(new CommandButton(QStringLiteral("Exit"), this, QStringLiteral("Command1"))) {
    setCaption(QStringLiteral("Form1"));
    setBorder(Border::Sizable, true, true);
    setLeft(60);
    setTop(450);
    setWidth(11235);
    setHeight(6930);

    for (int i = 0; i < kPoints; ++i) {
        auto *bar = new ProgressBar(Qt::Vertical, this, QStringLiteral("ProgressBar1"), i);
        bar->setRange(0, kBarMaximum);
        bar->setValue(0);
        placeTwips(bar, kBarLeft + kBarPitch * i, 0, kBarWidth, 6015);
        ProgressBar1 << bar;
    }

    auto *band = new TextBox(this, QStringLiteral("Text1"), 0);
    band->setText(QStringLiteral("Text1"));
    band->setFrame(false);
    band->setAlignment(Qt::AlignCenter);
    placeTwips(band, 5040, 6480, 1695, 285);
    Text1 << band;
    for (int k = 1; k <= kPoints; ++k) {
        auto *box = new TextBox(this, QStringLiteral("Text1"), k);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        setBackColor(box, vb::ButtonFace);
        placeTwips(box, kBarLeft + kBarPitch * (k - 1), 6000, kBarWidth, valueBoxHeight(k));
        Text1 << box;
    }

    placeTwips(Command1, 8760, 6360, 1215, 495);
    connect(Command1, &CommandButton::Click, this, &Form1::Command1_Click);
}

void Form1::Command1_Click() {
    setVisible(false);
    Unload();
}

void Form1::Form_Unload() {
    // Closing the window by its close box ends the scans like Exit does:
    // otherwise they would go on measuring into a window nobody sees.
    endScans();
}

void Form1::setScanCaption(const QString &caption) {
    setCaption(caption);
}

void Form1::setBandLabel(const QString &text) {
    Text1[0]->setText(text);
}

void Form1::setBarToolTip(int point, const QString &text) {
    if (point >= 0 && point < kPoints)
        ProgressBar1[point]->setToolTip(text);
}

void Form1::showReading(int point, int reading) {
    if (point < 0 || point >= kPoints)
        return;
    // The register holds up to 255 and a record that is no hex reads -1; the
    // bar shows what it can and the box under it names the reading.
    ProgressBar1[point]->setValue(std::clamp(reading, 0, kBarMaximum));
    Text1[point + 1]->setToolTip(QString::number(reading));
}

} // namespace corvina::bandscan
