#pragma once

#include "ui/agrid_column.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ui {

class AGrid;
class GridLookPanel;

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
    QColor foreColor; // invalid: the grid's colour
    QColor backColor;

    static ColumnSetup of(const AGridColumn& column);
};

// The grid's columns after the dialog: the columns the dialog lists take the places of the
// listed ones in the lines' order with their changes; internal columns keep their places.
QList<AGridColumn> ArrangedColumns(const QList<AGridColumn>& columns, const QList<ColumnSetup>& lines);

// "تنظيمات جدول": one line per column the user may change, in the present order: name, title,
// default, width, text and background colour (Enter or a double click opens the colour dialog,
// Delete gives the grid's colour back), Farsi mode, alignment, hidden, and the Enter and Tab
// jumps; two buttons move the focused line up and down. Below, the grid's colours, switches and
// fonts with a sample drawn as they change; the search column, its matching from the start and
// the idle time of the search list. "(F2)" applies and stores the layout, "(Esc)" closes without
// change.
class GridSetupDialog : public QDialog {
    Q_OBJECT
public:
    enum Column {
        Name,
        Title,
        Default,
        Width,
        ForeColor,
        BackColor,
        Farsi,
        Align,
        Hidden,
        Enter,
        Tab,
        ColumnCount
    };

    explicit GridSetupDialog(AGrid* grid, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QComboBox* searchField() const { return m_searchField; }
    QCheckBox* searchFromStart() const { return m_searchFromStart; }
    QSpinBox* searchTime() const { return m_searchTime; }
    GridLookPanel* lookPanel() const { return m_look; }

    QList<ColumnSetup> lines() const;
    void setLines(const QList<ColumnSetup>& lines);
    void moveLine(int step); // -1 up, +1 down
    // A line's text or background colour (ForeColor, BackColor); invalid for the grid's own.
    void setLineColour(int line, int column, const QColor& colour);
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* choice(int line, int column) const;
    QColor lineColour(int line, int column) const;
    void buildLayout(QPushButton* up, QPushButton* down);

    AGrid* m_grid;
    QTableWidget* m_table;
    QComboBox* m_searchField;
    QCheckBox* m_searchFromStart;
    QSpinBox* m_searchTime;
    GridLookPanel* m_look;
};

} // namespace ui
