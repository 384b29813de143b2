// The main window's workspace: scroll bars for a child that reaches past it,
// the Window menu's arrangements with fixed and sizable children, and the
// operations that only code reaches, called by name.

#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/toolbar_button.h"
#include "support/shell_fixture.h"
#include "support/stand_ins.h"
#include "support/window_driver.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Whether the control lies whole inside the workspace's visible part.
bool inView(ISMmain &w, QWidget *control) {
    QWidget *viewport = w.mdiArea()->viewport();
    const QRect rect(control->mapTo(viewport, QPoint(0, 0)), control->size());
    return viewport->rect().contains(rect);
}

QRect area(ISMmain &w) {
    return w.mdiArea()->viewport()->rect();
}

} // namespace

class TestWorkspace : public QObject {
    Q_OBJECT
private slots:
    void scrollBarsReachAPanelPastTheWorkspace();
    void arrangementsSizeEveryChildByCode();
    void topLevelWindowWithFixedBorder();
    void operationsWithoutEntryPoint_data();
    void operationsWithoutEntryPoint();
};

void TestWorkspace::scrollBarsReachAPanelPastTheWorkspace() {
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    w.resize(640, 480);
    w.Toolbar1_ButtonMenuClick("ZE63");
    ShellFixture::settle();
    QScrollBar *across = w.mdiArea()->horizontalScrollBar();
    QScrollBar *down = w.mdiArea()->verticalScrollBar();
    QTRY_VERIFY(across->isVisible() && down->isVisible());

    // The buttons at the panel's bottom right come into view by scrolling.
    ChildWindow *panel = f.child("ZE63");
    auto *readRadio = panel->findChild<CommandButton *>("Command2");
    auto *update = panel->findChild<CommandButton *>("cmdUpdate(1)");
    QVERIFY(readRadio && update);
    QVERIFY(!inView(w, readRadio));
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QVERIFY(inView(w, readRadio));
    QVERIFY(inView(w, update));

    // A hidden panel takes no room: no scroll bars without a child past the
    // workspace, and none in a frame large enough for the panel.
    across->setValue(0);
    down->setValue(0);
    w.Toolbar1_ButtonClick("TRX");
    ShellFixture::settle();
    QTRY_VERIFY(!across->isVisible() && !down->isVisible());
    w.Toolbar1_ButtonClick("TRX");
    w.resize(1200, 900);
    ShellFixture::settle();
    QVERIFY(f.isShown("ZE63"));
    QTRY_VERIFY(!across->isVisible() && !down->isVisible());
    QVERIFY(inView(w, readRadio));
}

// Tilings and cascade move and size every child that is not minimised, the
// fixed ones included, by code; the twips size follows, and the user still
// cannot drag a fixed one to another size.
void TestWorkspace::arrangementsSizeEveryChildByCode() {
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    w.Toolbar1_ButtonMenuClick("ZE63");
    w.ShowDataTerminal();
    // A window without a size minimum of its own (the EEPROM programmer keeps
    // one, so a tiling cannot make it as low as the others).
    w.findChild<QAction *>("mnuHelpProducts")->trigger();
    ShellFixture::settle();
    const QStringList names = {"ZE63", "Terminal", "Products"};
    QList<QMdiSubWindow *> subs;
    for (const QString &name : names)
        subs << w.subWindow(name);
    const auto twipsFollow = [&] {
        for (const QString &name : names) {
            ChildWindow *window = f.child(name);
            QCOMPARE(window->Width(), pixelsToTwips(w.subWindow(name)->width()));
            QCOMPARE(window->Height(), pixelsToTwips(w.subWindow(name)->height()));
        }
    };

    w.findChild<QAction *>("mnuWTileHorizontal")->trigger();
    QSet<int> tops;
    for (QMdiSubWindow *sub : subs) {
        QCOMPARE(sub->x(), 0);
        QCOMPARE(sub->width(), area(w).width());
        QVERIFY(sub->height() < area(w).height() / 2);
        tops << sub->y();
    }
    QCOMPARE(tops.size(), 3);
    twipsFollow();

    w.findChild<QAction *>("mnuWTileVertical")->trigger();
    QSet<int> lefts;
    for (QMdiSubWindow *sub : subs) {
        QCOMPARE(sub->y(), 0);
        QCOMPARE(sub->height(), area(w).height());
        lefts << sub->x();
    }
    QCOMPARE(lefts.size(), 3);
    twipsFollow();

    // A user's drag on the tiled ZE63 changes nothing; code restores it.
    QMdiSubWindow *ze63 = w.subWindow("ZE63");
    const QSize tiled = ze63->size();
    const QPoint corner(ze63->width() - 2, ze63->height() - 2);
    dragFrame(ze63, corner, corner + QPoint(50, 50));
    QCOMPARE(ze63->size(), tiled);
    f.child("ZE63")->setWidth(14910);
    f.child("ZE63")->setHeight(9450);
    QCOMPARE(ze63->size(), QSize(twipsToPixels(14910), twipsToPixels(9450)));

    // Cascade: each child below and right of the one before, all in view.
    w.findChild<QAction *>("mnuWcascade")->trigger();
    const QList<QMdiSubWindow *> stacked = w.mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QPoint previous(-1, -1);
    for (QMdiSubWindow *sub : stacked) {
        if (sub->isHidden())
            continue;
        QVERIFY(sub->x() > previous.x() && sub->y() > previous.y());
        QVERIFY(area(w).contains(sub->geometry()));
        previous = sub->pos();
    }
    twipsFollow();
}

