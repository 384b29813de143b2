// The register panels' refresh of their field controls from the image, on a
// small panel with one control of every kind.

#include "panels/register/register_panel.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "support/ism_fixture.h"

#include <QPointer>
#include <QtTest>

#include <array>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kName = QStringLiteral("RefreshPanel");

RegisterPanelParams refreshParams() {
    RegisterPanelParams p;
    p.registers = 6;
    return p;
}

using K = RefreshKind;

void refill(RegisterPanel &panel);

// Register 0: list 7:6, list minus one 5:4, list unless empty 3, check 2,
// option pair 1, label texts 0. Registers 1 to 3: decimal, half, hex-h.
// Register 4: bit label 7; bits 6:0 belong to no step. Register 5: a decimal
// box whose field the first list's handler overwrites.
constexpr std::array<RefreshStep, 12> kSteps{{
    {"cmbA", -1, 0, 7, 6, K::List},
    {"cmbM", -1, 0, 5, 4, K::ListMinusOne},
    {.kind = K::Refill, .refill = &refill},
    {"cmbE", -1, 0, 3, 3, K::ListUnlessEmpty},
    {"chkC", -1, 0, 2, 2, K::Check},
    {"optF", -1, 0, 1, 1, K::OptionPair},
    {"lblT", -1, 0, 0, 0, K::LabelTexts, false, "zero", "one"},
    {"txtD", -1, 1, 7, 0, K::Decimal},
    {"txtH", -1, 2, 7, 0, K::Half},
    {"txtX", -1, 3, 7, 0, K::HexH},
    {"lblB", 1, 4, 7, 7, K::BitLabel},
    {"txtS", -1, 5, 7, 0, K::Decimal},
}};

// Every handler stores its field back and notes that it ran.
class RefreshPanel : public RegisterPanel {
public:
    // Creates one control for each name in kSteps except lblT's and lblB's handlers, which labels
    // lack. Each handler records its name in `ran` and stores the control's value back into the
    // field its step reads, so a refresh that sets a control and fires its handler leaves that
    // field unchanged.
    explicit RefreshPanel(IsmState &ism) : RegisterPanel(ism, kName, refreshParams()) {
        auto *a = new ComboBox(this, "cmbA");
        a->AddItems({"a0", "a1", "a2"});
        a->setListIndex(0);
        // Stores the entry into register 0 bits 7:6, then writes entry plus 100 into all of
        // register 5, which is txtS's field further down kSteps. Example: entry 1 leaves 101 in
        // register 5.
        connect(a, &ComboBox::Click, this, [this, a] {
            store(0, 2, 6, a->ListIndex(), "cmbA");
            // A field of a later step.
            int side = a->ListIndex() + 100;
            IntToBits(side, registerImage(), 5, 8, 0);
        });
        auto *m = new ComboBox(this, "cmbM");
        m->AddItems({"m1", "m2"});
        m->setListIndex(0);
        // Stores the list position plus one, so position 0 means field value 1. A field of 0
        // matches no entry and clears the selection; a field of 3 has no entry among the two
        // items.
        connect(m, &ComboBox::Click, this,
                [this, m] { store(0, 2, 4, m->ListIndex() + 1, "cmbM"); });
        // Starts with no items. The ListUnlessEmpty step leaves it alone until refill adds e0 and
        // e1.
        auto *e = new ComboBox(this, "cmbE");
        connect(e, &ComboBox::Click, this, [this, e] { store(0, 1, 3, e->ListIndex(), "cmbE"); });
        auto *c = new CheckBox("C", this, "chkC");
        connect(c, &CheckBox::Click, this, [this, c] { store(0, 1, 2, c->Value(), "chkC"); });
        // Both option buttons carry the name "optF", with indices 0 and 1. Button i's handler
        // stores i into register 0 bit 1, under the recorded name "optF(i)".
        auto *options = new Frame("F", this);
        for (int i = 0; i < 2; ++i) {
            auto *o = new OptionButton("F", options, "optF", i);
            connect(o, &OptionButton::Click, this,
                    [this, i] { store(0, 1, 1, i, QStringLiteral("optF(%1)").arg(i)); });
        }
        new Label({}, this, "lblT");
        new Label({}, this, "lblB", 1);
        // Val parses the text. Example: the text "200" stores 200 into all eight bits of register
        // 1.
        text("txtD", [this](const QString &t) { store(1, 8, 0, toInt32(Val(t)), "txtD"); });
        // Stores twice the shown number, so the text "6.5" stores 13. The Half step is expected to
        // show a register value of 12 as "6".
        text("txtH", [this](const QString &t) { store(2, 8, 0, toInt32(2 * Val(t)), "txtH"); });
        text("txtX", [this](const QString &t) {
            // HexTextToInt reads text in the "0Ah" form. It gets the state's messages, and
            // eachKind checks that no message box results.
            store(3, 8, 0, HexTextToInt(t, *this->ism().messages), "txtX");
        });
        text("txtS", [this](const QString &t) { store(5, 8, 0, toInt32(Val(t)), "txtS"); });
    }

