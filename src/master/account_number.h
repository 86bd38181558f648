#pragma once

#include <QString>

// How account numbers are made: a two-digit group followed by a four-digit serial.
namespace master {

inline constexpr int AccGroupLen = 2;
inline constexpr int AccSerialLen = 4;
inline constexpr int AccNoLen = AccGroupLen + AccSerialLen;

// The serial the callers put into an empty number box ("30" + "9999"); never a stored serial.
inline constexpr QStringView PlaceholderSerial = u"9999";

// The group of an account number: its first two characters.
QString AccountGroup(const QString& accNo);
// Group + serial, the serial zero-padded: ("30", 12) → "300012".
QString ComposeAccNo(const QString& group, int serial);
// Group + "9999", what the callers show in the dialog's number box.
QString PlaceholderAccNo(const QString& group);
// Six ASCII digits: a postable account number.
bool IsAccountNumber(const QString& text);
// Two ASCII digits: a group number.
bool IsGroupNumber(const QString& text);

// The check digit of the national identifier. A code of 8 or 9 digits is completed with leading
// zeros first; anything else than 8 to 10 digits fails. s = Σ d(i)·(11 − i) over the first nine
// digits, r = s mod 11; the tenth digit must be r when r < 2, else 11 − r.
bool IsValidMelliCode(const QString& code);

} // namespace master
