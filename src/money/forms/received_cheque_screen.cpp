/*
 * Runs the received-cheque form. build() creates the boxes; typed() reads them into a
 * ReceivedCheque, and showCheque() fills them from the store. showCheque() also records the cheque
 * as the books held it (m_loaded) and as its boxes then read (m_shown). Saving, browsing and
 * closing all hand storeWithMessages() to the store step, which passes m_loaded along so the store
 * can detect a change made elsewhere; a successful store emits chequesChanged and clears the
 * screen. The four status buttons decide whether the spending boxes can be edited, and leaving the
 * number, account or national-code box triggers lookups and notices.
 */
#include "money/forms/received_cheque_screen.h"

#include "master/account_number.h"
#include "master/forms/account_lookup.h"
#include "money/cheque_changes.h"
#include "money/cheque_journal.h"
#include "money/forms/cheque_list_dialog.h"
#include "money/forms/cheque_screen_parts.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace money::forms {

using namespace Qt::StringLiterals;

ReceivedChequeScreen::ReceivedChequeScreen(db::Books books, accounting::BalanceLineContext context,
                                           QWidget* parent)
    : ui::AForm(u"TFDaryaftCheckOne"_s, parent, ui::FormContext{books, 0}), m_cheques(books),
      m_context(std::move(context))
{
    setWindowTitle(u"دريافت چک"_s);
    // build() has to run before the lookups are created, because the lookups are given the code
    // and name boxes that build() makes; in the other order they would receive unset pointers.
    build();
    // Each lookup ties a code box to the name box beside it; choosing an account in the drawer
    // lookup refreshes the balance, and in the receiver lookup it may fill the national code.
    m_drawerLookup = new master::forms::AccountLookup(books, m_accCust1, m_custName1, this);
    m_receiverLookup = new master::forms::AccountLookup(books, m_accCust2, m_custName2, this);
    connect(m_drawerLookup, &master::forms::AccountLookup::accountChosen, this,
            &ReceivedChequeScreen::drawerChosen);
    connect(m_receiverLookup, &master::forms::AccountLookup::accountChosen, this,
            &ReceivedChequeScreen::receiverChosen);
    connect(m_checkNo, &QLineEdit::editingFinished, this, &ReceivedChequeScreen::checkNoLeft);
    connect(m_account, &QLineEdit::editingFinished, this, &ReceivedChequeScreen::accountLeft);
    // An invalid national code only raises a notice when the box is left; the cheque can still be
    // stored.
    connect(m_melliCode, &QLineEdit::editingFinished, this, [this] {
        if (!IsChequeMelliCode(m_melliCode->text().trimmed()))
            ui::Prompt::current().notice(MelliCodeMessage());
    });
    ui::ConnectCommand(m_saveButton, &QPushButton::clicked, this, &ReceivedChequeScreen::save);
    ui::ConnectCommand(m_nextButton, &QPushButton::clicked, this, &ReceivedChequeScreen::goNext);
    ui::ConnectCommand(m_previousButton, &QPushButton::clicked, this, &ReceivedChequeScreen::goPrevious);
    ui::ConnectCommand(m_listButton, &QPushButton::clicked, this, &ReceivedChequeScreen::showInHand);
    ui::ConnectCommand(m_deleteButton, &QPushButton::clicked, this, &ReceivedChequeScreen::remove);
    // Exit is a plain close, so closeEvent decides whether a typed cheque is stored first.
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    // The default F7 chooser turns each cheque into a list line (row, date, number, bank, drawer
    // name, account, amount); it is a public member, so it can be replaced, and leaving it empty
    // disables F7.
    chooseFromList = [](const QList<ReceivedCheque>& cheques, QWidget* owner) {
        QList<ChequeListLine> lines;
        for (const ReceivedCheque& c : cheques)
            lines.append({c.radif, c.checkDate, c.checkNo, c.bankName, c.custName1, c.account, c.amount});
        return ChooseCheque(u"ليست چکهاي دريافتي موجود"_s, u"آورنده چک"_s, true, lines, owner);
    };
    ui::BindFunctionKeys(this);
    // Starts the screen as a new cheque: row 0, today's receipt date and the first status.
    clear();
}

