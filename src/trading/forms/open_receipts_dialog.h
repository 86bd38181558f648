#pragma once

#include "trading/goods_receipt.h"

#include <QDialog>

namespace ui {
class AGrid;
}

namespace trading::forms {

// "ليست رسيدهای باز": the receipts given (the open ones, or what a search found) by date; Enter or
// a double click takes one, Esc closes without a choice.
class OpenReceiptsDialog final : public QDialog {
    Q_OBJECT
public:
    OpenReceiptsDialog(const GoodsReceipt& receipt, std::unique_ptr<db::RowSource> receipts,
                       QWidget* parent = nullptr);

    bool chosen() const { return m_chosen; }
    qint64 CurrentLadingNo() const { return m_ladingNo; }
    const QString& PickedConsignorName() const { return m_consignorName; }

    ui::AGrid* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseRow(int row);

    const GoodsReceipt& m_receipt;
    ui::AGrid* m_grid;
    bool m_chosen = false;
    qint64 m_ladingNo = 0;
    QString m_consignorName;
};

} // namespace trading::forms
