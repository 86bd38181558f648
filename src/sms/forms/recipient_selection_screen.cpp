/*
 * Lets the user pick accounts, then composes and delivers their messages. fill loads
 * recipientCandidates into the grid as records and restores each row's chosen mark, but only where
 * a mobile number exists; checkChanged takes back marks on rows without one. confirm stores the
 * checked accounts that have a mobile, composes balance or daily messages with MessageComposer,
 * runs the progress window and closes the screen, while the bottom bar counts one step per message
 * reported. insertMobile reloads the list after the account form saves and keeps the user's marks.
 */
#include "sms/forms/recipient_selection_screen.h"

#include "sms/forms/delivery_progress_dialog.h"
#include "sms/message_composer.h"

#include "db/row_source.h"
#include "foundation/host_tools.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sms::forms {

using namespace Qt::StringLiterals;

namespace {

const QString AccNoColumn = u"AccNo"_s;
const QString NameColumn = u"AccOnvan"_s;
const QString MobileColumn = u"MobileNo"_s;

// The column names must match the keys that recordOf puts into each record, since cells are read
// by those names.
QList<ui::AGridColumn> columns()
{
    return {ui::RowNumberColumn(u"Radif"_s),
            ui::ListColumn(AccNoColumn, u"شماره حساب"_s, 80, 0),
            ui::ListColumn(NameColumn, u"نام حساب"_s, 200),
            ui::ListColumn(MobileColumn, u"شماره موبايل"_s, 110, 0),
            ui::ListColumn(u"Description"_s, u"توضيحات"_s, 160),
            ui::NumberColumn(u"Mnd"_s, u"مانده"_s, 110, 0, false),
            ui::ListColumn(u"Mahiat"_s, u"ماهيت"_s, 50)};
}

db::Record recordOf(const RecipientRow& r)
{
    db::Record record;
    record.append(AccNoColumn, r.accNo);
    record.append(NameColumn, r.name);
    record.append(MobileColumn, r.mobile);
    record.append(u"Description"_s, r.particulars);
    // The balance is shown unsigned and its sign goes to the Mahiat column through natureOf. For
    // example, -250 shows as 250, beside whatever natureOf gives for a negative value.
    record.append(u"Mnd"_s, qAbs(r.balance));
    record.append(u"Mahiat"_s, natureOf(r.balance));
    return record;
}

} // namespace

QString RecipientSelectionScreen::title()
{
    return u"انتخاب حساب جهت ارسال پيامک"_s;
}

RecipientSelectionScreen::RecipientSelectionScreen(db::Books books, RecipientRequest request, SendSetup setup,
                                                   bool summaryOnly, QWidget* parent)
    : QDialog(parent), m_books(std::move(books)), m_request(std::move(request)), m_setup(std::move(setup)),
      m_progress(new QProgressBar(this)),
      m_note(new QLabel(u"جهت استعلام مانده تعداد پیامک, شارژ پیامک را بزنید"_s, this)),
      m_summary(new QCheckBox(u"نمایش خلاصه صورت حساب"_s, this)),
      m_confirm(ui::KeyButton(this, u"BtnOk"_s, u"تاييد (F2)"_s)),
      m_exit(ui::KeyButton(this, u"BtnExit"_s, u"خروج (Esc)"_s)),
      m_mobile(ui::KeyButton(this, u"BtnMobile"_s, u"درج  موبايل (F7)"_s)),
      m_credit(ui::KeyButton(this, u"BtnCredit"_s, u"شارژ پیامک"_s))
{
    setObjectName(u"TFSelectAccountToSendSMS"_s);
    setWindowTitle(title());
    setLayoutDirection(Qt::RightToLeft);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(m_summary);
    bottomLayout->addWidget(m_note, 1);
    bottomLayout->addWidget(m_progress, 1);
    m_grid = ui::LayOutList(this, columns(), NameColumn, {m_confirm, m_mobile, m_credit, m_exit}, bottom);
    m_grid->setHasChecked(true);
    m_grid->SpaceAsCheck = true;
    m_summary->setChecked(summaryOnly);
    m_summary->setVisible(m_request.mode == RecipientMode::Balances);

    connect(m_grid, &ui::AGrid::OnCheckChanged, this,
            [this](ui::AGrid*, int row, bool checked) { checkChanged(row, checked); });
    connect(m_grid, &ui::AGrid::OnAEscape, this, [this](ui::AGrid*) { reject(); });
    ui::ConnectCommand(m_confirm, &QPushButton::clicked, this, &RecipientSelectionScreen::confirm);
    ui::ConnectCommand(m_mobile, &QPushButton::clicked, this, &RecipientSelectionScreen::insertMobile);
    ui::ConnectCommand(m_credit, &QPushButton::clicked, this, &RecipientSelectionScreen::buyCredit);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);
    openAddress = [](const QString& address) {
        const foundation::HostResult r = foundation::openUrl(address);
        if (!r.started && !r.message.isEmpty())
            ui::Prompt::current().notice(r.message);
    };
    fill();
    resize(900, 560);
}

