/*
 * Tests the za60 transmitter panel hosted alone in an IsmFixture: each test builds a Panel, which
 * creates the window through a WindowDriver and shows it, then finds controls by name. An entry
 * typed into Text1 takes effect only on Return, which sets the panel's 16-bit frequencyMHz, the
 * crystal text in Text2, the band caption and which band image shows. The fixture's serial fake
 * records writes, so the load test can check that loading sends nothing. Unloading through the
 * host discards the window, so the next show starts from the load state again.
 */
#include "panels/transmitter/za60.h"
#include "platform/controls/controls.h"
#include "support/ism_fixture.h"
#include "support/window_driver.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Member order matters: fx is declared first, so its host exists when hostedWindow builds ui, and
// the constructor body shows the window only after both are made.
struct Panel {
    IsmFixture fx;
    WindowDriver<za60> ui = hostedWindow<za60>(fx.host, "za60");
    Panel() { fx.host.showWindow("za60"); }
    // Reads the window through the driver on each call; after the host unloads the panel it
    // returns null, so a caller should not keep the pointer across an unload.
    za60 *w() const { return ui.window(); }
    // Fails through require when no child of that name and type exists; c<QWidget> lets shown()
    // look up controls of any kind.
    template <typename T = TextBox> T *c(const QString &name) const {
        return ui.template require<T>(name);
    }
    // isHidden is true only for a control hidden on its own, so the answer does not depend on the
    // top window being on screen.
    bool shown(const QString &name) const { return !c<QWidget>(name)->isHidden(); }
};

} // namespace

class TestZa60 : public QObject {
    Q_OBJECT
private slots:
    void loadState();
    void entries_data();
    void entries();
    void leavingWithoutEnterChangesNothing();
    void hideAndShowAgain();
};

void TestZa60::loadState() {
    Panel p;
    QCOMPARE(p.w()->Caption(), QString("ZA60"));
    QCOMPARE(p.w()->Height(), 9100);
    QCOMPARE(p.w()->Width(), 17190);
    QCOMPARE(p.w()->frequencyMHz(), std::int16_t(433));
    QCOMPARE(p.c("Text1")->Text(), QString());
    QCOMPARE(p.c("Text2")->Text(), QString(" "));
    QCOMPARE(p.c<Label>("Label3")->Caption(), QString("Band"));
    QVERIFY(p.shown("Image4") && !p.shown("Image3") && !p.shown("Image1"));
    // Image1 starts hidden but already holds its picture.
    QVERIFY(!p.c<Label>("Image1")->pixmap().isNull());
    QVERIFY(p.fx.serial.writes.isEmpty());
}

// The crystal column is the rounded MHz over 32, e.g. 433 / 32 = 13.53125 and 349 / 32 = 10.90625;
// values from 350 up get the 400 band, lower ones, zero and negatives the 300 band.
void TestZa60::entries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("mhz");
    QTest::addColumn<QString>("crystal");
    QTest::addColumn<QString>("band");
    QTest::newRow("433") << "433" << 433 << "13.53125"
                         << "400 Mhz Band";
    QTest::newRow("315") << "315" << 315 << "9.84375"
                         << "300 Mhz Band";
    QTest::newRow("350 ends in 400") << "350" << 350 << "10.9375"
                                     << "400 Mhz Band";
    QTest::newRow("349.6 rounds to 350") << "349.6" << 350 << "10.9375"
                                         << "400 Mhz Band";
    QTest::newRow("349.4 rounds to 349") << "349.4" << 349 << "10.90625"
                                         << "300 Mhz Band";
    // Halves round to the even neighbour: 432.5 gives 432 (13.5) and 433.5 gives 434 (13.5625).
    QTest::newRow("432.5 half to even") << "432.5" << 432 << "13.5"
                                        << "400 Mhz Band";
    QTest::newRow("433.5 half to even") << "433.5" << 434 << "13.5625"
                                        << "400 Mhz Band";
    // Text with no leading number, empty included, reads as 0, which lands in the 300 band with
    // crystal 0.
    QTest::newRow("empty") << "" << 0 << "0"
                           << "300 Mhz Band";
    QTest::newRow("no leading number") << "MHz 433" << 0 << "0"
                                       << "300 Mhz Band";
    // Out-of-range values clamp to the 16-bit limits: 40000 gives 32767 and 32767 / 32 =
    // 1023.96875, while -1e9 gives -32768 and -1024.
    QTest::newRow("above 16 bits") << "40000" << 32767 << "1023.96875"
                                   << "400 Mhz Band";
    QTest::newRow("below 16 bits") << "-1e9" << -32768 << "-1024"
                                   << "300 Mhz Band";
    // 32767.5 would round to the even 32768, one past the 16-bit maximum, so it clamps to 32767
    // like 40000.
    QTest::newRow("32767.5 is clamped") << "32767.5" << 32767 << "1023.96875"
                                        << "400 Mhz Band";
}

// The entry is set directly and committed with a Return key press; QTEST compares against the mhz
// and crystal columns by name.
void TestZa60::entries() {
    QFETCH(QString, entry);
    QFETCH(QString, band);
    Panel p;
    auto *box = p.c("Text1");
    box->setText(entry);
    QTest::keyClick(box, Qt::Key_Return);
    QTEST(int(p.w()->frequencyMHz()), "mhz");
    QTEST(p.c("Text2")->Text(), "crystal");
    QCOMPARE(p.c<Label>("Label3")->Caption(), band);
    // Image1 goes with the 400 band and Image3 with the 300 band, so exactly one of them shows;
    // Image4 stays shown in both.
    const bool upper = band.startsWith("400");
    QCOMPARE(p.shown("Image1"), upper);
    QCOMPARE(p.shown("Image3"), !upper);
    QVERIFY(p.shown("Image4"));
    QCOMPARE(box->Text(), entry); // the key passes, the entry stays
}

// Typing and then losing focus must not commit: crystal, band caption and frequency keep their
// load values until Return.
void TestZa60::leavingWithoutEnterChangesNothing() {
    Panel p;
    auto *box = p.c("Text1");
    QTest::keyClicks(box, "315");
    emit box->LostFocus();
    QCOMPARE(p.c("Text2")->Text(), QString(" "));
    QCOMPARE(p.c<Label>("Label3")->Caption(), QString("Band"));
    QCOMPARE(p.w()->frequencyMHz(), std::int16_t(433));
}

// The main window's hide unloads the panel, so it comes back in its load
// state.
void TestZa60::hideAndShowAgain() {
    Panel p;
    p.c("Text1")->setText("315");
    QTest::keyClick(p.c("Text1"), Qt::Key_Return);
    p.fx.host.hideWindow("za60");
    p.fx.host.unloadWindow("za60");
    QVERIFY(!p.w());
    // The new show loads a fresh window, so the 315 entered before is gone from every control.
    p.fx.host.showWindow("za60");
    QCOMPARE(p.c("Text1")->Text(), QString());
    QCOMPARE(p.c("Text2")->Text(), QString(" "));
    QCOMPARE(p.c<Label>("Label3")->Caption(), QString("Band"));
    QVERIFY(!p.shown("Image3") && !p.shown("Image1"));
}

QTEST_MAIN(TestZa60)
#include "tst_za60.moc"
