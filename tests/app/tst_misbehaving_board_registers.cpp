// The register panels' exchanges against a misbehaving loadboard: the reads
// of all registers, the ZE65's RSSI scan, the ZE64's chip modes, the band and
// MICS scans and the register-values export (see misbehaving_board.h).
#include "misbehaving_board.h"

#include "platform/paths.h"
#include "support/temp_folders.h"

#include <QFile>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kComPortError = QStringLiteral("COM port error!");

// Short answers and silence never complete the read: "COM port error!".
// Noise of the answer's length and a longer answer complete it.
std::optional<QString> readFailure(Misbehaviour m) {
    if (m == Misbehaviour::ShortAnswer || m == Misbehaviour::Silence)
        return kComPortError;
    return std::nullopt;
}

std::function<bool(BoardRig &)> panel(const char *name) {
    return [name](BoardRig &rig) {
        return rig.openPort() && rig.show(QString::fromLatin1(name)) != nullptr;
    };
}

bool done(BoardRig &) {
    return true;
}

// A scan runs inside its button's click until it is stopped: the stop comes
// from the event loop 1.5 s after the start, and the scan ends at its next
// point (after the read that runs then, at most its limit).
std::function<void(BoardRig &)> scan(const char *window, const char *button, const char *stopWindow,
                                     const char *stopButton) {
    return [=](BoardRig &rig) {
        rig.clickLater(1500, QString::fromLatin1(stopWindow), QString::fromLatin1(stopButton));
        rig.click(QString::fromLatin1(window), QString::fromLatin1(button));
    };
}

// The export's file is whole or not there.
void exportWhole(BoardRig &, Misbehaviour) {
    QFile file(localPath(QStringLiteral("c:\\ZE63.txt")));
    if (!file.exists())
        return;
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.endsWith("\r\n"), "the export ends in the middle of a line");
    QVERIFY2(text.contains("Register values is hex"), "the export lacks its header");
}

const QList<Exchange> &exchanges() {
    static const QList<Exchange> table = {
        {"ZE63 read", "^R$", panel("ZE63"),
         [](BoardRig &rig) { rig.click("ZE63", "cmdReadConfig"); }, done, 2000 + 8000, readFailure},
        {"ZE65 read", "^R$", panel("ZE65"),
         [](BoardRig &rig) { rig.click("ZE65", "cmdReadConfig"); }, done, 2000 + 8000, readFailure},
        {"ZE64 read", "^R$", panel("ZE64"),
         [](BoardRig &rig) { rig.click("ZE64", "cmdReadConfig"); }, done, 3000 + 8000, readFailure},
        {"ZE65 RSSI scan", "^B$", panel("ZE65"), scan("ZE65", "Command1", "ZE65", "Command2"), done,
         1500 + 2000 + 8000, readFailure},
        {"ZE64 modes", "^M[1-4]$", panel("ZE64"),
         [](BoardRig &rig) {
             rig.click("ZE64", "cmdMODE", 0);
             QTest::qWait(200);
             rig.click("ZE64", "cmdMODE", 1);
         },
         done, 8000, [](Misbehaviour) { return std::optional<QString>(); }},
        {"ZE63 band scan", "^R$", panel("ZE63"), scan("ZE63", "Command1", "Form1", "Command1"),
         done, 1500 + 2000 + 8000, readFailure},
        {"ZE65 band scan", "^B$", panel("ZE65"), scan("ZE65", "Command4", "Form1", "Command1"),
         done, 1500 + 2000 + 8000, readFailure},
        {"ZE65 MICS band scan", "^B$", panel("ZE65"), scan("ZE65", "Command3", "Form1", "Command1"),
         done, 1500 + 2000 + 8000, readFailure},
        {"ZE63 register-values export", "^R$", panel("ZE63"),
         [](BoardRig &rig) { rig.click("ZE63", "Command4"); }, done, 2000 + 8000, readFailure,
         exportWhole},
    };
    return table;
}

} // namespace

class TestMisbehavingBoardRegisters : public QObject {
    Q_OBJECT
    TempFolders folders;

private slots:
    void exchange_data() { addRows(exchanges()); }
    void exchange() {
        QFETCH(int, exchange);
        QFETCH(int, misbehaviour);
        runRow(exchanges()[exchange], Misbehaviour(misbehaviour));
    }
};

QTEST_MAIN(TestMisbehavingBoardRegisters)
#include "tst_misbehaving_board_registers.moc"
