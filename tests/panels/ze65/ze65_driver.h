#pragma once

#include "panels/ze65/ze65.h"
#include "support/window_driver.h"

#include <QStringList>

namespace corvina::test {

inline const QString kClosedPort =
    "Commport not available, please open commport. Control commands were not updated.";

// The register labels of a freshly loaded panel, columns 0 to 33.
inline const QStringList kDefaultLabels{
    "002F", "0124", "0203", "0307", "041F", "05C6", "066B", "0722", "081E", "0977", "0A2F", "0B19",
    "0C0F", "0D00", "0E01", "0F00", "10A3", "1138", "1218", "130C", "1400", "1503", "1600", "1700",
    "1800", "1900", "1A72", "1B3C", "1C00", "1D00", "1E40", "1F00", "20B1", "2116"};

inline QString hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The ZE65 panel loaded and shown through a fixture's host (IsmFixture on
// the doubles, E2eFixture on the simulated loadboard), driven by its
// controls' names.
template <typename Fixture> struct Ze65On : Fixture, WindowDriver<ZE65> {
    Ze65On() : WindowDriver<ZE65>(hostedWindow<ZE65>(this->host, "ZE65")) {
        this->host.showWindow("ZE65");
    }
    ZE65 *panel() const { return window(); }
    // The 34 register labels, column 0 first.
    QStringList labels() const {
        QStringList texts;
        for (int column = 0; column < 34; ++column)
            texts << label(column);
        return texts;
    }
    QString label(int column) const { return require<Label>("lblConfig_Bits", column)->Caption(); }
    int value(int column) const { return panel()->registerImage().value(column); }
    QStringList listed() const { return this->items("lstZE63Terminal"); }
    ComboBox *combo(const QString &name) const { return require<ComboBox>(name); }
    // A user's pick of a list entry.
    void pick(const QString &name, int entry) const { emit combo(name)->activated(entry); }
};

} // namespace corvina::test