    // The result is applyRefreshSteps's. It is false when a handler closed the panel during the
    // run, as panelClosedByAHandlerEndsTheRun shows.
    bool run(std::span<const RefreshStep> steps = kSteps) { return applyRefreshSteps(steps); }

    // Lists, in order, each handler, refill, settle and labels as they run; the tests compare
    // positions in this list.
    QStringList ran;
    bool fillOnRefill = false;
    // Called right after txtD's store, so a test can act in the middle of a run.
    std::function<void()> onDecimal;

protected:
    // Only records the call and reports success. The tests check that the runner calls it once,
    // after every step and before the labels.
    bool settleCheck() override {
        ran << "settle";
        return true;
    }
    void RefreshRegisterLabels() override { ran << "labels"; }

private:
    // The arguments go to IntToBits in a different order. Example: store(0, 2, 4, v) writes v into
    // register 0 bits 5:4.
    void store(int reg, int width, int first, int value, const QString &who) {
        ran << who;
        IntToBits(value, registerImage(), reg, width, first);
        if (who == "txtD" && onDecimal)
            onDecimal();
    }
    // On each Change, passes the box's current text to `handler`.
    void text(const char *name, std::function<void(const QString &)> handler) {
        auto *box = new TextBox(this, name);
        connect(box, &TextBox::Change, this, [box, handler] { handler(box->Text()); });
    }
};

// kSteps runs this between the cmbM and cmbE steps, so filling cmbE here gives the cmbE step
// entries to choose from.
void refill(RegisterPanel &panel) {
    auto &p = static_cast<RefreshPanel &>(panel);
    p.ran << "refill";
    if (p.fillOnRefill)
        p.findChild<ComboBox *>("cmbE")->AddItems({"e0", "e1"});
}

// The first list's step in place of its handler: its own field alone.
void storeFirstList(RegisterPanel &panel) {
    // Writes only register 0 bits 7:6, unlike cmbA's handler, which also writes register 5.
    auto &p = static_cast<RefreshPanel &>(panel);
    p.ran << "cmbA step";
    int entry = p.findChild<ComboBox *>("cmbA")->ListIndex();
    IntToBits(entry, p.registerImage(), 0, 2, 6);
}

// What a control shows: the list position, the text, the check state, the
// chosen option's index or the caption.
QString shown(const RegisterPanel &p, const QString &name) {
    // Looks for a list, text box, check box and label of that exact name, in that order.
    if (auto *list = p.findChild<ComboBox *>(name))
        return QString::number(list->ListIndex());
    if (auto *box = p.findChild<TextBox *>(name))
        return box->Text();
    if (auto *check = p.findChild<CheckBox *>(name))
        return QString::number(check->Value());
    if (auto *label = p.findChild<Label *>(name))
        return label->Caption();
    // No single control has this name, so it tries the two indexed option buttons and returns the
    // index of the chosen one.
    for (int i = 0; i < 2; ++i)
        if (p.findChild<OptionButton *>(controlName(name, i))->Value())
            return QString::number(i);
    return "none";
}

// Registers and shows a RefreshPanel. `panel` is a QPointer, so it reads null once the window has
// been deleted.
struct Rig {
    IsmFixture f;
    QPointer<RefreshPanel> panel;
    Rig() {
        f.host.registerWindow(kName, [](IsmState &ism) { return new RefreshPanel(ism); });
        f.host.showWindow(kName);
        panel = static_cast<RefreshPanel *>(f.host.findWindow(kName));
    }
    RegisterImage &image() { return panel->registerImage(); }
};

} // namespace

class TestRegisterRefresh : public QObject {
    Q_OBJECT

private slots:
    void eachKind_data();
    void eachKind();
    void laterStepsReadWhatHandlersStored();
    void missingControlsAreSkippedNamedAndSaid();
    void settleCheckRunsOnceAfterTheSteps();
    void listStepInsteadOfHandler_data();
    void listStepInsteadOfHandler();
    void panelClosedByAHandlerEndsTheRun();
};

