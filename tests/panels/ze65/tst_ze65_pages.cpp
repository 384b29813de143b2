/*
 * Qt Test cases for the ZE65 register page selector. Picking page 1 shows page-1 values in image
 * columns 5 and 6 and keeps the page-0 values in Page0Backup. It also disables the page-0 frames
 * and the update buttons and enables the EOL lists. Picking page 0 restores the columns and copies
 * the page-1 edits to columns 32 and 33. checkPage asserts the whole widget and image state
 * expected on one page.
 */
#include "support/ism_fixture.h"
#include "ze65_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Ze65Fixture = Ze65On<IsmFixture>;

// Frames locked on page 1 (and unlocked on page 0).
const QStringList kLockedFrames{
    "fraPKTCFG_Config2", "fraPKTCFG_Config0", "fraPKTCFG_Config1",  "fraOSCCFG_Config",
    "fraTXCFG_Config",   "fraSYNCFG_Config0", "fraSYNCFG_Config1",  "fraSYNCFG_Config2",
    "fraSYNCFG_Config3", "fraRXCFG_Config0",  "fraRXCFG_Config1",   "fraRXCFG_Config2",
    "fraRXCFG_Config3",  "fraRXCFG_Config4",  "fraRXCFG_Config5",   "fraIRQCFG_Config0",
    "fraIRQCFG_Config1", "fraIRQCFG_Config2", "fraMCFG_Config0",    "fraMCFG_Config1",
    "fraMCFG_Config2",   "fraMCFG_Config3",   "fraMCFG_Config6To8", "fraMCFG_Config9To11",
    "fraMCFG_Config12"};
// Never touched by the page change; the frames of 0x13 and 0x0C stay
// disabled at the start's FSK and continuous mode.
const QStringList kFreeFrames{"fraPKTCFG_Config3", "EOL_Config"};

// Checks the pageOneShown flag, each locked and free frame, the eight update buttons, the three
// EOL lists, Picture4's visibility, the selector's base colour and the page bit stored in image
// column 0x1F.
void checkPage(const Ze65Fixture &f, int page) {
    ZE65 *p = f.panel();
    QCOMPARE(p->pageOneShown(), page == 1);
    for (const QString &name : kLockedFrames)
        QVERIFY2(p->frame(name)->isEnabled() == (page == 0), qPrintable(name));
    for (const QString &name : kFreeFrames)
        QVERIFY2(p->frame(name)->isEnabled(), qPrintable(name));
    // The Config4 and Config5 frames are disabled on both pages at the start's FSK and
    // continuous-mode settings.
    QVERIFY(!p->frame("fraMCFG_Config4")->isEnabled());
    QVERIFY(!p->frame("fraMCFG_Config5")->isEnabled());
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.require<CommandButton>("cmdUpdate", i)->isEnabled(), page == 0);
    for (const char *name : {"EOL_enable", "EOL_Voltage", "EOL_Mapping"})
        QCOMPARE(f.combo(name)->isEnabled(), page == 1);
    QCOMPARE(f.require<Label>("Picture4")->isVisibleTo(p), page == 1);
    QCOMPARE(f.combo("Page_Sel")->palette().color(QPalette::Base),
             page == 1 ? QColor(Qt::red) : QColor(Qt::white));
    QCOMPARE(p->registerImage().at(0x1F, 0), page);
}

} // namespace

class TestZE65Pages : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void roundTrip();
    void samePageAgain();
    void voltageSendOnPageOne_data();
    void voltageSendOnPageOne();
};

void TestZE65Pages::startState() {
    Ze65Fixture f;
    QCOMPARE(f.combo("Page_Sel")->Text(), QString("Reg. Page 0"));
    // The selector shows its text while no entry is selected, as ListIndex -1.
    QCOMPARE(f.combo("Page_Sel")->ListIndex(), -1);
    QCOMPARE(f.combo("EOL_enable")->Text(), QString("Voltage Monitor Disabled"));
    QCOMPARE(f.combo("EOL_enable")->ListIndex(), -1);
    QCOMPARE(f.combo("EOL_Voltage")->Text(), QString("1.79VDC"));
    QCOMPARE(f.combo("EOL_Mapping")->Text(), QString("Monitor not connected"));
    QCOMPARE(f.items<ComboBox>("EOL_Voltage").last(), QString("2.20v"));
    QCOMPARE(f.items<ComboBox>("EOL_Mapping")[1], QString("Monitor Conected to pin 24"));
    QCOMPARE(f.panel()->Page0Backup.value(5), 0);
    QVERIFY(!f.panel()->pageOneShown());
}

