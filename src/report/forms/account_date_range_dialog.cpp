/*
 * The dialog that asks for one account and a date range before an account report. The constructor
 * builds the account box, the read-only name box tied to it through AccountLookup, the shared date
 * boxes and an optional check box. "تاييد" runs confirm, which checks the account with
 * confirmAccount, reads the dates through DateRangeFields, and only then writes the report
 * parameters. Cancel, Esc and refused income accounts all end in reject, which empties those
 * parameters.
 */
#include "report/forms/account_date_range_dialog.h"

#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "ui/acheckbox.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace report::forms {

using namespace Qt::StringLiterals;

QString AccountDateRangeDialog::noAccountMessage()
{
    return u"شماره حساب را وارد نشده است."_s;
}

AccountDateRangeDialog::AccountDateRangeDialog(db::Books books, foundation::ReportParams& params,
                                               Options options, QWidget* parent)
    : QDialog(parent), m_params(params), m_options(options)
{
    setObjectName(u"FAccountDateAndDate"_s);
    setWindowTitle(u"کد ازتاريخ تا تاريخ"_s);

    m_accNo = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_accNo->setObjectName(u"AccNo"_s);
    // The numeric box accepts at most six characters and starts with the account of the last
    // report.
    m_accNo->SetFarsi(0);
    m_accNo->setMaxLength(6);
    m_accNo->setText(params.accNo);
    m_name = new ui::AEdit(this);
    m_name->setObjectName(u"AccOnvan"_s);
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    m_name->setMinimumWidth(220);
    // The name is fetched only for a preset account; an empty account leaves the name box empty,
    // which confirmAccount later treats as not looked up.
    if (!params.accNo.isEmpty())
        m_name->setText(master::Accounts(books).name(params.accNo));
    m_lookup = new master::forms::AccountLookup(books, m_accNo, m_name, this);

    m_dates.create(this, params.fromDate, params.toDate);
    m_since = new ui::ACheckBox(u"نمايش از آخرين تسويه حساب"_s, this);
    m_since->setObjectName(u"SinceLastSettlement"_s);
    m_since->setChecked(options.sinceLastSettlement);
    // Hidden rather than left out, so the layout and sinceLastSettlementBox work the same in every
    // case.
    m_since->setVisible(options.offerSinceLastSettlement);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"کد حساب :"_s, this), 0, 0);
    boxes->addWidget(m_accNo, 0, 1);
    boxes->addWidget(m_name, 0, 2);
    // The dates take grid rows 1 and 2, which is why the check box sits on row 3.
    m_dates.addTo(boxes, 1);
    boxes->addWidget(m_since, 3, 1, 1, 2);

    m_ok = layOutRangeDialog(this, boxes, u"تاييد(F2)"_s, u"لغو(Esc)"_s);
    ui::ConnectCommand(m_ok, &QPushButton::clicked, this, &AccountDateRangeDialog::confirm);
    m_accNo->setFocus();
}

bool confirmAccount(QLineEdit* accNo, QLineEdit* name, master::forms::AccountLookup& lookup)
{
    // Blank or spaces-only counts as no account.
    if (accNo->text().trimmed().isEmpty()) {
        ui::Prompt::current().notice(AccountDateRangeDialog::noAccountMessage());
        accNo->setFocus();
        return false;
    }
    // A number typed and confirmed at once has not been looked up yet.
    if (name->text().trimmed().isEmpty()) {
        // The lookup is expected to fill the name box; a name box still empty afterwards is taken
        // as an account that was not found.
        lookup.run();
        if (name->text().trimmed().isEmpty()) {
            accNo->setFocus();
            return false;
        }
    }
    return true;
}

void AccountDateRangeDialog::confirm()
{
    // The account is checked before the dates, so a missing account is reported even when the
    // dates are also wrong.
    if (!confirmAccount(m_accNo, m_name, *m_lookup))
        return;
    QString from;
    QString to;
    if (!m_dates.read(from, to))
        return;
    // Income accounts show nothing to a user who may not see their balances.
    if (m_options.managerFlag != 1 && m_accNo->text().trimmed().startsWith(u"70"_s)) {
        reject();
        return;
    }
    m_params.accNo = m_accNo->text().trimmed();
    m_params.fromDate = from;
    m_params.toDate = to;
    // A check box that is hidden never counts as ticked, whatever state it was given.
    m_sinceLastSettlement = m_options.offerSinceLastSettlement && m_since->isChecked();
    accept();
}

void AccountDateRangeDialog::reject()
{
    // Emptying the account and both dates tells the caller's report there is nothing to produce;
    // Esc and closing the window also come here.
    m_params.accNo.clear();
    m_params.fromDate.clear();
    m_params.toDate.clear();
    m_sinceLastSettlement = false;
    QDialog::reject();
}

bool AccountDateRangeDialog::ask(db::Books books, foundation::ReportParams& params, Options options,
                                 QWidget* parent, bool* sinceLastSettlement)
{
    AccountDateRangeDialog dialog(std::move(books), params, options, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The flag is copied only on acceptance, so after a cancel the caller's variable keeps its old
    // value.
    if (sinceLastSettlement)
        *sinceLastSettlement = dialog.sinceLastSettlement();
    return true;
}

} // namespace report::forms
