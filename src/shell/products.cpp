/*
 * Shows the list of supported chips: a title, a frame with one indexed label per entry of
 * kChipLines stacked at a fixed pitch, a slogan under the last chip line, and a footer line. The
 * slogan's place follows from the number of chip lines, so adding a line moves it down. Form_Load
 * only shortens the title.
 */
#include "shell/products.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"

namespace corvina {

namespace {

// One line per chip, top to bottom, as the frame shows them.
const char *const kChipLines[] = {
    "ZA60  FSK Transmitter IC",         "ZA61  FSK Transmitter IC",
    "ZA62  FSK Transmitter IC",         "ZB61 FSK Receiver IC",
    "ZE61 FSK Transceiver IC",          "ZE62 FSK Transceiver IC",
    "ZE63 OOK/FSK HUHF Transceiver ",   "ZE64 2.4GHz GFSK Transceiver IC",
    "ZE65 OOK/FSK LUHF Transceiver IC",
};

// Top of the first chip line inside the frame, in twips; each next line is kLinePitch lower.
constexpr int kLineTop = 360;
constexpr int kLinePitch = 300;

} // namespace

Products::Products(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("Products"), parent),
      lblTitle(new Label(QStringLiteral("Corvina RF Design Assistant "), this,
                         QStringLiteral("lblTitle"))) {
    setCaption(QStringLiteral("Supported Products "));
    setBorder(Border::FixedSingle, false, false);
    // A fixed place in twips, set before the size.
    setLeft(6345);
    setTop(2970);
    setWidth(4470);
    setHeight(5025);

    lblTitle->setFont(vbFont(QStringLiteral("Arial"), 12, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    placeTwips(lblTitle, 120, 120, 4080, 375);

    auto *frame = new Frame(QStringLiteral("ZLV RFIC Radios"), this, QStringLiteral("Frame1"));
    placeTwips(frame, 120, 600, 4080, 3435);
    int top = kLineTop;
    int index = 0;
    // With the nine lines the tops run 360, 660, ... 2760, and top ends at 360 + 9 × 300 = 3060.
    for (const char *line : kChipLines) {
        auto *chip =
            new Label(QString::fromLatin1(line), frame, QStringLiteral("lblChip"), index++);
        placeTwips(chip, 240, top, 3720, 255);
        top += kLinePitch;
    }
    auto *slogan = new Label(QStringLiteral("Radios for sub-GHz and 2.4 GHz links"), frame,
                             QStringLiteral("lblSlogan"));
    slogan->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Continuing the example, the slogan sits at 3060 + 60 = 3120 and ends at 3375, inside the
    // frame's 3435 twips height.
    placeTwips(slogan, 240, top + 60, 3720, 255);

    auto *address = new Label(QStringLiteral("Product pages: see the Documentation folder"), this,
                              QStringLiteral("lblWebAddress"));
    address->setAlignment(Qt::AlignCenter);
    placeTwips(address, 120, 4080, 4080, 255);
}

void Products::Form_Load() {
    // Replaces the constructor's longer title, so once loaded the window shows only "Corvina".
    lblTitle->setCaption(QStringLiteral("Corvina"));
}

} // namespace corvina
