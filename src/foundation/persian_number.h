#pragma once

#include <QString>

namespace foundation {

// Amounts in Persian words.
class APersianNumber {
public:
    // Words for 0 ≤ n ≤ 999,999,999,999.
    static QString NumberToPersian(qint64 n);
};

inline QString NumberToPersian(qint64 n)
{
    return APersianNumber::NumberToPersian(n);
}

} // namespace foundation