void ReceivedChequeScreen::build()
{
    m_radif = ChequeEdit(this, u"Radif"_s, ui::AEdit::Style::Numeric, 9);
    // The row number only arrives through showCheque; "0" marks a cheque that has not been stored
    // yet.
    m_radif->setReadOnly(true);
    m_checkNo = ChequeEdit(this, u"CheckNo"_s, ui::AEdit::Style::Normal, 50);
    m_accCust1 = ChequeEdit(this, u"AccCust1"_s, ui::AEdit::Style::Normal, 6);
    m_custName1 = ChequeNameBox(this, u"CustName1"_s);
    m_bankName = ChequeEdit(this, u"BankName"_s, ui::AEdit::Style::Normal, 100);
    m_account = ChequeEdit(this, u"Account"_s, ui::AEdit::Style::Normal, 50);
    m_amount = ChequeEdit(this, u"Amount"_s, ui::AEdit::Style::CommaNumeric, 20);
    m_checkDate = ChequeEdit(this, u"CheckDate"_s, ui::AEdit::Style::Date, 10);
    m_daryaftDate = ChequeEdit(this, u"DaryaftDate"_s, ui::AEdit::Style::Date, 10);
    m_sharh = ChequeEdit(this, u"Sharh"_s, ui::AEdit::Style::Normal, 100);
    m_kharjDate = ChequeEdit(this, u"KharjDate"_s, ui::AEdit::Style::Date, 10);
    m_accCust2 = ChequeEdit(this, u"AccCust2"_s, ui::AEdit::Style::Normal, 6);
    m_custName2 = ChequeNameBox(this, u"CustName2"_s);
    m_melliCode = ChequeEdit(this, u"MelliCode1"_s, ui::AEdit::Style::Numeric, 10);
    m_sayyadId = ChequeEdit(this, u"SayyadID1"_s, ui::AEdit::Style::Numeric, 16);
    m_mande = ChequeNameBox(this, u"Mande"_s);

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows = {{u"رديف چک:"_s, m_radif},
                                                      {u"شماره چک:"_s, m_checkNo},
                                                      {u"کد دهنده چک:"_s, m_accCust1},
                                                      {u"نام دهنده چک:"_s, m_custName1},
                                                      {u"نام بانک:"_s, m_bankName},
                                                      {u"شماره حساب:"_s, m_account},
                                                      {u"مبلغ چک:"_s, m_amount},
                                                      {u"تاريخ چک:"_s, m_checkDate},
                                                      {u"تاريخ دريافت:"_s, m_daryaftDate},
                                                      {u"شرح چک:"_s, m_sharh}};
    AddLabelledRows(grid, rows);

    auto* statusBox = new QGroupBox(u"   وضعيت چک   "_s, this);
    auto* statusLayout = new QHBoxLayout(statusBox);
    auto* group = new QButtonGroup(this);
    // A button's index in m_status, its group id and its ReceivedStatus value are the same number
    // 0..3; typed(), showCheque() and statusButton() all index by that value.
    for (int s = 0; s < 4; ++s) {
        m_status[size_t(s)] = new QRadioButton(ReceivedCheques::statusText(ReceivedStatus(s)), statusBox);
        group->addButton(m_status[size_t(s)], s);
        statusLayout->addWidget(m_status[size_t(s)]);
    }
    // idToggled fires both for the button turned off and for the one turned on; reacting only to
    // the one turned on runs statusChanged once per change.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            statusChanged();
    });
    const QList<std::pair<QString, QWidget*>> spending = {
        {u"تاريخ خرج:"_s, m_kharjDate}, {u"کد گيرنده:"_s, m_accCust2},    {u"نام گيرنده:"_s, m_custName2},
        {u"کد ملی :"_s, m_melliCode},   {u"شناسه صیادی :"_s, m_sayyadId}, {u"مانده حساب:"_s, m_mande}};
    // There are ten upper rows, so first is 11: the status box takes grid row 10 across both
    // columns, and the spending rows are laid out from row 11.
    const int first = int(rows.size()) + 1;
    grid->addWidget(statusBox, first - 1, 0, 1, 2);
    AddLabelledRows(grid, spending, first);

    m_saveButton = ui::KeyButton(this, u"ذخيره (F2)"_s);
    m_previousButton = ui::KeyButton(this, u"قبلي (F3)"_s);
    m_nextButton = ui::KeyButton(this, u"بعدي (F4)"_s);
    m_listButton = ui::KeyButton(this, u"چکهاي موجود(F7)"_s);
    m_deleteButton = ui::KeyButton(this, u"حذف (F8)"_s);
    m_exitButton = ui::KeyButton(this, u"خروج (Esc)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {m_saveButton, m_previousButton, m_nextButton, m_listButton, m_deleteButton, m_exitButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void ReceivedChequeScreen::statusChanged()
{
    // Only status 0 locks the spending date and receiver code; any of statuses 1 to 3 unlocks
    // them.
    const bool spending = !m_status[0]->isChecked();
    m_kharjDate->setEnabled(spending);
    m_accCust2->setEnabled(spending);
}

ReceivedCheque ReceivedChequeScreen::typed() const
{
    ReceivedCheque c;
    // A new cheque's "0" gives row 0, which the store and remove() treat as not yet stored.
    c.radif = m_radif->text().toInt();
    c.checkNo = m_checkNo->text();
    c.accCust1 = m_accCust1->text();
    c.custName1 = m_custName1->text();
    c.bankName = m_bankName->text();
    c.account = m_account->text();
    c.amount = m_amount->readIntVal();
    c.checkDate = m_checkDate->text();
    c.daryaftDate = m_daryaftDate->text();
    c.sharh = m_sharh->text();
    // The button group is exclusive, so at most one button is checked; if none is, the status
    // keeps the value a default ReceivedCheque holds.
    for (int s = 0; s < 4; ++s) {
        if (m_status[size_t(s)]->isChecked())
            c.status = ReceivedStatus(s);
    }
    c.kharjDate = m_kharjDate->text();
    c.accCust2 = m_accCust2->text();
    c.custName2 = m_custName2->text();
    c.melliCode = m_melliCode->text();
    c.sayyadId = m_sayyadId->text();
    return c;
}

void ReceivedChequeScreen::clear()
{
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(m_checkNo), m_accCust1, m_custName1, static_cast<QLineEdit*>(m_bankName),
          static_cast<QLineEdit*>(m_account), static_cast<QLineEdit*>(m_amount),
          static_cast<QLineEdit*>(m_checkDate), static_cast<QLineEdit*>(m_sharh),
          static_cast<QLineEdit*>(m_kharjDate), m_accCust2, m_custName2, static_cast<QLineEdit*>(m_melliCode),
          static_cast<QLineEdit*>(m_sayyadId), m_mande})
        e->clear();
    // m_radif and m_daryaftDate are left out of the loop because they are set to values here, not
    // emptied.
    m_radif->setText(u"0"_s);
    // Dropping m_loaded makes the next store treat the boxes as a new cheque.
    m_loaded.reset();
    m_daryaftDate->setText(m_context.today);
    m_status[0]->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggle.
    statusChanged();
    m_checkNo->setFocus();
}

