/*
 * Edits one issued cheque at a time. typed() reads the boxes into an IssuedCheque, showCheque
 * fills them from the store, and storeWithMessages saves. m_loaded holds the cheque as read and
 * m_shown the boxes as first shown; every save and delete passes m_loaded so a change made
 * elsewhere is detected. A radif of 0 marks a new cheque, and clear() returns to that state.
 * Browsing, the unpassed list, closing and deleting all end in showCheque or clear().
 */
#include "money/forms/issued_cheque_screen.h"

#include "master/account_number.h"
#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "money/cheque_changes.h"
#include "money/cheque_journal.h"
#include "money/cheque_leaf.h"
#include "money/forms/cheque_list_dialog.h"
#include "money/forms/cheque_screen_parts.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace money::forms {

using namespace Qt::StringLiterals;

// The form context carries operator 0.
IssuedChequeScreen::IssuedChequeScreen(db::Books books, accounting::BalanceLineContext context,
                                       QWidget* parent)
    : ui::AForm(u"TFSodoorCheckOne"_s, parent, ui::FormContext{books, 0}), m_cheques(books), m_books(books),
      m_context(std::move(context))
{
    setWindowTitle(u"صدور چک"_s);
    // The boxes must exist before the two lookups, which are built on them.
    build();
    m_bankLookup = new master::forms::AccountLookup(books, m_accBank, m_bankName, this);
    m_payeeLookup = new master::forms::AccountLookup(books, m_accCust, m_custName, this);
    connectBoxes();
    ui::ConnectCommand(m_saveButton, &QPushButton::clicked, this, &IssuedChequeScreen::save);
    ui::ConnectCommand(m_nextButton, &QPushButton::clicked, this, &IssuedChequeScreen::goNext);
    ui::ConnectCommand(m_previousButton, &QPushButton::clicked, this, &IssuedChequeScreen::goPrevious);
    ui::ConnectCommand(m_listButton, &QPushButton::clicked, this, &IssuedChequeScreen::showUnpassed);
    ui::ConnectCommand(m_deleteButton, &QPushButton::clicked, this, &IssuedChequeScreen::remove);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    // The default list turns each unpassed cheque into a list line (one field left empty) and
    // returns the radif chosen.
    chooseFromList = [](const QList<IssuedCheque>& cheques, QWidget* owner) {
        QList<ChequeListLine> lines;
        for (const IssuedCheque& c : cheques)
            lines.append({c.radif, c.checkDate, c.checkNo, c.bankName, c.custName, {}, c.amount});
        return ChooseCheque(u"ليست چکهاي صادره پاس نشده"_s, u"گيرنده چک"_s, false, lines, owner);
    };
    ui::BindFunctionKeys(this);
    // The screen opens on a new, empty cheque.
    clear();
}

QString IssuedChequeScreen::passedText()
{
    // The status combo holds these two texts, and typed() finds a passed cheque by comparing the
    // current text with this one.
    return u"پاس شده"_s;
}

QString IssuedChequeScreen::unpassedText()
{
    return u"پاس نشده"_s;
}