bool RecipientSelectionScreen::summaryOnly() const
{
    return m_request.mode == RecipientMode::Balances && m_summary->isChecked();
}

void RecipientSelectionScreen::fill()
{
    QList<db::Record> records;
    QList<bool> chosen;
    for (const RecipientRow& r : recipientCandidates(m_books, m_request)) {
        records.append(recordOf(r));
        chosen.append(r.chosen && !r.mobile.isEmpty());
    }
    ui::ShowRows(m_grid, std::make_unique<db::RecordRows>(records));
    // Grid rows are 1-based: record 0 goes to row 1.
    for (int i = 0; i < chosen.size(); ++i)
        m_grid->model()->SetCheck(i + 1, chosen.at(i));
    m_grid->model()->SetSelectedJam();
    m_grid->setFocus();
}

void RecipientSelectionScreen::checkChanged(int row, bool checked)
{
    const ui::AGridModel* model = m_grid->model();
    if (!checked || !model->GetText(row, MobileColumn).trimmed().isEmpty())
        return;
    // The row's number as the list shows it (a sorted list shows another order than it holds).
    int shown = row;
    for (int position = 1; position <= model->vCount(); ++position)
        if (model->vRow(position) == row)
            shown = position;
    ui::Prompt::current().notice(u"رديف "_s + QString::number(shown) + u"-"_s +
                                 model->GetText(row, NameColumn) + u" شماره موبايل ندارد"_s);
    // The mark is taken back, so rows without a mobile number never stay checked.
    m_grid->model()->SetCheck(row, false);
    m_grid->model()->SetSelectedJam();
}

QStringList RecipientSelectionScreen::checkedAccounts(bool withMobileOnly) const
{
    const ui::AGridModel* model = m_grid->model();
    QStringList accNos;
    // Walks in display order, so the accounts come out in the order the user sees them.
    for (int position = 1; position <= model->vCount(); ++position) {
        const int row = model->vRow(position);
        if (!model->GetCheck(row))
            continue;
        if (withMobileOnly && model->GetText(row, MobileColumn).trimmed().isEmpty())
            continue;
        accNos.append(model->GetText(row, AccNoColumn));
    }
    return accNos;
}

void RecipientSelectionScreen::confirm()
{
    const QStringList accNos = checkedAccounts(true);
    // chooseRecipients gets the list even when it is empty; the notice comes after.
    chooseRecipients(m_books, accNos);
    if (accNos.isEmpty()) {
        ui::Prompt::current().notice(u"هیچ حساب دارای شماره موبایلی انتخاب نشده است"_s);
        return;
    }
    MessageComposer composer(m_books, m_setup.options);
    m_composed = m_request.mode == RecipientMode::Balances
                     ? composer.composeBalances(m_request.fromDate, m_request.toDate, summaryOnly())
                     : composer.composeDaily(m_request.fromDate);
    // Checked accounts can still yield no message. In that case nothing is delivered and the
    // screen stays open.
    if (m_composed == 0) {
        ui::Prompt::current().notice(u"براي حسابهاي انتخاب شده پيامکي ساخته نشد"_s);
        return;
    }
    deliver();
    // The screen closes once the progress window does, whatever the run's outcome.
    accept();
}

void RecipientSelectionScreen::deliver()
{
    // The bar runs from 0 to m_composed. For example, 12 composed messages with 10 Done and 2
    // Error reports fill it to 12.
    m_progress->setRange(0, m_composed);
    m_progress->setValue(0);
    DeliveryProgressDialog dialog(m_books, m_setup.settings, this);
    // One step a message, whether the channel took it or not.
    connect(&dialog, &DeliveryProgressDialog::reported, m_progress, [this](int kind) {
        if (kind == int(Progress::Done) || kind == int(Progress::Error))
            m_progress->setValue(qMin(m_composed, m_progress->value() + 1));
    });
    dialog.exec();
}

void RecipientSelectionScreen::insertMobile()
{
    const int row = m_grid->vFocusedRow();
    // With no focused row (0) or no account form set, nothing happens.
    if (row <= 0 || !enterMobile)
        return;
    const QString accNo = m_grid->model()->GetText(row, AccNoColumn);
    if (!enterMobile(accNo))
        return;
    // The list is read again; the marks the user made stay.
    const QStringList marked = checkedAccounts(false);
    fill();
    const ui::AGridModel* model = m_grid->model();
    for (int position = 1; position <= model->vCount(); ++position) {
        const int r = model->vRow(position);
        m_grid->model()->SetCheck(r, marked.contains(model->GetText(r, AccNoColumn)) &&
                                         !model->GetText(r, MobileColumn).trimmed().isEmpty());
    }
    m_grid->model()->SetSelectedJam();
    // Focus returns to the account just edited.
    m_grid->gotoVal(AccNoColumn, accNo);
}

void RecipientSelectionScreen::buyCredit()
{
    // Nothing happens when openAddress is unset.
    if (openAddress)
        openAddress(m_setup.settings.providerAddress);
}

} // namespace sms::forms