void TestRegisterRefresh::eachKind_data() {
    QTest::addColumn<int>("reg0");
    QTest::addColumn<QList<int>>("regs1to4");
    QTest::addColumn<bool>("fillOnRefill");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("handlerRuns");
    const QList<int> plain{0, 0, 0, 0};

    // Bits 7:6 hold 2, which differs from the entry 0 set in the constructor, so the list moves to
    // entry 2 and its handler runs.
    QTest::newRow("list entry") << 0b10000000 << plain << false << "cmbA"
                                << "2" << true;
    QTest::newRow("list entry already shown: nothing runs")
        << 0b00000000 << plain << false << "cmbA"
        << "0" << false;
    // Bits 7:6 hold 3, but cmbA has only entries 0 to 2. The list stays at 0, no handler runs and
    // the image keeps the 3.
    QTest::newRow("list without that entry stays, bits kept")
        << 0b11000000 << plain << false << "cmbA"
        << "0" << false;
    // Bits 5:4 hold 2, which shows as list position 1.
    QTest::newRow("list minus one") << 0b00100000 << plain << false << "cmbM"
                                    << "1" << true;
    QTest::newRow("list minus one of 0 clears the selection")
        << 0b00000000 << plain << false << "cmbM"
        << "-1" << true;
    QTest::newRow("list minus one of 3 has no entry") << 0b00110000 << plain << false << "cmbM"
                                                      << "0" << false;
    // Bit 3 is set, but cmbE has no items without the refill, so it stays unselected.
    QTest::newRow("skipped while empty") << 0b00001000 << plain << false << "cmbE"
                                         << "-1" << false;
    QTest::newRow("set once the refill filled it") << 0b00001000 << plain << true << "cmbE"
                                                   << "1" << true;
    QTest::newRow("check") << 0b00000100 << plain << false << "chkC"
                           << "1" << true;
    QTest::newRow("option pair, 0") << 0b00000000 << plain << false << "optF"
                                    << "0" << true;
    QTest::newRow("option pair, 1") << 0b00000010 << plain << false << "optF"
                                    << "1" << true;
    QTest::newRow("fixed label texts, 0") << 0b0 << plain << false << "lblT"
                                          << "zero" << false;
    QTest::newRow("fixed label texts, 1") << 0b1 << plain << false << "lblT"
                                          << "one" << false;
    QTest::newRow("decimal") << 0 << QList<int>{200, 0, 0, 0} << false << "txtD"
                             << "200" << true;
    // 13 halved shows as 6.5. Its handler doubles the text back to 13, leaving the image
    // unchanged.
    QTest::newRow("half of an odd value") << 0 << QList<int>{0, 13, 0, 0} << false << "txtH"
                                          << "6.5" << true;
    QTest::newRow("half of an even value") << 0 << QList<int>{0, 12, 0, 0} << false << "txtH"
                                           << "6" << true;
    QTest::newRow("hex-h") << 0 << QList<int>{0, 0, 0x0A, 0} << false << "txtX"
                           << "0Ah" << true;
    QTest::newRow("hex-h of 0xFF") << 0 << QList<int>{0, 0, 0xFF, 0} << false << "txtX"
                                   << "FFh" << true;
    // Register 4 bit 7 is set. The step's index 1 makes the control the label named "lblB(1)".
    QTest::newRow("0/1 label") << 0 << QList<int>{0, 0, 0, 0x80} << false << "lblB(1)"
                               << "1" << false;
}

void TestRegisterRefresh::eachKind() {
    QFETCH(int, reg0);
    QFETCH(QList<int>, regs1to4);
    QFETCH(bool, fillOnRefill);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    QFETCH(bool, handlerRuns);
    Rig r;
    r.image().setValue(0, reg0);
    for (int reg = 1; reg <= 4; ++reg)
        r.image().setValue(reg, regs1to4[reg - 1] | (reg == 4 ? 0x35 : 0));
    const RegisterImage before = r.image();
    r.panel->fillOnRefill = fillOnRefill;

    QVERIFY(r.panel->run());

    QCOMPARE(shown(*r.panel, control), expected);
    // An option handler is recorded with the chosen index, so the name to look for is built from
    // the expected index.
    const QString handler = control == "optF" ? "optF(" + expected + ")" : control;
    QCOMPARE(r.panel->ran.contains(handler), handlerRuns);
    // The handlers store back what they were given; fields without an entry
    // and bits no step shows (register 4 bits 6:0) keep the image's values.
    for (int reg = 0; reg <= 4; ++reg)
        QCOMPARE(r.image().value(reg), before.value(reg));
    QVERIFY(r.f.messages.boxes.isEmpty());
}

void TestRegisterRefresh::laterStepsReadWhatHandlersStored() {
    Rig r;
    // Bits 7:6 hold 1. The handler moves register 5 from 7 to 101, and then the txtS step reads
    // 101.
    r.image().setValue(0, 0b01000000); // the first list at entry 1
    r.image().setValue(5, 7);
    QVERIFY(r.panel->run());
    // Its handler wrote 101 into register 5 before that step read it.
    QCOMPARE(shown(*r.panel, "txtS"), QString("101"));
    QCOMPARE(r.image().value(5), 101);
    QCOMPARE(r.panel->ran.first(), QString("cmbA"));
    // Refill is the third entry in kSteps, after cmbM's step.
    QVERIFY(r.panel->ran.indexOf("refill") > r.panel->ran.indexOf("cmbM"));
}

