// Every window the program's factory makes, loaded as the main window loads
// it: which ones the user can resize, and whether its controls fit in it.

#include "app/window_factory.h"
#include "platform/twips.h"
#include "shell/panel_table.h"
#include "support/shell_fixture.h"
#include "support/window_driver.h"

#include <QMdiSubWindow>
#include <QSizeGrip>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Whether each window has a fixed border (or none), as its description
// gives it; the rest are sizable.
const QMap<QString, bool> &fixedBorders() {
    static const QMap<QString, bool> fixed = {
        {"za60", true},        {"NellV2", true},   {"OonaV1", true},     {"IlseV1", true},
        {"GretaV3", true},     {"ZE62", true},     {"ZE63", true},       {"ZE64", true},
        {"ZE65", true},        {"za62", false},    {"NellV2test", true}, {"IlseV1rflink", false},
        {"Help_R1", true},     {"Terminal", true}, {"eeprom", false},    {"frmSplash", true},
        {"Preferences", true}, {"frmAbout", true}, {"Products", true},   {"Form1", false},
    };
    return fixed;
}

// The controls a window's description places below its visible area on
// purpose (hidden controls need no entry).
const QMap<QString, QStringList> &belowTheVisibleArea() {
    static const QMap<QString, QStringList> below = {
        {"NellV2", {"ConfLoad", "IRQ", "IRQpoll"}},
        {"OonaV1", {"IRQ", "IRQpoll", "pm6", "pm7", "Frame1", "Revision"}},
        {"IlseV1", {"IRQ", "IRQpoll", "Text2"}},
        {"GretaV3", {"IRQ", "IRQpoll", "Text2"}},
    };
    return below;
}

struct Loaded {
    ChildWindow *window = nullptr;
    QMdiSubWindow *sub = nullptr;
};

// Shows the window in the real main window, as a menu or toolbar would.
Loaded show(ShellFixture &f, const QString &name) {
    ChildWindow *window = f.startAndShow(name);
    return {window, f.window->subWindow(name)};
}

void addWindowRows() {
    QTest::addColumn<QString>("name");
    for (const QString &name : windowNames())
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class TestWindowFrames : public QObject {
    Q_OBJECT
private slots:
    void everyWindowIsKnown();
    void userResizing_data() { addWindowRows(); }
    void userResizing();
    void controlsFitTheClientArea_data() { addWindowRows(); }
    void controlsFitTheClientArea();
};

void TestWindowFrames::everyWindowIsKnown() {
    const QStringList names = windowNames();
    QCOMPARE(QSet<QString>(names.begin(), names.end()),
             QSet<QString>(fixedBorders().keyBegin(), fixedBorders().keyEnd()));
    // Every window the panel table names has its line in the factory (the
    // band-scan window is built with its own step), and every panel a row
    // hides first has a flag and a hide operation.
    for (const PanelRow &row : panelTable()) {
        if (row.window && !row.topLevel)
            QVERIFY2(names.contains(QString::fromLatin1(row.window)), row.window);
        for (const QString &other : row.hideFirst) {
            const PanelRow *hidden = panelRow(other);
            QVERIFY2(hidden && hidden->flag && hidden->hide, qPrintable(other));
        }
    }
    QCOMPARE(exitUnloadList(), (QStringList{"NellV2", "IlseV1", "GretaV3", "za60", "ZE62", "ZE63",
                                            "ZE64", "ZE65", "Form1"}));
}

void TestWindowFrames::userResizing() {
    QFETCH(QString, name);
    ShellFixture f;
    const auto [window, sub] = show(f, name);
    const bool fixed = fixedBorders().value(name);
    QVERIFY(window);
    QCOMPARE(window->border() != ChildWindow::Border::Sizable, fixed);
    // A top-level window's frame belongs to the desktop's window manager.
    if (window->isWindow())
        return;
    QVERIFY(sub && !sub->isHidden());

    // A drag on the corner, then on the right and the bottom edge.
    const QSize before = sub->size();
    const int width = window->Width();
    const int height = window->Height();
    const QPoint corner(sub->width() - 2, sub->height() - 2);
    dragFrame(sub, corner, corner + QPoint(40, 30));
    const QPoint right(sub->width() - 1, sub->height() / 2);
    dragFrame(sub, right, right + QPoint(20, 0));
    const QPoint bottom(sub->width() / 2, sub->height() - 1);
    dragFrame(sub, bottom, bottom + QPoint(0, 20));
    if (fixed) {
        QCOMPARE(sub->size(), before);
        QCOMPARE(window->Width(), width);
        QCOMPARE(window->Height(), height);
        for (QSizeGrip *grip : sub->findChildren<QSizeGrip *>())
            QVERIFY(!grip->isVisible());
    } else {
        // The drag works here, and the twips size follows it.
        QCOMPARE(sub->size(), before + QSize(60, 50));
        QCOMPARE(window->Width(), pixelsToTwips(sub->width()));
        QCOMPARE(window->Height(), pixelsToTwips(sub->height()));
    }

    // Code still sets the size, in twips, whatever the border.
    window->setHeight(9800);
    window->setWidth(7005);
    QCOMPARE(window->Height(), 9800);
    QCOMPARE(window->Width(), 7005);
    QCOMPARE(sub->size(), QSize(twipsToPixels(7005), twipsToPixels(9800)));
}

void TestWindowFrames::controlsFitTheClientArea() {
    QFETCH(QString, name);
    ShellFixture f;
    const auto [window, sub] = show(f, name);
    QVERIFY(window && (sub || window->isWindow()));

    const QStringList allowed = belowTheVisibleArea().value(name);
    QStringList past;
    for (const ControlPlace &place : controlsPastClientArea(window)) {
        const bool below = place.rect.top() >= window->height();
        if (allowed.contains(place.name) && below)
            continue;
        past << QStringLiteral("%1 at %2,%3 %4x%5 (client %6x%7)")
                    .arg(place.name)
                    .arg(place.rect.x())
                    .arg(place.rect.y())
                    .arg(place.rect.width())
                    .arg(place.rect.height())
                    .arg(window->width())
                    .arg(window->height());
    }
    QVERIFY2(past.isEmpty(), qPrintable(past.join("; ")));
}

QTEST_MAIN(TestWindowFrames)
#include "tst_window_frames.moc"
