#pragma once

#include "platform/controls/window_timer.h"
#include "shell/state/child_window.h"

#include <cstdint>

namespace corvina {

class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class ScrollBar;
class TextBox;

// The ZA61 test-mode window: builds the chip's test command word from the
// antenna-tuning and modulator settings, sends it, and reads the chip's 4-bit
// antenna-tuning state back bit by bit on 200 ms steps. Its link notes go to
// the ZA61 panel's status line. It takes no link claim: its writes may
// interleave with a panel's timed exchange.
class NellV2test : public ChildWindow {
    Q_OBJECT
public:
    explicit NellV2test(IsmState &ism, QWidget *parent = nullptr);
    ~NellV2test() override;

    // The antenna-tuning state set by hand, 0 to 15.
    std::int32_t GBdata = 0;
    // 0 while delta-sigma modulation is on, 128 while it is off.
    std::int32_t dsoff = 0;
    // Always 32.
    std::int32_t d5 = 32;
    // 0 in Auto mode, 16 in Manual mode.
    std::int32_t d4 = 0;

    void Form_Load() override;
    void Form_Unload() override;

    // Handlers, public so the main window's tests and ours can run them.
    // Auto and Manual share the mode handler.
    void ModeClick();
    void DSen_Click();
    void GearBoxData_KeyPress(int &keyAscii);
    void GearBoxData_LostFocus();
    void GearBoxScroll_Change();
    void Update_Click();
    void ReadGearbox_Click();
    void SRtimeout_Timer();

    // The word the next send of the state read builds on.
    std::int32_t testWord() const { return TestwData; }

    Frame *Frame1 = nullptr;
    OptionButton *Auto = nullptr;
    CommandButton *ReadGearbox = nullptr;
    TextBox *GearboxValue = nullptr;
    OptionButton *Manual = nullptr;
    Label *Label3 = nullptr;
    TextBox *GearBoxData = nullptr;
    ScrollBar *GearBoxScroll = nullptr;
    Frame *Frame2 = nullptr;
    CheckBox *DSen = nullptr;
    Label *Label4 = nullptr;
    TextBox *Test0w = nullptr;
    CommandButton *Update = nullptr;
    Label *LabelUpdate = nullptr;
    WindowTimer *SRtimeout = nullptr;

private:
    void buildLayout();
    void connectHandlers();
    // D000 + dsoff + d5 + d4 + GBdata, into Test0w, with the marker shown.
    void recomputeTestWord();
    // The state entry of the Enter key and of focus loss.
    void enterState();
    // Writes into the ZA61 panel's status line, loading that panel unseen
    // when it is not loaded.
    void writeZa61Status(const QString &text);
    // Closed port: the note on the ZA61 panel and the warning.
    void reportClosedPort();
    // "SW" + the word's text + CR LF, as one write; false when the port failed.
    bool SendControlWord(const QString &wordText);
    bool sendCommand(const QString &text);
    // The read position: the character 9th from the end of the receive tail
    // (its first one when it holds fewer), a digit counting its value.
    static int tailDigit(const QString &last15);

    std::int32_t TestwData = 0;
    std::int32_t ReadStep = 0;
    std::int32_t GearState = 0;
};

} // namespace corvina
