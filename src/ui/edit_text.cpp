/*
 * Holds the text rules shared by numeric, grouped and time edits: fast entry of thousands,
 * regrouping that keeps the caret, checks, and conversions between text and values. Reading goes
 * through foundation::ParseNumber. Writing builds the digits here and then groups them with
 * foundation::GroupThousands for the grouped style. Time values are hours held as a double and
 * written as "hh:mm".
 */
#include "ui/edit_text.h"

#include "foundation/number_parse.h"
#include "foundation/number_text.h"

#include <cmath>

namespace ui {

bool IsNumericStyle(EditStyle style)
{
    return style == EditStyle::Numeric || style == EditStyle::CommaNumeric;
}

namespace edit_text {

namespace {

bool allDigits(const QString& text)
{
    for (QChar c : text) {
        // isDigit also accepts non-Latin digits, so the check above 127 limits the text to ASCII
        // 0-9.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

QString FastEntry(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        // For example "5-" gives "5000" and "12+" gives "1200".
        if (c == QLatin1Char('-'))
            out += QStringLiteral("000");
        else if (c == QLatin1Char('+'))
            out += QStringLiteral("00");
        else
            out += c;
    }
    return out;
}

QString LatinDigits(const QString& text)
{
    return foundation::LatinDigits(text);
}

Regrouped RegroupKeepingCaret(const QString& text, int caret)
{
    const QChar comma = QLatin1Char(',');
    // Grouping re-inserts only commas, so a count of the non-comma characters before the caret
    // marks a position that survives regrouping.
    int before = 0; // characters other than "," before the caret
    for (int i = 0; i < qMin(caret, int(text.size())); ++i) {
        if (text.at(i) != comma)
            ++before;
    }
    QString plain = text;
    plain.remove(comma);

    // Leading zeros of an integer part longer than one digit go (0 then 5 typed gives 5).
    const int signLength = (plain.startsWith(QLatin1Char('-')) || plain.startsWith(QLatin1Char('+'))) ? 1 : 0;
    qsizetype intEnd = plain.indexOf(QLatin1Char('.'));
    if (intEnd < 0)
        intEnd = plain.size();
    // The loop keeps at least one integer digit, so "0.5" keeps its zero while "005" becomes "5"
    // and "-007" becomes "-7".
    while (intEnd - signLength > 1 && plain.at(signLength) == QLatin1Char('0')) {
        plain.remove(signLength, 1);
        --intEnd;
        // The caret moves left only when it was after the removed zero.
        if (before > signLength)
            --before;
    }

    Regrouped out;
    out.text = foundation::GroupThousands(plain);
    int seen = 0;
    int pos = 0;
    // The loop walks the grouped text until `before` non-comma characters are passed. If "1234"
    // with the caret at 4 groups to "1,234", the caret lands at 5, after the last digit.
    while (pos < out.text.size() && seen < before) {
        if (out.text.at(pos) != comma)
            ++seen;
        ++pos;
    }
    out.caret = pos;
    return out;
}

bool IsNumericText(const QString& text)
{
    const foundation::NumberCheck check = foundation::ParseNumber(text).check;
    return check == foundation::NumberCheck::Ok || check == foundation::NumberCheck::Empty;
}

bool NormalizeTime(QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char(':'));
    // A text that is empty once the colons are removed passes and is left unchanged, so ":" stays
    // ":".
    if (digits.isEmpty())
        return true;
    if (digits.size() > 4 || !allDigits(digits))
        return false;
    QString hours;
    QString minutes;
    // "7" gives "07:00", "13" gives "13:00", "930" gives "09:30" and "1745" gives "17:45"; colons
    // are removed first, so "9:30" is treated as "930".
    switch (digits.size()) {
    case 1:
        hours = QLatin1Char('0') + digits;
        minutes = QStringLiteral("00");
        break;
    case 2:
        hours = digits;
        minutes = QStringLiteral("00");
        break;
    case 3:
        hours = QLatin1Char('0') + digits.left(1);
        minutes = digits.mid(1);
        break;
    default:
        hours = digits.left(2);
        minutes = digits.mid(2);
        break;
    }
    // Hours are accepted from 0 to 24 and minutes from 0 to 59.
    if (hours.toInt() > 24 || minutes.toInt() > 59)
        return false;
    text = hours + QLatin1Char(':') + minutes;
    return true;
}

qint64 ReadIntVal(const QString& text)
{
    const foundation::ParsedNumber n = foundation::ParseNumber(text);
    // std::trunc cuts toward zero, so "-2.7" reads as -2.
    return n.check == foundation::NumberCheck::Ok ? qint64(std::trunc(n.value)) : 0;
}

double ReadRealVal(const QString& text, EditStyle style)
{
    if (style == EditStyle::Time) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return text.trimmed().toDouble();
        // "09:30" gives 9 + 30 / 60 = 9.5.
        return text.left(colon).toDouble() + text.mid(colon + 1).toDouble() / 60.0;
    }
    const foundation::ParsedNumber n = foundation::ParseNumber(text);
    return n.check == foundation::NumberCheck::Ok ? n.value : 0;
}

QString WriteIntText(qint64 value, EditStyle style)
{
    const QString plain = QString::number(value);
    return style == EditStyle::CommaNumeric ? foundation::GroupThousands(plain) : plain;
}

QString WriteRealText(double value, int decimals, EditStyle style)
{
    if (style == EditStyle::Time) {
        const bool negative = value < 0;
        const double a = std::fabs(value);
        qint64 hours = qint64(std::trunc(a));
        // For 9.5, hours is 9 and minutes is 30, which is written "09:30".
        qint64 minutes = foundation::roundHalfEven((a - double(hours)) * 60.0);
        if (minutes >= 60) { // 9.9999 hours is ten o'clock, not 9:60
            ++hours;
            minutes -= 60;
        }
        QString h = QString::number(hours);
        // Hours are padded only up to two digits; 100 hours stays "100".
        if (h.size() == 1)
            h.prepend(QLatin1Char('0'));
        return (negative ? QStringLiteral("-") : QString()) + h + QLatin1Char(':') +
               QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    }
    // decimals is clamped to between 0 and 4.
    decimals = qBound(0, decimals, 4);
    const bool negative = value < 0;
    // The value is scaled to an integer before rounding: 1234.5678 with 2 decimals gives
    // 123456.78, which rounds to 123457 and is written "1234.57".
    const qint64 scaled = foundation::roundHalfEven(std::fabs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(scaled);
    if (decimals > 0) {
        // Padding leaves at least one digit before the point: 0.05 with 2 decimals scales to 5,
        // which is padded to "005" and becomes "0.05".
        while (digits.size() <= decimals)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
        // Trailing zeros go, and so does a bare point: 2.50 gives "2.5" and 3.00 gives "3".
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    // A negative value that rounds to zero, such as -0.001 with 2 decimals, is written "0", not
    // "-0".
    if (negative && digits != QStringLiteral("0"))
        digits.prepend(QLatin1Char('-'));
    return style == EditStyle::CommaNumeric ? foundation::GroupThousands(digits) : digits;
}

} // namespace edit_text
} // namespace ui
