#pragma once

// The exchanges that wait for the loadboard, tried against a simulated board
// that answers wrongly: line noise, a short answer, a long answer, silence,
// or the board gone in the middle of its answer. Through the real serial
// component on a pseudo-terminal, with the program's own windows.
//
// Whatever the board does, an exchange ends within its time limit (the
// exchange's own limit with room for a busy machine), shows the message its panel
// gives for that failure (where it gives one), leaves the link claim free,
// no uncaught failure is reported and the program keeps answering events.

#include "app/window_factory.h"
#include "platform/controls/controls.h"
#include "platform/platform.h"
#include "shell/state/child_window.h"
#include "support/e2e_fixture.h"
#include "support/fake_dialog.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace corvina::test {

using Misbehaviour = SimulatedLoadboard::Misbehaviour;

inline const char *misbehaviourName(Misbehaviour m) {
    switch (m) {
    case Misbehaviour::None:
        return "good board";
    case Misbehaviour::LineNoise:
        return "line noise";
    case Misbehaviour::ShortAnswer:
        return "short answer";
    case Misbehaviour::LongAnswer:
        return "long answer";
    case Misbehaviour::Silence:
        return "silence";
    case Misbehaviour::CloseMidAnswer:
        return "closed mid-answer";
    }
    return "?";
}

inline const Misbehaviour kMisbehaviours[] = {
    Misbehaviour::None,       Misbehaviour::LineNoise, Misbehaviour::ShortAnswer,
    Misbehaviour::LongAnswer, Misbehaviour::Silence,   Misbehaviour::CloseMidAnswer};

// The shared state on the real serial component and the simulated board,
// with the program's windows loaded through its window factory.
struct BoardRig : E2eFixture {
    Platform platform;

    BoardRig() {
        platform.makeDialog = [] { return std::make_unique<FakeCommonDialog>(); };
        state.platform = &platform;
        for (const QString &name : windowNames())
            host.registerWindow(name, [name](IsmState &ism) { return createWindow(name, ism); });
    }

    ChildWindow *show(const QString &name) {
        host.showWindow(name);
        return host.findWindow(name);
    }
    template <typename T> T *find(const QString &window, const QString &name, int index = -1) {
        ChildWindow *w = host.findWindow(window);
        const QString objectName = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
        return w ? w->findChild<T *>(objectName) : nullptr;
    }
    // Clicks the button when it is there and enabled; false otherwise.
    bool click(const QString &window, const QString &name, int index = -1) {
        auto *button = find<CommandButton>(window, name, index);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    // Clicks the button once the event loop runs again after `ms`.
    void clickLater(int ms, const QString &window, const QString &name) {
        QTimer::singleShot(ms, [this, window, name] { click(window, name); });
    }
    // Lets the traffic of set-up (answers to earlier commands) pass.
    void settle(int ms = 300) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QTest::qWait(20);
        messages.clear();
        board.clearReceived();
    }
};

// One exchange that waits for the board.
struct Exchange {
    const char *name;
    // The command lines whose answers go wrong (a pattern on the whole line).
    const char *answers;
    // Shows the windows and opens the port; returns false when the exchange
    // cannot be set up (a test fails then).
    std::function<bool(BoardRig &)> prepare;
    // Starts the exchange; it may run to its end before returning.
    std::function<void(BoardRig &)> start;
    // The exchange is over.
    std::function<bool(BoardRig &)> ended;
    // From the start to the end, milliseconds.
    int limitMs;
    // The box the misbehaviour must bring; nothing where the panel gives none.
    // For the good board: the exchange's success box, if it has one.
    std::function<std::optional<QString>(Misbehaviour)> expectedBox;
    // Extra checks after the exchange (files, displays).
    std::function<void(BoardRig &, Misbehaviour)> check = nullptr;
    // A box a good board may still bring when the machine is busy: an
    // exchange that wants each answer by its next timer tick fails when the
    // answer comes a tick late.
    const char *lateAnswerBox = nullptr;
};

inline bool claimFree(BoardRig &rig) {
    return rig.state.CommState == 0;
}

// Adds one row per (exchange, misbehaviour).
inline void addRows(const QList<Exchange> &exchanges) {
    QTest::addColumn<int>("exchange");
    QTest::addColumn<int>("misbehaviour");
    for (qsizetype e = 0; e < exchanges.size(); ++e)
        for (Misbehaviour m : kMisbehaviours)
            QTest::addRow("%s, %s", exchanges[e].name, misbehaviourName(m)) << int(e) << int(m);
}

// Runs one row and checks what every exchange must hold.
inline void runRow(const Exchange &exchange, Misbehaviour misbehaviour) {
    BoardRig rig;
    QVERIFY(rig.board.isValid());
    QVERIFY2(exchange.prepare(rig), "the exchange could not be set up");
    rig.settle();
    rig.board.setMisbehaviour(misbehaviour,
                              QRegularExpression(QString::fromLatin1(exchange.answers)));

    QElapsedTimer elapsed;
    elapsed.start();
    exchange.start(rig);
    const bool ended =
        E2eFixture::waitUntil([&] { return exchange.ended(rig); },
                              std::max(0, exchange.limitMs - int(elapsed.elapsed())));
    QVERIFY2(ended, qPrintable(QStringLiteral("still running after %1 ms").arg(elapsed.elapsed())));
    QVERIFY2(claimFree(rig),
             qPrintable(QStringLiteral("CommState %1").arg(int(rig.state.CommState))));
    // Let late answers pass the receive handler too.
    QTest::qWait(150);

    const QStringList boxes = rig.messages.texts();
    for (const QString &box : boxes)
        QVERIFY2(!box.startsWith(QLatin1String("Run-time error")), qPrintable(box));
    // A good board brings no box but the exchange's own success box.
    if (misbehaviour == Misbehaviour::None)
        for (const QString &box : boxes)
            QVERIFY2(box == exchange.expectedBox(Misbehaviour::None) ||
                         (exchange.lateAnswerBox && box == exchange.lateAnswerBox),
                     qPrintable(box));
    const bool lateOnGoodBoard = misbehaviour == Misbehaviour::None && exchange.lateAnswerBox &&
                                 boxes.contains(QString::fromLatin1(exchange.lateAnswerBox));
    if (const std::optional<QString> box = exchange.expectedBox(misbehaviour);
        box && !lateOnGoodBoard)
        QVERIFY2(boxes.contains(*box), qPrintable(*box + " not among: " + boxes.join(" | ")));

    // Still answering events.
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    QVERIFY(E2eFixture::waitUntil([&] { return ticked; }, 5000));
    QVERIFY(claimFree(rig));
    if (exchange.check)
        exchange.check(rig, misbehaviour);
}

} // namespace corvina::test
