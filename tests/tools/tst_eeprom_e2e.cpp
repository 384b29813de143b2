#include "eeprom_rig.h"
#include "support/e2e_fixture.h"

#include <QTest>

#include <array>
#include <memory>
#include <mutex>

using namespace corvina;
using namespace corvina::test;

namespace {

// A 1024-byte SPI EEPROM with 16-byte pages behind the simulated board's bus
// commands: "L2" selects it, "WS" shifts a byte in, "RS" one out, "H2"
// deselects it (ending a WRITE starts the write cycle, busy for two status
// reads), "S106" sets the write-enable latch. It answers on the board's
// thread; the test reads it when the exchange is over.
class EepromModel {
public:
    EepromModel() { m_memory.fill(0xFF); }

    std::optional<QByteArray> answer(const QString &command) {
        std::lock_guard lock(m_mutex);
        if (command == QLatin1String("S106")) {
            m_writeEnabled = true;
        } else if (command == QLatin1String("L2")) {
            m_shifted.clear();
            m_readCount = 0;
        } else if (command == QLatin1String("H2")) {
            endTransfer();
        } else if (command.startsWith(QLatin1String("WS"))) {
            m_shifted << command.mid(2).toInt(nullptr, 16);
        } else if (command == QLatin1String("RS")) {
            const QByteArray byte = QByteArray::number(nextByte(), 16).rightJustified(2, '0');
            return byte.toUpper() + '\r' + SimulatedLoadboard::okPrompt();
        }
        return std::nullopt; // the OK prompt
    }

    QByteArray memory(int from, int count) const {
        std::lock_guard lock(m_mutex);
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += char(m_memory[(from + i) % 1024]);
        return out;
    }
    void fill(const QByteArray &bytes) {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < bytes.size(); ++i)
            m_memory[i % 1024] = quint8(bytes[i]);
    }

private:
    int address() const { return (m_shifted.value(1) << 8 | m_shifted.value(2)) % 1024; }

    int nextByte() {
        if (m_shifted.value(0, -1) == 0x05) {
            const int status = (m_busyReads > 0 ? 1 : 0) | (m_writeEnabled ? 2 : 0);
            if (m_busyReads > 0)
                --m_busyReads;
            return status;
        }
        if (m_shifted.value(0, -1) == 0x03 && m_shifted.size() >= 3)
            return m_memory[(address() + m_readCount++) % 1024];
        return 0xFF;
    }

    void endTransfer() {
        if (m_shifted.value(0, -1) == 0x02 && m_writeEnabled && m_shifted.size() >= 3) {
            const int start = address();
            const int page = start & ~15;
            for (qsizetype i = 3; i < m_shifted.size(); ++i)
                m_memory[page + ((start + int(i) - 3) & 15)] = quint8(m_shifted[i]);
            m_writeEnabled = false;
            m_busyReads = 2;
        }
        m_shifted.clear();
    }

    mutable std::mutex m_mutex;
    std::array<quint8, 1024> m_memory{};
    QList<int> m_shifted;
    int m_readCount = 0;
    int m_busyReads = 0;
    bool m_writeEnabled = false;
};

QString hexOf(const QByteArray &bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Runs of a test that judges 35 ms ticks against the board's timing; a run in
// which the machine made the board late is run again.
constexpr int kTimedAttempts = 10;

QString commandsOf(const QString &digits) {
    QStringList out;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        out << "WS" + digits.mid(i, 2);
    return out.join(' ');
}

} // namespace

class TstEepromE2e : public QObject {
    Q_OBJECT

    std::unique_ptr<EepromModel> model;
    std::unique_ptr<EepromOn<E2eFixture>> f;
    eeprom *w = nullptr;

    bool waitForEnd(int timeoutMs = 15000) {
        return E2eFixture::waitUntil([this] { return !w->timer().isActive(); }, timeoutMs);
    }
    // The steps and bytes do not depend on the pace, but a busy test machine
    // can hold an answer past a 35 ms tick: the started operation gets a
    // slower timer.
    void pace() { w->timer().setInterval(300); }
    QString stream() const { return f->board.commands().join(' '); }
    QByteArray wire() const { return (f->board.commands().join('\r') + '\r').toLatin1(); }

private slots:
    void init() {
        model = std::make_unique<EepromModel>();
        f = std::make_unique<EepromOn<E2eFixture>>();
        QVERIFY(f->board.isValid());
        f->board.setResponder([this](const QString &command) { return model->answer(command); });
        QVERIFY(f->openPort());
        w = f->open();
        QVERIFY(w);
    }
    void cleanup() {
        f.reset();
        model.reset();
        w = nullptr;
    }

