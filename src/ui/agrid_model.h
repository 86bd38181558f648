#pragma once

#include "db/row_source.h"
#include "foundation/rows_complete.h"
#include "ui/agrid_column.h"
#include "ui/agrid_look.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <variant>

namespace ui {

// The per-column footer totals: amount and row count of all rows, of the visible rows, of the
// checked rows and of the hidden rows.
struct AGridTotals {
    double all = 0, visible = 0, selected = 0, hidden = 0;
    int allCount = 0, visibleCount = 0, selectedCount = 0, hiddenCount = 0;
};

// What a data grid holds: the column descriptions, the cells, the row order, the check marks,
// the hidden rows and the footer totals. Rows are numbered as the forms number them: stored row
// 1 is the first data row (row 0 is the header); sorting only changes the order in which stored
// rows are shown, and hidden rows are left out of the view. The model's rows are the visible
// rows in shown order.
//
// Cells are addressed by stored row and column name (matched without regard to case). A name no
// column has throws std::out_of_range "Undefined Col Name <name>": a fault of the calling form.
class AGridModel final : public QAbstractTableModel, public foundation::RowAccess {
    Q_OBJECT
public:
    enum Role { FarsiRole = Qt::UserRole + 1, StoredRowRole, CellEditableRole };

    explicit AGridModel(QObject* parent = nullptr);
    ~AGridModel() override;

    // --- columns
    void setColumns(const QList<AGridColumn>& columns);
    const QList<AGridColumn>& columns() const { return m_columns; }
    const AGridColumn& column(int col) const { return m_columns.at(col); }
    // Puts the same columns (matched by name) in a new order with new descriptions; the cells
    // go with their columns. Columns not named in `columns` are dropped.
    void arrangeColumns(const QList<AGridColumn>& columns);
    // Changes one column's description in place (width, title, hidden …) and tells the view.
    void changeColumn(int col, const std::function<void(AGridColumn&)>& change);
    int ColCount() const { return int(m_columns.size()); }
    // Index of the column of that name; 0 for an empty name; throws for an unknown name.
    int getColNo(const QString& name) const;
    // -1 instead of throwing.
    int findColumn(const QString& name) const;

    // --- capacity and rows (Rows counts the header row as the original grid did)
    int Rows() const { return int(m_rows.size()); }
    void setRows(int rows);
    int LastAffectedRow() const { return m_lastAffectedRow; }
    void setLastAffectedRow(int row) override;
    void clear();
    void InsertGridRow(int row);
    void DeleteGridRow(int row);
    void ExChangeRow(int row1, int row2);
    void ExChangeCol(int col1, int col2);
    int vCount() const;           // visible rows that hold data
    int vRow(int position) const; // visible position (1-based) → stored row; -1 past the end
    int Radif(int row) const;     // stored row → its visible number; 0 when hidden
    bool isComplete(int row) const;
    int vCompletedCount() const;

    // --- cells
    QString GetText(int row, const QString& col) const;
    void SetText(int row, const QString& col, const QString& text);
    qint64 GetInt(int row, const QString& col) const;
    void SetInt(int row, const QString& col, qint64 value);
    double GetReal(int row, const QString& col) const;
    void SetReal(int row, const QString& col, double value);
    QString GetHint(int row, const QString& col) const;
    void SetHint(int row, const QString& col, const QString& hint);
    int getFarsi(int row, const QString& col) const;
    void setFarsi(int row, const QString& col, int farsi);
    void setAlign(int row, const QString& col, AlignType align);
    QColor getBColor(int row, const QString& col) const;
    void setBColor(int row, const QString& col, const QColor& color);
    QColor getFColor(int row, const QString& col) const;
    void setFColor(int row, const QString& col, const QColor& color);
    bool getEditable(int row, const QString& col) const;
    void setEditable(int row, const QString& col, bool editable);

    // One cell's new content for SetRowCells: text, integer or real, as SetText, SetInt and
    // SetReal write them.
    using CellValue = std::variant<QString, qint64, double>;
    struct CellWrite {
        int col = 0; // column index, as getColNo gives it
        CellValue value;
    };
    // Writes a row's cells by column index, for a form that fills many rows: the cells end as
    // the named setters leave them, but no name is looked up and the view and the expression
    // columns hear of the row once instead of once per cell. An index out of range throws
    // std::out_of_range; a row below 1 is ignored.
    void SetRowCells(int row, const QList<CellWrite>& cells);

    // For RowsComplete: the text of a cell, empty when the grid has no such column.
    QString cellText(int row, const QString& columnName) const override;

    // By column index, for the view and the toolkit.
    QString cellText(int row, int col) const;
    double cellReal(int row, int col) const;
    QString displayText(int row, int col) const; // as the cell is shown
    QString editorText(int row, int col) const;  // as its editor starts
    // Writes what the user typed: a real value for numeric columns, text otherwise.
    void setTypedText(int row, int col, const QString& text);
    bool cellEditable(int row, int col) const;
    int cellFarsi(int row, int col) const;

