#pragma once

// The receiver family's displays under a German locale, for the ZB61 and the
// ZE61/ZE62 rigs alike: periods, percentages, volts and rates follow the
// system's number format, boxes that are read back keep the point.

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

namespace corvina::test {

template <typename Panel> void checkDisplaysUseTheSystemSeparator() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    Panel p;
    QCOMPARE(p.text("WKUPTIME"), QString("0,3"));
    QCOMPARE(p.text("LBDV"), QString("2,2"));
    QCOMPARE(p.text("DATARATE"), QString("9,579"));
    p.set("DUTY", "5");
    QCOMPARE(p.text("DUTY_CALC"), QString("7,333"));
    p.set("FreqCenter", "315.1");
    QCOMPARE(p.text("FreqCenter"), QString("315.1"));
}

} // namespace corvina::test
