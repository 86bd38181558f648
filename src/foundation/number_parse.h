#pragma once

#include <QString>

// Reading a number the user typed. One rule serves every edit box, grid cell and service, so a
// number the screen accepts is one the books can hold and add up.
namespace foundation {

// The largest amount the books take: twelve digits, as far as amounts are written in words. A
// year of a million such lines still sums inside a 64-bit integer.
inline constexpr qint64 MaxAmount = 999'999'999'999;

enum class NumberCheck {
    Empty,     // nothing but blanks
    Ok,        // a number within ±MaxAmount
    Malformed, // not one number ("12/3", "1.2.3", ".", letters)
    TooLarge,  // more than MaxAmount
};

struct ParsedNumber {
    NumberCheck check = NumberCheck::Empty;
    double value = 0;      // the number (0 unless Ok)
    bool fraction = false; // a "." with digits after it was typed
};

// Digits Latin, Persian or Arabic-Indic; "," or the Persian "٬" between groups; one "." or "٫"
// before a fraction; a "-" or "+" in front, or a "-" at the end (the reversed form).
ParsedNumber ParseNumber(const QString& text);

// True when the amount is within ±MaxAmount.
bool AmountInRange(qint64 amount);
bool AmountInRange(double amount);

// "اطلاعات فيلد بايد عددي باشد." for a malformed number, the range message for one too large.
QString NumberCheckMessage(NumberCheck check);
QString NumberCheckCaption(); // "اطلاعات غير سازگار"

// Persian and Arabic-Indic digits as Latin ones, the Arabic decimal and thousands separators as
// "." and ","; everything else as it is.
QString LatinDigits(const QString& text);

} // namespace foundation