    // --- marks
    bool GetCheck(int row) const;
    void SetCheck(int row, bool checked);
    bool GetHidden(int row) const;
    void SetHidden(int row, bool hidden);
    // Hides every stored row for which `hide` answers true and shows the others, in one change.
    void SetHiddenRows(const std::function<bool(int row)>& hide);
    bool GetExtraColor(int row) const;
    void SetExtraColor(int row, bool extra);
    // The user clicked the row's check box: the mark flips and the checked totals follow.
    void ClickCheck(int row);
    // The texts of a column over the checked, visible rows in stored order.
    QStringList checkedTexts(int col) const;

    // --- totals
    // Recounts the footer totals from the cells: complete rows 1..LastAffectedRow.
    void SetSelectedJam();
    const AGridTotals& totals(int col) const { return m_totals.at(col); }
    // The footer amount of a column as it is shown.
    QString totalText(int col, double amount) const;

    // --- order
    // Sorts the rows that hold data by a column (stable); a row-number column restores the
    // stored order or its reverse. Returns false when nothing was sorted.
    bool sortRows(int col, Qt::SortOrder order);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int storedRow(const QModelIndex& index) const; // 0 for an invalid index
    QModelIndex indexOf(int row, int col) const;   // invalid when the row is hidden
    int modelRow(int row) const;                   // -1 when hidden

    // --- loading rows a service gives
    // Replaces the rows by the records of `source` (cells are read when first needed).
    // Editable grids count their records as data rows; read-only grids count every row. The
    // footer totals of columns that are fields of the source come from the source's own sums
    // where it has them (one aggregate statement for a query); the rest are counted from the cells.
    void InitialForUseQuery(std::unique_ptr<db::RowSource> source, bool editable);
    db::RowSource* source() const { return m_source.get(); }
    // Before a cell is filled from the query: clearing needLoad lets the form fill it itself.
    std::function<void(int row, const QString& col, bool& needLoad)> OnAQueryAccess;

    AGridLook& look() { return m_look; }
    const AGridLook& look() const { return m_look; }
    void setLook(const AGridLook& look);

    // --- QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The descriptions changed (widths, hidden, titles, order): the view applies them.
    void columnsChanged();
    void checkChanged(int row, bool checked);
    void totalsChanged();

private:
    // One cell: text, real or integer content plus the per-cell overrides.
    struct Cell {
        enum Kind : quint8 { Text, Real, Int };
        Kind kind = Text;
        bool calculated = false; // an expression column's value is current
        qint8 farsi = 4;         // 4: as the column
        qint8 align = Align_None;
        qint8 editable = 2; // 2: as the column
        QString text;
        double real = 0;
        qint64 integer = 0;
        QColor fore, back; // invalid: the row's or column's colour
        QString hint;
    };
    struct Row {
        QList<Cell> cells;     // empty until the row is written or read from the query
        int sourceRecord = -1; // the query record this row shows, -1 for none
        bool loaded = true;    // false: the cells still wait for the query
        bool checked = false;
        bool hidden = false;
        bool extra = false;
    };

    int col(const QString& name) const { return getColNo(name); }
    const Cell& cell(int row, int col) const; // loads and computes as needed
    Cell& writableCell(int row, int col);
    Cell defaultCell(int col) const;
    void loadRow(int row) const;
    static void setNumber(Cell& cell, const AGridColumn& column, const QVariant& value);
    void evaluate(int row, int col) const;
    void cellWritten(int row, int col);
    // Marks the row's expression cells for computing again (a running total's whole column)
    // and tells the view of those other than `except`.
    void expressionsStale(int row, int except);
    void rebuildVisible();
    // The footer totals the row source sums itself, by lower-case column name.
    QHash<QString, AGridTotals> sourceTotals() const;
    void relayout(const std::function<void()>& change);
    void emitRowChanged(int row);
    void emitCellChanged(int row, int col);
    bool validRow(int row) const { return row >= 1 && row < int(m_rows.size()); }
    QString numberText(int col, double value, bool isInteger, qint64 integer) const;
    QColor backColor(int row, int col) const;
    QColor foreColor(int row, int col) const;
    RowMarks marks(int row) const;

    QList<AGridColumn> m_columns;
    mutable QList<Row> m_rows; // index 0 is the header row
    QList<int> m_order;        // shown position (0-based) → stored row
    QList<int> m_visible;      // the non-hidden entries of m_order
    QList<int> m_positionOf;   // stored row → index in m_visible, -1 when hidden
    QList<AGridTotals> m_totals;
    int m_lastAffectedRow = 0;
    mutable std::unique_ptr<db::RowSource> m_source;
    // Column → the source's position of its field (-1: none); empty until rows are loaded, and
    // again whenever the columns or the source change.
    mutable QList<int> m_sourceFields;
    mutable QList<int> m_evaluating; // guards an expression against reading itself
    AGridLook m_look;
};

} // namespace ui
