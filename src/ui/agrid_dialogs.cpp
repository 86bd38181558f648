/*
 * Applies and clears the grid's column filters, and fills the column menu with the dialogs that
 * work on the grid. Filtering hides rows in the model, recounts the totals and tells the screen.
 * Each menu item builds its dialog only when it is chosen and destroys it when its modal run ends.
 */
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/grid_fill_dialog.h"
#include "ui/grid_filter_dialog.h"
#include "ui/grid_gap_dialog.h"
#include "ui/grid_record_dialog.h"
#include "ui/grid_setup_dialog.h"
#include "ui/sheet_exchange_dialog.h"

#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace ui {

void AGrid::applyFilters()
{
    ApplyFilters(*m_model, m_filters);
    // The totals are recounted only after the rows have been hidden, so they cover the rows that
    // remain.
    m_model->SetSelectedJam();
    emit OnChangeSetup(this);
    emit OnAFilter(this);
}

void AGrid::clearFilters()
{
    m_filters.clear();
    // The predicate answers false for every row index, so every row is shown again.
    m_model->SetHiddenRows([](int) { return false; });
    m_model->SetSelectedJam();
    emit OnChangeSetup(this);
}

// The column menu's dialogs: each works on this grid only and is modal over its window.
void AGrid::addDialogItems(QMenu* menu)
{
    const auto item = [this, menu](const QString& caption, std::function<QDialog*()> make) {
        connect(menu->addAction(caption), &QAction::triggered, this, [make] {
            // The dialog is owned here and deleted when exec returns, whatever the user chose.
            std::unique_ptr<QDialog> dialog(make());
            dialog->exec();
        });
    };
    item(u"بازيابي فرم Excel"_s,
         [this] { return new SheetExchangeDialog(this, SheetExchangeDialog::Direction::Import, window()); });
    item(u"انتقال به فرم Excel"_s,
         [this] { return new SheetExchangeDialog(this, SheetExchangeDialog::Direction::Export, window()); });
    item(u"تنظيمات ..."_s, [this] { return new GridSetupDialog(this, window()); });
    item(u"فيلتر..."_s, [this] { return new GridFilterDialog(this, window()); });
    item(u"پر کردن يک ستون با يک مقدار"_s, [this] { return new GridFillDialog(this, window()); });
    item(u"کنترل شماره هاي خالي در يک ستون"_s, [this] { return new GridGapDialog(this, window()); });
    // The focused row as one record: shown, or changed where the grid lets it be changed.
    QAction* record = menu->addAction(u"مشاهده يک رکورد"_s);
    // vFocusedRow gives 0 when no row has the focus, so the item is disabled then.
    record->setEnabled(vFocusedRow() > 0);
    connect(record, &QAction::triggered, this,
            [this] { Guarded([this] { ShowFocusedRecord(this, window()); }); });
}

} // namespace ui
