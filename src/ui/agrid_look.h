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

} // namespace ui
