// The number and hex readers: lenient value reading and its exact form, the
// rounding and number texts, the register panels' hex and binary texts, and
// then the same text typed into an entry box of a panel (the control-word
// panels' lenient entries, the register panels' decimal and hex boxes) and
// left with Enter and a focus change.
//
// The first byte picks the panel, the second the box; the rest is the text.
#include "fuzz_rig.h"

#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/child_window.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

using namespace corvina;

const char *const kPanels[] = {"NellV2", "OonaV1", "IlseV1", "GretaV3", "ZE63", "ZE65", "ZE64"};

void readers(const QString &text, MessageBoxes &messages) {
    const double value = Val(text);
    exactVal(text);
    roundHalfEven(value);
    toInt32(value);
    roundDecimals(value, 3);
    numText(value);
    // Only values a float holds are converted (a larger one is undefined).
    if (!(std::fabs(value) > double(std::numeric_limits<float>::max()))) {
        roundHalfEven(float(value));
        numTextSingle(float(value));
    }
    if (std::fabs(value) < 9e18)
        hexText(std::int64_t(value));
    hex2(toInt32(value));
    HexTextToInt(text, messages);
    const int binary = BinStrToInt(text.left(31));
    IntToHexH(binary);
    BinStrToHexH(text.left(31));
    IntToHexH(toInt32(value));
}

} // namespace

CORVINA_FUZZ_INIT("NellV2", "OonaV1", "IlseV1", "GretaV3", "ZE63", "ZE65", "ZE64")

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::FuzzRig &rig = fuzz::rig();
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    readers(text, rig.ism.messages);

    if (size >= 2) {
        ChildWindow *panel = rig.show(QString::fromLatin1(kPanels[data[0] % std::size(kPanels)]));
        QList<TextBox *> boxes;
        for (TextBox *box : panel->findChildren<TextBox *>())
            if (box->isEnabled() && !box->isReadOnly())
                boxes << box;
        std::sort(boxes.begin(), boxes.end(), [](const TextBox *a, const TextBox *b) {
            return a->objectName() < b->objectName();
        });
        if (!boxes.isEmpty()) {
            const QPointer<TextBox> box = boxes[data[1] % boxes.size()];
            box->setText(text.mid(2));
            int enter = 13;
            if (box)
                emit box->KeyPress(enter);
            if (box)
                emit box->LostFocus();
        }
    }
    rig.settle();
    return 0;
}
