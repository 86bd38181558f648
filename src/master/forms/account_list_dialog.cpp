/*
 * Shows the accounts under m_prefix in a grid that works as both browser and picker. Enter or a
 * double click on a row stores its number in m_selectedAccNo and accepts; Escape rejects and keeps
 * whatever setSelectedAccNo put there. The new, edit, delete and bulk-delete commands each hand
 * the work to Accounts or to a child dialog, then call reload to refill the grid from openList and
 * move the cursor back to a sensible row. m_books is kept beside m_accounts because the child
 * dialogs each take their own Books.
 */
#include "master/forms/account_list_dialog.h"

#include "master/forms/account_dialog.h"
#include "master/forms/account_prefix_dialog.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QProgressBar>
#include <QPushButton>

namespace master::forms {

using namespace Qt::StringLiterals;

// books is copied into m_books before it is moved into m_accounts. This is sound because
// initializers run in declaration order and m_books is declared first, so the copy sees books
// intact.
AccountListDialog::AccountListDialog(db::Books books, const QString& AccListPrefix, QWidget* parent)
    : QDialog(parent), m_books(books), m_accounts(std::move(books)), m_prefix(AccListPrefix)
{
    setObjectName(u"FHesabList"_s);
    setWindowTitle(u"ليست حسابها"_s);
    resize(620, 480);

    m_newButton = ui::KeyButton(this, u"BtnNew"_s, u"حساب جدید (F6)"_s);
    m_editButton = ui::KeyButton(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    m_deleteButton = ui::KeyButton(this, u"BtnDelete"_s, u"حذف ردیف (F5)"_s);
    m_bulkDeleteButton = ui::KeyButton(this, u"BtnBulkDelete"_s, u"حذف کلي (F8)"_s);
    // A new account needs a group: only a list opened for one offers it.
    m_newButton->setEnabled(m_prefix.size() == 2);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_grid = ui::LayOutList(this,
                            {
                                ui::ListColumn(u"AccNo"_s, u"شماره حساب"_s, 85, 0),
                                ui::ListColumn(u"AccOnvan"_s, u"عنوان حساب"_s, 250),
                                ui::ListColumn(u"MobileNo"_s, u"موبايل"_s, 130, 0),
                                ui::ListColumn(u"Tozihat"_s, u"ساير مشخصات"_s, 150, 3, true),
                                ui::ListColumn(u"Pic"_s, u"عکس"_s, 100, 3, true),
                                ui::ListColumn(u"Commission"_s, u"کمسیون"_s, 60, 0, true),
                                ui::ListColumn(u"MelliCode"_s, u"کد ملی"_s, 90, 0, true),
                            },
                            u"AccOnvan"_s, {m_newButton, m_editButton, m_deleteButton, m_bulkDeleteButton},
                            m_progressBar);

    // A row choice goes through chooseRow; the cancel callback only rejects, so SelectedAccNo
    // keeps its earlier value.
    ui::OnChoice(
        m_grid, this, [this](int row) { chooseRow(row); }, [this] { reject(); });
    ui::ConnectCommand(m_newButton, &QPushButton::clicked, this, &AccountListDialog::newAccount);
    ui::ConnectCommand(m_editButton, &QPushButton::clicked, this, &AccountListDialog::editAccount);
    ui::ConnectCommand(m_deleteButton, &QPushButton::clicked, this, &AccountListDialog::deleteAccount);
    ui::ConnectCommand(m_bulkDeleteButton, &QPushButton::clicked, this, &AccountListDialog::bulkDelete);
    ui::BindFunctionKeys(this);
    reload();
}

void AccountListDialog::showEvent(QShowEvent* event)
{
    m_chosen = false;
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void AccountListDialog::reload()
{
    ui::ShowRows(m_grid, m_accounts.openList(m_prefix));
}

QString AccountListDialog::currentAccNo() const
{
    const int row = m_grid->vFocusedRow();
    // A row number at or below zero means no focused row and gives an empty number, which every
    // command treats as nothing to act on.
    return row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s) : QString();
}

void AccountListDialog::chooseRow(int row)
{
    const QString accNo = row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s) : QString();
    if (accNo.isEmpty())
        return;
    m_selectedAccNo = accNo;
    m_chosen = true;
    accept();
}

void AccountListDialog::newAccount()
{
    if (m_prefix.size() != 2)
        return;
    // Only a two-character prefix gets this far; the dialog returns the new number, or empty when
    // the user saved nothing.
    const QString created = AccountDialog::openForGroup(m_books, AccountMode::AddFromList, m_prefix, this);
    if (created.isEmpty())
        return;
    m_selectedAccNo = created;
    reload();
    // The new account's row: its place among the accounts, then the row that holds it.
    m_grid->goToRadif(qMin(m_accounts.listPosition(created), m_grid->model()->rowCount()));
    // gotoVal then lands on the exact AccNo, in case the position alone missed it.
    m_grid->gotoVal(u"AccNo"_s, created);
}

void AccountListDialog::editAccount()
{
    const QString accNo = currentAccNo();
    if (accNo.isEmpty())
        return;
    const UserMessage refusal = m_accounts.editRefusal(accNo);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    const std::optional<Account> account = m_accounts.find(accNo);
    if (!account)
        return;
    // The row's place is taken before the dialog because the edit may renumber the account. After
    // reload it is clamped: position 12 in a list that is now 11 rows long goes to row 11.
    const int position = m_grid->model()->Radif(m_grid->vFocusedRow());
    AccountDialog dialog(m_books, this);
    dialog.prepareAccount(AccountMode::Edit, *account);
    dialog.exec();
    reload();
    m_grid->goToRadif(qMin(position, m_grid->model()->rowCount()));
}

void AccountListDialog::deleteAccount()
{
    const QString accNo = currentAccNo();
    if (accNo.isEmpty())
        return;
    const UserMessage refusal = m_accounts.deleteRefusal(accNo);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    // The default answer is No, so a hasty Enter keeps the account.
    if (ui::Prompt::current().ask(Accounts::deleteQuestion(), ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle(),
                                  ui::Prompt::Answer::No) != ui::Prompt::Answer::Yes)
        return;
    const int position = m_grid->model()->Radif(m_grid->vFocusedRow());
    m_accounts.remove(accNo);
    reload();
    m_grid->goToRadif(qMin(position, m_grid->model()->rowCount()));
}

void AccountListDialog::bulkDelete()
{
    const QString prefix = AccountPrefixDialog::ask(this);
    if (prefix.isEmpty())
        return;
    // The callback gets a percentage; repaint, unlike update, paints the bar at once instead of on
    // the next event-loop pass.
    m_accounts.removeByPrefix(prefix, [this](int percent) {
        m_progressBar->setValue(percent);
        m_progressBar->repaint();
    });
    ui::ShowMessage(Accounts::bulkDeleteDone());
    reload();
    m_progressBar->setValue(0);
}

QString AccountListDialog::choose(const db::Books& books, const QString& prefix, const QString& selected,
                                  QWidget* parent)
{
    // A local dialog: its result is read out before it is destroyed at the end of this call.
    AccountListDialog list(books, prefix, parent);
    list.setSelectedAccNo(selected);
    list.exec();
    return list.SelectedAccNo();
}

} // namespace master::forms
