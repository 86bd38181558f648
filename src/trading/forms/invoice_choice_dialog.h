#pragma once

#include "trading/sales_invoice.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace trading::forms {

// "تعيين فاکتور": the invoice to print. Shows the date, customer and buyer of the typed number
// (refreshed on leaving the number box); "پيش نمايش (F7)" previews, "پرينت (F9)" prints at once,
// "خروج (Esc)" chooses nothing.
class InvoiceChoiceDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Output { Preview, Print };
    struct Choice {
        QString ind;
        Output output = Output::Preview;
    };

    InvoiceChoiceDialog(const SalesInvoices& invoices, const QString& ind, QWidget* parent = nullptr);

    std::optional<Choice> choice() const { return m_choice; }

    QLineEdit* numberBox() const { return m_number; }
    QLabel* dateLabel() const { return m_date; }
    QLabel* customerLabel() const { return m_customer; }
    QLabel* buyerLabel() const { return m_buyer; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }

private:
    void showInvoice();
    void choose(Output output);

    const SalesInvoices& m_invoices;
    std::optional<Choice> m_choice;
    QLineEdit* m_number;
    QLabel* m_date;
    QLabel* m_customer;
    QLabel* m_buyer;
    QPushButton* m_preview;
    QPushButton* m_print;
    QPushButton* m_close;
};

} // namespace trading::forms
