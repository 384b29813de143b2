#include "panels/ze65/ze65.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"

#include <QLineEdit>

namespace corvina {

void ZE65::buildSynthesizerFields() {
    Frame *config0 = frame(QStringLiteral("fraMCFG_Config0"));
    placeTwips(new Label(QStringLiteral("Frequency Band "), config0), 120, 300, 1300, 255);
    cmbMCFG_Band = new ComboBox(config0, QStringLiteral("cmbMCFG_Band"));
    cmbMCFG_Band->AddItems({QStringLiteral("300 -330 MHz"), QStringLiteral("330 - 365 MHz"),
                            QStringLiteral("365 - 400 MHz"), QStringLiteral("400 - 440 MHz"),
                            QStringLiteral("440 - 470 MHz"), QStringLiteral("470 - 510 Mhz")});
    // The design text, with no entry selected: Load then chooses entry 3.
    cmbMCFG_Band->lineEdit()->setText(QStringLiteral("400 - 440 MHz"));
    placeTwips(cmbMCFG_Band, 1440, 240, 1800, 315);
    connect(cmbMCFG_Band, &ComboBox::Click, this, &ZE65::cmbMCFG_Band_Click);
}

// The band goes into register 0x00 bits 4:2. Nothing is sent.
void ZE65::cmbMCFG_Band_Click() {
    int band = cmbMCFG_Band->ListIndex();
    IntToBits(band, registerImage(), 0x00, 3, 2);
    RefreshRegisterLabels();
}

} // namespace corvina
