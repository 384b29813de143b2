#pragma once

#include <QString>

namespace corvina {

// What the RF link test window reads of the receiver panel: the chip
// revision (1 for 'F' or above, 0 for 'E' or below), the FIFO word and the
// FIFO word as its box shows it.
class ReceiverLinkSource {
public:
    virtual int linkRevision() const = 0;
    virtual int linkFifoWord() const = 0;
    virtual QString linkFifoText() const = 0;

protected:
    ~ReceiverLinkSource() = default;
};

} // namespace corvina
