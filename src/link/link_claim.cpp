/*
 * Pairs the claim value with its holder. Only a value of 0 can be taken; advance and release act
 * only for the holder; a step of 0, or any plain assignment, also drops the holder.
 */
#include "link/link_claim.h"

namespace corvina {

bool LinkClaim::take(QObject *holder, int firstStep) {
    if (m_value != 0)
        return false;
    m_value = firstStep;
    m_holder = holder;
    return true;
}

void LinkClaim::advance(QObject *holder, int next) {
    if (!heldBy(holder))
        return;
    m_value = next;
    if (next == 0)
        m_holder = nullptr;
}

void LinkClaim::release(QObject *holder) {
    if (heldBy(holder))
        advance(holder, 0);
}

LinkClaim &LinkClaim::operator=(int value) {
    m_value = value;
    m_holder = nullptr;
    return *this;
}

} // namespace corvina
