#pragma once

#include "ui/agrid_column.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableWidget;

namespace ui {

class AGrid;

// What the layout dialog lets the user change of one column.
struct ColumnSetup {
    QString name;
    QString title;
    QString defaultText;
    int width = 64;
    bool farsi = true;
    AlignType align = Align_Farsi;
    bool hidden = false;
    bool enter = true;
    bool tab = true;

    static ColumnSetup of(const AGridColumn& column);
};

// The grid's columns after the dialog: the columns the dialog lists take the places of the
// listed ones in the lines' order with their changes; internal columns keep their places.
QList<AGridColumn> ArrangedColumns(const QList<AGridColumn>& columns, const QList<ColumnSetup>& lines);

// "تنظيمات جدول": one line per column the user may change, in the present order: name, title,
// default, width, Farsi mode, alignment, hidden, and the Enter and Tab jumps; two buttons move
// the focused line up and down; the search column, its matching from the start and the idle
// time of the search list. "(F2)" applies and stores the layout, "(Esc)" closes without change.
class GridSetupDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { Name, Title, Default, Width, Farsi, Align, Hidden, Enter, Tab, ColumnCount };

    explicit GridSetupDialog(AGrid* grid, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QComboBox* searchField() const { return m_searchField; }
    QCheckBox* searchFromStart() const { return m_searchFromStart; }

    QList<ColumnSetup> lines() const;
    void setLines(const QList<ColumnSetup>& lines);
    void moveLine(int step); // -1 up, +1 down
    void apply();

private:
    QComboBox* choice(int line, int column) const;

    AGrid* m_grid;
    QTableWidget* m_table;
    QComboBox* m_searchField;
    QCheckBox* m_searchFromStart;
    QSpinBox* m_searchTime;
};

} // namespace ui
