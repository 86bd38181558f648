#pragma once

#include <QDialog>
#include <QVariant>

#include <optional>

class QPushButton;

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
    // Leaves open only the edits of the cells the user may change in that row; when there are
    // none (a read-only grid) the record is only shown and "(F2)" goes.
    void lockFixedCells(int row);
    // The edit of a column (any case); nullptr when the dialog has none.
    AEdit* edit(const QString& column) const;
    QPushButton* okButton() const { return m_ok; }
    RecordFields fields() const;
    // The grid columns whose edit no longer holds the text it was filled with, with that text.
    QList<std::pair<int, QString>> changedTexts() const;

private:
    const AGrid* m_grid;
    QList<std::pair<int, AEdit*>> m_edits; // grid column → its edit
    QStringList m_filled;                  // the edits' texts after fillFromRow
    QPushButton* m_ok;
};

// The grid's InsertNewRecord: the empty dialog; the fields when confirmed.
std::optional<RecordFields> AskNewRecord(const AGrid* grid, QWidget* parent);
// The grid's UpdateCurrentRecord: the dialog filled from the focused row; when confirmed the
// changes are written back into that row and the fields are given.
std::optional<RecordFields> AskChangedRecord(AGrid* grid, QWidget* parent);

// "مشاهده يک رکورد" of the column menu: the focused row in the dialog. A read-only grid's row is
// only shown; in an editable grid the cells the user may change stay open, and "(F2)" writes
// those that changed into the row as typed (OnEditChange for each, then the totals). False when
// nothing was written.
bool ShowFocusedRecord(AGrid* grid, QWidget* parent);

} // namespace ui