void TestZE65Pages::roundTrip() {
    Ze65Fixture f;
    f.pick("Page_Sel", 1);
    checkPage(f, 1);
    // On page 1, columns 5 and 6 hold 0xB1 and 0x16, and the backup holds page 0's 0xC6 and 0x6B.
    // Labels 32 and 33 show the page-1 registers under addresses 05 and 06, while labels 5 and 6
    // go blank.
    QCOMPARE(f.value(5), 0xB1);
    QCOMPARE(f.value(6), 0x16);
    QCOMPARE(f.panel()->Page0Backup.value(5), 0xC6);
    QCOMPARE(f.panel()->Page0Backup.value(6), 0x6B);
    QCOMPARE(f.label(32), QString("05B1"));
    QCOMPARE(f.label(33), QString("0616"));
    QCOMPARE(f.label(5), QString());
    QCOMPARE(f.label(6), QString());
    // The page bit is in the image but the label of 0x1F keeps its text.
    QCOMPARE(f.label(0x1F), QString("1F00"));

    // Voltage entry 7 turns 0xB1 into 0xB7 in column 5. Column 32 keeps 0xB1 until the page
    // changes back.
    f.pick("EOL_Voltage", 7);
    QCOMPARE(f.value(5), 0xB7);
    QCOMPARE(f.label(32), QString("05B7"));
    QCOMPARE(f.value(32), 0xB1);
    // Mapping entry 1 sets bit 6 of column 6, so 0x16 becomes 0x56.
    f.pick("EOL_Mapping", 1);
    QCOMPARE(f.value(6), 0x56);
    QCOMPARE(f.label(33), QString("0656"));
    f.pick("EOL_Mapping", 0);
    f.pick("EOL_enable", 0);
    QCOMPARE(f.value(5), 0xB7);

    // Going back to page 0 copies the page-1 values into columns 32 and 33 (0xB7 and 0x16) and
    // restores 0xC6 and 0x6B from the backup. Label 32 becomes "20B7".
    f.pick("Page_Sel", 0);
    checkPage(f, 0);
    QCOMPARE(f.value(32), 0xB7);
    QCOMPARE(f.value(33), 0x16);
    QCOMPARE(f.value(5), 0xC6);
    QCOMPARE(f.value(6), 0x6B);
    QCOMPARE(f.labels(), [] {
        QStringList labels = kDefaultLabels;
        labels[32] = "20B7";
        return labels;
    }());
}

void TestZE65Pages::samePageAgain() {
    Ze65Fixture f;
    // Page 0 chosen while page 0 is shown: nothing moves.
    f.pick("Page_Sel", 0);
    checkPage(f, 0);
    QCOMPARE(f.labels(), kDefaultLabels);

    f.pick("Page_Sel", 1);
    f.pick("EOL_Voltage", 7);
    // Page 1 again: no second swap, so the edit and the backup stay.
    f.pick("Page_Sel", 1);
    checkPage(f, 1);
    QCOMPARE(f.value(5), 0xB7);
    QCOMPARE(f.panel()->Page0Backup.value(5), 0xC6);
}

void TestZE65Pages::voltageSendOnPageOne_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("waits");
    // With the port open, columns 5 and 6 go out as page-1 registers, followed by column 32 with
    // its stale 0xB1, with two waits.
    QTest::newRow("open") << true << QStringList{"W05B7\r", "W0616\r", "W20B1\r"} << 0 << 2;
    // Register 0x05 fails, 0x06 is skipped, column 32 still warns.
    QTest::newRow("closed") << false << QStringList{} << 2 << 1;
}

void TestZE65Pages::voltageSendOnPageOne() {
    QFETCH(bool, open);
    QFETCH(int, warnings);
    QFETCH(int, waits);
    Ze65Fixture f;
    f.pick("Page_Sel", 1);
    f.pick("EOL_Voltage", 7);
    if (open)
        f.openPort();
    f.click("cmdRegisterSend", 32);
    QTEST(f.serial.writes, "writes");
    QCOMPARE(f.messages.boxes.size(), warnings);
    QCOMPARE(f.clock.waits, waits);
    // On page 1 the page selector's register goes out with its page bit.
    if (open) {
        // Register 0x1F is sent with 01, its page bit set.
        f.click("cmdRegisterSend", 0x1F);
        QCOMPARE(f.serial.writes.last(), QString("W1F01\r"));
    }
}

QTEST_MAIN(TestZE65Pages)
#include "tst_ze65_pages.moc"
