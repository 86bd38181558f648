#pragma once

#include <QString>

namespace foundation {

// What a user typed or pasted, fit to keep: control characters (NUL, tabs, line breaks, the C1
// range, DEL) and byte-order marks removed; a tab or line break inside the text becomes one blank.
// The joiners Persian needs (ZWNJ, ZWJ) and the direction marks stay.
QString CleanTypedText(const QString& text);

// The form two names are compared in: Arabic yeh and kaf (and alef maksura) read as the Persian
// letters, so "علي" and "علی" are one name to the user.
QString PersianLetters(const QString& text);

} // namespace foundation
