// A register panel's object against its window: Reset and the close box
// rebuild the window; what survives depends on where the object lives, and a
// running scan never does.

#include "panels/register/register_panel.h"
#include "platform/controls/controls.h"
#include "regimage/shared_functions.h"
#include "support/ism_fixture.h"

#include <QPointer>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kName = QStringLiteral("TestPanel");

RegisterPanelParams testParams() {
    RegisterPanelParams p;
    p.registers = 8;
    p.defaults = {{0, 0x28}, {1, 0x88}};
    return p;
}

// A small panel on the base: two registers with defaults, a label each.
class TestPanel : public RegisterPanel {
public:
    // Object with the window.
    explicit TestPanel(IsmState &ism) : RegisterPanel(ism, kName, testParams()) { build(); }
    // Object kept by the main window; `created` counts its creations.
    TestPanel(IsmState &ism, int &created)
        : RegisterPanel(ism, kName, testParams(),
                        ism.objects.obtain<RegisterPanelObject>(kName, [&created] {
                            ++created;
                            return std::make_unique<RegisterPanelObject>(8);
                        })) {
        build();
    }
    void Form_Load() override {
        LoadDefaultRegisters();
        RefreshRegisterLabels();
    }

private:
    void build() {
        for (int reg = 0; reg < 2; ++reg)
            addRegisterLabel(reg, this);
    }
};

} // namespace

class TestRegisterPanelObject : public QObject {
    Q_OBJECT

private slots:
    void windowRebuiltObjectKept_data();
    void windowRebuiltObjectKept();
};

void TestRegisterPanelObject::windowRebuiltObjectKept_data() {
    QTest::addColumn<bool>("lasting");
    QTest::addColumn<bool>("byReset"); // else by the close box
    QTest::newRow("own object, Reset") << false << true;
    QTest::newRow("own object, closed") << false << false;
    QTest::newRow("lasting object, Reset") << true << true;
    QTest::newRow("lasting object, closed") << true << false;
}

void TestRegisterPanelObject::windowRebuiltObjectKept() {
    QFETCH(bool, lasting);
    QFETCH(bool, byReset);
    IsmFixture fx;
    int created = 0;
    fx.host.registerWindow(kName, [lasting, &created](IsmState &ism) -> ChildWindow * {
        return lasting ? new TestPanel(ism, created) : new TestPanel(ism);
    });
    fx.host.showWindow(kName);
    QPointer<TestPanel> old = static_cast<TestPanel *>(fx.host.findWindow(kName));
    QVERIFY(old);

    // A default register changed, a register without default written, a scan
    // running.
    old->registerImage().setValue(0, 0x11);
    old->registerImage().setValue(5, 0x55);
    old->panelObject().band_scan = 1;

    if (byReset) {
        old->Reset();
        QCoreApplication::processEvents();
    } else {
        fx.host.unloadWindow(kName);
        fx.host.showWindow(kName);
    }
    auto *fresh = static_cast<TestPanel *>(fx.host.findWindow(kName));
    QVERIFY(fresh && fresh != old);

    // Load writes the defaults in either case.
    QCOMPARE(fresh->registerImage().value(0), 0x28);
    QCOMPARE(fresh->registerLabel(0)->Caption(), QString("0028"));
    // The rest survives only with a lasting object, created once per run;
    // the scan ends with the window in either case.
    QCOMPARE(fresh->registerImage().value(5), lasting ? 0x55 : 0);
    QCOMPARE(fresh->panelObject().band_scan, std::int16_t(0));
    QCOMPARE(created, lasting ? 1 : 0);
    QCOMPARE(fx.state.objects.find<RegisterPanelObject>(kName) != nullptr, lasting);
}

QTEST_MAIN(TestRegisterPanelObject)
#include "tst_register_panel_object.moc"
