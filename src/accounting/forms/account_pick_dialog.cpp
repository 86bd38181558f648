/*
 * Shows a range's candidate accounts as a checkable list and writes the ticked account numbers
 * back through AccountSelection. The constructor ticks the accounts that are already in the
 * selection's picked list. store collects the ticked rows, saves them and closes the dialog. pick
 * builds a selection for the given books and operator and runs the dialog modally.
 */
#include "accounting/forms/account_pick_dialog.h"

#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

AccountPickDialog::AccountPickDialog(AccountSelection selection, const AccountRange& range,
                                     bool onlyWithBalance, QWidget* parent)
    : QDialog(parent), m_selection(std::move(selection))
{
    setObjectName(u"TFAccountSelected"_s);
    setWindowTitle(u"ليست حسابها"_s);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({u"شماره حساب"_s, u"عنوان حساب"_s, u"ساير مشخصات"_s});
    // The picked list is read once, so each candidate's initial check mark is a plain lookup.
    const QStringList picked = m_selection.picked();
    for (const SelectableAccount& a : m_selection.candidates(range, onlyWithBalance)) {
        auto* item = new QTreeWidgetItem(m_list, {a.accNo, a.accOnvan, a.particulars});
        // The check mark lives in column 0, beside the account number that store reads back from
        // the same column.
        item->setCheckState(0, picked.contains(a.accNo) ? Qt::Checked : Qt::Unchecked);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_store = ui::KeyButton(this, u"BtnAdd"_s, u"(+)"_s);
    auto* cancel = ui::KeyButton(this, u"BtnCancel"_s, u"لغو (Esc)"_s);
    ui::ConnectCommand(m_store, &QPushButton::clicked, this, &AccountPickDialog::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_store);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    ui::BindFunctionKeys(this);
    resize(560, 480);
}

void AccountPickDialog::store()
{
    QStringList ticked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked.append(item->text(0));
    }
    // The ticked list is stored even when it is empty, so ticking nothing clears the saved list;
    // the dialog then rejects rather than accepts.
    m_selection.store(ticked);
    if (ticked.isEmpty())
        reject();
    else
        accept();
}

bool AccountPickDialog::pick(const db::Books& books, int operatorNo, const AccountRange& range,
                             bool onlyWithBalance, QWidget* parent)
{
    AccountPickDialog dialog(AccountSelection(books, operatorNo), range, onlyWithBalance, parent);
    // Returns true only when at least one account was ticked and stored; cancelling or storing an
    // empty list both give false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace accounting::forms
