// The link claim: taken only when free, moved only by its holder, freed by
// the holder's last step or by the close of the holder's window.

#include "link/link_claim.h"
#include "shell/state/child_window.h"
#include "support/ism_fixture.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

class TestLinkClaim : public QObject {
    Q_OBJECT

private slots:
    void onlyTheHolderMovesIt() {
        LinkClaim claim;
        QObject first;
        QObject second;
        QVERIFY(claim.take(&first, 1));
        QVERIFY(!claim.take(&second, 1));
        claim.advance(&second, 0);
        claim.release(&second);
        QCOMPARE(int(claim), 1);
        claim.advance(&first, 2);
        QVERIFY(claim.heldBy(&first));
        claim.advance(&first, 0);
        QVERIFY(claim.isFree());
        QVERIFY(!claim.heldBy(&first));
        QVERIFY(claim.take(&second, 5));
    }

    // A value written without a holder (another window's step as the tests
    // play it) is nobody's to release.
    void writtenValueIsNobodys() {
        LinkClaim claim;
        QObject holder;
        claim = 20;
        QVERIFY(!claim.take(&holder, 1));
        claim.release(&holder);
        QCOMPARE(claim.value(), 20);
    }

    // Whatever window holds the claim frees it when it closes, and only then.
    void closingTheHolderFreesIt() {
        IsmFixture fx;
        fx.host.registerWindow(
            "Holder", [](IsmState &ism) { return new ChildWindow(ism, QStringLiteral("Holder")); });
        fx.host.registerWindow(
            "Other", [](IsmState &ism) { return new ChildWindow(ism, QStringLiteral("Other")); });
        fx.host.showWindow("Holder");
        fx.host.showWindow("Other");
        QVERIFY(fx.state.CommState.take(fx.host.findWindow("Holder"), 3));
        fx.host.unloadWindow("Other");
        QCOMPARE(int(fx.state.CommState), 3);
        fx.host.unloadWindow("Holder");
        QVERIFY(fx.state.CommState.isFree());
    }
};

QTEST_MAIN(TestLinkClaim)
#include "tst_link_claim.moc"