void IssuedChequeScreen::build()
{
    m_radif = ChequeEdit(this, u"Radif"_s, ui::AEdit::Style::Numeric, 9);
    // The radif is never typed: it is 0 for a new cheque and is set only by showCheque.
    m_radif->setReadOnly(true);
    m_checkNo = ChequeEdit(this, u"CheckNo"_s, ui::AEdit::Style::Normal, 50);
    m_accBank = ChequeEdit(this, u"AccBank"_s, ui::AEdit::Style::Normal, 6);
    m_bankName = ChequeNameBox(this, u"BankName"_s);
    m_accCust = ChequeEdit(this, u"AccCust"_s, ui::AEdit::Style::Normal, 6);
    m_custName = ChequeNameBox(this, u"CustName"_s);
    m_amount = ChequeEdit(this, u"Amount"_s, ui::AEdit::Style::CommaNumeric, 20);
    m_checkDate = ChequeEdit(this, u"CheckDate"_s, ui::AEdit::Style::Date, 10);
    m_dateWords = new QLabel(this);
    m_dateWords->setObjectName(u"DateWords"_s);
    m_status = new QComboBox(this);
    m_status->setObjectName(u"Status"_s);
    // The combo holds only these two items, so its text is always one of them.
    m_status->addItems({passedText(), unpassedText()});
    m_sharh = ChequeEdit(this, u"Sharh"_s, ui::AEdit::Style::Normal, 100);
    m_sodoorDate = ChequeEdit(this, u"SodoorDate"_s, ui::AEdit::Style::Date, 10);
    m_realPassDate = ChequeEdit(this, u"RealPassDate"_s, ui::AEdit::Style::Date, 10);
    m_melliCode = ChequeEdit(this, u"MelliCode"_s, ui::AEdit::Style::Numeric, 10);
    m_sayyadId = ChequeEdit(this, u"SayyadID"_s, ui::AEdit::Style::Numeric, 16);
    m_mande = ChequeNameBox(this, u"Mande"_s);

    // The due date and its wording share one row of the form.
    auto* due = new QHBoxLayout;
    due->addWidget(m_checkDate);
    due->addWidget(m_dateWords, 1);
    auto* dueBox = new QWidget(this);
    dueBox->setLayout(due);
    due->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout;
    AddLabelledRows(grid, {{u"رديف چک:"_s, m_radif},
                           {u"شماره چک صادره :"_s, m_checkNo},
                           {u"کد بانک:"_s, m_accBank},
                           {u"نام بانک:"_s, m_bankName},
                           {u"کد گيرنده:"_s, m_accCust},
                           {u"نام گيرنده:"_s, m_custName},
                           {u"مبلغ چک:"_s, m_amount},
                           {u"تاريخ چک:"_s, dueBox},
                           {u"وضعيت چک:"_s, m_status},
                           {u"شرح چک:"_s, m_sharh},
                           {u"تاريخ صدور:"_s, m_sodoorDate},
                           {u"تاريخ پاسي :"_s, m_realPassDate},
                           {u"کد ملی :"_s, m_melliCode},
                           {u"شناسه صیادی :"_s, m_sayyadId},
                           {u"مانده حساب :"_s, m_mande}});

    m_saveButton = ui::KeyButton(this, u"ذخيره (F2)"_s);
    m_previousButton = ui::KeyButton(this, u"قبلي (F3)"_s);
    m_nextButton = ui::KeyButton(this, u"بعدي (F4)"_s);
    m_listButton = ui::KeyButton(this, u"پاس نشده ها(F7)"_s);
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

void IssuedChequeScreen::connectBoxes()
{
    // Only the payee lookup reacts to a choice; choosing a bank fills just the bank's boxes
    // through its lookup.
    connect(m_payeeLookup, &master::forms::AccountLookup::accountChosen, this,
            &IssuedChequeScreen::payeeChosen);
    connect(m_checkNo, &QLineEdit::editingFinished, this, &IssuedChequeScreen::checkNoLeft);
    connect(m_checkDate, &QLineEdit::editingFinished, this, &IssuedChequeScreen::checkDateLeft);
    connect(m_checkDate, &QLineEdit::textChanged, this,
            [this] { m_dateWords->setText(DateInWords(m_checkDate->text())); });
    // A malformed national code is told when the box is left, but it is kept as typed.
    connect(m_melliCode, &QLineEdit::editingFinished, this, [this] {
        if (!IsChequeMelliCode(m_melliCode->text().trimmed()))
            ui::Prompt::current().notice(MelliCodeMessage());
    });
}

IssuedCheque IssuedChequeScreen::typed() const
{
    IssuedCheque c;
    // An empty or non-numeric radif reads as 0, the new cheque.
    c.radif = m_radif->text().toInt();
    c.checkNo = m_checkNo->text();
    c.accBank = m_accBank->text();
    c.bankName = m_bankName->text();
    c.accCust = m_accCust->text();
    c.custName = m_custName->text();
    c.amount = m_amount->readIntVal();
    c.checkDate = m_checkDate->text();
    c.sharh = m_sharh->text();
    c.passed = m_status->currentText() == passedText();
    c.sodoorDate = m_sodoorDate->text();
    c.realPassDate = m_realPassDate->text();
    c.melliCode = m_melliCode->text();
    c.sayyadId = m_sayyadId->text();
    return c;
}

void IssuedChequeScreen::clear()
{
    // The radif, issue date and status are left out here because each gets a default below; the
    // date wording follows the cleared due date.
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_checkNo), m_accBank, m_bankName, m_accCust, m_custName,
                         static_cast<QLineEdit*>(m_amount), static_cast<QLineEdit*>(m_checkDate),
                         static_cast<QLineEdit*>(m_sharh), static_cast<QLineEdit*>(m_realPassDate),
                         static_cast<QLineEdit*>(m_melliCode), static_cast<QLineEdit*>(m_sayyadId), m_mande})
        e->clear();
    m_radif->setText(u"0"_s);
    // With nothing loaded, the next save stores a new cheque.
    m_loaded.reset();
    m_sodoorDate->setText(m_context.today);
    m_status->setCurrentText(unpassedText());
    m_checkNo->setFocus();
}

void IssuedChequeScreen::showCheque(int radif)
{
    // Loaded before clear(), so a missing radif still leaves an empty new cheque on screen.
    const std::optional<IssuedCheque> c = m_cheques.load(radif);
    clear();
    if (!c)
        return;
    m_radif->setText(QString::number(c->radif));
    m_checkNo->setText(c->checkNo);
    m_accBank->setText(c->accBank);
    m_bankName->setText(c->bankName);
    m_accCust->setText(c->accCust);
    m_custName->setText(c->custName);
    m_amount->writeIntVal(c->amount);
    m_checkDate->setText(c->checkDate);
    m_status->setCurrentText(c->passed ? passedText() : unpassedText());
    m_sharh->setText(c->sharh);
    m_sodoorDate->setText(c->sodoorDate);
    // A cheque without a real pass date shows its due date there, so m_shown holds the due date in
    // that box.
    m_realPassDate->setText(c->realPassDate.isEmpty() ? c->checkDate : c->realPassDate);
    m_melliCode->setText(c->melliCode);
    m_sayyadId->setText(c->sayyadId);
    showPayeeBalance();
    // Set after clear(), which resets it, and m_shown is taken only once every box, the balance
    // included, is filled.
    m_loaded = c;
    m_shown = typed();
}

