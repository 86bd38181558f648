/*
 * Shows one waybill's per-item stock movement in a single grid that fills the whole dialog. The
 * columns are declared first, then the rows are loaded from the goods receipt's stock status for
 * the given waybill. Escape in the grid closes the dialog as rejected.
 */
#include "trading/forms/stock_status_dialog.h"

#include "ui/column_kinds.h"
#include "ui/agrid.h"

#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

StockStatusDialog::StockStatusDialog(const GoodsReceipt& receipt, qint64 ladingNo, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"FBarStatus"_s);
    setWindowTitle(u"وضعيت فروش و مانده بار"_s);
    resize(980, 360);
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    // The quantity and weight columns pass 1 in the fourth argument, while the item code and the
    // amount columns pass 0.
    m_grid->setColumns({
        ui::NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 55, 0, false, false, false),
        ui::TextColumn(u"ItemName"_s, u"نام کالا"_s, 130),
        ui::NumberColumn(u"AKQ"_s, u"تعداد وارده"_s, 75, 1, true),
        ui::NumberColumn(u"AKW"_s, u"مقدار وارده"_s, 80, 1, true),
        ui::NumberColumn(u"AFQ"_s, u"تعداد خارجه"_s, 75, 1, true),
        ui::NumberColumn(u"AFW"_s, u"مقدار خارجه"_s, 80, 1, true),
        ui::NumberColumn(u"MQ"_s, u"تعداد مانده"_s, 75, 1, true),
        ui::NumberColumn(u"MW"_s, u"مقدار مانده"_s, 80, 1, true),
        ui::NumberColumn(u"AKS"_s, u"مبلغ خريد"_s, 95, 0, true),
        ui::NumberColumn(u"AFS"_s, u"مبلغ فروش"_s, 95, 0, true),
        ui::NumberColumn(u"Sood"_s, u"مبلغ سود"_s, 95, 0, true),
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    // The grid is filled once, here in the constructor, so it shows the stock as it stood when the
    // dialog opened.
    m_grid->InitialForUseQuery(receipt.stockStatusRows(ladingNo), false);
    // The layout holds nothing but the grid, so Escape inside it is the only way out; reject makes
    // exec return Rejected.
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
}

} // namespace trading::forms
