#pragma once

#include <QString>

#include <map>
#include <memory>
#include <utility>

namespace corvina {

// What a panel or tool keeps beyond its window: the object that the first use
// creates and that lives until the program ends, while closing or resetting
// the window destroys only the window and its controls.
class LastingObject {
public:
    virtual ~LastingObject() = default;
};

// The main window's store of such objects, one per window name. It lives with
// the main window's state, so every object outlives every window.
class LastingObjects {
public:
    LastingObjects() = default;
    LastingObjects(const LastingObjects &) = delete;
    LastingObjects &operator=(const LastingObjects &) = delete;

    // The object of that window name, or nullptr when the name has none yet.
    template <typename T> T *find(const QString &name) const {
        const auto it = m_objects.find(name);
        return it == m_objects.end() ? nullptr : dynamic_cast<T *>(it->second.get());
    }

    // The object of that window name; `create` makes it on first use (its
    // creation steps run there, once per run).
    template <typename T, typename Create> T &obtain(const QString &name, Create &&create) {
        if (T *existing = find<T>(name))
            return *existing;
        std::unique_ptr<T> made = std::forward<Create>(create)();
        T &object = *made;
        m_objects[name] = std::move(made);
        return object;
    }
    template <typename T> T &obtain(const QString &name) {
        return obtain<T>(name, [] { return std::make_unique<T>(); });
    }

private:
    std::map<QString, std::unique_ptr<LastingObject>> m_objects;
};

} // namespace corvina