void IssuedChequeScreen::checkNoLeft()
{
    // A new cheque whose number is stored once shows that cheque; the same number on several of
    // our banks is left for the list (F7) or the browsing keys.
    if (m_radif->text().toInt() != 0)
        return;
    const QList<IssuedCheque> found = m_cheques.findByNumber(m_checkNo->text());
    // A unique match replaces whatever else was typed for the new cheque.
    if (found.size() == 1)
        showCheque(found.first().radif);
}

void IssuedChequeScreen::checkDateLeft()
{
    // An empty real pass date takes the due date; one already filled is kept.
    if (m_realPassDate->text().trimmed().isEmpty())
        m_realPassDate->setText(m_checkDate->text());
}

void IssuedChequeScreen::showPayeeBalance()
{
    const QString accNo = m_accCust->text();
    // The balance is as of today, and only for a well-formed account number; otherwise the box is
    // emptied.
    m_mande->setText(master::IsAccountNumber(accNo)
                         ? accounting::Journal(m_books).balanceLine(accNo, m_context.today, m_context).text
                         : QString());
}

void IssuedChequeScreen::payeeChosen()
{
    showPayeeBalance();
    const QString accNo = m_accCust->text();
    // The account's national code fills the box only when it is empty, so a typed code is not
    // overwritten.
    if (master::IsAccountNumber(accNo) && m_melliCode->text().isEmpty()) {
        const auto account = master::Accounts(m_books).find(accNo);
        if (account)
            m_melliCode->setText(account->melliCode);
    }
}

bool IssuedChequeScreen::storeWithMessages(bool showSaved)
{
    const IssuedCheque now = typed();
    // A cheque shown and left as it was goes to the store as it was read: nothing of it was
    // typed here, so what another workstation changed in it meanwhile stays.
    const ChequeSaveResult result = m_cheques.save(m_loaded && now == m_shown ? *m_loaded : now, m_loaded);
    if (result.changedElsewhere) {
        const int radif = now.radif;
        // The radif is copied so the re-read shows that cheque again, dropping what was typed.
        ui::OfferToReadAgain(result.message.text, [this, radif] { showCheque(radif); });
        return false;
    }
    if (result.saved()) {
        emit chequesChanged();
        if (showSaved)
            ui::ShowMessage(result.message);
        // A stored cheque leaves the screen on a new, empty one.
        clear();
        return true;
    }
    ui::ShowMessage(result.message);
    // The refusal names the box by object name, as ChequeEdit gives it; an unknown name moves no
    // focus.
    if (auto* box = findChild<QLineEdit*>(result.field))
        box->setFocus();
    return false;
}

bool IssuedChequeScreen::save()
{
    return storeWithMessages(true);
}

void IssuedChequeScreen::goNext()
{
    // A screen whose cheque number is blank counts as untyped, so it is not stored before moving.
    BrowseCheques(
        m_radif->text().toInt(), !m_checkNo->text().trimmed().isEmpty(),
        [this] { return storeWithMessages(false); }, [this](int radif) { return m_cheques.nextRadif(radif); },
        [this](int radif) { showCheque(radif); });
}

void IssuedChequeScreen::goPrevious()
{
    BrowseCheques(
        m_radif->text().toInt(), !m_checkNo->text().trimmed().isEmpty(),
        [this] { return storeWithMessages(false); },
        [this](int radif) { return m_cheques.previousRadif(radif); },
        [this](int radif) { showCheque(radif); });
}

void IssuedChequeScreen::showUnpassed()
{
    if (!chooseFromList)
        return;
    // A result of 0 or below is taken as no choice.
    const int radif = chooseFromList(m_cheques.unpassed(), this);
    if (radif > 0)
        showCheque(radif);
}

void IssuedChequeScreen::remove()
{
    const int radif = m_radif->text().toInt();
    // A new cheque (radif 0) has nothing stored to delete.
    if (radif <= 0 || !ui::Prompt::current().confirm(IssuedCheques::deleteQuestion()))
        return;
    // The delete is checked against the cheque as read; false means it changed elsewhere since.
    if (!m_cheques.remove(radif, m_loaded)) {
        ui::OfferToReadAgain(ChequeChangedElsewhereQuestion(ChequeSince::Changed, true),
                             [this, radif] { showCheque(radif); });
        return;
    }
    emit chequesChanged();
    clear();
}

void IssuedChequeScreen::closeEvent(QCloseEvent* event)
{
    // A blank cheque number closes without a question; otherwise MayCloseChequeScreen decides and
    // ignores the event itself when the window stays open.
    if (!m_checkNo->text().trimmed().isEmpty() &&
        !MayCloseChequeScreen(event, [this] { return storeWithMessages(true); }))
        return;
    ui::AForm::closeEvent(event);
}

} // namespace money::forms
