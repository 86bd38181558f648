#include "ui/agrid.h"
#include "ui/grid_fill_dialog.h"
#include "ui/grid_gap_dialog.h"
#include "ui/grid_sheet_exchange.h"
#include "ui/sheet_exchange_dialog.h"

#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace ui {

void AGrid::applySheetImport(const SheetImportPlan& plan, bool checkRows)
{
    int highest = 0;
    for (const int row : plan.rows)
        highest = qMax(highest, row);
    if (highest >= m_model->Rows())
        m_model->setRows(highest + 1);
    for (const SheetImportPlan::Write& w : plan.writes) {
        m_model->setTypedText(w.row, w.col, w.text);
        emit OnEditChange(this, w.row, m_model->column(w.col).Name, w.text);
    }
    if (checkRows) {
        for (const int row : plan.rows) {
            if (m_model->GetCheck(row))
                continue;
            m_model->SetCheck(row, true);
            emit OnCheckChanged(this, row, true);
        }
    }
    m_model->SetSelectedJam();
}

// The column menu's dialogs: each works on this grid only.
void AGrid::addDialogItems(QMenu* menu)
{
    const auto exchange = [this](SheetExchangeDialog::Direction direction) {
        SheetExchangeDialog dialog(this, direction, window());
        dialog.exec();
    };
    connect(menu->addAction(u"بازيابي فرم Excel"_s), &QAction::triggered, this,
            [exchange] { exchange(SheetExchangeDialog::Direction::Import); });
    connect(menu->addAction(u"انتقال به فرم Excel"_s), &QAction::triggered, this,
            [exchange] { exchange(SheetExchangeDialog::Direction::Export); });
    connect(menu->addAction(u"پر کردن يک ستون با يک مقدار"_s), &QAction::triggered, this, [this] {
        GridFillDialog dialog(this, window());
        dialog.exec();
    });
    connect(menu->addAction(u"کنترل شماره هاي خالي در يک ستون"_s), &QAction::triggered, this, [this] {
        GridGapDialog dialog(this, window());
        dialog.exec();
    });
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
