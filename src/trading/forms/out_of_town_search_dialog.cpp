/*
 * Finds out-of-town invoices by number, car number and date, and hands one invoice number back to
 * the caller. confirm passes the three boxes to OutOfTownInvoices::search. No match warns and
 * keeps the dialog open; one match is taken directly. Several matches open OutOfTownListDialog,
 * which lists each with its date, car and buyer and returns the one activated. The caller reads
 * chosenNumber after exec.
 */
#include "trading/forms/out_of_town_search_dialog.h"

#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

OutOfTownSearchDialog::OutOfTownSearchDialog(const OutOfTownInvoices& invoices, QWidget* parent)
    : QDialog(parent), m_invoices(invoices)
{
    setObjectName(u"FSearch"_s);
    setWindowTitle(u"جستجوی فاکتور شهرستان"_s);
    m_number = new QLineEdit(this);
    m_carNo = new QLineEdit(this);
    m_tarikh = new QLineEdit(this);
    // The date box takes at most 10 characters.
    m_tarikh->setMaxLength(10);
    m_confirm = ui::KeyButton(this, u"تاييد (F2)"_s);
    auto* form = new QFormLayout;
    form->addRow(u"شماره فاکتور:"_s, m_number);
    form->addRow(u"شماره ماشين:"_s, m_carNo);
    form->addRow(u"تاريخ:"_s, m_tarikh);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_confirm);
    ui::ConnectCommand(m_confirm, &QPushButton::clicked, this, &OutOfTownSearchDialog::confirm);
    // F2 clicks the confirm button, so the keyboard and the mouse take the same path.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, m_confirm, &QPushButton::click);
}

void OutOfTownSearchDialog::confirm()
{
    const QList<int> found =
        m_invoices.search(OutOfTownSearch{m_number->text(), m_carNo->text(), m_tarikh->text()});
    if (found.isEmpty()) {
        ui::Prompt::current().showWarning(OutOfTownInvoices::notFound(), 2);
        return;
    }
    // With several matches, the dialog accepts whatever the list returns; the out-of-town screen
    // loads it only when it is positive.
    m_chosen = found.size() == 1 ? found.first() : chooseAmong(found);
    accept();
}

int OutOfTownSearchDialog::chooseAmong(const QList<int>& numbers)
{
    OutOfTownListDialog list(m_invoices, numbers, this);
    list.exec();
    return list.chosenNumber();
}

OutOfTownListDialog::OutOfTownListDialog(const OutOfTownInvoices& invoices, const QList<int>& numbers,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"FListFCity"_s);
    setWindowTitle(u"ليست فاکتورهاي تکراري"_s);
    m_list = new QListWidget(this);
    for (const int number : numbers) {
        // Each number is loaded in full to read its header, one read per match.
        const OutOfTownHeader h = invoices.load(number).header;
        auto* item = new QListWidgetItem(QString::number(number) + u"  -  "_s + h.tarikh + u"  -  "_s +
                                             h.carNo + u"  -  "_s + h.accOnvan,
                                         m_list);
        // The number is kept in the item's data, so taking an item never parses its text.
        item->setData(Qt::UserRole, number);
    }
    // The first match is preselected, so Enter takes it at once.
    m_list->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    resize(500, 300);
    const auto take = [this](QListWidgetItem* item) {
        // A null item chooses nothing and leaves the list open.
        if (!item)
            return;
        m_chosen = item->data(Qt::UserRole).toInt();
        accept();
    };
    connect(m_list, &QListWidget::itemActivated, this, take);
    // Both signals lead to take. Where a double click also activates the item, the same number is
    // simply set twice.
    connect(m_list, &QListWidget::itemDoubleClicked, this, take);
}

} // namespace trading::forms
