/*
 * Picks a cell's colours from a grid look and a row's marks, and converts fonts to and from the
 * style letters they are stored with. The two colour functions test the marks whose switch is on,
 * from incomplete down to extra, and the first match wins. FontSampleText builds on
 * FontStyleLetters, and StyledFont reads the same letters back.
 */
#include "ui/agrid_look.h"

namespace ui {

QColor MarkedBackColor(const AGridLook& look, RowMarks marks, const QColor& column)
{
    // Incomplete is tested first, so a row that is also checked or extra still shows the necessary
    // colour.
    if (look.ActiveNecessaryBackColor && marks.incomplete)
        return look.NecessaryBackColor;
    if (look.ActiveSelectedBackColor && marks.selected)
        return look.SelectedBackColor;
    if (look.ActiveExtraBackColor && marks.extra)
        return look.ExtraBackColor;
    // An invalid column colour means the column has none, so the grid's own colour is used.
    return column.isValid() ? column : look.GridBackColor;
}

QColor MarkedForeColor(const AGridLook& look, RowMarks marks, const QColor& column)
{
    if (look.ActiveNecessaryForeColor && marks.incomplete)
        return look.NecessaryForeColor;
    if (look.ActiveSelectedForeColor && marks.selected)
        return look.SelectedForeColor;
    if (look.ActiveExtraForeColor && marks.extra)
        return look.ExtraForeColor;
    return column.isValid() ? column : look.GridForeColor;
}

QString FontStyleLetters(const QFont& font)
{
    QString s;
    if (font.bold())
        s += u'B';
    if (font.italic())
        s += u'I';
    if (font.underline())
        s += u'U';
    if (font.strikeOut())
        s += u'S';
    return s;
}

QFont StyledFont(const QString& family, const QString& letters, int pointSize)
{
    QFont font(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    // Each letter is looked up anywhere in the string, so the order of the letters does not matter
    // when reading.
    font.setBold(letters.contains(u'B'));
    font.setItalic(letters.contains(u'I'));
    font.setUnderline(letters.contains(u'U'));
    font.setStrikeOut(letters.contains(u'S'));
    return font;
}

QString FontSampleText(const QFont& font)
{
    return font.family() + u'(' + FontStyleLetters(font) + u')' + QString::number(font.pointSize());
}

} // namespace ui
