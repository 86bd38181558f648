/*
 * Turns the text a user typed into a number, using one set of rules. ParseNumber trims the text
 * and takes off a sign that may lead or trail. plainDigits then reduces what is left to Latin
 * digits with at most one "." and rejects anything else. Last, ParseNumber counts significant
 * whole digits and compares the value with MaxAmount. The message routines give the wording for
 * each NumberCheck, and LatinDigits maps digits with the same digitValue table without checking
 * the shape of the text.
 */
#include "foundation/number_parse.h"

#include "foundation/number_text.h"

#include <cmath>

namespace foundation {

namespace {

// The digit value of a Latin, Persian or Arabic-Indic digit, -1 for anything else.
int digitValue(QChar c)
{
    // Three separate blocks of ten code points each map to 0..9 by subtracting the block's first
    // code point.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    return -1;
}

bool isGroupSeparator(QChar c)
{
    return c == u',' || c == QChar(0x066C);
}

bool isDecimalPoint(QChar c)
{
    return c == u'.' || c == QChar(0x066B);
}

// The digits of `text` with its point as ".", or empty when it is not one unsigned number.
QString plainDigits(const QString& text, bool& fraction)
{
    QString digits;
    bool point = false;
    int afterPoint = 0;
    for (QChar c : text) {
        const int d = digitValue(c);
        if (d >= 0) {
            digits += QChar(u'0' + d);
            if (point)
                ++afterPoint;
        } else if (isGroupSeparator(c) && !point) {
            continue;
        } else if (isDecimalPoint(c) && !point) {
            point = true;
            digits += u'.';
        } else {
            // A second point, a sign inside the text or a letter makes the whole text Malformed.
            return {};
        }
    }
    fraction = afterPoint > 0;
    // "5" has no point, so all its digits are whole. In ".5" the whole part is empty but the
    // fraction is not, so it is still accepted.
    const qsizetype wholeDigits = point ? digits.indexOf(u'.') : digits.size();
    if (wholeDigits == 0 && afterPoint == 0)
        return {}; // "." alone
    return digits;
}

} // namespace

ParsedNumber ParseNumber(const QString& text)
{
    ParsedNumber result;
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return result;
    bool negative = false;
    if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
        negative = rest.startsWith(u'-');
        rest.remove(0, 1);
    } else if (rest.endsWith(u'-')) {
        negative = true;
        rest.chop(1);
    }
    bool fraction = false;
    const QString digits = plainDigits(rest, fraction);
    if (digits.isEmpty()) {
        result.check = NumberCheck::Malformed;
        return result;
    }
    const QString whole = digits.section(u'.', 0, 0);
    QString significant = whole;
    // Leading zeros do not count toward the twelve digits, so "0000000000001" is accepted as 1.
    while (significant.size() > 1 && significant.startsWith(u'0'))
        significant.remove(0, 1);
    const double value = digits.toDouble();
    // The value check also catches a twelve-digit whole part with a fraction: "999999999999.5" has
    // 12 significant digits but is above MaxAmount, so it is TooLarge.
    if (significant.size() > 12 || value > double(MaxAmount)) {
        result.check = NumberCheck::TooLarge;
        return result;
    }
    result.check = NumberCheck::Ok;
    result.value = negative ? -value : value;
    result.fraction = fraction;
    return result;
}

bool AmountInRange(qint64 amount)
{
    return amount >= -MaxAmount && amount <= MaxAmount;
}

bool AmountInRange(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) <= double(MaxAmount);
}

QString NumberCheckMessage(NumberCheck check)
{
    if (check == NumberCheck::TooLarge)
        return QStringLiteral("عدد وارد شده از حد مجاز (") + GroupThousands(QString::number(MaxAmount)) +
               QStringLiteral(") بزرگتر است.");
    return QStringLiteral("اطلاعات فيلد بايد عددي باشد.");
}

QString NumberCheckCaption()
{
    return QStringLiteral("اطلاعات غير سازگار");
}

QString LatinDigits(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const int digit = digitValue(c);
        if (digit >= 0)
            c = QChar(u'0' + digit);
        else if (c == QChar(0x066B)) // Arabic decimal separator
            c = u'.';
        else if (c == QChar(0x066C)) // Arabic thousands separator
            c = u',';
    }
    return out;
}

} // namespace foundation
