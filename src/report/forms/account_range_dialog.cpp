/*
 * The dialog that asks for an account range and a date range, with an optional filter for accounts
 * that have a balance and an optional hand-picked list. It works on its own AccountRangeChoice
 * copy. pick passes the current box contents to the caller's pickAccounts and records whether
 * anything was picked. confirm then checks the boxes and fills the choice, and ask copies that
 * choice back to the caller only when the dialog is accepted.
 */
#include "report/forms/account_range_dialog.h"

#include "report/forms/account_date_range_dialog.h"
#include "ui/acheckbox.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace report::forms {

using namespace Qt::StringLiterals;

AccountRangeDialog::AccountRangeDialog(const AccountRangeChoice& choice, QWidget* parent)
    : QDialog(parent), m_choice(choice)
{
    setObjectName(u"FAccDateToDate"_s);
    setWindowTitle(u"تعين تاريخ"_s);
    // Both account boxes are numeric, at most six characters, and start with the range of the last
    // report.
    const auto accountBox = [this](const QString& name, const QString& text) {
        auto* edit = new ui::AEdit(ui::AEdit::Style::Numeric, this);
        edit->setObjectName(name);
        edit->setMaxLength(6);
        edit->setText(text);
        return edit;
    };
    m_fromAcc = accountBox(u"FromAccNo"_s, choice.params.accNo);
    m_toAcc = accountBox(u"ToAccNo"_s, choice.params.toAccNo);
    m_dates.create(this, choice.params.fromDate, choice.params.toDate);
    m_withBalance = new ui::ACheckBox(u"فقط حسابهاي داراي مانده"_s, this);
    m_withBalance->setObjectName(u"ChkWithBalance"_s);
    m_withBalance->setChecked(choice.onlyWithBalance);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"از حساب : "_s, this), 0, 0);
    boxes->addWidget(m_fromAcc, 0, 1);
    boxes->addWidget(new QLabel(u"تا حساب : "_s, this), 1, 0);
    boxes->addWidget(m_toAcc, 1, 1);
    m_dates.addTo(boxes, 2);
    // The dates take grid rows 2 and 3, so the balance check box goes on row 4.
    boxes->addWidget(m_withBalance, 4, 1);

    m_pick = ui::KeyButton(this, u"BtnSelect"_s, u"انتخاب حساب (F6)"_s);
    // The button stays disabled until enablePicking sees a pickAccounts callback; ask sets one
    // right after construction.
    m_pick->setEnabled(false);
    ui::ConnectCommand(m_pick, &QPushButton::clicked, this, &AccountRangeDialog::pick);
    m_ok = layOutRangeDialog(this, boxes, u"تاييد (F2)"_s, u"لغو (Esc)"_s, {m_pick});
    ui::ConnectCommand(m_ok, &QPushButton::clicked, this, &AccountRangeDialog::confirm);
    m_fromAcc->setFocus();
}

void AccountRangeDialog::enablePicking()
{
    m_pick->setEnabled(bool(pickAccounts));
}

void AccountRangeDialog::pick()
{
    if (!pickAccounts)
        return;
    // The picker gets what is typed now, not what was confirmed last, and the dialog's own choice
    // keeps its old accounts until confirm.
    AccountRangeChoice current = m_choice;
    current.params.accNo = m_fromAcc->text().trimmed();
    current.params.toAccNo = m_toAcc->text().trimmed();
    current.onlyWithBalance = m_withBalance->isChecked();
    // A later pick that returns false clears an earlier pick, so both account boxes become
    // required again.
    m_choice.handPicked = pickAccounts(current);
}

void AccountRangeDialog::confirm()
{
    const QString from = m_fromAcc->text().trimmed();
    const QString to = m_toAcc->text().trimmed();
    // With a hand-picked list, either box may be empty; otherwise the focus goes to the from box
    // when it is empty, else to the to box.
    if (!m_choice.handPicked && (from.isEmpty() || to.isEmpty())) {
        ui::Prompt::current().notice(AccountDateRangeDialog::noAccountMessage());
        (from.isEmpty() ? m_fromAcc : m_toAcc)->setFocus();
        return;
    }
    // read writes the dates only when both are valid, so a failed read leaves the choice's dates
    // unchanged.
    if (!m_dates.read(m_choice.params.fromDate, m_choice.params.toDate))
        return;
    m_choice.params.accNo = from;
    m_choice.params.toAccNo = to;
    m_choice.onlyWithBalance = m_withBalance->isChecked();
    accept();
}

bool AccountRangeDialog::ask(AccountRangeChoice& choice, QWidget* parent,
                             const std::function<bool(const AccountRangeChoice&)>& pickAccounts)
{
    AccountRangeChoice start = choice;
    // handPicked is cleared at the start, so a list picked in an earlier run does not excuse empty
    // boxes now.
    start.handPicked = false;
    AccountRangeDialog dialog(start, parent);
    dialog.pickAccounts = pickAccounts;
    dialog.enablePicking();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // No reject override here, so a cancel leaves the caller's choice exactly as it was.
    choice = dialog.choice();
    return true;
}

bool AccountRangeDialog::ask(foundation::ReportParams& params, QWidget* parent)
{
    AccountRangeChoice choice;
    choice.params = params;
    // This form passes no picker, so the pick button stays disabled and both accounts are always
    // required.
    if (!ask(choice, parent))
        return false;
    params = choice.params;
    return true;
}

} // namespace report::forms
