#pragma once

// Helpers for the tests of the ZE63 field controls: user picks and typing,
// and the register label of one register.

#include "support/ism_fixture.h"
#include "ze63_driver.h"

#include <QTest>

namespace corvina::test {

// The current row's value of a column, for use inside an expression.
template <typename T> T fetch(const char *column) {
    return *static_cast<T *>(QTest::qData(column, qMetaTypeId<T>()));
}

struct Ze63Fields : Ze63On<IsmFixture> {
    // A user's pick of the entry with exactly this text.
    void pick(const QString &list, const QString &entry) {
        auto *combo = require<ComboBox>(list);
        const int index = combo->findExact(entry);
        QVERIFY2(index >= 0, qPrintable(list + ": no entry " + entry));
        emit combo->activated(index);
    }
    // Replaces the box's whole text as a user would, key by key.
    void type(const QString &box, const QString &keys) {
        auto *edit = require<TextBox>(box);
        edit->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            typeKeys(edit, keys);
    }
    QString text(const QString &box) const { return require<TextBox>(box)->Text(); }
    QString caption(const QString &label) const { return require<Label>(label)->Caption(); }
    QString listText(const QString &list) const { return require<ComboBox>(list)->Text(); }
    QString reg(int r) const { return labels().value(r); }
    bool enabled(const QString &name) const { return require<QWidget>(name)->isEnabled(); }
};

} // namespace corvina::test
