#pragma once

#include "trading/goods_receipt.h"

#include <QDialog>

namespace ui {
class AGrid;
}

namespace trading::forms {

// "وضعيت فروش و مانده بار" (F7 of the receipt and of its sales grid): per item what came in, what
// went out and what remains, with the purchase, sales and profit amounts and the costs' row.
class StockStatusDialog final : public QDialog {
    Q_OBJECT
public:
    StockStatusDialog(const GoodsReceipt& receipt, qint64 ladingNo, QWidget* parent = nullptr);

    ui::AGrid* grid() const { return m_grid; }

private:
    ui::AGrid* m_grid;
};

} // namespace trading::forms
