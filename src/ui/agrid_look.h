#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// The colours, fonts and search settings of one grid, as the user may store them with the
// grid's layout. An "Active…" switch turns the colour of the same name on.
struct AGridLook {
    QColor FixedForeColor = Qt::white;
    QColor FixedBackColor = QColor(0x00, 0x00, 0x80); // navy
    QColor GridForeColor = QColor(0x00, 0x00, 0x80);
    QColor GridBackColor = Qt::white;
    QColor FocusedForeColor = Qt::white;
    QColor FocusedBackColor = Qt::black;
    QColor NecessaryForeColor = QColor(0x80, 0x00, 0x00); // maroon
    QColor NecessaryBackColor = Qt::black;
    QColor ExtraForeColor = Qt::black;
    QColor ExtraBackColor = Qt::magenta;
    QColor SelectedForeColor = Qt::black;
    QColor SelectedBackColor = Qt::cyan; // aqua
    bool ActiveFocusedForeColor = true;
    bool ActiveFocusedBackColor = true;
    bool ActiveNecessaryForeColor = false;
    bool ActiveNecessaryBackColor = false;
    bool ActiveExtraForeColor = false;
    bool ActiveExtraBackColor = false;
    bool ActiveSelectedForeColor = false;
    bool ActiveSelectedBackColor = false;
    QFont FixFont; // header font; the grid's own font when left as it is
    QFont Font;    // cell font
    bool hasFixFont = false;
    bool hasFont = false;
    QString SearchField;
    bool SearchFieldState = false;
    int SearchTimeInTenthOfSecond = 200;
};

// What a row is marked with, for its colours.
struct RowMarks {
    bool incomplete = false; // a Necessary column has no value
    bool selected = false;   // check mark set
    bool extra = false;      // marked by its screen with the extra colour
};

// A cell's colours by its row's marks, each only when the look's switch turns it on, in rising
// priority: the column's colour (the grid's when it has none), extra, selected, incomplete. The
// focused row's colours are laid over them by the view.
QColor MarkedBackColor(const AGridLook& look, RowMarks marks, const QColor& column);
QColor MarkedForeColor(const AGridLook& look, RowMarks marks, const QColor& column);

// A font's style as it is stored: "B" bold, "I" italic, "U" underline, "S" strike-out, in this
// order; empty for regular.
QString FontStyleLetters(const QFont& font);
// The font of a family, style letters and point size (0: the family's default size).
QFont StyledFont(const QString& family, const QString& letters, int pointSize);
// How the layout dialog shows a font: family + "(" + style letters + ")" + point size.
QString FontSampleText(const QFont& font);

} // namespace ui
