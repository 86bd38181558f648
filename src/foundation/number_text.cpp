#include "foundation/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace foundation {

namespace {

constexpr QChar Reh = u'\u0631'; // "ر": the group separator of right-to-left grid cells

enum class Tie { Even, AwayFromZero };

// A non-negative decimal number as its digits and the position of the point within them:
// value = 0.d1d2d3… × 10^point.
struct Decimal {
    QString digits;
    int point = 0;
};

// The 15 significant digits of a floating value, so that 1.015 rounds as the 1.015 the user
// typed and not as the binary fraction just below it.
Decimal decimalOf(double magnitude)
{
    const QString e = QString::number(magnitude, 'e', 14); // d.dddddddddddddde±xx
    const qsizetype ePos = e.indexOf(u'e');
    Decimal result;
    result.digits = e.left(1) + e.mid(2, ePos - 2);
    result.point = e.mid(ePos + 1).toInt() + 1;
    return result;
}

// A plain number text ("123", "12.50", ".5") without sign; false for anything else.
bool decimalOfText(const QString& text, Decimal& result)
{
    const qsizetype dot = text.indexOf(u'.');
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    const QString digits = whole + fraction;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    result.digits = digits;
    result.point = int(whole.size());
    return true;
}

// round(value × 10^decimals) to an integer, deciding the half by the decimal digits themselves.
// False when the result does not fit comfortably in 64 bits.
bool roundDecimal(const Decimal& value, int decimals, Tie tie, qint64& result)
{
    const int keep = value.point + decimals; // digits left of the new point
    if (keep > 18)
        return false;
    qint64 kept = 0;
    for (int i = 0; i < keep; ++i)
        kept = kept * 10 + (i >= 0 && i < value.digits.size() ? value.digits.at(i).unicode() - u'0' : 0);
    // The dropped part compared with one half.
    int firstDropped = 0;
    bool restNonZero = false;
    for (qsizetype i = qMax(keep, 0); i < value.digits.size(); ++i) {
        const int digit = value.digits.at(i).unicode() - u'0';
        if (i == keep)
            firstDropped = digit;
        else if (digit != 0)
            restNonZero = true;
    }
    if (keep < 0) {
        // Every digit lies below the rounding position: the value is below one half.
        result = 0;
        return true;
    }
    bool up = firstDropped > 5 || (firstDropped == 5 && restNonZero);
    if (firstDropped == 5 && !restNonZero)
        up = tie == Tie::AwayFromZero || kept % 2 == 1;
    result = kept + (up ? 1 : 0);
    return true;
}

qint64 clampToInt64(double value)
{
    constexpr double limit = 9.2e18;
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

qint64 roundScaled(double value, int decimals, Tie tie)
{
    if (value == 0 || std::isnan(value))
        return 0;
    const double magnitude = std::fabs(value);
    qint64 scaled = 0;
    if (std::isfinite(magnitude) && roundDecimal(decimalOf(magnitude), decimals, tie, scaled))
        return value < 0 ? -scaled : scaled;
    // Too large for exact digits: the floating value has no fraction left to round.
    const double product = value * std::pow(10.0, decimals);
    return clampToInt64(tie == Tie::Even ? std::nearbyint(product) : std::round(product));
}

double roundToDecimals(double value, int decimals, Tie tie)
{
    if (decimals < 0)
        decimals = 0;
    const qint64 scaled = roundScaled(value, decimals, tie);
    if (std::llabs(scaled) >= (qint64(1) << 53))
        return value;
    return double(scaled) / std::pow(10.0, decimals);
}

qint64 powerOfTen(int n)
{
    qint64 result = 1;
    for (int i = 0; i < n; ++i)
        result *= 10;
    return result;
}

} // namespace

qint64 roundHalfEven(double value)
{
    return roundScaled(value, 0, Tie::Even);
}

qint64 roundHalfAwayFromZero(double value)
{
    return roundScaled(value, 0, Tie::AwayFromZero);
}

double roundHalfEven(double value, int decimals)
{
    return roundToDecimals(value, decimals, Tie::Even);
}

double roundHalfAwayFromZero(double value, int decimals)
{
    return roundToDecimals(value, decimals, Tie::AwayFromZero);
}

QString GroupThousands(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString sign;
    QString rest = text;
    if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
        sign = rest.left(1);
        rest.remove(0, 1);
    }
    const qsizetype dot = rest.indexOf(u'.');
    const QString whole = dot < 0 ? rest : rest.left(dot);
    const QString fraction = dot < 0 ? QString() : rest.mid(dot);
    QString grouped;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += u',';
        grouped += whole.at(i);
    }
    return sign + grouped + fraction;
}

