#pragma once

#include "trading/goods_receipt.h"

#include <QDialog>

namespace ui {
class AEdit;
}

namespace trading::forms {

// "جستجوی رسیدها": the receipts found by number, receipt number, car or date. One receipt is taken
// at once; several go to the receipt list; none is told and the dialog stays.
class ReceiptSearchDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Found { Nothing, One, Several };

    ReceiptSearchDialog(const GoodsReceipt& receipt, QWidget* parent = nullptr);

    QString SearchCaller; // the screen that opened the search ("FResidBar")

    Found found() const { return m_found; }
    qint64 ladingNo() const { return m_ladingNo; } // the one receipt found
    // What was asked, for the receipt list when several were found.
    const ReceiptSearch& search() const { return m_search; }

    ui::AEdit* numberBox() const { return m_waybillNumber; }

private:
    void confirm();

    const GoodsReceipt& m_receipt;
    ui::AEdit* m_waybillNumber;
    ui::AEdit* m_receiptNumber;
    ui::AEdit* m_carNumber;
    ui::AEdit* m_date;
    Found m_found = Found::Nothing;
    qint64 m_ladingNo = 0;
    ReceiptSearch m_search;
};

} // namespace trading::forms
