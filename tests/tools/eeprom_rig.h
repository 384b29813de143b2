#pragma once

#include "platform/platform.h"
#include "support/fake_dialog.h"
#include "support/fake_serial.h"
#include "support/window_driver.h"
#include "tools/eeprom.h"

#include <QStringList>

#include <memory>

namespace corvina::test {

// A fixture (IsmFixture on the doubles, E2eFixture on the simulated
// loadboard) with the EEPROM programmer registered with its host and a file
// dialog double of its own.
template <typename Fixture> struct EepromOn : Fixture {
    Platform platform;
    WindowDriver<eeprom> programmer = hostedWindow<eeprom>(this->host, "eeprom");

    EepromOn() {
        platform.makeDialog = [] { return std::make_unique<FakeCommonDialog>(); };
        this->state.platform = &platform;
    }

    // Shows the programmer, loading it first when it is not loaded.
    eeprom *open() {
        this->host.showWindow("eeprom");
        return programmer.window();
    }
    FakeCommonDialog &dialog() {
        return *static_cast<FakeCommonDialog *>(programmer.window()->commonDialog());
    }
    QString status() const { return programmer.template require<TextBox>("StatusMsg")->Text(); }
};

// A loadboard double on the fake serial component, for ticks driven by hand:
// before each tick it answers every command written since the last one with
// the OK prompt, an "RS" with a byte (two characters) and one character in
// front of the prompt, so the byte lands at positions 6 and 7 of Last15.
struct ScriptedBoard {
    explicit ScriptedBoard(FakeSerialPort &serial) : serial(serial) {}

    FakeSerialPort &serial;
    // The bytes the next "RS" commands answer; then idleByte.
    QStringList rsBytes;
    QString idleByte = QStringLiteral("00");
    // Answers lost on their way: the next answer() drops what it would send.
    bool dropNext = false;

    static QByteArray okPrompt() { return QByteArrayLiteral("\n\rOK\n\r>"); }

    // The commands written so far, without their CR.
    QStringList commands() const {
        QStringList out;
        for (QString write : serial.writes) {
            if (write.endsWith('\r'))
                write.chop(1);
            out << write;
        }
        return out;
    }
    QString stream() const { return commands().join(' '); }

    void answer() {
        const bool drop = std::exchange(dropNext, false);
        for (; m_answered < serial.writes.size(); ++m_answered) {
            QByteArray reply = okPrompt();
            if (serial.writes[m_answered] == QLatin1String("RS\r")) {
                const QString byte = rsBytes.isEmpty() ? idleByte : rsBytes.takeFirst();
                reply.prepend(byte.toLatin1() + '\r');
            }
            if (!drop)
                serial.receive(reply);
        }
    }

private:
    qsizetype m_answered = 0;
};

} // namespace corvina::test
