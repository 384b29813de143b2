#pragma once

#include "platform/registry.h"

#include <QMap>
#include <QPair>
#include <QStringList>

namespace corvina::test {

// A registry of string values set by the test; records every read as
// "key|value".
class FakeRegistry : public Registry {
public:
    void set(const QString &key, const QString &value, const QString &text) {
        m_values.insert({key, value}, text);
    }
    QStringList reads;

    std::optional<QString> readString(const QString &key, const QString &value) override;

private:
    QMap<QPair<QString, QString>, QString> m_values;
};

} // namespace corvina::test
