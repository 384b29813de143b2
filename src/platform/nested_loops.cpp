#include "platform/nested_loops.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

namespace corvina {

namespace {

int g_depth = 0;

// Handed over while a loop was open; their deletion waits for the outermost.
QList<QPointer<QObject>> &waiting() {
    static QList<QPointer<QObject>> objects;
    return objects;
}

} // namespace

NestedLoops::Scope::Scope() {
    ++g_depth;
}

NestedLoops::Scope::~Scope() {
    if (--g_depth > 0)
        return;
    // Back in the handler that opened the outermost loop: the objects go
    // once control returns to the event loop that called that handler.
    const QList<QPointer<QObject>> objects = std::exchange(waiting(), {});
    for (const QPointer<QObject> &object : objects)
        if (object)
            object->deleteLater();
}

void NestedLoops::destroyLater(QObject *object) {
    if (!object)
        return;
    // A deferred deletion asked for inside an open loop would run as soon as
    // control returns to that loop, under the handler that opened it. Asked
    // for outside every loop, it runs when control returns to the event loop
    // it was asked from, never inside a loop opened later.
    if (g_depth > 0)
        waiting().append(object);
    else
        object->deleteLater();
}

} // namespace corvina
