/*
 * Simulates the user's pointer, buttons, wheel and keys for tests by sending events to the
 * widget's top-level window, and on an X desktop waits for the server to confirm what it did.
 * desktopCaughtUp sends a client message to an unmapped window of the program's own and runs the
 * event loop until a native event filter sees that message come back with the current serial.
 * moveHand calls it after moving the real cursor, and userKey after each key. userPress,
 * userRelease, userClick and userWheel first move the hand, then deliver at the point mapped into
 * window coordinates; visiblePoint picks that point when none is given. The marker window and its
 * atom are created once, on the first wait on a desktop.
 */
#include "support/user_input.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest/qtestspontaneevent.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace corvina::test {

namespace {

// A message the program sends itself through the desktop's X server: the
// server sends it behind everything it sent the program before, so once it
// arrives, those have arrived too.
struct Marker {
    // XCB_NONE in either field means that part could not be made; a type left at XCB_NONE still
    // goes into the message and the filter compares it as it stands.
    xcb_window_t window = XCB_NONE;
    xcb_atom_t type = XCB_NONE;
};

// An unmapped window of the program's own, to which the server sends the
// message back (a message to nobody's events goes to the window's creator).
Marker createMarker(xcb_connection_t *connection) {
    Marker marker;
    // Uses the first screen's root as the parent; the window is 1x1 and input-only, and it is
    // never mapped.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    marker.window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, marker.window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const char name[] = "CORVINA_TEST_CAUGHT_UP";
    // only_if_exists is false, so the atom is created when the server has none of that name; a
    // null reply leaves the type at XCB_NONE.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
    if (atom) {
        marker.type = atom->atom;
        // xcb allocates replies with malloc, so the caller frees them with free.
        std::free(atom);
    }
    return marker;
}

// Watches the program's X events for one marker message, which it eats.
class MarkerWatch : public QAbstractNativeEventFilter {
public:
    // The filter is installed only for the lifetime of one watch, which desktopCaughtUp keeps on
    // its stack for a single wait.
    MarkerWatch(const Marker &marker, quint32 serial) : m_marker(marker), m_serial(serial) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MarkerWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(MarkerWatch)

    bool arrived = false;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit of response_type marks an event that came through SendEvent, which is how
        // the marker arrives, so it is masked off before the type comparison.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        // The serial must match too, so a marker from an earlier wait that arrives late does not
        // end this wait.
        if (client->window != m_marker.window || client->type != m_marker.type ||
            client->data.data32[0] != m_serial)
            return false;
        arrived = true;
        // Returning true eats the event, so Qt never handles the marker.
        return true;
    }

private:
    Marker m_marker;
    quint32 m_serial;
};

// A null point means "wherever the user sees the widget". QPoint(0, 0) is also null, so the
// top-left corner cannot be requested explicitly.
QPoint inItsWindow(const QWidget *widget, QPoint at) {
    return widget->mapTo(widget->window(), at.isNull() ? visiblePoint(widget) : at);
}

} // namespace

bool onDesktop() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool desktopCaughtUp() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // Offscreen there is no X connection. Pending events are processed and the wait counts as
    // done.
    if (!connection) {
        QCoreApplication::processEvents();
        return true;
    }
    static const Marker marker = createMarker(connection);
    static quint32 serial = 0;
    // The serial is bumped before the watch exists, and the watch is installed before the send, so
    // the answer cannot slip past unseen.
    MarkerWatch watch(marker, ++serial);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = marker.window;
    message.type = marker.type;
    message.data.data32[0] = serial;
    xcb_send_event(connection, false, marker.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    // Without a flush the request could sit in xcb's buffer, and the wait would time out.
    xcb_flush(connection);
    // qWaitFor keeps processing events until the flag is set or its default timeout of five
    // seconds runs out.
    const bool arrived = QTest::qWaitFor([&watch] { return watch.arrived; });
    // The events read before the marker, delivered.
    QCoreApplication::processEvents();
    return arrived;
}

// Tries the centre first, then a grid every 4 pixels starting at (2, 2); a 10x10 widget is tried
// at (2,2), (6,2), then (2,6)… Falls back to the centre when every point is covered.
QPoint visiblePoint(const QWidget *widget) {
    const QWidget *top = widget->window();
    auto shows = [&](QPoint at) {
        const QWidget *under = top->childAt(widget->mapTo(top, at));
        return under && (under == widget || widget->isAncestorOf(under));
    };
    const QPoint centre = widget->rect().center();
    if (shows(centre))
        return centre;
    for (int y = 2; y < widget->height(); y += 4) {
        for (int x = 2; x < widget->width(); x += 4) {
            if (shows({x, y}))
                return {x, y};
        }
    }
    return centre;
}

void moveHand(QWidget *widget, QPoint at) {
    QWidget *top = widget->window();
    const QPoint point = inItsWindow(widget, at);
    if (!onDesktop()) {
        QTest::mouseMove(top->windowHandle(), point);
        return;
    }
    const QPoint global = top->mapToGlobal(point);
    // The cursor is already there, so there is no move to wait for.
    if (QCursor::pos() == global)
        return;
    QCursor::setPos(global);
    if (!desktopCaughtUp())
        qWarning("The desktop did not report the pointer's move.");
}

void userPress(QWidget *widget, QPoint at, Qt::MouseButton button) {
    moveHand(widget, at);
    // The press goes to the window's handle at window coordinates, so the window itself finds the
    // widget and moves the focus.
    QTest::mousePress(widget->window()->windowHandle(), button, {}, inItsWindow(widget, at));
}

void userRelease(QWidget *widget, QPoint at, Qt::MouseButton button) {
    moveHand(widget, at);
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, inItsWindow(widget, at));
}

void userClick(QWidget *widget, QPoint at, Qt::MouseButton button) {
    moveHand(widget, at);
    QTest::mouseClick(widget->window()->windowHandle(), button, {}, inItsWindow(widget, at));
}

void userWheel(QWidget *widget, QPoint at, int notches) {
    moveHand(widget, at);
    QWidget *top = widget->window();
    const QPoint point = inItsWindow(widget, at);
    // Only the vertical angle delta is set, at 120 per notch (DefaultDeltasPerStep): -2 notches
    // give -240. The pixel delta is zero.
    QWheelEvent wheel(point, top->mapToGlobal(point), {},
                      {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As the window system's, it finds its widget and goes on to the parents
    // that take no turn.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Sent to the QWindow rather than the widget, so Qt's own routing picks the target.
    QCoreApplication::sendEvent(top->windowHandle(), &wheel);
}

void userKey(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window, key, modifiers);
    if (!desktopCaughtUp())
        qWarning("The desktop did not catch up after a key.");
}

} // namespace corvina::test
