#pragma once

#include "trading/out_of_town.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace trading::forms {

// The search of the out-of-town invoices by number, car and date (the boxes left empty are no
// condition). One invoice found is taken at once; several go to the list "ليست فاکتورهاي تکراري"
// where Enter or a double click takes one; none is told and the dialog stays.
class OutOfTownSearchDialog final : public QDialog {
    Q_OBJECT
public:
    OutOfTownSearchDialog(const OutOfTownInvoices& invoices, QWidget* parent = nullptr);

    int chosenNumber() const { return m_chosen; }

    QLineEdit* numberBox() const { return m_number; }
    QLineEdit* carBox() const { return m_carNo; }
    QLineEdit* dateBox() const { return m_tarikh; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    void confirm();
    int chooseAmong(const QList<int>& numbers);

    const OutOfTownInvoices& m_invoices;
    QLineEdit* m_number;
    QLineEdit* m_carNo;
    QLineEdit* m_tarikh;
    QPushButton* m_confirm;
    int m_chosen = 0;
};

// "ليست فاکتورهاي تکراري": the invoices a search found; Enter or a double click takes one.
class OutOfTownListDialog final : public QDialog {
    Q_OBJECT
public:
    OutOfTownListDialog(const OutOfTownInvoices& invoices, const QList<int>& numbers,
                        QWidget* parent = nullptr);

    int chosenNumber() const { return m_chosen; }
    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
    int m_chosen = 0;
};

} // namespace trading::forms
