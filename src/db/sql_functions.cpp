/*
 * Supplies number-formatting and rounding helpers in two forms: plain C++ functions on QVariant
 * and double, and SQLite scalar functions registered on a connection handle that wrap them. Each
 * SQLite callback converts its arguments with fromSqlite, calls the C++ routine, and returns the
 * result as text or a double. NULL arguments give NULL results.
 */
#include "db/sql_functions.h"

#include "db/value_text.h"
#include "foundation/typed_text.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// "-1234567.50" → "-1,234,567.50"; anything that is not a plain number is returned unchanged.
QString groupNumberText(const QString& text)
{
    // Matches a sign, integer digits and an optional fraction. Anything else, such as "1e5" or
    // words, fails the match.
    static const QRegularExpression number(u"^\\s*([+-]?)(\\d+)(\\.\\d*)?\\s*$"_s);
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return text;
    const QString digits = m.captured(2);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // With 7 digits, commas go before indexes 1 and 4, where 6 and 3 digits remain, giving
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits.at(i);
    }
    return m.captured(1) + grouped + m.captured(3);
}

QVariant fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QVariant();
    // Text and blobs both arrive as UTF-8 text. The text is fetched before its byte count so that
    // the count matches the converted form.
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

void resultText(sqlite3_context* ctx, const QVariant& value)
{
    if (!value.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = value.toString().toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void addCommaFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultText(ctx, AddComma(fromSqlite(argv[0])));
}

void removeCommaFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultText(ctx, RemoveComma(fromSqlite(argv[0])));
}

void roundFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The one-argument form rounds to a whole number; a NULL in either argument has already given
    // NULL above.
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, roundToDigits(sqlite3_value_double(argv[0]), digits));
}

} // namespace

QVariant AddComma(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    return QVariant(groupNumberText(valueText(value)));
}

QVariant RemoveComma(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    return QVariant(valueText(value).remove(u','));
}

double roundToDigits(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    // Example: roundToDigits(1250, -2) uses scale 100, and std::round(12.5) = 13 rounds half away
    // from zero, giving 1300. The clamp keeps pow(10, n) within a double.
    digits = std::clamp(digits, -18, 18);
    const double scale = std::pow(10.0, std::abs(digits));
    if (digits >= 0) {
        // Beyond 2^52 a double has no fraction left to round.
        if (std::abs(value) >= 4503599627370496.0)
            return value;
        return std::round(value * scale) / scale;
    }
    return std::round(value / scale) * scale;
}

namespace {

// PersianLetters(text): names compared as the user reads them (Arabic yeh and kaf as Persian).
void persianLettersFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QVariant value = fromSqlite(argv[0]);
    resultText(ctx, value.isValid() ? QVariant(foundation::PersianLetters(value.toString())) : value);
}

} // namespace

void registerSqlFunctions(sqlite3* handle)
{
    // SQLITE_DETERMINISTIC lets the engine treat equal calls as giving equal results. Registering
    // "round" with one and with two arguments replaces SQLite's own round in both forms.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "AddComma", 1, flags, nullptr, addCommaFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(handle, "RemoveComma", 1, flags, nullptr, removeCommaFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round", 1, flags, nullptr, roundFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "PersianLetters", 1, flags, nullptr, persianLettersFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round", 2, flags, nullptr, roundFunction, nullptr, nullptr, nullptr);
}

} // namespace db
