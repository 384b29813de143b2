#pragma once

#include <QObject>
#include <QPointer>

namespace corvina {

// The link claim (CommState): a cooperative lock on the loadboard link for
// the timed exchanges (status read, IRQ poll, EEPROM programmer). 0 is free;
// the holder takes it at its first step value, moves it through its steps and
// its last step writes 0. Nobody else releases it, except that a holder's
// window frees the claim it holds when it closes, so a closed window cannot
// keep the link busy for the rest of the run.
class LinkClaim {
public:
    // CommState as the windows read it.
    operator int() const { return m_value; }
    int value() const { return m_value; }
    bool isFree() const { return m_value == 0; }

    // Takes the free claim at the first step value; false when it is not free.
    bool take(QObject *holder, int firstStep);
    // The holder's next step; 0 frees the claim. A window that does not hold
    // the claim changes nothing.
    void advance(QObject *holder, int next);
    // Frees the claim when that holder holds it (its window closes).
    void release(QObject *holder);
    bool heldBy(const QObject *holder) const { return m_value != 0 && m_holder == holder; }

    // A write without a holder: start-up clears it, a test plays another window.
    LinkClaim &operator=(int value);

private:
    int m_value = 0;
    QPointer<QObject> m_holder;
};

} // namespace corvina
