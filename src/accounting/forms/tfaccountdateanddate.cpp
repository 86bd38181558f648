/*
 * Asks for one account number and a date range, with a since-last-settlement check box when the
 * caller passes a flag. The name box is filled from the accounts at start and is handed with the
 * number box to AccountLookup. confirm requires a non-empty trimmed account and readable dates
 * before accepting. ask() runs the dialog modally and copies params and the flag back on
 * acceptance. On cancel it clears params.accNo, so callers can also treat an empty account as
 * cancelled.
 */
#include "accounting/forms/tfaccountdateanddate.h"

#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "ui/acheckbox.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace accounting::forms {

using namespace Qt::StringLiterals;

TFAccountDateAndDate::TFAccountDateAndDate(db::Books books, const foundation::ReportParams& params,
                                           const bool* sinceLastSettlement, QWidget* parent)
    : QDialog(parent), m_params(params)
{
    setObjectName(u"FAccountDateAndDate"_s);
    setWindowTitle(u"کد ازتاريخ تا تاريخ"_s);
    auto* form = new QFormLayout;
    m_accNo = new ui::AEdit(this);
    m_accNo->setObjectName(u"AccNo"_s);
    m_accNo->setMaxLength(6);
    m_accNo->setText(params.accNo);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"AccOnvan"_s);
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    // The name shown at start is that of the account number passed in.
    m_name->setText(master::Accounts(books).name(params.accNo));
    auto* account = new QHBoxLayout;
    account->addWidget(m_accNo);
    account->addWidget(m_name, 1);
    form->addRow(u"کد حساب :"_s, account);
    m_dates.add(this, form, params);
    // Without a flag pointer m_settlement stays null, and sinceLastSettlement() then answers
    // false.
    if (sinceLastSettlement) {
        m_settlement = new ui::ACheckBox(u"نمايش از آخرين تسويه حساب"_s, this);
        m_settlement->setObjectName(u"ChkLastSettlement"_s);
        m_settlement->setChecked(*sinceLastSettlement);
        form->addRow(m_settlement);
    }
    m_lookup = new master::forms::AccountLookup(books, m_accNo, m_name, this);

    finishDialog(this, form, u"تاييد(F2)"_s, u"لغو(Esc)"_s, [this] { confirm(); });
    m_accNo->setFocus();
}

QString TFAccountDateAndDate::noAccountMessage()
{
    return u"شماره حساب را وارد نشده است."_s;
}

bool TFAccountDateAndDate::sinceLastSettlement() const
{
    return m_settlement && m_settlement->isChecked();
}

void TFAccountDateAndDate::confirm()
{
    const QString accNo = m_accNo->text().trimmed();
    if (accNo.isEmpty()) {
        ui::Prompt::current().notice(noAccountMessage());
        m_accNo->setFocus();
        return;
    }
    // The dates are read before the account is stored; unreadable dates keep the dialog open.
    if (!m_dates.read(m_params.fromDate, m_params.toDate))
        return;
    m_params.accNo = accNo;
    accept();
}

bool TFAccountDateAndDate::ask(const db::Books& books, foundation::ReportParams& params,
                               bool* sinceLastSettlement, QWidget* parent)
{
    TFAccountDateAndDate dialog(books, params, sinceLastSettlement, parent);
    if (dialog.exec() != QDialog::Accepted) {
        // Only the account is cleared on cancel; the dates and the flag keep the caller's values.
        params.accNo.clear();
        return false;
    }
    params = dialog.params();
    // The flag is written back only when the caller passed somewhere to write it.
    if (sinceLastSettlement)
        *sinceLastSettlement = dialog.sinceLastSettlement();
    return true;
}

} // namespace accounting::forms
