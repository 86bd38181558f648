/*
 * A modal account-list dialog: a read-only grid filled from the account list for one prefix, with
 * buttons to add, edit, delete one row, or delete every account under a typed prefix. Enter or a
 * double click on a row stores that row's AccNo and accepts, and Escape rejects. Each change
 * writes through the accounts service, then reload replaces the grid's query, and the focus goes
 * back to a remembered row clamped to the new row count. choose presets the selected account, runs
 * the dialog and returns SelectedAccNo.
 */
#include "master/forms/tfhesablist.h"

#include "master/forms/form_keys.h"
#include "master/forms/tfenterpreaccno.h"
#include "master/forms/tfnewaccount.h"
#include "ui/agrid.h"
#include "ui/agrid_query.h"
#include "ui/prompt.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace master::forms {

using namespace Qt::StringLiterals;

namespace {

// Builds one grid column. Every column is made non-editable; text columns keep the default Farsi
// value 3, while the number columns pass 0.
ui::AGridColumn column(const QString& name, const QString& title, int width, bool hidden = false,
                       int farsi = 3)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Hidden = hidden;
    c.Farsi = farsi;
    c.Editable = false;
    return c;
}

// Buttons take focus only by Tab, so a mouse click leaves the focus in the grid, and they are not
// auto-default, so Enter stays with the grid.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

