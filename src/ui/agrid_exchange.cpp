/*
 * Writes a checked spreadsheet import into the grid. importSheet plans the import against the
 * model and applies it only when the plan has no problems and was not cancelled.
 */
#include "ui/agrid.h"
#include "ui/grid_sheet_exchange.h"

using namespace Qt::Literals::StringLiterals;

namespace ui {

void AGrid::applySheetImport(const SheetImportPlan& plan, bool checkRows)
{
    int highest = 0;
    for (const int row : plan.rows)
        highest = qMax(highest, row);
    // A plan that reaches row 3000 in a 3000-row grid grows the grid to 3001 rows, so the highest
    // row index fits.
    if (highest >= m_model->Rows())
        m_model->setRows(highest + 1);
    for (const SheetImportPlan::Write& w : plan.writes)
        typeIntoCell(w.row, w.col, w.text);
    if (checkRows) {
        for (const int row : plan.rows) {
            // Rows that are already checked are skipped, so OnCheckChanged fires only on a real
            // change.
            if (m_model->GetCheck(row))
                continue;
            m_model->SetCheck(row, true);
            emit OnCheckChanged(this, row, true);
        }
    }
    m_model->SetSelectedJam();
}

SheetImportPlan AGrid::importSheet(const report::SheetTable& sheet, const SheetImportOptions& options,
                                   const std::function<bool(int)>& progress)
{
    SheetImportPlan plan = PlanSheetImport(*m_model, sheet, options, progress);
    if (plan.problems.isEmpty() && !plan.cancelled)
        applySheetImport(plan, options.checkImported);
    return plan;
}

} // namespace ui
