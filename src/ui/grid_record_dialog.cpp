/*
 * Builds a form with one AEdit for each grid column that is neither SystemCol nor Radif, and
 * remembers each edit's model column in m_edits. AskNewRecord returns the fields typed into a
 * blank form. AskChangedRecord fills the form from the focused row and writes the result back into
 * the model. ShowFocusedRecord fills it, locks the cells the model will not edit, and types only
 * the changed texts into the grid. changedTexts compares against the texts that fillFromRow
 * records.
 */
#include "ui/grid_record_dialog.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/screen_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace ui {

GridRecordDialog::GridRecordDialog(const AGrid* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(u"FGridRecord"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout(this);
    const AGridModel& model = *grid->model();
    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        if (column.SystemCol || column.Radif)
            continue;
        auto* edit = new AEdit(column.editStyle(), this);
        edit->setObjectName(column.Name);
        edit->SetFarsi(column.Farsi);
        edit->setDecimal(column.Decimal);
        edit->setFixedHeight(26);
        form->addRow((column.Title.isEmpty() ? column.Name : column.Title) + u":"_s, edit);
        m_edits.append({c, edit});
    }
    m_ok = KeyButton(this, u"(F2)"_s);
    QPushButton* cancel = KeyButton(this, u"(Esc)"_s);
    // Edits are validated in form order, and the first one that fails takes the focus; the dialog
    // accepts only when all of them pass.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        for (const auto& [col, edit] : std::as_const(m_edits))
            if (!edit->Validate()) {
                edit->setFocus();
                return;
            }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    BindFunctionKeys(this);
    // The height grows 32 pixels per edit over a base of 85, so four edits give 213.
    setFixedSize(350, int(m_edits.size()) * 32 + 85);
}

void GridRecordDialog::fillFromRow(int row)
{
    const AGridModel& model = *m_grid->model();
    for (const auto& [col, edit] : std::as_const(m_edits)) {
        const AGridColumn& column = model.column(col);
        if (column.isNumeric())
            edit->writeRealVal(model.cellReal(row, col));
        else
            edit->setText(model.cellText(row, col));
        if (!column.DirectionField.isEmpty())
            edit->SetFarsi(model.cellFarsi(row, col));
    }
    // The snapshot is taken after any SetFarsi, so it matches what the edits show. It is parallel
    // to m_edits by index.
    m_filled.clear();
    for (const auto& [col, edit] : std::as_const(m_edits))
        m_filled.append(edit->text());
}

void GridRecordDialog::lockFixedCells(int row)
{
    bool open = false;
    for (const auto& [col, edit] : std::as_const(m_edits)) {
        // An edit becomes read-only where the model says its cell cannot be edited. When no cell
        // is editable, OK is hidden and only cancel is left.
        const bool editable = m_grid->model()->cellEditable(row, col);
        edit->setReadOnly(!editable);
        open = open || editable;
    }
    m_ok->setVisible(open);
}

QList<std::pair<int, QString>> GridRecordDialog::changedTexts() const
{
    QList<std::pair<int, QString>> changed;
    for (int i = 0; i < m_edits.size(); ++i) {
        const auto& [col, edit] = m_edits.at(i);
        // Read-only edits never count. An index past m_filled, as happens when fillFromRow never
        // ran, counts as changed.
        if (!edit->isReadOnly() && (i >= m_filled.size() || edit->text() != m_filled.at(i)))
            changed.append({col, edit->text()});
    }
    return changed;
}

AEdit* GridRecordDialog::edit(const QString& column) const
{
    // The match is case-insensitive and the first one wins; a column that has no edit, such as a
    // SystemCol or Radif one, gives nullptr.
    for (const auto& [col, edit] : m_edits)
        if (m_grid->model()->column(col).Name.compare(column, Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

RecordFields GridRecordDialog::fields() const
{
    RecordFields fields;
    for (const auto& [col, edit] : m_edits) {
        const AGridColumn& column = m_grid->model()->column(col);
        if (column.isNumeric()) {
            // Numbers are rounded to the column's Decimal places: with Decimal 2, 3.14159 becomes
            // 314.159, then 314, then 3.14.
            const double scale = std::pow(10.0, column.Decimal);
            fields.append({column.Name, std::round(edit->readRealVal() * scale) / scale});
        } else {
            fields.append({column.Name, edit->text()});
        }
        // A column with a DirectionField adds a second entry after its value, holding the edit's
        // Farsi mode.
        if (!column.DirectionField.isEmpty())
            fields.append({column.DirectionField, edit->Farsi()});
    }
    return fields;
}

std::optional<RecordFields> AskNewRecord(const AGrid* grid, QWidget* parent)
{
    GridRecordDialog dialog(grid, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fields();
}

std::optional<RecordFields> AskChangedRecord(AGrid* grid, QWidget* parent)
{
    const int row = grid->vFocusedRow();
    // A focused row below 1 opens no dialog.
    if (row < 1)
        return std::nullopt;
    GridRecordDialog dialog(grid, parent);
    dialog.fillFromRow(row);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const RecordFields fields = dialog.fields();
    AGridModel& model = *grid->model();
    // Each value is written back by name through SetReal or SetText, according to whether the
    // column is numeric.
    for (const auto& [name, value] : fields) {
        const int col = model.findColumn(name);
        if (col < 0)
            continue; // a direction field
        if (model.column(col).isNumeric())
            model.SetReal(row, name, value.toDouble());
        else
            model.SetText(row, name, value.toString());
    }
    return fields;
}

bool ShowFocusedRecord(AGrid* grid, QWidget* parent)
{
    const int row = grid->vFocusedRow();
    if (row < 1)
        return false;
    GridRecordDialog dialog(grid, parent);
    dialog.setWindowTitle(u"مشاهده يک رکورد"_s);
    dialog.fillFromRow(row);
    dialog.lockFixedCells(row);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only texts that differ from the filled ones are typed into the grid, and SetSelectedJam runs
    // once afterwards if any did. The result tells whether anything changed.
    const QList<std::pair<int, QString>> changed = dialog.changedTexts();
    for (const auto& [col, text] : changed)
        grid->typeIntoCell(row, col, text);
    if (!changed.isEmpty())
        grid->SetSelectedJam();
    return !changed.isEmpty();
}

} // namespace ui
