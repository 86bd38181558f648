#pragma once

#include <QString>
#include <QVariant>

// Number and amount texts: grouping, the Persian-separator form, scaled amounts.
namespace foundation {

QString GroupThousands(const QString& text);
QString UngroupNumber(const QString& text);
// Value × 10000 rounded half to even, as a floating value (compare amounts exactly).
double ScaledAmount(const QString& text);
QString DecimalText(int decimals, double value);
QString PersianSeparators(const QString& text, QChar from, QChar to);
QString SignedAmountText(double value);
QString PadLeftZeros(const QString& text, int length);
// The standard text of a floating value: shortest form, up to 15 significant digits, ".".
QString FloatText(double value);

QString VariantTextOr(const QVariant& value, int defaultValue);
QString BoolText(bool flag);
bool NonBlank(const QString& text);

} // namespace foundation
