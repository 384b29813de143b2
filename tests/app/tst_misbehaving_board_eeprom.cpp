// The EEPROM programmer's operations against a misbehaving loadboard (see
// misbehaving_board.h): every step needs the OK prompt as the last seven
// characters received, so any wrong answer ends the operation with its
// message, the buffer unchanged and the claim free.
#include "misbehaving_board.h"

#include "support/temp_folders.h"
#include "tools/eeprom.h"

#include <QDir>

#include <atomic>
#include <memory>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kImage = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
const char *const kNotCompleted = "Operation not completed! Please try again!";

eeprom *programmer(BoardRig &rig) {
    return qobject_cast<eeprom *>(rig.host.findWindow(QStringLiteral("eeprom")));
}

// The programmer with a small image loaded from a file (which enables
// Program and Verify).
bool withImage(BoardRig &rig) {
    if (!rig.openPort() || !rig.show(QStringLiteral("eeprom")))
        return false;
    eeprom *w = programmer(rig);
    const QString path =
        TempFolders::writeFile(QDir::temp().filePath(QStringLiteral("misbehaving.asc")),
                               "\x02 $A00000000,\r\n" + kImage.toLatin1() + "\r\n\x03")
            ? QDir::temp().filePath(QStringLiteral("misbehaving.asc"))
            : QString();
    auto &dialog = *static_cast<FakeCommonDialog *>(w->commonDialog());
    dialog.answerPath(path);
    w->loadeefile_Click();
    return w->editorText() == kImage;
}

bool operationEnded(BoardRig &rig) {
    eeprom *w = programmer(rig);
    return claimFree(rig) && w && !w->timer().isActive();
}

// The box of a wrong answer, and the operation's own box on a good board.
std::function<std::optional<QString>(Misbehaviour)> notCompleted(const char *success) {
    return [success](Misbehaviour m) -> std::optional<QString> {
        if (m == Misbehaviour::None)
            return QString::fromLatin1(success);
        // A board gone in the middle fails the writes instead: no promise of
        // which message comes first, only that the operation ends.
        if (m == Misbehaviour::CloseMidAnswer)
            return std::nullopt;
        return QString::fromLatin1(kNotCompleted);
    };
}

// A board that holds the image: "RS" answers the next byte and one character
// before the prompt, so the byte stands where the programmer reads it.
bool withImageOnBoard(BoardRig &rig) {
    auto next = std::make_shared<std::atomic<int>>(0);
    rig.board.setResponder([next](const QString &command) -> std::optional<QByteArray> {
        if (command != QLatin1String("RS"))
            return std::nullopt;
        const int at = (*next)++ % (kImage.size() / 2);
        return kImage.mid(at * 2, 2).toLatin1() + " " + SimulatedLoadboard::okPrompt();
    });
    return withImage(rig);
}

void bufferKept(BoardRig &rig, Misbehaviour) {
    QCOMPARE(programmer(rig)->editorText().left(kImage.size()), kImage.left(kImage.size()));
}

const QList<Exchange> &exchanges() {
    static const QList<Exchange> table = {
        {"EEPROM program", "", withImage, [](BoardRig &rig) { rig.click("eeprom", "Prog"); },
         operationEnded, 20000,
         notCompleted("Buffer content successfully programmed into the EEPROM."), bufferKept,
         kNotCompleted},
        {"EEPROM verify", "", withImageOnBoard,
         [](BoardRig &rig) { rig.click("eeprom", "Verify"); }, operationEnded, 20000,
         notCompleted("Buffer and EEPROM contents are identical."), bufferKept, kNotCompleted},
    };
    return table;
}

} // namespace

class TestMisbehavingBoardEeprom : public QObject {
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

QTEST_MAIN(TestMisbehavingBoardEeprom)
#include "tst_misbehaving_board_eeprom.moc"
