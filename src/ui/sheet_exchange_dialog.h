#pragma once

#include "ui/grid_sheet_exchange.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ui {

class AGrid;

// The exchange of a grid's rows with a spreadsheet file, in one direction or the other: the file
// (.xlsx or .csv) and its sheet, which grid column goes to which sheet column (by letter, or by
// the titles of the sheet's first row once loaded), the row ranges of both sides, and for an
// import a key column and the marking of the rows written; for an export the checked rows only
// and the column titles above the rows. An import is checked whole before any cell is written; an
// export into a workbook writes the named sheet (added when the workbook lacks it) and keeps the
// others.
class SheetExchangeDialog : public QDialog {
    Q_OBJECT
public:
    enum class Direction { Import, Export };
    static constexpr int kMapLines = 99;

    SheetExchangeDialog(AGrid* grid, Direction direction, QWidget* parent = nullptr);

    // --- the commands of its buttons
    void browse();
    void loadFirstRow();  // "Load First Row of Excel Sheet to Form"
    void mapAllColumns(); // "همه ستونها"
    void run();           // "Import" / "Export"

    // --- its controls, for the screen's own use and for tests
    QLineEdit* fileEdit() const { return m_file; }
    QComboBox* sheetBox() const { return m_sheet; }
    QTableWidget* mapTable() const { return m_map; }
    QSpinBox* sheetFrom() const { return m_sheetFrom; }
    QSpinBox* sheetTo() const { return m_sheetTo; }
    QSpinBox* gridFrom() const { return m_gridFrom; }
    QSpinBox* gridTo() const { return m_gridTo; }
    // "Count:" of each side: to − from + 1, 0 while its "To Row:" is open ("تا آخر"). Both sides
    // count alike (see rangeChanged).
    QSpinBox* sheetCount() const { return m_sheetCount; }
    QSpinBox* gridCount() const { return m_gridCount; }
    QComboBox* keyBox() const { return m_key; }
    QCheckBox* markRows() const { return m_markRows; }
    QCheckBox* checkedOnly() const { return m_checkedOnly; }
    QCheckBox* withTitles() const { return m_withTitles; }
    QPushButton* runButton() const { return m_run; }
    // Sets one line of the map: the grid column's title and the sheet entry ("B", or a title of
    // the loaded first row).
    void setMapLine(int line, const QString& title, const QString& sheetEntry);
    QList<SheetColumnMap> mapping() const;

private:
    void buildControls();
    void buildRanges(QFormLayout* form);
    void rangeChanged(QSpinBox* changed);
    void fileChosen();
    void fillSheetEntries(const QStringList& entries);
    QComboBox* mapBox(int line, int column) const;
    bool runImport();
    bool runExport();
    bool mayWriteInto(const QString& path, const QString& sheetName) const;

    AGrid* m_grid;
    Direction m_direction;
    QStringList m_sheetEntries; // the sheet-side list: blank, then one entry per sheet column
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_sheet = nullptr;
    QTableWidget* m_map = nullptr;
    QPushButton* m_firstRow = nullptr;
    QPushButton* m_allColumns = nullptr;
    QSpinBox* m_sheetFrom = nullptr;
    QSpinBox* m_sheetTo = nullptr;
    QSpinBox* m_gridFrom = nullptr;
    QSpinBox* m_gridTo = nullptr;
    QSpinBox* m_sheetCount = nullptr;
    QSpinBox* m_gridCount = nullptr;
    bool m_syncing = false;
    QComboBox* m_key = nullptr;
    QCheckBox* m_markRows = nullptr;
    QCheckBox* m_checkedOnly = nullptr;
    QCheckBox* m_withTitles = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace ui
