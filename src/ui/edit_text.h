#pragma once

#include <QString>

// The typed-value rules of the edit control, as plain text functions so that the grid's cell
// editors and the record dialogs share them with AEdit.
namespace ui {

// What an edit control holds: free text, a plain number, a grouped amount, a JalaliDate, "hh:mm".
enum class EditStyle { Normal = 0, Numeric = 1, CommaNumeric = 2, Date = 3, Time = 4 };

bool IsNumericStyle(EditStyle style);

namespace edit_text {

// Fast entry of thousands: every "-" becomes "000" and every "+" becomes "00".
QString FastEntry(const QString& text);

// Persian and Arabic-Indic digits typed on a Persian keyboard, written as Latin digits (and the
// Persian decimal and thousands separators as "." and ",").
QString LatinDigits(const QString& text);

// The text of a grouped amount after a change: grouped again with ",", leading zeros of a
// longer integer part dropped, and the caret kept after the same number of characters
// other than "," (so it stays after the digit the user just typed).
struct Regrouped {
    QString text;
    int caret = 0;
};
Regrouped RegroupKeepingCaret(const QString& text, int caret);

// True when the text is one number within the books' range, or empty (foundation::ParseNumber).
bool IsNumericText(const QString& text);

// The time check: 1 to 4 digits (the ":" is ignored) become "hh:mm"; an empty text passes.
// On success the text is rewritten; on failure it is left as it was.
bool NormalizeTime(QString& text);

// The value as a 64-bit integer, its fraction cut off; an empty text, or one that is no number
// within the books' range, is 0 (the edit refuses such a text before it is read).
qint64 ReadIntVal(const QString& text);
// The value as a floating number; "hh:mm" gives hours + minutes / 60 for the time style.
double ReadRealVal(const QString& text, EditStyle style);

// The text written for an integer value: decimal, grouped for the grouped style.
QString WriteIntText(qint64 value, EditStyle style);
// The text written for a floating value with `decimals` decimals (rounded half to even, at
// most four kept, trailing zeros dropped), grouped for the grouped style; "hh:mm" for the time
// style (minutes rounded from the fraction of the hour).
QString WriteRealText(double value, int decimals, EditStyle style);

} // namespace edit_text
} // namespace ui