QString UngroupNumber(const QString& text)
{
    QString rest = text;
    bool negative = false;
    if (rest.startsWith(u'-')) {
        negative = true;
        rest.remove(0, 1);
    } else if (rest.endsWith(u'-')) {
        negative = true;
        rest.chop(1);
    }
    if (rest.contains(Reh)) {
        QStringList pieces = rest.split(Reh);
        std::reverse(pieces.begin(), pieces.end());
        rest = pieces.join(QString());
    } else {
        rest.remove(u',');
    }
    return negative ? u'-' + rest : rest;
}

double ScaledAmount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QString plain = UngroupNumber(text).trimmed();
    bool negative = false;
    if (plain.startsWith(u'-') || plain.startsWith(u'+')) {
        negative = plain.startsWith(u'-');
        plain.remove(0, 1);
    }
    Decimal value;
    qint64 scaled = 0;
    if (decimalOfText(plain, value) && roundDecimal(value, 4, Tie::Even, scaled))
        return double(negative ? -scaled : scaled);
    // Exponent form or a value beyond exact digits; a text that is no number reads as 0.
    const double parsed = UngroupNumber(text).trimmed().toDouble();
    return double(roundScaled(parsed, 4, Tie::Even));
}

QString DecimalText(int decimals, double value)
{
    if (value == 0 || std::isnan(value))
        return u"0"_s;
    if (decimals < 0)
        decimals = 0;
    const qint64 scaled = roundScaled(std::fabs(value), decimals, Tie::Even);
    const qint64 unit = powerOfTen(qMin(decimals, 18));
    const qint64 whole = scaled / unit;
    const qint64 fraction = scaled % unit;
    QString result = QString::number(whole);
    if (fraction > 0 && decimals > 0)
        result += u'.' + QString::number(fraction).rightJustified(decimals, u'0');
    // A value that rounds to nothing is plain "0", never "-0".
    if (value < 0 && scaled != 0)
        result.prepend(u'-');
    return result;
}

QString PersianSeparators(const QString& text, QChar from, QChar to)
{
    QString result = text;
    result.replace(from, to);
    if (to != Reh)
        return result;
    // The minus sign of a right-to-left number text stands at its end.
    bool negative = false;
    if (result.startsWith(u'-')) {
        negative = true;
        result.remove(0, 1);
    }
    QStringList pieces = result.split(Reh);
    std::reverse(pieces.begin(), pieces.end());
    result = pieces.join(Reh);
    return negative ? result + u'-' : result;
}

QString FloatText(double value)
{
    if (value == 0)
        return u"0"_s; // also for -0.0
    return QString::number(value, 'g', 15);
}

QString SignedAmountText(double value)
{
    if (value < 0)
        return u'(' + GroupThousands(FloatText(-value)) + u')';
    return GroupThousands(FloatText(value));
}

QString PadLeftZeros(const QString& text, int length)
{
    return text.rightJustified(length, u'0');
}

QString VariantTextOr(const QVariant& value, int defaultValue)
{
    if (value.isNull())
        return QString::number(defaultValue);
    const QString text = value.toString();
    return text.isEmpty() ? QString::number(defaultValue) : text;
}

QString BoolText(bool flag)
{
    return flag ? u"true"_s : u"false"_s;
}

bool NonBlank(const QString& text)
{
    return !text.trimmed().isEmpty();
}

} // namespace foundation