void ReceivedChequeScreen::showCheque(int radif)
{
    // The cheque is loaded before clear(), and m_loaded is set only at the end, because clear()
    // resets it.
    const std::optional<ReceivedCheque> c = m_cheques.load(radif);
    clear();
    if (!c)
        return;
    m_radif->setText(QString::number(c->radif));
    m_checkNo->setText(c->checkNo);
    m_accCust1->setText(c->accCust1);
    m_custName1->setText(c->custName1);
    m_bankName->setText(c->bankName);
    m_account->setText(c->account);
    m_amount->writeIntVal(c->amount);
    m_checkDate->setText(c->checkDate);
    m_daryaftDate->setText(c->daryaftDate);
    m_sharh->setText(c->sharh);
    // The stored status indexes m_status directly, so it must lie in 0..3.
    m_status[size_t(c->status)]->setChecked(true);
    statusChanged();
    m_kharjDate->setText(c->kharjDate);
    m_accCust2->setText(c->accCust2);
    m_custName2->setText(c->custName2);
    m_melliCode->setText(c->melliCode);
    m_sayyadId->setText(c->sayyadId);
    // The drawer's balance is recomputed from the books each time a cheque is shown; it is not
    // part of the cheque.
    m_mande->setText(m_cheques.drawerBalance(c->accCust1, m_context));
    m_loaded = c;
    // m_shown is read back from the filled boxes, so a later comparison with typed() is made
    // against what the boxes produce, which may differ from the stored text once the boxes have
    // formatted it.
    m_shown = typed();
}

void ReceivedChequeScreen::checkNoLeft()
{
    // A new cheque whose number is already stored once shows that cheque; the same number of
    // several banks is left for the list (F7) or the browsing keys to choose.
    if (m_radif->text().toInt() != 0)
        return;
    // Example: one stored cheque with this number is shown at once; zero or two matches keep the
    // typed cheque, and only fill in today's date if the receipt date was emptied.
    const QList<ReceivedCheque> found = m_cheques.findByNumber(m_checkNo->text());
    if (found.size() == 1)
        showCheque(found.first().radif);
    else if (m_daryaftDate->text().isEmpty())
        m_daryaftDate->setText(m_context.today);
}

void ReceivedChequeScreen::drawerChosen()
{
    m_mande->setText(m_cheques.drawerBalance(m_accCust1->text(), m_context));
}

