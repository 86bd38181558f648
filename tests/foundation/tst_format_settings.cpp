/*
 * Checks that number and date texts do not follow the process locale. The library's own routines
 * must give the same texts under a Persian default locale, and FixFormatSettings must make both
 * QLocale's default and the C library's numeric formatting use a point and a comma. The locale is
 * process-wide state, so each test sets the one it needs first instead of relying on test order.
 */
#include "foundation/format_settings.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace foundation;

class TestFormatSettings : public QObject {
    Q_OBJECT
private slots:
    // Our own texts never follow the user's regional settings, fixed or not.
    void routinesIgnoreTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        QCOMPARE(GroupThousands(FloatText(1234567.5)), u"1,234,567.5"_s);
        QCOMPARE(DecimalText(2, 1234.5), u"1234.50"_s);
        // The parsed amount is scaled: 1234.5 comes back as 12,345,000, that is 1234.5 × 10,000.
        QCOMPARE(ScaledAmount(u"1,234.5"_s), 12345000.0);
        QCOMPARE(GregorianToJalali(2025, 3, 21), u"1404/01/01"_s);
        // Resets the default so the Persian locale does not leak into later tests.
        QLocale::setDefault(QLocale::c());
    }

    void fixingUsesPointAndComma()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FixFormatSettings();
        const QLocale locale;
        QCOMPARE(locale.decimalPoint(), u"."_s);
        QCOMPARE(locale.groupSeparator(), u","_s);
        // No group separator appears: toString does not group here, even though the separator is a
        // comma.
        QCOMPARE(locale.toString(1234.5), u"1234.5"_s);
        bool ok = false;
        QCOMPARE(locale.toDouble(u"2.5"_s, &ok), 2.5);
        QVERIFY(ok);
    }

    void cLibraryNumbersUsePoint()
    {
        // Two comma locales are tried because either may be missing; without one, the first
        // compare below could not show anything.
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
            QSKIP("no locale with a decimal comma is installed on this machine (scripts/setup makes one)");
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
        // Proves the comma locale is really in force, so the next compare shows FixFormatSettings
        // changed C formatting back to a point.
        QCOMPARE(QByteArray(buffer), QByteArray("2,5")); // the locale is in force
        FixFormatSettings();
        std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
        QCOMPARE(QByteArray(buffer), QByteArray("2.5"));
    }
};

QTEST_GUILESS_MAIN(TestFormatSettings)
#include "tst_format_settings.moc"
