/*
 * Builds and checks account numbers: a group prefix plus a zero-padded serial, digit-only length
 * tests, and the national-code check digit.
 */
#include "master/account_number.h"

#include "foundation/number_text.h"

namespace master {

namespace {

bool allAsciiDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString AccountGroup(const QString& accNo)
{
    return accNo.left(AccGroupLen);
}

QString ComposeAccNo(const QString& group, int serial)
{
    return group + foundation::PadLeftZeros(QString::number(serial), AccSerialLen);
}

QString PlaceholderAccNo(const QString& group)
{
    return group + PlaceholderSerial.toString();
}

bool IsAccountNumber(const QString& text)
{
    return text.size() == AccNoLen && allAsciiDigits(text);
}

bool IsGroupNumber(const QString& text)
{
    return text.size() == AccGroupLen && allAsciiDigits(text);
}

bool IsValidMelliCode(const QString& code)
{
    // Only ASCII digits are counted. A Persian digit fails here.
    if (code.size() < 8 || code.size() > 10 || !allAsciiDigits(code))
        return false;
    const QString full = foundation::PadLeftZeros(code, 10);
    int s = 0;
    // The first nine digits get weights 10 down to 2.
    for (int i = 1; i <= 9; ++i)
        s += full.at(i - 1).digitValue() * (11 - i);
    const int r = s % 11;
    const int check = full.at(9).digitValue();
    // For example, s = 30 gives r = 8, so the tenth digit must be 3.
    return r < 2 ? check == r : check == 11 - r;
}

} // namespace master