// A window of its own (the band-scan window's kind) with a fixed border is
// held at its size; its setters still size it, and a sizable one is free.
void TestWorkspace::topLevelWindowWithFixedBorder() {
    ShellFixture f;
    f.factory = [](const QString &name, IsmState &state) -> ChildWindow * {
        if (name != QLatin1String("Form1"))
            return createStandIn(name, state);
        auto *window = new ChildWindow(state, name);
        window->setBorder(ChildWindow::Border::FixedSingle);
        window->setWidth(6000);
        window->setHeight(4500);
        return window;
    };
    ISMmain &w = f.start();
    ChildWindow *window = w.loadWindow("Form1");
    QVERIFY(window && window->isWindow() && !w.subWindow("Form1"));
    const QSize size(twipsToPixels(6000), twipsToPixels(4500));
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    window->setHeight(5250);
    QCOMPARE(window->Height(), 5250);
    QCOMPARE(window->minimumSize(), QSize(size.width(), twipsToPixels(5250)));
    QCOMPARE(window->maximumSize(), QSize(size.width(), twipsToPixels(5250)));
    window->setBorder(ChildWindow::Border::Sizable);
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TestWorkspace::operationsWithoutEntryPoint_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("splashStays");
    QTest::newRow("ShowDataTerminal") << "ShowDataTerminal"
                                      << "Terminal" << false;
    QTest::newRow("ShowRfLinkWindow") << "ShowRfLinkWindow"
                                      << "IlseV1rflink" << false;
    QTest::newRow("ShowEepromWindow") << "ShowEepromWindow"
                                      << "eeprom" << false;
    QTest::newRow("ShowNellTestWindow") << "ShowNellTestWindow"
                                        << "NellV2test" << false;
    QTest::newRow("EEPROM_show") << "EEPROM_show"
                                 << "eeprom" << true;
    QTest::newRow("ze62_show") << "ze62_show"
                               << "GretaV3" << true;
    QTest::newRow("BrowseDocumentation") << "BrowseDocumentation"
                                         << "" << false;
    QTest::newRow("Connect") << "Connect"
                             << "" << false;
}

void TestWorkspace::operationsWithoutEntryPoint() {
    QFETCH(QString, operation);
    QFETCH(QString, shown);
    QFETCH(bool, splashStays);
    ShellFixture f;
    ISMmain &w = f.start();
    f.dialog->answerPath("/docs/sheet.pdf");
    QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(operation)));
    ShellFixture::settle();
    QCOMPARE(f.isShown("frmSplash"), splashStays);
    if (!shown.isEmpty())
        QVERIFY(f.isShown(shown));
    const IsmState &s = f.state();
    if (operation == "ShowDataTerminal")
        QVERIFY(s.Terminalon && f.messages->boxes.isEmpty());
    if (operation == "ShowRfLinkWindow")
        QVERIFY(s.RxLinkOn);
    if (operation == "ShowNellTestWindow")
        QVERIFY(s.NellV2testOn);
    if (operation.contains("Eeprom") || operation == "EEPROM_show") {
        QVERIFY(s.EEPROMon);
        QVERIFY(QMetaObject::invokeMethod(&w, "EEPROM_hide"));
        QVERIFY(!f.child("eeprom") && !s.EEPROMon);
    }
    if (operation == "ze62_show")
        QVERIFY(s.TRX1on && s.Trans == "ZE62" && w.toolbarButton("TRX")->Value());
    if (operation == "BrowseDocumentation")
        QCOMPARE(f.programs->documents, QStringList{"/docs/sheet.pdf"});
    if (operation == "Connect") {
        QVERIFY(f.serial->PortOpen());
        QCOMPARE(f.serial->writes, QStringList{"i\r"});
        QVERIFY(QMetaObject::invokeMethod(&w, "Disconnect"));
        QVERIFY(!f.serial->PortOpen());
        QCOMPARE(f.state().CommStatus->Text(), QString("No comm."));
    }
}

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
