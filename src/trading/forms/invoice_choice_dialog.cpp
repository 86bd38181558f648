/*
 * Lets the user pick a sales invoice by number and choose to preview or print it. The constructor
 * lays out the number box, three labels and three buttons, then fills the labels once from the
 * starting number. Leaving the number box refreshes the labels through ui::Guarded. Preview and
 * print record the number with the chosen output in m_choice and accept; exit rejects and leaves
 * m_choice empty.
 */
#include "trading/forms/invoice_choice_dialog.h"

#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

InvoiceChoiceDialog::InvoiceChoiceDialog(const SalesInvoices& invoices, const QString& ind, QWidget* parent)
    : QDialog(parent), m_invoices(invoices)
{
    setObjectName(u"FFactorNomination"_s);
    setWindowTitle(u"تعيين فاکتور"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_number = new QLineEdit(ind, this);
    m_number->setObjectName(u"Ind"_s);
    m_date = new QLabel(this);
    m_customer = new QLabel(this);
    m_buyer = new QLabel(this);
    m_preview = ui::KeyButton(this, u"پيش نمايش (F7)"_s);
    m_print = ui::KeyButton(this, u"پرينت (F9)"_s);
    m_close = ui::KeyButton(this, u"خروج (Esc)"_s);
    auto* form = new QFormLayout;
    form->addRow(u"شماره فاکتور:"_s, m_number);
    form->addRow(u"تاريخ فاکتور:"_s, m_date);
    form->addRow(u"کد مشتري:"_s, m_customer);
    form->addRow(u"نام خريدار:"_s, m_buyer);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_preview, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    ui::BindFunctionKeys(this);
    connect(m_number, &QLineEdit::editingFinished, this, [this] { ui::Guarded([this] { showInvoice(); }); });
    connect(m_preview, &QPushButton::clicked, this, [this] { choose(Output::Preview); });
    connect(m_print, &QPushButton::clicked, this, [this] { choose(Output::Print); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    showInvoice();
}

// An empty number, or one m_invoices does not have, blanks all three labels. The invoice is loaded
// only after exists has found it.
void InvoiceChoiceDialog::showInvoice()
{
    const QString ind = m_number->text().trimmed();
    const bool found = !ind.isEmpty() && m_invoices.exists(ind);
    const InvoiceHeader h = found ? m_invoices.load(ind).header : InvoiceHeader();
    m_date->setText(found ? h.tarikh : QString());
    m_customer->setText(found ? h.accNo : QString());
    m_buyer->setText(found ? h.accOnvan : QString());
}

// An empty number makes the button do nothing. The number is not checked against the invoices
// here, so a number with no invoice is still returned as the choice.
void InvoiceChoiceDialog::choose(Output output)
{
    const QString ind = m_number->text().trimmed();
    if (ind.isEmpty())
        return;
    m_choice = Choice{ind, output};
    accept();
}

} // namespace trading::forms
