// The control-word panels' exchanges against a misbehaving loadboard: the
// claimed status reads and IRQ polls of the ZA61, ZB61 and ZE61/ZE62 panels,
// their calibration, the ZA61 test-mode window's Read State and the RF link
// test (see misbehaving_board.h). Their Parts give no message for an answer
// that is wrong: they read what the tail holds and end on time.
#include "misbehaving_board.h"

#include "support/temp_folders.h"

using namespace corvina;
using namespace corvina::test;

namespace {

std::optional<QString> noBox(Misbehaviour) {
    return std::nullopt;
}

std::function<bool(BoardRig &)> panel(const char *name) {
    return [name](BoardRig &rig) {
        return rig.openPort() && rig.show(QString::fromLatin1(name)) != nullptr;
    };
}

std::function<void(BoardRig &)> clicking(const char *window, const char *button) {
    return [=](BoardRig &rig) {
        QVERIFY2(rig.click(QString::fromLatin1(window), QString::fromLatin1(button)), button);
    };
}

bool claimEnded(BoardRig &rig) {
    return claimFree(rig);
}

// Calibration, the RF link test's arming and the like wait for nothing: let
// the answers come in for a moment.
bool afterAnswers(BoardRig &) {
    QTest::qWait(300);
    return true;
}

bool readStateEnded(BoardRig &rig) {
    auto *timer = rig.find<QTimer>("NellV2test", "SRtimeout");
    return timer && !timer->isActive();
}

const QList<Exchange> &exchanges() {
    // Status reads: a handful of ticks of 50-100 ms; IRQ polls likewise.
    static const QList<Exchange> table = {
        {"ZA61 status read", "", panel("NellV2"), clicking("NellV2", "ReadStatus"), claimEnded,
         8000, noBox},
        {"ZB61 status read", "", panel("IlseV1"), clicking("IlseV1", "ReadStatus"), claimEnded,
         8000, noBox},
        {"ZE61/ZE62 status read", "", panel("GretaV3"), clicking("GretaV3", "ReadStatus"),
         claimEnded, 8000, noBox},
        {"ZA61 IRQ poll", "", panel("NellV2"), clicking("NellV2", "IRQpoll"), claimEnded, 8000,
         noBox},
        {"ZB61 IRQ poll", "", panel("IlseV1"), clicking("IlseV1", "IRQpoll"), claimEnded, 8000,
         noBox},
        {"ZE61/ZE62 IRQ poll", "", panel("GretaV3"), clicking("GretaV3", "IRQpoll"), claimEnded,
         8000, noBox},
        {"ZA61 calibration", "", panel("NellV2"), clicking("NellV2", "CalibratePLL"), afterAnswers,
         8000, noBox},
        {"ZB61 calibration", "", panel("IlseV1"), clicking("IlseV1", "CalibratePLL"), afterAnswers,
         8000, noBox},
        {"ZE61/ZE62 calibration", "", panel("GretaV3"), clicking("GretaV3", "CalibratePLL"),
         afterAnswers, 8000, noBox},
        {"ZA61 test mode Read State", "", panel("NellV2test"),
         clicking("NellV2test", "ReadGearbox"), readStateEnded, 8000, noBox},
        {"RF link test", "^F",
         [](BoardRig &rig) {
             return rig.openPort() && rig.show("IlseV1") && rig.show("IlseV1rflink");
         },
         clicking("IlseV1rflink", "EnRx"), afterAnswers, 8000, noBox},
    };
    return table;
}

} // namespace

class TestMisbehavingBoardLinks : public QObject {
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

QTEST_MAIN(TestMisbehavingBoardLinks)
#include "tst_misbehaving_board_links.moc"
