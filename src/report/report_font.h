#pragma once

#include <QString>

namespace report {

// The font family the program shows Persian text in: the bundled Vazirmatn when the program's
// resources (or the font itself) are available, otherwise Noto Sans Arabic. Needs a
// QGuiApplication.
QString reportFontFamily();

// The font family reports are printed in (preview, printer and PDF alike, so their pages are
// the same). A PDF gives its text back only through the font's character map: Qt writes each
// glyph's letter from that map, and a glyph the font reaches only by shaping (Vazirmatn's joined
// forms of پ, ت, ی after ل …) comes back as nothing when the text is copied or searched. So the
// program's font is used when every joined form of every Persian letter maps back to its
// letter, otherwise Noto Sans Arabic, which maps them all.
QString printFontFamily();

// Whether every glyph that `family` shapes Persian letters into (alone, initial, medial and
// final, and lam-alef) is reachable from its character map.
bool printsExtractableText(const QString& family);

} // namespace report
