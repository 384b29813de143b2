#pragma once

#include "link/link_state.h"
#include "panels/receiver/receiver_rules.h"
#include "platform/serial_port.h"
#include "shell/state/child_window.h"

#include <cstdint>

namespace corvina {

class CheckBox;
class CommandButton;
class Frame;
class Label;
class ReceiverLinkSource;
class MultiLineTextBox;
class OptionButton;
class TextBox;
class WindowTimer;

// The RF link test of the ZB61 panel: arms the receiver on the loadboard,
// takes the characters it passes on from each packet (the receive handler
// echoes them into the hidden buffer Text1), ends a packet after a time-out
// of silence, shows and counts the packets and, in continuous mode, arms the
// receiver again after each one. The loadboard's OK prompts that answer the
// commands are cut from the buffer, so they never reach the monitor.
//
// The receive path does constant work per character: the buffer grows at its
// end and is bounded, the prompt is matched on its tail, and the monitor
// takes each packet with one insert at its end.
class IlseV1rflink : public ChildWindow, public EchoSink {
    Q_OBJECT
public:
    explicit IlseV1rflink(IsmState &ism, QWidget *parent = nullptr);
    ~IlseV1rflink() override;

    void Form_Load() override;
    void Form_Unload() override;
    void appendEcho(const QString &text) override;

    // The receive command from the end-of-packet choice and the two boxes
    // (the boxes are corrected to their bounds); the command is kept for the
    // next arming.
    QString BuildRxCommand();
    void EnRx_Click();
    void RxTimer_Timer();
    bool isArmed() const { return m_armed; }
    QString rxCommand() const { return RxCommand; }
    // The receive buffer: what arrived since the last prompt or shown tick.
    const QString &receiveBuffer() const { return Text1; }
    // The most the buffer holds; older characters give way to newer ones.
    static constexpr qsizetype kBufferLimit = qsizetype(1) << 20;
    WindowTimer *RxTimer = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void rebuild();
    void arm();
    void disarm();
    void sendArming();
    void showArmed(bool armed);
    bool send(const QString &command);
    void Text1_Change();
    // The packet timer ended: the packet ends unless characters that were
    // read meanwhile continue it.
    void packetTimerEnded();
    // Holds the port's watch on arrivals (on from load to unload).
    void watchArrivals(bool on);
    void applyLayoutMinimum();
    // What the window reads of the receiver panel: its revision and FIFO
    // word, and the word as its box shows it.
    struct PanelWords {
        int revision = 0;
        int fifoValue = 0;
        QString fifoText;
    };
    PanelWords panelWords() const;

    QString RxCommand;
    std::int32_t FifoStartWord = 0;
    std::int32_t FifoRunWord = 0;
    QString EchoedOkPrompt;
    bool m_armed = false;
    // When the batch of the last character was read (the packet timer's
    // interval is the time-out).
    SerialPort::SteadyTime m_lastRead{};
    bool m_watchingArrivals = false;

    Frame *SelectEOP = nullptr;
    OptionButton *ENeoppl = nullptr, *ENeop = nullptr, *ENpl = nullptr;
    TextBox *EOP = nullptr, *PL = nullptr;
    Frame *Options = nullptr;
    CheckBox *ContRx = nullptr, *AutoClear = nullptr, *AddCR = nullptr;
    TextBox *RxLinkTimeout = nullptr;
    MultiLineTextBox *Monitor = nullptr;
    TextBox *RXActive = nullptr;
    CommandButton *EnRx = nullptr;
    Label *PacketCounterLabel = nullptr;
    TextBox *PCnt = nullptr;
    CommandButton *ResetPC = nullptr;
    CommandButton *Clear = nullptr;
    // The receive buffer, written by the receive handler's echo; never shown.
    QString Text1;
    TextBox *CY = nullptr, *BF = nullptr;
};

} // namespace corvina
