#pragma once

#include "shell/state/child_window.h"

#include <cstdint>

namespace corvina {

class Label;
class TextBox;

// The ZA60 panel: an information window without loadboard traffic. The
// centre frequency typed into Text1 (Enter applies it) gives the crystal
// frequency, one thirty-second of it, and the band picture and label of the
// 300 MHz or the 400 MHz band.
class za60 : public ChildWindow {
    Q_OBJECT
public:
    explicit za60(IsmState &ism, QWidget *parent = nullptr);
    ~za60() override;

    void Form_Load() override;

    // The key press of Text1: Enter applies the entry; every key is typed
    // as usual.
    void Text1_KeyPress(int &KeyAscii);
    // The recalculation from the entry.
    void FreqCenter_LostFocus();

    // The centre frequency in whole MHz.
    std::int16_t frequencyMHz() const { return FreqMHz; }

    TextBox *Text1 = nullptr;
    TextBox *Text2 = nullptr;
    Label *Label3 = nullptr;
    Label *Image1 = nullptr; // 400 MHz band picture
    Label *Image3 = nullptr; // 300 MHz band picture
    Label *Image4 = nullptr; // shown from the start

private:
    std::int16_t FreqMHz = 0;
};

// The entry's whole MHz: halves to even, then limited to the 16-bit range.
std::int16_t za60FrequencyMHz(double typedMHz);

} // namespace corvina
