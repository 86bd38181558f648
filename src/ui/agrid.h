#pragma once

#include "db/row_source.h"
#include "ui/agrid_model.h"
#include "ui/grid_filter.h"

#include <QPointer>
#include <QTableView>

#include <functional>

class QMenu;

namespace report {
struct SheetTable;
}

namespace ui {

class AGridDelegate;
class AGridFooter;
class AGridRowHeader;
class GridLayoutStore;
class GridSearchList;
struct SheetImportOptions;
struct SheetImportPlan;

// What lies under the mouse in a grid event.
enum tMouseActionType { NoAction, CheckBox, ExistRow, EmptyRow, HFixedRow, VFixedRow, DeleteRow, InsertRow };

// The data grid of every screen: a right-to-left table over an AGridModel (model() gives the
// cells, marks and totals by row and column name) with a footer of totals, in-place editors in
// the columns' edit styles and the keys of the data-entry screens:
//  - in an editor: Enter goes to the next editable column to the left or the first one of the
//    next row, Home the same way backwards (and out of the grid from its first cell), Up/Down
//    one row, Page keys one screen, Ctrl+PgUp to row 1, Ctrl+PgDn to the last row with data,
//    Ctrl+Insert copies the cell above;
//  - in a read-only grid (no visible editable column): Up/Down/Page keys move the focused row,
//    space can check it, and typing opens the search list of the SearchField column.
// A header click sorts (again: the other way); Ctrl+right click opens the column menu.
// Every move asks OnBeforeChangePosition first and reports OnAfterChangePosition. Numbers are
// shown grouped with "," and read left to right with the sign in front, inside the right-to-left
// grid. A form that fills cells from its query itself sets model()->OnAQueryAccess.
//
//   grid->setColumns({...});                 // AGridColumn descriptions
//   grid->setRows(3000);                     // room for typed rows
//   grid->model()->SetReal(1, u"SumFi"_s, 12000);
//   connect(grid, &AGrid::OnEditChange, this, &SalesScreen::cellTyped);
class AGrid : public QTableView {
    Q_OBJECT
public:
    explicit AGrid(QWidget* parent = nullptr);
    ~AGrid() override;

    AGridModel* model() const { return m_model; }
    void setColumns(const QList<AGridColumn>& columns);

    // --- properties of the grid
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int RowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    void setRows(int rows) { m_model->setRows(rows); }
    bool hasChecked() const { return m_hasChecked; }
    void setHasChecked(bool on);
    // The colour of the grid's area outside its cells (the form's background).
    void setAreaColor(const QColor& colour);
    int popUpAllow = 1;
    bool SpaceAsCheck = false;
    // True when no visible column is editable: the grid moves by rows and searches by typing.
    bool isReadOnly() const;
    // The column typing searches: the look's SearchField, or with "Sorted Field" the column the
    // rows are sorted by; -1 for none.
    int searchColumn() const;
    // The search list typing opened, while it is open.
    GridSearchList* searchList() const;

    // --- position
    int vFocusedRow() const; // stored row with the focus, 0 when none
    QString focusedColumnName() const;
    bool goToRadif(int position); // visible number
    bool gotoVal(const QString& col, const QString& value);
    bool goToCell(int row, const QString& col);

    // --- rows a service gives
    // Shows the records of `rows` (cells are read when needed) with their totals; focus on the
    // first row, scrolled to the top.
    void InitialForUseQuery(std::unique_ptr<db::RowSource> rows, bool Editable);

    // --- operations
    void sort(int col); // as a header click: ascending, then the other way
    void SetSelectedJam();
    // Writes a text into a cell as if the user typed it there and tells the screen (OnEditChange);
    // the caller recounts the totals once it wrote all it had.
    void typeIntoCell(int row, int col, const QString& text);
    // Texts of a column over the checked, visible rows joined with ", "; with nothing checked
    // and `RetCurIfNothingChecked`, the focused row's text and a count of 1.
    struct CheckedList {
        int count = 0;
        QString text;
    };
    CheckedList GetCheckedList(bool RetCurIfNothingChecked, const QString& col) const;

