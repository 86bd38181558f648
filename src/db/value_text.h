#pragma once

#include <QString>
#include <QVariant>

// How a stored value reads as text, integer, float or flag. One set of rules for the query object's
// field access and the scalar routines, so a value reads the same way everywhere.
namespace db {

// NULL → ""; a float in plain notation with up to 15 significant digits (1e6 → "1000000",
// 0.1 + 0.2 → "0.3"), never in exponent form.
QString valueText(const QVariant& value);
// NULL or blank → 0; a float rounds half away from zero; numeric text is parsed. `ok` is false
// for text that is not a number (the result is then 0).
qint64 valueInteger(const QVariant& value, bool* ok = nullptr);
double valueFloat(const QVariant& value, bool* ok = nullptr);
// NULL, 0, "", "0" and "false" are false; any other number or text is true.
bool valueBool(const QVariant& value);
bool valueIsNull(const QVariant& value);

} // namespace db
