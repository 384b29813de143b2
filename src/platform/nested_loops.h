#pragma once

class QObject;

namespace corvina {

// A handler that opens a wait, a message box or a file dialog stays on the
// stack while that loop processes events: timers, clicks and received bytes
// run meanwhile and may close the handler's own window. Every such loop is
// counted here, and an object handed to destroyLater() is destroyed from the
// event loop only once none is open, so no window is destroyed under a
// handler that is still running, whichever window's handler it is.
class NestedLoops {
public:
    // Held by every wait, box and dialog while it processes events.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    // Destroys the object from the event loop once no loop is open: never
    // inside the caller, and not before the handler that opened the outermost
    // open loop has returned.
    static void destroyLater(QObject *object);
};

} // namespace corvina
