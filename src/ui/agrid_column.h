#pragma once

#include "ui/edit_text.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace ui {

// How a column's cells are aligned: Align_Farsi puts them right when the column's Farsi is 2 or
// more, else left; Align_None (per cell) means "as the column". Stored as 0..4 with layouts.
enum AlignType { Align_Left = 0, Align_Center = 1, Align_Right = 2, Align_Farsi = 3, Align_None = 4 };

// What edits a column's cells (stored in this order, 0..8).
enum BoxStyleType {
    EditNormal = 0,
    EditCommaNumeric,
    EditNumeric,
    EditDate,
    EditTime,
    ComboDropDown,
    ComboDropDownList,
    ComboSimple,
    ActiveCombo
};

// How a header click sorts the column.
enum ValueType { AString = 0, ANumber, ANoSort };

// One column of a data grid, described by the form that owns the grid. Names, titles, widths,
// positions, colours and the Farsi mode may later be changed by the user's stored layout.
struct AGridColumn {
    QString Name;  // field name in the query; the key of all access by name (any case)
    QString Title; // header caption
    int Width = 64;
    int Farsi = 3; // keyboard language (bit 1) and reading direction (bit 0)
    AlignType Align = Align_Farsi;
    bool Editable = false;
    bool Hidden = false;
    BoxStyleType BoxStyle = EditNormal;
    ValueType Value = AString;
    int Decimal = 0;    // decimals shown for real values
    int MaxLength = 0;  // characters a typed text may have (the column it feeds); 0: no limit
    bool Radif = false; // shows the row's visible number (1, 2, 3 …)
    bool Tab = true;    // kept with the layout for the form's own navigation
    bool Enter = true;
    QString ColDef;      // content of a cell nobody has written
    QColor ColForeColor; // invalid: the grid's colour
    QColor ColBackColor;
    bool SystemCol = false; // internal: not offered in the column menu
    bool Necessary = false; // a row is complete only with a value here
    bool canFilter = true;
    QString Exps;          // expression computing the cell (see grid_expression.h)
    QString DoExpOnFields; // field whose change re-evaluates the expression
    bool JustExpNoQuery = false;
    QString tblName, fldName, tblFlt; // source of the combo list
    QStringList Items;                // combo list
    QString DirectionField;           // the cell's Farsi comes from one character of this field
    int DirectionPos = 0;
    bool TitleIsDown = false;    // the column the rows are sorted by
    bool hasJam = false;         // footer total of the visible rows
    bool hasSelectedJam = false; // … of the checked rows
    bool hasAllJam = false;      // … of all rows
    bool KeyCol = false;
    QString MandehMakhfi;

    bool isNumeric() const { return BoxStyle == EditCommaNumeric || BoxStyle == EditNumeric; }
    bool isCombo() const { return BoxStyle >= ComboDropDown; }
    bool hasExpression() const { return !Exps.trimmed().isEmpty(); }
    bool hasTotal() const { return hasJam || hasSelectedJam || hasAllJam; }
    // The edit style of the column's editor (combo styles edit as free text).
    EditStyle editStyle() const;
};

// Colours are kept in the database as 24-bit integers in blue-green-red order (navy is 0x800000).
int BgrFromColor(const QColor& color); // -1 for an invalid colour
QColor ColorFromBgr(int bgr);          // invalid for a negative value

} // namespace ui
