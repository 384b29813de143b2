// The bench driver: a small library preloaded (LD_PRELOAD) into the program
// under measurement, so the harness measures the real executable while it
// still chooses menus, toolbar entries and buttons the way a user does.
//
// It reads one command per line from the file descriptor in
// CORVINA_BENCH_IN and answers one line each on CORVINA_BENCH_OUT. Every
// message box that appears is answered with its default button (and noted
// as "box <text>" on the output), so a box never stops a run.
//
//   main                         -> "main <ns>": CLOCK_MONOTONIC when the main
//                                   window had painted for the first time
//   open <how> <what> <window>   -> "opened <window> <ms>" from the choice to
//                                   the end of the window's first paint, or
//                                   "timeout <window>"; <how> is one of
//                                   menu (a menu item's objectName), list (a
//                                   toolbar list entry's key), button (a
//                                   toolbar button's objectName) or invoke (a
//                                   main-window operation callable by name)
//   click <window> <control>     -> "clicked" (a button of that window)
//   key <window> <control> <c>   -> "echo <ms>": a typed character, from the
//                                   key event to the end of the paint that
//                                   shows it
//   focus <window> <control>     -> "focused" when the control has the focus
//   text <window> <control>      -> "text <lines>": a plain-text box's lines,
//                                   each ended by a tab
//   close <window>               -> "closed" (its close box)
//   quit                         -> closes the main window
//
// Times use the monotonic clock, which the harness shares.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextBlock>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <ctime>
#include <unistd.h>

namespace {

qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool isOrInside(const QObject *object, const QString &name) {
    for (; object; object = object->parent())
        if (object->objectName() == name)
            return true;
    return false;
}

QWidget *findWidget(const QString &name) {
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
        if (auto *found = top->findChild<QWidget *>(name))
            return found;
    }
    return nullptr;
}

QMainWindow *mainWindow() {
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(top))
            return main;
    return nullptr;
}