void ReceivedChequeScreen::receiverChosen()
{
    // Fills in only when the receiver code is an account number and the box is still empty, so a
    // code the user typed is kept; the value comes from melliCodeOf the drawer code.
    if (master::IsAccountNumber(m_accCust2->text()) && m_melliCode->text().isEmpty())
        m_melliCode->setText(m_cheques.melliCodeOf(m_accCust1->text()));
}

void ReceivedChequeScreen::accountLeft()
{
    // A count of returned cheques for this account and number; any count above zero gives a
    // notice, and zero gives nothing.
    const int returned = m_cheques.returnedOnAccount(m_account->text(), m_checkNo->text());
    if (returned > 0)
        ui::Prompt::current().notice(ReceivedCheques::returnedWarning(returned));
}

bool ReceivedChequeScreen::storeWithMessages(bool showSaved)
{
    const ReceivedCheque now = typed();
    // A cheque shown and left as it was goes to the store as it was read: nothing of it was
    // typed here, so what another workstation changed in it meanwhile stays.
    const ChequeSaveResult result = m_cheques.save(m_loaded && now == m_shown ? *m_loaded : now, m_loaded);
    // On a change made elsewhere the user may reread the row, which replaces what was typed;
    // returning false stops a browse or a close.
    if (result.changedElsewhere) {
        const int radif = now.radif;
        ui::OfferToReadAgain(result.message.text, [this, radif] { showCheque(radif); });
        return false;
    }
    // The signal is emitted before clear(); the saved message appears only for F2 and for closing,
    // so browsing stores without a message.
    if (result.saved()) {
        emit chequesChanged();
        if (showSaved)
            ui::ShowMessage(result.message);
        clear();
        return true;
    }
    // An incomplete cheque is told as every refused one; the screen keeps it to be completed
    // (closing without it is the No of the closing question).
    ui::ShowMessage(result.outcome == ChequeSaveResult::Outcome::Incomplete
                        ? master::UserMessage::notice(IncompleteMessage())
                        : result.message);
    // result.field is matched against the object names given in build(), such as "CheckNo"; if no
    // box has that name, focus does not move.
    if (auto* box = findChild<QLineEdit*>(result.field))
        box->setFocus();
    return false;
}

bool ReceivedChequeScreen::save()
{
    return storeWithMessages(true);
}

void ReceivedChequeScreen::goNext()
{
    // The browse gets the current row, whether a number has been typed, the silent store, the
    // next-row lookup and showCheque; goPrevious differs only in the lookup.
    BrowseCheques(
        m_radif->text().toInt(), !m_checkNo->text().trimmed().isEmpty(),
        [this] { return storeWithMessages(false); }, [this](int radif) { return m_cheques.nextRadif(radif); },
        [this](int radif) { showCheque(radif); });
}

void ReceivedChequeScreen::goPrevious()
{
    BrowseCheques(
        m_radif->text().toInt(), !m_checkNo->text().trimmed().isEmpty(),
        [this] { return storeWithMessages(false); },
        [this](int radif) { return m_cheques.previousRadif(radif); },
        [this](int radif) { showCheque(radif); });
}

void ReceivedChequeScreen::showInHand()
{
    if (!chooseFromList)
        return;
    const int radif = chooseFromList(m_cheques.inHand(), this);
    // Zero or less means the list was closed without a choice.
    if (radif > 0)
        showCheque(radif);
}

void ReceivedChequeScreen::remove()
{
    const int radif = m_radif->text().toInt();
    // A new cheque (row 0) cannot be deleted, and nothing is touched until the user confirms.
    if (radif <= 0 || !ui::Prompt::current().confirm(ReceivedCheques::deleteQuestion()))
        return;
    // m_loaded lets the store refuse if the row changed since it was shown; a refusal offers to
    // reread the row instead of clearing the screen.
    if (!m_cheques.remove(radif, m_loaded)) {
        ui::OfferToReadAgain(ChequeChangedElsewhereQuestion(ChequeSince::Changed, true),
                             [this, radif] { showCheque(radif); });
        return;
    }
    emit chequesChanged();
    clear();
}

void ReceivedChequeScreen::closeEvent(QCloseEvent* event)
{
    // An empty number box closes without asking. Otherwise MayCloseChequeScreen decides, with the
    // F2 store as its save step, and a false answer returns before the base handler runs.
    if (!m_checkNo->text().trimmed().isEmpty() &&
        !MayCloseChequeScreen(event, [this] { return storeWithMessages(true); }))
        return;
    ui::AForm::closeEvent(event);
}

} // namespace money::forms
