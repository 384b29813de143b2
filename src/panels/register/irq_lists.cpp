/*
 * Chooses the IRQ source lists from the pair of data mode and packet handling. Three pairs have
 * fixed lists, and two of them take the panel's own texts. Any other pair gets all lists empty.
 * The braces fill rxIrq0, rxIrq1, txIrq1, txIrq0 and startFull, in that order.
 */
#include "panels/register/irq_lists.h"

namespace corvina {

IrqSourceLists irqSourceLists(int dataMode, int packetHandling, const IrqPanelTexts &texts) {
    // Continuous mode without packet handling leaves the start-full list empty.
    if (dataMode == 0 && packetHandling == 0)
        return {
            {"IRQ0 mapped to pattern signal", "IRQ0 mapped to RSSI_IRQ"},
            {"IRQ1 mapped to DCLK signal"},
            {"IRQ1 mapped to DCLK signal", "IRQ0 is set to 0"},
            texts.txIrq0Continuous,
            {},
        };
    if (dataMode == 1 && packetHandling == 0)
        return {
            {"IRQ0 set to 0", "IRQ0 mapped to Write_byte signal", "IRQ0 mapped nFIFOEMPY signal",
             "IRQ0 mapped to pattern signal"},
            {"IRQ1 set to 0", "IRQ1 mapped to FIFOFULL signal", "IRQ1 mapped to RSSI_IRQ signal",
             "IRQ1 mapped to FIFO_Int_Rx signal"},
            {"IRQ1 mapped to FIFOFULL signal", "IRQ1 mapped to TX_STOP signal"},
            texts.txIrq0Buffered,
            texts.startFullBuffered,
        };
    // With packet handling, txIrq0 stays empty and the start-full list is fixed, so none of the
    // panel's texts are used.
    if (dataMode == 1 && packetHandling == 1)
        return {
            {"IRQ0 mapped to Data_Rdy signal", "IRQ0 mapped to Write_byte signal",
             "IRQ0 mapped to nFIFOEMPY signal",
             "IRQ0 mapped to pattern signal or Addrs_match signal"},
            {"IRQ1 mapped to CRC_OK signal", "IRQ1 mapped to FIFOFULL signal",
             "IRQ1 mapped to RSSI_IRQ signal", "IRQ1 mapped to FIFO_Int_Rx signal"},
            {"IRQ1 mapped to FIFOFULL signal", "IRQ1 mapped to TX_STOP signal"},
            {},
            {"Start transmit when # bytes >=FIFO_int value", "Start transmit when nFIFOEMPY=1"},
        };
    // For example, data mode -1, or continuous mode with packet handling.
    return {};
}

} // namespace corvina