class Driver : public QObject {
public:
    Driver() {
        m_out = qEnvironmentVariableIntValue("CORVINA_BENCH_OUT");
        const int in = qEnvironmentVariableIntValue("CORVINA_BENCH_IN");
        qApp->installEventFilter(this);
        if (in > 0) {
            m_notifier = new QSocketNotifier(in, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &Driver::readCommands);
            m_in = in;
        }
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            if (!m_waitFor.isEmpty())
                reply("timeout " + m_waitFor.toUtf8());
            m_waitFor.clear();
            m_waitKey = false;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (m_tracePaint)
                tracePaint(watched, static_cast<QPaintEvent *>(event));
            onPaint(watched);
            break;
        case QEvent::Show:
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                answerLater(box);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // CORVINA_BENCH_TRACE_PAINT=1: every paint on standard error, to find
    // what repaints and how much.
    void tracePaint(QObject *watched, QPaintEvent *event) {
        const QRect r = event->region().boundingRect();
        std::fprintf(stderr, "paint %s %s %d,%d %dx%d rects %d\n",
                     watched->metaObject()->className(), qPrintable(watched->objectName()), r.x(),
                     r.y(), r.width(), r.height(), int(event->region().rectCount()));
    }

    void onPaint(QObject *watched) {
        if (!m_mainPainting && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (qobject_cast<QMainWindow *>(w->window())) {
                m_mainPainting = true;
                // The end of this paint pass: the window is on screen.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_mainPaintedNs = monotonicNs();
                        if (m_mainAsked)
                            reply("main " + QByteArray::number(m_mainPaintedNs));
                    },
                    Qt::QueuedConnection);
            }
        }
        if (!m_waitFor.isEmpty() && !m_paintSeen && (!m_waitKey || m_keyHandled) &&
            isOrInside(watched, m_waitFor)) {
            m_paintSeen = true;
            QMetaObject::invokeMethod(this, &Driver::finishWait, Qt::QueuedConnection);
        }
    }

    void finishWait() {
        if (m_waitFor.isEmpty())
            return;
        const double ms = double(monotonicNs() - m_startNs) / 1e6;
        m_deadline.stop();
        reply((m_waitKey ? QByteArray("echo ") : "opened " + m_waitFor.toUtf8() + ' ') +
              QByteArray::number(ms, 'f', 2));
        m_waitFor.clear();
        m_waitKey = false;
    }

    void answerLater(QMessageBox *box) {
        const QPointer<QMessageBox> guard(box);
        QTimer::singleShot(0, this, [this, guard] {
            if (!guard || !guard->isVisible())
                return;
            reply("box " + guard->text().simplified().toUtf8());
            QAbstractButton *button = guard->defaultButton();
            if (!button && !guard->buttons().isEmpty())
                button = guard->buttons().first();
            if (button)
                button->click();
            else
                guard->close();
        });
    }

    void reply(const QByteArray &line) {
        const QByteArray out = line + '\n';
        if (m_out > 0) [[maybe_unused]]
            const ssize_t n = ::write(m_out, out.constData(), size_t(out.size()));
    }

    void readCommands() {
        char buffer[512];
        const ssize_t n = ::read(m_in, buffer, sizeof buffer);
        if (n <= 0) {
            m_notifier->setEnabled(false);
            return;
        }
        m_pending.append(buffer, n);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            // Each command runs on a stack of its own: an operation may run
            // a nested event loop (a modal box) that reads the next one.
            QMetaObject::invokeMethod(
                this, [this, line] { run(line); }, Qt::QueuedConnection);
        }
    }

    void startWait(const QString &window) {
        m_waitFor = window;
        m_paintSeen = false;
        m_deadline.start(10000);
        m_startNs = monotonicNs();
    }

    void run(const QByteArray &line) {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray &command = words.value(0);
        if (command == "main") {
            m_mainAsked = true;
            if (m_mainPaintedNs != 0)
                reply("main " + QByteArray::number(m_mainPaintedNs));
        } else if (command == "open" && words.size() == 4) {
            open(words[1], QString::fromUtf8(words[2]), QString::fromUtf8(words[3]));
        } else if (command == "click" && words.size() == 3) {
            QWidget *window = findWidget(QString::fromUtf8(words[1]));
            auto *button = window
                               ? window->findChild<QAbstractButton *>(QString::fromUtf8(words[2]))
                               : nullptr;
            if (button)
                button->click();
            reply(button ? "clicked" : "missing");
        } else if (command == "key" && words.size() == 4) {
            key(QString::fromUtf8(words[1]), QString::fromUtf8(words[2]), words[3]);
        } else if (command == "focus" && words.size() == 3) {
            // As a click into the control would: its window active, the
            // focus (and the caret) in it.
            QWidget *window = findWidget(QString::fromUtf8(words[1]));
            QWidget *control =
                window ? window->findChild<QWidget *>(QString::fromUtf8(words[2])) : nullptr;
            if (control) {
                control->window()->activateWindow();
                control->setFocus(Qt::MouseFocusReason);
            }
            QTimer::singleShot(100, this, [this, control] {
                reply(control && control->hasFocus() ? "focused" : "unfocused");
            });
        } else if (command == "text" && words.size() == 3) {
            QWidget *window = findWidget(QString::fromUtf8(words[1]));
            auto *box =
                window ? window->findChild<QPlainTextEdit *>(QString::fromUtf8(words[2])) : nullptr;
            if (!box) {
                reply("missing");
                return;
            }
            QByteArray lines;
            for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
                lines += b.text().toLatin1() + '\t';
            reply("text " + lines);
        } else if (command == "close" && words.size() == 2) {
            const QString name = QString::fromUtf8(words[1]);
            QWidget *frame = findWidget(name + QStringLiteral("_frame"));
            if (!frame)
                frame = findWidget(name);
            if (frame)
                frame->close();
            reply(frame ? "closed" : "missing");
        } else if (command == "quit") {
            if (QMainWindow *main = mainWindow())
                main->close();
            QCoreApplication::quit();
        } else {
            reply("unknown " + line);
        }
    }

    void open(const QByteArray &how, const QString &what, const QString &window) {
        QMainWindow *main = mainWindow();
        if (!main) {
            reply("missing main");
            return;
        }
        QAction *action = nullptr;
        QAbstractButton *button = nullptr;
        if (how == "menu" || how == "list") {
            const QList<QAction *> actions = main->findChildren<QAction *>(what);
            action = actions.value(0);
        } else if (how == "button") {
            button = main->findChild<QAbstractButton *>(what);
        } else if (how != "invoke") {
            reply("unknown " + how);
            return;
        }
        if (how != "invoke" && !action && !button) {
            reply("missing " + what.toUtf8());
            return;
        }
        startWait(window);
        if (action)
            action->trigger();
        else if (button)
            button->click();
        else if (!QMetaObject::invokeMethod(main, what.toUtf8().constData()))
            reply("missing " + what.toUtf8());
    }

    void key(const QString &window, const QString &control, const QByteArray &text) {
        QWidget *top = findWidget(window);
        QWidget *target = top ? top->findChild<QWidget *>(control) : nullptr;
        if (!target) {
            reply("missing " + control.toUtf8());
            return;
        }
        startWait(control);
        m_waitKey = true;
        m_keyHandled = false;
        const QString character = QString::fromUtf8(text);
        const int code = character.isEmpty() ? 0 : character[0].toUpper().unicode();
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, character));
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, character));
        // The paint that counts is the first one after the key was handled.
        QMetaObject::invokeMethod(
            this, [this] { m_keyHandled = true; }, Qt::QueuedConnection);
    }

    int m_in = -1;
    int m_out = -1;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_pending;
    bool m_tracePaint = qEnvironmentVariableIntValue("CORVINA_BENCH_TRACE_PAINT") != 0;
    bool m_mainPainting = false;
    qint64 m_mainPaintedNs = 0;
    bool m_mainAsked = false;
    QString m_waitFor;
    bool m_waitKey = false;
    bool m_keyHandled = false;
    bool m_paintSeen = false;
    qint64 m_startNs = 0;
    QTimer m_deadline;
};

void installDriver() {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        new Driver;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDriver)
