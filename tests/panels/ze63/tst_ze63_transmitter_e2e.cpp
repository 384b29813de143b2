// ZE63 modem, receiver and transmitter fields reaching a simulated loadboard:
// the handlers only change the image; the send-all carries it to the board.

#include "support/e2e_fixture.h"
#include "ze63_driver.h"

#include <QtTest>

#include <algorithm>

using namespace corvina;
using namespace corvina::test;

using Ze63E2e = Ze63On<E2eFixture>;

class TestZE63FieldsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fieldsGoOutWithTheSendAll();
};

void TestZE63FieldsEndToEnd::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestZE63FieldsEndToEnd::fieldsGoOutWithTheSendAll() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    // D 0 couples the deviation (R 1) and sets the TX filter to 15.
    f.require<TextBox>("txtMCFG_Bit_Rate_D")->setText("0");
    auto *modulation = f.require<ComboBox>("cmbMCFG_FSK_OOK");
    emit modulation->activated(modulation->findExact("OOK"));
    f.require<TextBox>("txtMCFG_OOK_Thresh")->setText("6.5");
    f.require<CheckBox>("chkOSCCFG_Clkout_En")->click();
    f.require<TextBox>("txtRXCFG_BW_filt")->setText("15");
    QTest::qWait(50);
    QVERIFY(f.board.received().isEmpty());

    f.click("cmdUpdate", 5);
    QVERIFY(f.board.waitForCommands(31));
    const QList<QPair<int, int>> expected{{0x01, 0x48}, {0x02, 0x01}, {0x03, 0x00}, {0x04, 0x0D},
                                          {0x10, 0xAF}, {0x1A, 0xF0}, {0x1B, 0x3C}};
    // The board records the lines before it stores their values.
    E2eFixture::waitUntil([&] {
        return std::all_of(expected.begin(), expected.end(), [&](const auto &row) {
            return f.board.registerValue(row.first) == row.second;
        });
    });
    for (const auto &[reg, value] : expected)
        QCOMPARE(f.board.registerValue(reg), value);
    QVERIFY(f.messages.boxes.isEmpty());
}

QTEST_MAIN(TestZE63FieldsEndToEnd)
#include "tst_ze63_transmitter_e2e.moc"
