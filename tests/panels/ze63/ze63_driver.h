#pragma once

#include "panels/ze63/ze63.h"
#include "support/window_driver.h"

#include <QStringList>

namespace corvina::test {

inline const QString kClosedPort =
    "Commport not available, please open commport. Control commands were not updated.";

// The register labels of a freshly loaded panel.
inline const QStringList kDefaultLabels{
    "0020", "0188", "0203", "0307", "040C", "050F", "0677", "0764", "0832", "0974", "0A62",
    "0B32", "0C18", "0D00", "0E01", "0F00", "10A3", "1138", "1218", "1307", "1400", "1500",
    "1600", "1700", "1800", "1900", "1A70", "1BBC", "1C00", "1D00", "1E48", "1F00"};

// The ZE63 panel loaded and shown through a fixture's host (IsmFixture on
// the doubles, E2eFixture on the simulated loadboard), driven by its
// controls' names.
template <typename Fixture> struct Ze63On : Fixture, WindowDriver<ZE63> {
    Ze63On() : WindowDriver<ZE63>(hostedWindow<ZE63>(this->host, "ZE63")) {
        this->host.showWindow("ZE63");
    }
    ZE63 *panel() const { return window(); }
    // The 32 register labels, register 0x00 first.
    QStringList labels() const {
        QStringList texts;
        for (int reg = 0; reg < 32; ++reg)
            texts << control<Label>("lblConfig_Bits", reg)->Caption();
        return texts;
    }
    // The read-back records in the panel's list.
    QStringList listed() const { return items("lstZE63Terminal"); }
};

} // namespace corvina::test
