#pragma once

#include <QString>

namespace foundation {

// Amounts in Persian words.
class APersianNumber {
public:
    // Words for 0 ≤ n ≤ 999,999,999,999. A negative n down to -999,999,999,999 gives
    // "منفي " and the words of its absolute value; beyond that range the plain digits are
    // returned, since no scale word above ميليارد exists.
    static QString NumberToPersian(qint64 n);
};

inline QString NumberToPersian(qint64 n)
{
    return APersianNumber::NumberToPersian(n);
}

} // namespace foundation
