#pragma once

#include "panels/transmitter/transmitter_panel.h"

namespace corvina {

// The ZA62 transmitter panel: the transmitter panel type with the ZA62's
// texts, three bands, no revision rule, its own places and its Load.
class OonaV1 : public TransmitterPanel {
    Q_OBJECT
public:
    explicit OonaV1(IsmState &ism, QWidget *parent = nullptr);
    ~OonaV1() override;

    static TransmitterPanelParams za62Params();
};

} // namespace corvina
