#pragma once

#include "panels/transmitter/transmitter_panel.h"

namespace corvina {

// The ZA61 transmitter panel: the transmitter panel type with the ZA61's
// texts, tables, revision rule and Load.
class NellV2 : public TransmitterPanel {
    Q_OBJECT
public:
    explicit NellV2(IsmState &ism, QWidget *parent = nullptr);
    ~NellV2() override;

    static TransmitterPanelParams za61Params();
};

} // namespace corvina
