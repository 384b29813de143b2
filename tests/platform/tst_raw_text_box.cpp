// The raw text box: its text is exactly what was appended and typed, line
// ends included, however the display cuts long lines.
#include "platform/controls/raw_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>

using namespace corvina;

namespace {

// A plain text edit set up as the raw text box is, to compare with.
struct PlainBox : QPlainTextEdit {
    PlainBox() {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
};

} // namespace

class TestRawTextBox : public QObject {
    Q_OBJECT
private slots:
    // Batches as the receive path hands them over; the text comes back as
    // their concatenation, with and without a display line limit.
    void textIsWhatWasAppended_data() {
        QTest::addColumn<QStringList>("batches");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("blocks");
        const QStringList mixed{"a\r\nb\rc\nd", "\n\r\r\n", ""};
        QTest::newRow("line ends") << mixed << 0 << 7;
        QTest::newRow("line ends, limit") << mixed << 4 << 7;
        // A CR ending one batch and the LF starting the next are one line end.
        QTest::newRow("CR LF across batches") << QStringList{"ab\r", "\ncd"} << 0 << 2;
        QTest::newRow("long line whole") << QStringList{QString(2048, 'x'), "y"} << 0 << 1;
        QTest::newRow("long line cut for display")
            << QStringList{QString(2048, 'x'), "y\r\n"} << 1000 << 4;
    }
    void textIsWhatWasAppended() {
        QFETCH(QStringList, batches);
        QFETCH(int, limit);
        QFETCH(int, blocks);
        RawTextBox box;
        box.setDisplayLineLimit(limit);
        for (const QString &batch : batches) {
            box.appendText(batch);
            box.flushPending();
        }
        QCOMPARE(box.Text(), batches.join(QString()));
        QCOMPARE(box.document()->blockCount(), blocks);
        box.selectAll();
        box.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), batches.join(QString()));
    }

    // The bars follow the text as it grows, and a click in the groove pages
    // back as in any plain text edit.
    void barsFollowTheText() {
        RawTextBox box;
        PlainBox plain;
        QString text;
        for (int n = 0; n < 200; ++n)
            text += QString(n, QChar('x')) + "\n";
        for (QPlainTextEdit *edit : QList<QPlainTextEdit *>{&box, &plain}) {
            edit->resize(300, 200);
            edit->show();
        }
        box.appendText(text);
        box.flushPending();
        plain.setPlainText(text);
        plain.moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        QVERIFY(box.viewport()->rect().contains(box.cursorRect()));
        QVERIFY(box.horizontalScrollBar()->isVisible());
        QCOMPARE(box.horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
        QCOMPARE(box.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
        box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        plain.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(box.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
    }

    // What the screen shows after a stream of batches, each painted before
    // the next: the same pixels as a plain text edit given the whole text.
    void screenShowsTheStream() {
        RawTextBox box;
        PlainBox plain;
        for (QPlainTextEdit *edit : QList<QPlainTextEdit *>{&box, &plain}) {
            edit->resize(300, 200);
            edit->show();
            QVERIFY(QTest::qWaitForWindowExposed(edit));
        }
        QString text;
        for (int n = 0; n < 40; ++n) {
            const QString batch = QStringLiteral("line %1 ").arg(n) + QString(n % 7, QChar('x')) +
                                  (n % 3 ? "\r\n" : "");
            text += batch;
            box.appendText(batch);
            box.flushPending();
            QCoreApplication::processEvents();
        }
        plain.setPlainText(text.replace("\r\n", "\n"));
        plain.moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        const auto shown = [](QPlainTextEdit &edit) {
            const QPoint at = edit.viewport()->mapTo(edit.window(), QPoint());
            return edit.screen()
                ->grabWindow(edit.window()->winId(), at.x(), at.y(), edit.viewport()->width(),
                             edit.viewport()->height())
                .toImage();
        };
        QCOMPARE(shown(box), shown(plain));
    }

    // The focused box's caret blinks after a key and rests, shown, once no
    // key came for a while: the box then repaints nothing and no timer of
    // its own ticks.
    void caretRestsWhenIdle() {
        if (QGuiApplication::styleHints()->cursorFlashTime() < 2)
            QSKIP("the platform does not blink the caret");
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        RawTextBox box;
        box.setCaretRestMs(1500);
        box.show();
        box.activateWindow();
        box.setFocus();
        QTRY_VERIFY(box.hasFocus());
        // Paints of the text, and ticks of any timer of the box's own.
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override {
                count += event->type() == QEvent::Paint || event->type() == QEvent::Timer;
                return false;
            }
        } paints;
        box.viewport()->installEventFilter(&paints);
        for (QObject *child : box.children())
            child->installEventFilter(&paints);
        QTest::keyClicks(&box, "a");
        QTest::qWait(100);
        paints.count = 0;
        QTest::qWait(1200);
        QVERIFY(paints.count > 0); // blinking
        QTest::qWait(400);
        paints.count = 0;
        QTest::qWait(1500);
        QCOMPARE(paints.count, 0); // resting
        QTest::keyClicks(&box, "b");
        QCOMPARE(box.Text(), "ab");
        QTest::qWait(100);
        paints.count = 0;
        QTest::qWait(1200);
        QVERIFY(paints.count > 0); // blinking again

        // Resting again and then losing the focus leaves every other box of
        // the program its usual blink.
        QTest::qWait(1700);
        box.clearFocus();
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    }

    // Queued text is shown within the flush time and before a typed key.
    void queuedTextComesFirst() {
        RawTextBox box;
        box.appendText("ab");
        QVERIFY(box.hasPending());
        QCOMPARE(box.document()->characterCount(), 1);
        QTest::keyClicks(&box, "c");
        QCOMPARE(box.Text(), "abc");
        box.appendText("\rd");
        QTRY_VERIFY_WITH_TIMEOUT(!box.hasPending(), RawTextBox::kFlushMs * 10);
        QCOMPARE(box.document()->toPlainText(), "abc\nd");
        box.replaceText("new");
        QCOMPARE(box.Text(), "new");
    }
};

QTEST_MAIN(TestRawTextBox)
#include "tst_raw_text_box.moc"