    // --- stored layout of the user (form name + "_" + Tag)
    void setLayoutStore(GridLayoutStore* store) { m_store = store; }
    GridLayoutStore* layoutStore() const { return m_store; }
    QString layoutKey() const;
    void SaveGridInfo();
    void DelGridInfo();
    // Applies the stored layout of the user (when there is a store).
    void LoadCombo();
    // Hides or shows a column as the column menu does, saving the layout at once.
    void setColumnShown(int col, bool shown);
    // The column menu (Ctrl+right click): one checkable item per column the user may hide, then
    // "پيش فرض...". makePopup builds it (the caller owns it); showColumnMenu shows it.
    QMenu* makePopup();
    // The check menu of the corner above the check boxes: "انتخاب همه", "انتخاب هيچكدام",
    // "انتخاب معكوس", "انصراف" (the caller owns it).
    QMenu* makeCheckMenu();
    void showColumnMenu(const QPoint& globalPos);

    // --- spreadsheet exchange (agrid_exchange.cpp)
    // Writes an import that passed its check into the cells, as typed (OnEditChange for each cell),
    // growing the grid for rows past its end; marks the rows when `checkRows`.
    void applySheetImport(const SheetImportPlan& plan, bool checkRows);
    // Checks every row of the sheet first and writes them only when all passed and the check was
    // not stopped: otherwise the grid stays as it was and the plan's problems name the bad rows.
    SheetImportPlan importSheet(const report::SheetTable& sheet, const SheetImportOptions& options,
                                const std::function<bool(int percent)>& progress = {});

    // --- the column filters of the filter dialog (kept while the form is open), by lower-case
    // column name; applyFilters shows the rows they keep, recounts the totals and fires
    // OnChangeSetup and OnAFilter; clearFilters forgets them and shows every row.
    QHash<QString, ColumnFilter>& filters() { return m_filters; }
    void applyFilters();
    void clearFilters();

    // --- events with an answer
    std::function<void(int Row, const QString& Col, const QString& s, int Farsi, bool& OKToChange)>
        OnBeforeChangePosition;

    // --- used by the grid's own parts
    bool editorKey(QWidget* editor, QKeyEvent* event);
    bool leaveByTab(bool forward);
    void editorChanged(const QModelIndex& index, const QString& text);
    void checkClicked(int row);
    AGridFooter* footer() const { return m_footer; }

signals:
    void OnAfterChangePosition(int Row, const QString& Col, const QString& s, int Farsi);
    void OnAEnter(ui::AGrid* Sender, int Row, const QString& Col);
    void OnAEscape(ui::AGrid* Sender);
    void OnASpace(ui::AGrid* Sender, int Row);
    void OnAClick(ui::AGrid* Sender, ui::tMouseActionType action, int Row, const QString& Col);
    void OnARClick(ui::AGrid* Sender, ui::tMouseActionType action, int Row, const QString& Col);
    void OnADblClick(ui::AGrid* Sender, ui::tMouseActionType action, int Row, const QString& Col);
    void OnEditChange(ui::AGrid* Sender, int Row, const QString& Col, const QString& s);
    void OnCheckChanged(ui::AGrid* Sender, int r, bool State);
    // The layout or filter dialog changed the grid; the filter dialog applied its filters.
    void OnChangeSetup(ui::AGrid* Sender);
    void OnAFilter(ui::AGrid* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void reset() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // moves (agrid_keys.cpp)
    bool moveTo(int modelRow, int col, QAbstractItemView::ScrollHint hint = EnsureVisible);
    bool leaveAllowed();
    void resumeEditing(const QPointer<QWidget>& editor);
    bool navigate(QKeyEvent* event);
    bool readOnlyKey(QKeyEvent* event);
    void moveEnter();
    void moveHome();
    int nextEditableColumn(int modelRow, int fromCol, int step) const;
    int pageRows() const;
    void copyFromRowAbove();
    void openSearchList(int col, const QString& typed);

    void addDialogItems(QMenu* menu); // agrid_dialogs.cpp
    void applyColumns();
    void applyLook();
    void layoutFooter();
    void showCheckMenu();
    tMouseActionType actionAt(const QModelIndex& index) const;
    QString columnName(int col) const;

    AGridModel* m_model;
    AGridDelegate* m_delegate;
    AGridFooter* m_footer;
    AGridRowHeader* m_rowHeader;
    GridLayoutStore* m_store = nullptr;
    int m_tag = 0;
    int m_rowHeight = 24;
    bool m_hasChecked = false;
    QColor m_areaColor;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_moving = false;
    bool m_applyingColumns = false;
    bool m_resizedByUser = false;
    QHash<QString, ColumnFilter> m_filters;
    QPointer<GridSearchList> m_searchList;
};

} // namespace ui