    // The write-enable latch that "S106" sets shows as status 2.
    void update() {
        f->programmer.click("Command1");
        pace();
        QVERIFY(waitForEnd());
        QCOMPARE(f->status(), "ready 0x2");
        QCOMPARE(f->board.received(), QByteArray("S106\rL2\rWS05\rRS\rH2\r"));
        QCOMPARE(int(f->state.CommState), 0);
        QVERIFY(f->messages.boxes.isEmpty());
    }

    // A full page and a partial one; the second page waits out the write
    // cycle's busy status.
    void programShortBuffer() {
        const QByteArray data = QByteArray::fromHex("00112233445566778899aabbccddeeff0f1e2d3c");
        const QString digits = hexOf(data);
        // Digits go out as they stand in the buffer, lower case included.
        const QString typed = digits.left(20) + digits.mid(20).toLower();
        w->setEditorText(typed.left(20) + "\r\n" + typed.mid(20));
        w->Prog_Click();
        pace();
        QVERIFY(waitForEnd());
        QCOMPARE(f->messages.texts(),
                 QStringList{"Buffer content successfully programmed into the EEPROM."});
        const QString poll = "L2 WS05 RS H2";
        QCOMPARE(stream(), "H2 " + poll + " S106 L2 WS02 WS00 WS00 " + commandsOf(typed.left(32)) +
                               " H2 " + poll + " " + poll + " " + poll +
                               " S106 L2 WS02 WS00 WS10 " + commandsOf(typed.mid(32)) + " H2");
        QCOMPARE(f->board.received(), wire());
        QCOMPARE(model->memory(0, 20), data);
        QCOMPARE(model->memory(20, 1), QByteArray("\xFF"));
    }

    // An answer whose end comes in a second piece, 30 ms after the command:
    // the 35 ms tick that judges it takes in what the driver holds first, so
    // it finds the prompt, also when the first piece came just before and
    // the port is resting from it.
    void answerInTwoPieces_data() {
        QTest::addColumn<int>("firstPieceMs");
        QTest::newRow("first piece at once") << 0;
        QTest::newRow("first piece 2 ms before the second") << 28;
    }
    void answerInTwoPieces() {
        QFETCH(int, firstPieceMs);
        model->fill("\xA5");
        w->setEditorText("A5");
        // "A5" CR and the prompt without its last two characters, then those.
        f->board.setSplit({QRegularExpression("^RS$"), {{8, firstPieceMs}, {0, 30}}});
        for (int attempt = 0; attempt < kTimedAttempts; ++attempt) {
            f->messages.clear();
            f->board.clearReceived();
            const TickWatch ticks(w->timer(), f->board);
            w->Verify_Click();
            QVERIFY(waitForEnd());
            if (!ticks.allInTime())
                continue;
            QCOMPARE(f->messages.texts(), QStringList{"Buffer and EEPROM contents are identical."});
            QCOMPARE(stream(), "H2 L2 WS03 WS00 WS00 RS H2");
            QCOMPARE(int(f->state.CommState), 0);
            return;
        }
        QSKIP("the machine was too busy for the board to answer before any tick");
    }

    // A Read stopped after some bytes leaves exactly the bytes it collected.
    void stoppedRead() {
        QByteArray data;
        for (int i = 0; i < 64; ++i)
            data += char(255 - i * 3);
        model->fill(data);
        w->setEditorText("old");
        f->programmer.click("Read");
        pace();
        QVERIFY(
            E2eFixture::waitUntil([this] { return f->board.commands().count("RS") >= 6; }, 15000));
        f->programmer.click("StopButton");
        QVERIFY(waitForEnd());
        QCOMPARE(f->messages.texts(),
                 QStringList{"Warning!\r\nProgress is not finished!\r\nEEPROM and buffer data "
                             "inconsistent!"});

        const int requested = int(f->board.commands().count("RS"));
        QCOMPARE(stream(),
                 "H2 L2 WS03 WS00 WS00 " + QStringList(requested, "RS").join(' ') + " H2");
        QCOMPARE(f->board.received(), wire());
        const QStringList read = w->editorText().split(' ', Qt::SkipEmptyParts);
        QVERIFY(read.size() == requested || read.size() == requested - 1);
        QCOMPARE(read.join(QString()), hexOf(data.left(read.size())));
        QVERIFY(w->editorText().endsWith(' '));
        QCOMPARE(int(f->state.CommState), 0);
    }
};

QTEST_MAIN(TstEepromE2e)
#include "tst_eeprom_e2e.moc"
