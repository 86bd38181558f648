#pragma once

#include <QDialog>
#include <QVariant>

#include <optional>

namespace ui {

class AEdit;
class AGrid;

// The fields of one record as the one-record dialog gives them, in the grid's column order:
// numbers as doubles rounded to the column's decimals, other columns as text, and for a column
// with a DirectionField that field with the edit's Farsi value.
using RecordFields = QList<std::pair<QString, QVariant>>;

// The one-record dialog of a grid: a label (title + ":") and an edit in the column's style and
// Farsi mode for every column that is neither internal nor a row number, 32 pixels a line;
// "(F2)" confirms, "(Esc)" cancels.
class GridRecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridRecordDialog(const AGrid* grid, QWidget* parent = nullptr);

    // Starts every edit from the cell of that stored row.
    void fillFromRow(int row);
    // The edit of a column (any case); nullptr when the dialog has none.
    AEdit* edit(const QString& column) const;
    RecordFields fields() const;

private:
    const AGrid* m_grid;
    QList<std::pair<int, AEdit*>> m_edits; // grid column → its edit
};

// The grid's InsertNewRecord: the empty dialog; the fields when confirmed.
std::optional<RecordFields> AskNewRecord(const AGrid* grid, QWidget* parent);
// The grid's UpdateCurrentRecord: the dialog filled from the focused row; when confirmed the
// changes are written back into that row and the fields are given.
std::optional<RecordFields> AskChangedRecord(AGrid* grid, QWidget* parent);

} // namespace ui
