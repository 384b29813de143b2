#pragma once

#include "panels/ze64/lamp.h"
#include "panels/ze64/ze64.h"
#include "regimage/shared_functions.h"
#include "support/window_driver.h"

#include <QStringList>

namespace corvina::test {

inline const QString kClosedPort =
    "Commport not available, please open commport. Control commands were not updated.";
inline const QString kSendAllClosedPort =
    "COM port not available, please open COM port. Control commands were not updated.";

// The registers in use and their defaults, in the order the send-all sends
// them.
inline const QList<QPair<int, int>> kDefaults{
    {0x00, 0x28}, {0x01, 0x03}, {0x02, 0x78}, {0x03, 0x87}, {0x04, 0x20}, {0x05, 0x0F},
    {0x06, 0xB0}, {0x07, 0x21}, {0x08, 0x03}, {0x09, 0x00}, {0x0A, 0x00}, {0x0B, 0x00},
    {0x0C, 0x00}, {0x0D, 0x00}, {0x0E, 0x00}, {0x0F, 0x00}, {0x10, 0x00}, {0x11, 0x00},
    {0x12, 0x00}, {0x13, 0x00}, {0x14, 0x00}, {0x15, 0xB4}, {0x16, 0x00}, {0x17, 0x22},
    {0x18, 0x04}, {0x2C, 0x19}, {0x39, 0xBB}, {0x4F, 0x26}, {0x77, 0x7C}};

// The registers that have a label, and the labels of a fresh panel.
inline const QList<int> kShown{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 20, 21, 23, 44, 57, 79, 119};
inline const QStringList kDefaultLabels{"0028", "0103", "0278", "0387", "0420", "050F", "06B0",
                                        "0721", "0803", "0900", "0A00", "0B00", "0C00", "0D00",
                                        "0E00", "0F00", "1000", "1100", "1200", "1400", "15B4",
                                        "1722", "2C19", "39BB", "4F26", "777C"};

inline QString hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The 120 register values of a fresh image.
inline QList<int> defaultImage() {
    QList<int> values(120, 0);
    for (const auto &[reg, value] : kDefaults)
        values[reg] = value;
    return values;
}

// The ZE64 panel through a fixture's host (IsmFixture on the doubles,
// E2eFixture on the simulated loadboard), driven by its controls' names.
// `openPortFirst` opens the port before the panel is first shown (its
// creation sends "M2" then, else it warns and the warning is forgotten);
// `show` false leaves it unloaded.
template <typename Fixture> struct Ze64On : Fixture, WindowDriver<ZE64> {
    explicit Ze64On(bool openPortFirst = false, bool show = true)
        : WindowDriver<ZE64>(hostedWindow<ZE64>(this->host, "ZE64")) {
        if (openPortFirst)
            this->openPort();
        if (show) {
            this->host.showWindow("ZE64");
            // The closed-port warning of the creation, if any.
            this->messages.clear();
        }
    }
    ZE64 *panel() const { return window(); }
    // The 26 register labels, register 0x00 first.
    QStringList labels() const {
        QStringList texts;
        for (int reg : kShown)
            texts << control<Label>("lblConfig_Bits", reg)->Caption();
        return texts;
    }
    QString label(int reg) const { return control<Label>("lblConfig_Bits", reg)->Caption(); }
    int reg(int r) const { return panel()->registerImage().value(r); }
    QStringList listed() const { return this->items("lstZE64Terminal"); }
    ComboBox *combo(const QString &name) const { return require<ComboBox>(name); }
    TextBox *box(const QString &name, int index = -1) const {
        return require<TextBox>(name, index);
    }
    CheckBox *check(const QString &name) const { return require<CheckBox>(name); }
    std::uint32_t lamp(int index) const { return require<Lamp>("Shape1", index)->FillColor(); }
    // A user's pick of a list entry (runs Click also for the entry shown).
    void pick(const QString &name, int entry) const { emit combo(name)->activated(entry); }
    // The box's text set as typing would leave it.
    void type(const QString &name, const QString &text, int index = -1) const {
        box(name, index)->setText(text);
    }
};

} // namespace corvina::test
