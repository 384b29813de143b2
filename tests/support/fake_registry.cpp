#include "support/fake_registry.h"

namespace corvina::test {

// Logs every lookup as key|value, misses included, then answers from the test's map or with
// nullopt.
std::optional<QString> FakeRegistry::readString(const QString &key, const QString &value) {
    reads << key + QLatin1Char('|') + value;
    const auto it = m_values.constFind({key, value});
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace corvina::test
