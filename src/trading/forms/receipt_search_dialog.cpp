/*
 * A four-box search form for goods receipts. confirm() packs the four box texts into a search,
 * asks the receipt object for the matching lading numbers, and records whether none, one or
 * several matched. Only a match closes the dialog; the caller then reads found(), and either
 * ladingNo() or search().
 */
#include "trading/forms/receipt_search_dialog.h"

#include "ui/screen_parts.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

ReceiptSearchDialog::ReceiptSearchDialog(const GoodsReceipt& receipt, QWidget* parent)
    : QDialog(parent), m_receipt(receipt)
{
    setObjectName(u"FSearch"_s);
    setWindowTitle(u"جستجوی رسیدها : یکی از 4 مورد را وارد و تایید کنید"_s);
    auto* title = new QLabel(u"جستجوي رسيدهای بار بر اساس"_s, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto* boxes = new QWidget(this);
    auto* form = new QFormLayout(boxes);
    m_waybillNumber = new ui::AEdit(ui::AEdit::Style::Numeric, boxes);
    m_receiptNumber = new ui::AEdit(ui::AEdit::Style::Numeric, boxes);
    m_carNumber = new ui::AEdit(boxes);
    m_date = new ui::AEdit(ui::AEdit::Style::Date, boxes);
    form->addRow(u"شماره بارنامه:"_s, m_waybillNumber);
    form->addRow(u"شماره رسيد:"_s, m_receiptNumber);
    form->addRow(u"شماره ماشين:"_s, m_carNumber);
    form->addRow(u"تاريخ رسيد :"_s, m_date);

    auto* ok = new QPushButton(u"تاييد (F2)"_s, this);
    // With auto-default off, Enter in a box does not press the button through the dialog's
    // default-button handling.
    ok->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(boxes);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &ReceiptSearchDialog::confirm);
    ui::BindFunctionKeys(this);
    m_waybillNumber->setFocus();
}

void ReceiptSearchDialog::confirm()
{
    // The search is kept before matching, so search() reports what was asked when several receipts
    // match.
    m_search = ReceiptSearch{m_waybillNumber->text(), m_receiptNumber->text(), m_carNumber->text(),
                             m_date->text()};
    const QList<qint64> numbers = m_receipt.searchNumbers(m_search);
    if (numbers.isEmpty()) {
        m_found = Found::Nothing;
        // With nothing found the dialog stays open for another try, and m_ladingNo keeps whatever
        // it held before.
        ui::ShowWarning(u"رسید بار بار این مشخسات وجود ندارد"_s, 2);
        return;
    }
    if (numbers.size() == 1) {
        m_found = Found::One;
        m_ladingNo = numbers.first();
    } else {
        // With several matches m_ladingNo is left unchanged; the caller lists them again from
        // search().
        m_found = Found::Several;
    }
    accept();
}

} // namespace trading::forms