// A step whose control does not exist is skipped, and the runner says so;
// the table test names it.
void TestRegisterRefresh::missingControlsAreSkippedNamedAndSaid() {
    Rig r;
    // The first control does not exist and the second is a text box, not a check box. The third
    // asks for lblB with index 2, but only index 1 exists.
    const std::array<RefreshStep, 4> steps{{
        {"cmbNowhere", -1, 0, 7, 6, K::List},
        {"txtD", -1, 0, 7, 6, K::Check}, // exists, but is no check box
        {"lblB", 2, 4, 7, 7, K::BitLabel},
        {"txtD", -1, 1, 7, 0, K::Decimal},
    }};
    QCOMPARE(r.panel->missingRefreshControls(steps),
             (QStringList{"cmbNowhere", "txtD", "lblB(2)"}));
    // The Refill step names no control, so the full table reports nothing missing.
    QCOMPARE(r.panel->missingRefreshControls(kSteps), QStringList());
    r.image().setValue(1, 42);
    // Each skipped step must warn exactly once: QTest fails the test if an expected message does
    // not arrive.
    for (const char *missing : {"cmbNowhere", "txtD", "lblB(2)"})
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("RefreshPanel: no control %1 for its refresh step")
                           .arg(QLatin1String(missing))));
    // A skipped step does not stop the run. The fourth step still shows register 1's 42.
    QVERIFY(r.panel->run(steps));
    QCOMPARE(shown(*r.panel, "txtD"), QString("42"));
}

// A check of fields that several steps set runs once, after the last step's
// handler and before the labels.
void TestRegisterRefresh::settleCheckRunsOnceAfterTheSteps() {
    Rig r;
    // Registers 1 and 2 differ from what txtD and txtH show, so both handlers run before the
    // settle check.
    r.image().setValue(1, 7);
    r.image().setValue(2, 8);
    QVERIFY(r.panel->run());
    QCOMPARE(r.panel->ran.count("settle"), 1);
    QCOMPARE(r.panel->ran.last(), QString("labels"));
    // The settle check runs second to last, just before the labels.
    QCOMPARE(r.panel->ran.indexOf("settle"), r.panel->ran.size() - 2);
    QVERIFY(r.panel->ran.indexOf("txtH") < r.panel->ran.indexOf("settle"));
}

// A list step with an insteadOfHandler sets the list without its handler and
// runs that where the handler would run; the handler's other writes (register
// 5) never happen.
void TestRegisterRefresh::listStepInsteadOfHandler_data() {
    QTest::addColumn<int>("reg0");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("insteadRuns");
    QTest::newRow("new entry") << 0b10000000 << "2" << true;
    QTest::newRow("entry already shown") << 0b00000000 << "0" << false;
    QTest::newRow("no entry, bits kept") << 0b11000000 << "0" << false;
}

void TestRegisterRefresh::listStepInsteadOfHandler() {
    QFETCH(int, reg0);
    QFETCH(QString, expected);
    QFETCH(bool, insteadRuns);
    Rig r;
    r.image().setValue(0, reg0);
    r.image().setValue(5, 7);
    const std::array<RefreshStep, 1> steps{{
        {.control = "cmbA",
         .reg = 0,
         .high = 7,
         .low = 6,
         .kind = K::List,
         .insteadOfHandler = &storeFirstList},
    }};
    QVERIFY(r.panel->run(steps));
    QCOMPARE(shown(*r.panel, "cmbA"), expected);
    QStringList ran{"settle", "labels"};
    if (insteadRuns)
        ran.prepend("cmbA step");
    QCOMPARE(r.panel->ran, ran);
    QCOMPARE(r.image().value(0), reg0);
    // Register 5 keeps its 7 because cmbA's handler never ran.
    QCOMPARE(r.image().value(5), 7);
    // A user's choice still runs the handler.
    emit r.panel->findChild<ComboBox *>("cmbA")->activated(1);
    QCOMPARE(r.panel->ran.last(), QString("cmbA"));
    QCOMPARE(r.image().value(5), 101);
}

void TestRegisterRefresh::panelClosedByAHandlerEndsTheRun() {
    Rig r;
    // txtD's field changes and makes its handler close the window. Register 2's 9 would also
    // change txtH's text, but that step must never run.
    r.image().setValue(1, 5);
    r.image().setValue(2, 9);
    r.panel->onDecimal = [&r] { r.f.host.unloadWindow(kName); };
    QVERIFY(!r.panel->run());
    QVERIFY(!r.panel->ran.contains("txtH"));
    // The window's deletion is pending; delivering deferred deletes finishes it and clears the
    // QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!r.panel);
}

QTEST_MAIN(TestRegisterRefresh)
#include "tst_register_refresh.moc"
