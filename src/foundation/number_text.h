#pragma once

#include <QString>
#include <QVariant>

// Number and amount texts: grouping, the Persian-separator form, scaled amounts.
namespace foundation {

// Money is rounded only through these. Halves are decided on the value's decimal digits (the
// shortest text of 15 significant digits), so 2.675 is a half at two decimals even though the
// nearest double lies just below it. Results beyond the 64-bit range are clamped.
//
// roundHalfEven: banker's rounding, a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Used for scaled amounts and decimal texts.
qint64 roundHalfEven(double value);
// roundHalfAwayFromZero: the schoolbook rule, a half goes away from zero (2.5 -> 3, -2.5 -> -3).
qint64 roundHalfAwayFromZero(double value);
// The same to `decimals` places (negative counts as 0), as the nearest double to the result.
double roundHalfEven(double value, int decimals);
double roundHalfAwayFromZero(double value, int decimals);

// "1234567.5" -> "1,234,567.5"; a leading "-" or "+" and the fraction stay outside the groups.
// Does not check the characters.
QString GroupThousands(const QString& text);
// Removes "," separators, or undoes the reversed "ر" form; "-" may lead or trail.
QString UngroupNumber(const QString& text);
// Value × 10000 rounded half to even, as a floating value (compare amounts exactly). An empty
// text, and a text that is no number, give 0.
double ScaledAmount(const QString& text);
// The value with `decimals` fraction digits, rounded half to even; no fraction is written when
// it rounds to zero (5.0 with 2 -> "5", 5.1 with 2 -> "5.10"). Never "-0".
QString DecimalText(int decimals, double value);
// Replaces `from` by `to`. When `to` is "ر" the groups are also put in reverse order and a
// leading "-" moves to the end, so a right-to-left cell shows 1,234 as 234ر1.
QString PersianSeparators(const QString& text, QChar from, QChar to);
// Grouped text; a negative value without its sign between "(" and ")".
QString SignedAmountText(double value);
// "0" in front until the text has at least `length` characters.
QString PadLeftZeros(const QString& text, int length);
// The standard text of a floating value: shortest form, up to 15 significant digits, ".".
QString FloatText(double value);

// A field value as text; a null value or an empty text gives the decimal text of the default.
QString VariantTextOr(const QVariant& value, int defaultValue);
// "true" or "false".
QString BoolText(bool flag);
// True when the text is not empty after trimming blanks.
bool NonBlank(const QString& text);

} // namespace foundation
