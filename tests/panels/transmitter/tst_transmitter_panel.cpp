// The transmitter panel type with a second set of parameters: no revision
// rule, three bands, pm0 with its own caption and the power-setting bytes
// following their word box, as the ZA62 has them.

#include "panels/transmitter/nell_v2.h"
#include "platform/controls/controls.h"
#include "support/ism_fixture.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Names the panel's protected Load steps for a step list of its own.
struct Steps : TransmitterPanel {
    static QList<TransmitterLoadStep> withoutRevision() {
        return {&Steps::loadPaths,
                &Steps::loadStartBandConstants,
                &Steps::loadStartWords,
                &Steps::loadLowBatteryStart,
                &Steps::loadStartFrequency,
                &Steps::loadSettingLists,
                &Steps::loadRevisionAndModulationLists};
    }
};

TransmitterPanelParams withoutRevisionRule() {
    TransmitterPanelParams p = NellV2::za61Params();
    p.windowName = "Variant";
    p.link.bands = standardBands().mid(1);
    p.revisionEntries = {"'B' or below"};
    p.revisionRule.reset();
    p.loadSteps = Steps::withoutRevision();
    p.pm0Caption = "Disable clock output";
    p.pm0LabelName.clear();
    p.sampleBytes = {
        {"Ctrlw", "Ctrlw", 1, 2, 1, false},        {"Freqw", "Freqw", 4, 5, 3, false},
        {"OutPowerw", "OutPowerw", 6, 7, 5, true}, {"PowerMw", "PowerMw", 8, 9, 7, false},
        {"LBDw", "LBDw", 10, 11, 9, false},
    };
    return p;
}

} // namespace

class TestTransmitterPanel : public QObject {
    Q_OBJECT
private slots:
    void panelWithoutRevisionRule();
};

void TestTransmitterPanel::panelWithoutRevisionRule() {
    IsmFixture fx;
    TransmitterPanel panel(fx.state, withoutRevisionRule());
    panel.Form_Load();
    const auto box = [&panel](const char *name) { return panel.findChild<TextBox *>(name); };

    QVERIFY(!panel.findChild<OptionButton *>("Band315"));
    QCOMPARE(panel.C2, 43);
    QCOMPARE(panel.revFlag(), 0);
    QCOMPARE(box("Text6")->Text(), QString("B0H"));
    QCOMPARE(panel.var11, QString());

    // The selector runs nothing: eight power steps, and ASK adds 8.
    auto *power = panel.findChild<ComboBox *>("OutputPower");
    panel.findChild<ComboBox *>("Revision")->setText("'C' or below");
    QCOMPARE(power->ListCount(), 8);
    panel.findChild<ComboBox *>("Modulation")->setText("ASK");
    QCOMPARE(box("OutPowerw")->Text(), QString("B8"));
    power->setText("-21 dB");
    QCOMPARE(box("OutPowerw")->Text(), QString("BF"));

    // The power-setting pair follows its word box; the low-battery word
    // writes its own pair only.
    QCOMPARE(box("Text6")->Text(), QString("BFH"));
    QCOMPARE(box("Text7")->Text(), QString("00H"));
    QCOMPARE(panel.var5, QString("BFH"));
    panel.LBD->setText("4");
    panel.LBD_LostFocus();
    QCOMPARE(box("Text10")->Text(), QString("C2H"));
    QCOMPARE(box("Text11")->Text(), QString("04H"));
    QCOMPARE(panel.var11, QString());

    // pm0 carries its own caption and its own bold.
    auto *pm0 = panel.findChild<CheckBox *>("pm0");
    QCOMPARE(pm0->text(), QString("Disable clock output"));
    QVERIFY(!panel.findChild<Label *>("za61ck"));
    pm0->click();
    QVERIFY(pm0->font().bold());
    QCOMPARE(box("PowerMw")->Text(), QString("C001"));
    QCOMPARE(box("Text9")->Text(), QString("01H"));
}

QTEST_MAIN(TestTransmitterPanel)
#include "tst_transmitter_panel.moc"
