#pragma once

#include "shell/state/child_window.h"

#include "platform/controls/window_timer.h"

#include <memory>

namespace corvina {

class CheckBox;
class CommandButton;
class CommonDialog;
class Label;
class ProgressBar;
class RawTextBox;
class TextBox;

// The data digits of a hex buffer: 0-9, a-f and A-F in their order, every
// other character skipped. Two digits make one byte, high nibble first.
QString eepromDataDigits(const QString &text);
// The number of data digits, as the window counts them: at most 32767 (a
// 16-bit count), else PlatformError 6 "Overflow".
int eepromDigitCount(const QString &text);
// Half the digit count followed by " byte" ("1024 byte", "3.5 byte").
QString eepromDataSizeText(int digitCount);
// The status byte in an answer tail: characters 6 and 7 of Last15 read as
// leading hex digits (0 when there are none), written "0x" + upper-case hex
// without leading zeros.
int eepromStatusByte(const QString &last15);
QString eepromStatusText(int statusByte);
// The buffer text for the bytes read (two characters each): a blank after
// every byte, CR LF after every 32nd, no line end at the very end.
QString eepromBufferText(const QString &readData);
// The verify report: one entry per byte position where the buffer's two
// digits and the two characters read differ (case counting; a short pair on
// either side differs). Empty when everything matches.
QString eepromVerifyReport(const QString &bufferDigits, const QString &readData);
// The editor text of an image file read line by line (every line followed by
// CR LF): drops the trailer that is there, that is the CR LF the reading
// added, then an ETX line and the CR LF before it. PlatformError 5 when the
// reading's CR LF is not there (the header took it).
QString eepromImageText(const QString &rest);

// The EEPROM programmer: a hex buffer in an editor, loaded from and saved to
// "*.asc" image files, programmed into, verified against and read from the
// loadboard's SPI EEPROM, one short command per step of the window's timer
// while the window holds the link claim.
class eeprom : public ChildWindow {
    Q_OBJECT
public:
    // The step numbers written to CommState while an operation holds the link.
    enum Step {
        ProgramPoll = 1,
        ProgramStatus = 2,
        PageBytes = 5,
        UpdatePoll = 10,
        UpdateStatus = 11,
        VerifyRequest = 20,
        VerifyCollect = 21,
        ReadRequest = 30,
        ReadCollect = 31,
        ProgramEnd = 100,
        VerifyEnd = 200,
        ReadEnd = 300,
        AckMissing = 1000,
        Stopping = 2000,
        StopEnd = 2001,
        UpdateEnd = 3000,
    };

    explicit eeprom(IsmState &ism, QWidget *parent = nullptr);
    ~eeprom() override;

    void Form_Load() override;
    void Form_Unload() override;
    // Keeps the minimum size and lets the editor follow the window.
    void Form_Resize();

    // The data digits of the buffer, rebuilt when Program and Verify start and
    // when Verify ends.
    QString EEprogData;
    // The last image file loaded, every line followed by CR LF.
    QString LoadedFile;
    // The header a save writes before the editor's text.
    QString Filepreamble;

    // Writes the command and CR, then empties Last7.
    void SendEECommand(const QString &text);
    // WREN, chip select low, WRITE and the two address bytes of the page; the
    // next ticks send the page's data bytes.
    void SendPageAddress(int address);

    // The editor's text, with its CR LF line ends.
    QString editorText() const;
    void setEditorText(const QString &text);
    int editorWidth() const { return m_editorWidth; }
    int editorHeight() const { return m_editorHeight; }
    WindowTimer &timer() { return *EEprog_timer; }
    CommonDialog *commonDialog() const { return m_dialog.get(); }

public slots:
    void Command1_Click();
    void Prog_Click();
    void Verify_Click();
    void Read_Click();
    void StopButton_Click();
    void EEprog_timer_Timer();
    void EditorWindow_Click();
    void loadeefile_Click();
    void SaveEEFile_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    // The start checks: an open port and a free claim, taken at firstStep.
    bool startOperation(int firstStep);
    // Verify and Read: the read command at address 0, on the 35 ms timer.
    void startReadingFromAddressZero();
    void restartTimer(int intervalMs);
    void startProgress(int maximum);
    // Program, Verify and Read: the six buttons off, Stop shown.
    void showRunning();
    void enableButtons();
    // The end of every operation: buttons back, timer stopped, claim freed.
    void finish();
    // The second tick without the prompt (or a prompt one tick late).
    void failOperation();
    void programStatus(const QString &last15);
    void pageBytes();
    void verifyEnd();
    void fillBuffer();
    void showFileLabels(int digitCount);
    void setEditorSize(int width, int height);
    int currentWidth() const;
    int currentHeight() const;
    void writeImage(const QString &path);
    // The chosen file's name after a dialog returned a file.
    void noteChosenFile();
    void warn(const QString &text);

    // The programmer's state (1-based positions as the steps count them).
    int ProgPos = 1;
    int RestLen = 0;
    int PageNo = 1;
    int BlockCount = 0;
    QString ReadData;
    int PageLen = 32;
    QString PageData;
    int ReturnState = 0;
    int ByteIdx = 1;

    CommandButton *loadeefile = nullptr;
    CommandButton *Prog = nullptr;
    CommandButton *Verify = nullptr;
    CommandButton *Read = nullptr;
    CommandButton *SaveEEFile = nullptr;
    CommandButton *StopButton = nullptr;
    CommandButton *Command1 = nullptr;
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    Label *Label3 = nullptr;
    Label *Label5 = nullptr;
    Label *Label7 = nullptr;
    ProgressBar *ProgressBar1 = nullptr;
    TextBox *StatusMsg = nullptr;
    CheckBox *EditorWindow = nullptr;
    RawTextBox *WorkSheet = nullptr;
    WindowTimer *EEprog_timer = nullptr;
    std::unique_ptr<CommonDialog> m_dialog;

    // Twips, as the window compares them.
    int m_editorWidth = 11750;
    int m_editorHeight = 6400;
    QString m_fileTitle;
    bool m_inResize = false;
};

} // namespace corvina
