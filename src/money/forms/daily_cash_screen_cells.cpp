// The cells of the receipts-and-payments grid: the account lookups, the names and the
// repeated descriptions.
#include "money/forms/daily_cash_screen.h"

#include "master/account_number.h"
#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "ui/agrid.h"

#include <QLineEdit>

namespace money::forms {

using namespace Qt::StringLiterals;

namespace {

const QString AccNoCol = u"AccNo"_s;
const QString CashAccNoCol = u"CashAccNo"_s;
const QString SharhCol = u"Sharh"_s;

QString nameColumn(const QString& numberCol)
{
    return numberCol == AccNoCol ? u"AccOnvan"_s : u"CashAccOnvan"_s;
}

} // namespace

QString DailyCashScreen::lookupAccount(const QString& text, bool& cancelled)
{
    m_inCell = true;
    m_lookupNo->setText(text);
    m_lookupName->clear();
    m_lookup->run();
    m_inCell = false;
    const QString chosen = m_lookupNo->text().trimmed();
    if (master::IsAccountNumber(chosen) && master::Accounts(m_cash.books()).exists(chosen))
        return chosen;
    // Six characters of no account whose creation was refused: the cell is emptied.
    cancelled = text.size() == master::AccNoLen;
    return {};
}

void DailyCashScreen::putAccount(int row, const QString& numberCol, const QString& nameCol,
                                 const QString& accNo)
{
    ui::AGridModel* model = m_grid->model();
    model->SetText(row, numberCol, accNo);
    model->SetText(row, nameCol, accNo.isEmpty() ? QString() : m_cash.accountName(accNo));
}

void DailyCashScreen::cellEnter(int row, const QString& col)
{
    if (m_inCell || row <= 0)
        return;
    ui::AGridModel* model = m_grid->model();
    const QString text = model->GetText(row, col).trimmed();
    if (col == AccNoCol || (col == CashAccNoCol && !text.isEmpty())) {
        // An empty counter account is the cash box: only a typed one is looked up.
        bool cancelled = false;
        const QString accNo = lookupAccount(text, cancelled);
        if (!accNo.isEmpty() || cancelled)
            putAccount(row, col, nameColumn(col), accNo);
        if (col == AccNoCol)
            refreshMande(row);
    } else if (col == SharhCol && text.isEmpty() && chooseDescription) {
        m_inCell = true;
        const QString chosen = chooseDescription(this);
        m_inCell = false;
        if (!chosen.isEmpty())
            model->SetText(row, SharhCol, chosen);
    }
}

void DailyCashScreen::cellLeaving(int row, const QString& col, const QString& text, bool& ok)
{
    Q_UNUSED(ok);
    if (m_inCell || m_loading || row <= 0 || (col != AccNoCol && col != CashAccNoCol))
        return;
    const QString accNo = text.trimmed();
    ui::AGridModel* model = m_grid->model();
    const QString name = accNo.isEmpty() ? QString() : m_cash.accountName(accNo);
    if (col == AccNoCol && accNo.isEmpty() && !blankRow(row)) {
        // A row with a description or an amount but no account: the list offers one.
        bool cancelled = false;
        const QString chosen = lookupAccount(QString(), cancelled);
        putAccount(row, col, nameColumn(col), chosen);
    } else if (model->GetText(row, nameColumn(col)) != name) {
        model->SetText(row, nameColumn(col), name);
    }
    if (col == AccNoCol)
        refreshMande(row);
}

} // namespace money::forms
