/*
 * Turns stored QVariant values into text, integers, floats and flags under one set of rules. Each
 * reader first treats an invalid or null variant as empty, zero or false. It then branches on
 * whether the variant holds a float type or text (a QString, or a QByteArray read as UTF-8). Text
 * is trimmed and parsed; every other type falls back to QVariant's own conversion.
 */
#include "db/value_text.h"

#include <QLocale>

#include <cmath>

namespace db {

using namespace Qt::StringLiterals;

namespace {

QString floatText(double value)
{
    // NaN and infinity cannot survive the round trip below, so QString::number prints them as they
    // are.
    if (!std::isfinite(value))
        return QString::number(value);
    // Rounding to 15 significant digits drops binary noise: 0.1 + 0.2 = 0.30000000000000004
    // becomes 0.3. Fixed notation with the shortest digits then gives "0.3", and 1e6 gives
    // "1000000".
    const double rounded = QString::number(value, 'g', 15).toDouble();
    QString text = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    // Negative zero would otherwise print as "-0".
    if (text == u"-0")
        text = u"0"_s;
    return text;
}

bool isFloatType(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

bool isTextType(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

} // namespace

bool valueIsNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

QString valueText(const QVariant& value)
{
    if (valueIsNull(value))
        return QString();
    if (isFloatType(value))
        return floatText(value.toDouble());
    // Byte arrays are decoded as UTF-8 here instead of going through QVariant::toString.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

qint64 valueInteger(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    if (valueIsNull(value))
        return 0;
    if (isFloatType(value))
        return std::llround(value.toDouble());
    if (isTextType(value)) {
        const QString text = valueText(value).trimmed();
        if (text.isEmpty())
            return 0;
        bool parsed = false;
        // Parsing as an integer first keeps the full 64-bit precision. "12.5" fails here and goes
        // on to the double parse, which gives 13.
        const qint64 n = text.toLongLong(&parsed);
        if (parsed)
            return n;
        const double d = text.toDouble(&parsed);
        if (parsed && std::isfinite(d))
            return std::llround(d);
        // This is the only path that reports failure: text that is neither an integer nor a finite
        // number.
        if (ok)
            *ok = false;
        return 0;
    }
    // Any other type (int, bool and so on) uses QVariant's own conversion, and `ok` stays true.
    return value.toLongLong();
}

double valueFloat(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    if (valueIsNull(value))
        return 0.0;
    if (isTextType(value)) {
        const QString text = valueText(value).trimmed();
        if (text.isEmpty())
            return 0.0;
        bool parsed = false;
        const double d = text.toDouble(&parsed);
        if (ok)
            *ok = parsed;
        // Non-numeric text gives 0.0, with `ok` set to false.
        return parsed ? d : 0.0;
    }
    return value.toDouble();
}

bool valueBool(const QVariant& value)
{
    if (valueIsNull(value))
        return false;
    if (isTextType(value)) {
        const QString text = valueText(value).trimmed();
        // "FALSE" in any case and blank text are false. "0" and "0.0" parse to zero and are false.
        // Text that is not a number, such as "yes", is true.
        if (text.isEmpty() || text.compare(u"false"_s, Qt::CaseInsensitive) == 0)
            return false;
        bool parsed = false;
        const double d = text.toDouble(&parsed);
        return parsed ? d != 0.0 : true;
    }
    if (isFloatType(value))
        return value.toDouble() != 0.0;
    return value.toLongLong() != 0;
}

} // namespace db
