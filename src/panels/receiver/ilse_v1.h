#pragma once

#include "panels/control_word/receiver_family_panel.h"
#include "panels/receiver/receiver_link_source.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace corvina {

// The ZB61 receiver panel on the receiver-family floor: its configuration
// and receiver words from the main area, the FIFO mode of its FIFO word, the
// chip revision switch (hidden selector) with what the revision changes, the
// status boxes by revision, calibration, the synchron-latch reset, the SLEEP
// preset, and its sample-code file and *.rc configuration file.
class IlseV1 : public ReceiverFamilyPanel, public ReceiverLinkSource {
    Q_OBJECT
public:
    explicit IlseV1(IsmState &ism, QWidget *parent = nullptr);
    ~IlseV1() override;

    static ControlWordPanelParams zb61Params();

    // ---- Public members beside the floor's
    std::int32_t ex = 0, eb = 0, et = 0, dc = 0;
    std::int32_t l = 0, er = 0;
    std::int32_t drpresc = 0;
    // The sample-code bytes of the configuration, frequency and receiver words.
    QString var1, var2, var3, var4, var5, var6;

    // ---- Public entry operations (also Enter and focus loss of their boxes)
    void DATARATEDIV_LostFocus() override;
    // The data-rate box's key: the prescaler bit is taken at every key, the
    // divider only on Enter (13).
    void DATARATEDIV_KeyPress(int keyAscii);

    // ---- Handlers, public so the other windows and tests can run them
    void Revision_Click();
    void BasebandBW_Click() override;
    void FIFOstrt_Click() override;
    void CalibrateSynthesizer() override;
    void ApplySleepPreset() override;

    // What the RF link test window reads.
    int linkRevision() const override { return Rev; }
    int linkFifoWord() const override { return FFcmd_value; }
    QString linkFifoText() const override;

protected:
    void CalcConfigCommand() override;
    int afcCommandWord() const override;
    int fifoCommandWord() const override;
    void latchResetStep(int on) override;
    QList<TextBox *> statusBoxesOfByte(int byteNumber) const override;
    bool sampleCodeTarget(QString &path, QString &banner) const override;
    PanelConfigurationFile configurationFile() const override;

private:
    QList<SampleWord> sampleWords() override;
    void buildMainArea() override;
    void buildOwnControls() override;
    void connectOwnHandlers() override;
    void setLoadSequence();

    void configEnableClick(CheckBox *box, std::int32_t &member);
    void CalcReceiverCommand() override;
    std::int32_t &lnaGainCode() override { return l; }
    void applyRevision(int rev);

    CheckBox *enb = nullptr, *ent = nullptr, *enx = nullptr, *enrec = nullptr, *disclk = nullptr;
    CheckBox *fmodeen = nullptr;
    TextBox *Green = nullptr, *Yellow = nullptr;
};

} // namespace corvina