TFHesabList::TFHesabList(db::Books books, const QString& AccListPrefix, QWidget* parent)
    : QDialog(parent), m_books(books), m_accounts(std::move(books)), m_prefix(AccListPrefix)
{
    setObjectName(u"FHesabList"_s);
    setWindowTitle(u"ليست حسابها"_s);
    resize(620, 480);

    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    m_grid->setColumns({
        column(u"AccNo"_s, u"شماره حساب"_s, 85, false, 0),
        column(u"AccOnvan"_s, u"عنوان حساب"_s, 250),
        column(u"MobileNo"_s, u"موبايل"_s, 130, false, 0),
        column(u"Tozihat"_s, u"ساير مشخصات"_s, 150, true),
        column(u"Pic"_s, u"عکس"_s, 100, true),
        column(u"Commission"_s, u"کمسیون"_s, 60, true, 0),
        column(u"MelliCode"_s, u"کد ملی"_s, 90, true, 0),
    });
    // The look is copied, changed and set back, naming the title column AccOnvan as the grid's
    // search field.
    ui::AGridLook look = m_grid->model()->look();
    look.SearchField = u"AccOnvan"_s;
    m_grid->model()->setLook(look);

    m_new = button(this, u"BtnNew"_s, u"حساب جدید (F6)"_s);
    m_edit = button(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    m_delete = button(this, u"BtnDelete"_s, u"حذف ردیف (F5)"_s);
    m_bulkDelete = button(this, u"BtnBulkDelete"_s, u"حذف کلي (F8)"_s);
    // A new account needs a group: only a list opened for one offers it.
    m_new->setEnabled(m_prefix.size() == 2);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"ProgressBar1"_s);
    // The 0 to 100 range matches the percent values that bulkDelete's callback passes in.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_delete, m_bulkDelete})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_progress);

    // Enter and double click both lead to chooseRow, so either gesture picks the row in the same
    // way.
    connect(m_grid, &ui::AGrid::OnAEnter, this,
            [this](ui::AGrid*, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnADblClick, this,
            [this](ui::AGrid*, ui::tMouseActionType, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
    connect(m_new, &QPushButton::clicked, this, &TFHesabList::newAccount);
    connect(m_edit, &QPushButton::clicked, this, &TFHesabList::editAccount);
    connect(m_delete, &QPushButton::clicked, this, &TFHesabList::deleteAccount);
    connect(m_bulkDelete, &QPushButton::clicked, this, &TFHesabList::bulkDelete);
    BindFunctionKeys(this);
    reload();
}

void TFHesabList::showEvent(QShowEvent* event)
{
    // Reset on every show, so a flag left by an earlier pick does not carry over when the dialog
    // is shown again.
    m_chosen = false;
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void TFHesabList::reload()
{
    // A fresh query from openList for the same prefix replaces the grid's source. The grid then
    // goes to row 1, so callers that want a different row must remember it before calling this.
    m_grid->model()->InitialForUseQuery(
        std::make_unique<ui::AGridQuerySource>(std::make_unique<db::AQuery>(m_accounts.openList(m_prefix))),
        false);
    m_grid->goToRadif(1);
}

QString TFHesabList::currentAccNo() const
{
    // A focused row of 0 or below means no data row, and yields an empty AccNo. Every button
    // handler treats that as "nothing to do".
    const int row = m_grid->vFocusedRow();
    return row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s) : QString();
}

void TFHesabList::chooseRow(int row)
{
    // Rows with no AccNo are ignored and the dialog stays open, so accept is only ever reached
    // with a non-empty account number.
    const QString accNo = row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s) : QString();
    if (accNo.isEmpty())
        return;
    m_selectedAccNo = accNo;
    m_chosen = true;
    accept();
}

void TFHesabList::newAccount()
{
    // Checked here as well as by the disabled button, so the method does nothing for a list whose
    // prefix is not exactly two characters.
    if (m_prefix.size() != 2)
        return;
    // An empty result means no account was created, for example when the dialog was cancelled, and
    // the list is left as it was.
    const QString created = TFNewAccount::openForGroup(m_books, AccountMode::AddFromList, m_prefix, this);
    if (created.isEmpty())
        return;
    // The new account becomes the selection, but the dialog stays open; only chooseRow accepts.
    m_selectedAccNo = created;
    reload();
    // The new account's row: its place among the accounts, then the row that holds it.
    m_grid->goToRadif(qMin(m_accounts.listPosition(created), m_grid->model()->rowCount()));
    // After the clamped jump, an exact search on AccNo moves the focus onto the created account's
    // own row.
    m_grid->gotoVal(u"AccNo"_s, created);
}

void TFHesabList::editAccount()
{
    const QString accNo = currentAccNo();
    if (accNo.isEmpty())
        return;
    // A non-empty refusal is shown and the edit dialog is never opened.
    const UserMessage refusal = m_accounts.editRefusal(accNo);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }
    // The account may have vanished since the grid was loaded; in that case nothing happens.
    const std::optional<Account> account = m_accounts.find(accNo);
    if (!account)
        return;
    // Read before reload, which resets the focus to row 1. Clamping it afterwards keeps it valid:
    // a position of 10 in a list that now has 9 rows lands on row 9.
    const int position = m_grid->model()->Radif(m_grid->vFocusedRow());
    TFNewAccount dialog(m_books, this);
    dialog.prepareAccount(AccountMode::Edit, *account);
    // The grid reloads whatever the edit dialog returned, since a save inside it may have changed
    // the row.
    dialog.exec();
    reload();
    m_grid->goToRadif(qMin(position, m_grid->model()->rowCount()));
}

void TFHesabList::deleteAccount()
{
    const QString accNo = currentAccNo();
    if (accNo.isEmpty())
        return;
    const UserMessage refusal = m_accounts.deleteRefusal(accNo);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }
    // No is the default answer, and any answer other than Yes leaves the account in place.
    if (ui::Prompt::current().ask(Accounts::deleteQuestion(), ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle(),
                                  ui::Prompt::Answer::No) != ui::Prompt::Answer::Yes)
        return;
    const int position = m_grid->model()->Radif(m_grid->vFocusedRow());
    m_accounts.remove(accNo);
    reload();
    m_grid->goToRadif(qMin(position, m_grid->model()->rowCount()));
}

void TFHesabList::bulkDelete()
{
    // An empty prefix, from cancel or from blank input, deletes nothing.
    const QString prefix = TFEnterPreAccNo::ask(this);
    if (prefix.isEmpty())
        return;
    // repaint rather than update draws the bar at once, while removeByPrefix is still running and
    // calling back with each percent.
    m_accounts.removeByPrefix(prefix, [this](int percent) {
        m_progress->setValue(percent);
        m_progress->repaint();
    });
    ShowMessage(Accounts::bulkDeleteDone());
    reload();
    // The bar is put back to 0 so that the next bulk delete starts from an empty bar.
    m_progress->setValue(0);
}

QString TFHesabList::choose(const db::Books& books, const QString& prefix, const QString& selected,
                            QWidget* parent)
{
    TFHesabList list(books, prefix, parent);
    list.setSelectedAccNo(selected);
    list.exec();
    return list.SelectedAccNo();
}

} // namespace master::forms
