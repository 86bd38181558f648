/*
 * Makes typed text fit to store: whitespace other than the blank collapses to one blank, control
 * and byte-order characters are removed, and Arabic kaf, yeh and alef maksura become their Persian
 * forms.
 */
#include "foundation/typed_text.h"

namespace foundation {

namespace {

bool isSpaceLike(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool isDropped(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFEFF || u == 0xFFFE;
}

} // namespace

QString CleanTypedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isSpaceLike(c)) {
            // Leading whitespace is dropped, and a run of tabs or line breaks, or one that follows
            // a blank, adds at most one blank.
            if (!out.isEmpty() && !out.endsWith(u' '))
                out.append(u' ');
        } else if (!isDropped(c)) {
            out.append(c);
        }
    }
    return out;
}

QString PersianLetters(const QString& text)
{
    QString out = text;
    out.replace(QChar(0x0643), QChar(0x06A9)); // ك → ک
    out.replace(QChar(0x064A), QChar(0x06CC)); // ي → ی
    out.replace(QChar(0x0649), QChar(0x06CC)); // ى → ی
    return out;
}

} // namespace foundation
