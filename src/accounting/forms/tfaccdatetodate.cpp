/*
 * Asks for an account range, a date range and the only-with-balance flag, with an optional
 * hand-picked account list through the pickAccounts callback. ask() opens the dialog on the
 * caller's choice with handPicked cleared. It installs the callback and enables F6 only when one
 * is given, then copies m_choice back on acceptance. confirm writes the boxes into m_choice only
 * when they are valid. A successful pick lets both account boxes stay empty.
 */
#include "accounting/forms/tfaccdatetodate.h"

#include "accounting/forms/tfaccountdateanddate.h"
#include "master/forms/screen_parts.h"
#include "ui/acheckbox.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QFormLayout>
#include <QPushButton>

namespace accounting::forms {

using namespace Qt::StringLiterals;

TFAccDateToDate::TFAccDateToDate(const AccountRangeChoice& choice, QWidget* parent)
    : QDialog(parent), m_choice(choice)
{
    setObjectName(u"FAccDateToDate"_s);
    setWindowTitle(u"تعين تاريخ"_s);
    auto* form = new QFormLayout;
    const auto accountBox = [this](const QString& name, const QString& text) {
        auto* edit = new ui::AEdit(ui::AEdit::Style::Numeric, this);
        edit->setObjectName(name);
        // Account numbers are limited to 6 characters in numeric boxes.
        edit->setMaxLength(6);
        edit->setText(text);
        return edit;
    };
    m_fromAcc = accountBox(u"FromAccNo"_s, choice.params.accNo);
    m_toAcc = accountBox(u"ToAccNo"_s, choice.params.toAccNo);
    form->addRow(u"از حساب : "_s, m_fromAcc);
    form->addRow(u"تا حساب : "_s, m_toAcc);
    m_dates.add(this, form, choice.params);
    m_withBalance = new ui::ACheckBox(u"فقط حسابهاي داراي مانده"_s, this);
    m_withBalance->setObjectName(u"ChkWithBalance"_s);
    m_withBalance->setChecked(choice.onlyWithBalance);
    form->addRow(m_withBalance);

    m_pick = master::forms::KeyButton(this, u"BtnSelect"_s, u"انتخاب حساب (F6)"_s);
    // Stays disabled until enablePicking, which ask calls after setting pickAccounts; a dialog
    // built without ask keeps F6 off.
    m_pick->setEnabled(false);
    connect(m_pick, &QPushButton::clicked, this, &TFAccDateToDate::pick);
    finishDialog(this, form, u"تاييد (F2)"_s, u"لغو (Esc)"_s, [this] { confirm(); }, {m_pick});
    m_fromAcc->setFocus();
}

void TFAccDateToDate::enablePicking()
{
    m_pick->setEnabled(bool(pickAccounts));
}

void TFAccDateToDate::pick()
{
    if (!pickAccounts)
        return;
    // The picker sees the boxes as currently typed, while m_choice's own range stays as last
    // confirmed.
    AccountRangeChoice current = m_choice;
    current.params.accNo = m_fromAcc->text().trimmed();
    current.params.toAccNo = m_toAcc->text().trimmed();
    current.onlyWithBalance = m_withBalance->isChecked();
    // Each pick overwrites handPicked, so a pick that returns false makes the account boxes
    // required again.
    m_choice.handPicked = pickAccounts(current);
}

void TFAccDateToDate::confirm()
{
    const QString from = m_fromAcc->text().trimmed();
    const QString to = m_toAcc->text().trimmed();
    // Focus goes to the from box when it is empty, otherwise to the to box.
    if (!m_choice.handPicked && (from.isEmpty() || to.isEmpty())) {
        ui::Prompt::current().notice(TFAccountDateAndDate::noAccountMessage());
        (from.isEmpty() ? m_fromAcc : m_toAcc)->setFocus();
        return;
    }
    // Unreadable dates keep the dialog open; the accounts are written only after the dates are
    // read.
    if (!m_dates.read(m_choice.params.fromDate, m_choice.params.toDate))
        return;
    m_choice.params.accNo = from;
    m_choice.params.toAccNo = to;
    m_choice.onlyWithBalance = m_withBalance->isChecked();
    accept();
}

bool TFAccDateToDate::ask(AccountRangeChoice& choice, QWidget* parent,
                          const std::function<bool(const AccountRangeChoice&)>& pickAccounts)
{
    AccountRangeChoice start = choice;
    // Cleared so that a pick from an earlier run does not excuse empty boxes this time.
    start.handPicked = false;
    TFAccDateToDate dialog(start, parent);
    dialog.pickAccounts = pickAccounts;
    dialog.enablePicking();
    // A cancel leaves the caller's choice untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}

} // namespace accounting::forms
