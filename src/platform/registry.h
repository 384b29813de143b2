#pragma once

#include <QString>

#include <optional>

namespace corvina {

// Registry reads under HKEY_LOCAL_MACHINE; "not found" on systems without one.
class Registry {
public:
    virtual ~Registry() = default;
    virtual std::optional<QString> readString(const QString &key, const QString &value) = 0;
};

} // namespace corvina
