/*
 * Stores, reads and checks the received cheques of the open fiscal year in the year's DCheck
 * table, and keeps their journal lines in step with them. Every read goes through select, which
 * joins the drawer and receiver names from the same year's accounts table. save runs check on a
 * copy, then inside one transaction compares the stored row with the one the screen read and
 * refuses the same number on the same bank. It takes a new row number if needed, replaces the row
 * by delete and insert, and rewrites the cheque's lines through ChequeJournal before committing.
 * remove follows the same compare-then-write order.
 */
#include "money/received_cheques.h"

#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "foundation/number_parse.h"
#include "foundation/number_text.h"
#include "master/account_number.h"
#include "master/accounts.h"
#include "money/cheque_changes.h"
#include "money/cheque_journal.h"

#include <algorithm>

namespace money {

using namespace Qt::StringLiterals;

namespace {

// Builds a Refused result with a plain notice; the row is 0 because nothing was stored, and field
// names the box to focus, empty when none.
ChequeSaveResult refusal(const QString& text, const QString& field = {})
{
    return {ChequeSaveResult::Outcome::Refused, master::UserMessage::notice(text), 0, field};
}

// Same as refusal, but the message is a box shown for the given number of seconds.
ChequeSaveResult refusalBox(const QString& text, int seconds, const QString& field = {})
{
    return {ChequeSaveResult::Outcome::Refused, master::UserMessage::box(text, seconds), 0, field};
}

} // namespace

ReceivedCheques::ReceivedCheques(db::Books books) : m_books(std::move(books)) {}

QString ChequeSignature(const ReceivedCheque& c)
{
    // Joins the fourteen stored fields with the U+001F control character, status as its number;
    // the two customer names come from the accounts join and are left out.
    return QStringList{QString::number(c.radif),
                       c.checkNo,
                       c.accCust1,
                       c.bankName,
                       c.account,
                       QString::number(c.amount),
                       c.checkDate,
                       c.daryaftDate,
                       c.sharh,
                       QString::number(int(c.status)),
                       c.kharjDate,
                       c.accCust2,
                       c.melliCode,
                       c.sayyadId}
        .join(QChar(u'\x1f'));
}

QString ReceivedCheques::savedMessage(int radif)
{
    return u"چک به رديف "_s + QString::number(radif) + u" با موفقيت ثبت گرديد"_s;
}

QString ReceivedCheques::incompleteQuestion()
{
    return u"اطلاعات چک ناقص است آيا مايل به بستن فرم با ذخيره سازي هستيد؟"_s;
}

QString ReceivedCheques::deleteQuestion()
{
    return u"آيا مايل به حذف اين چک هستيد؟"_s;
}

QString ReceivedCheques::statusText(ReceivedStatus status)
{
    switch (status) {
    case ReceivedStatus::InHand:
        return u"خرج نشده"_s;
    case ReceivedStatus::InBank:
        return u"انتظار در بانک"_s;
    case ReceivedStatus::Spent:
        return u"خرج شده"_s;
    case ReceivedStatus::Returned:
        return u"برگشت شده"_s;
    }
    // Reached only for a value outside the four enumerators, which gives an empty text.
    return {};
}

QString ReceivedCheques::returnedWarning(int count)
{
    return u"اين شماره حساب داراي "_s + QString::number(count) + u" چک برگشتي مي باشد"_s;
}

QList<ReceivedCheque> ReceivedCheques::select(const QString& where, const db::Params& params,
                                              const QString& order) const
{
    const QString accounts = m_books.yearTable(db::tables::Accounts);
    db::AQuery q(m_books);
    // Left joins keep a cheque whose drawer or receiver code is empty or missing from the accounts
    // table; its name then reads empty. `where` and `order` are pasted into the text, so callers
    // write columns with the AD prefix.
    q.prepare(u"select AD.*, AA1.AccOnvan Cust1Name, AA2.AccOnvan Cust2Name from "_s +
              m_books.yearTable(db::tables::DCheck) + u" AD left join "_s + accounts +
              u" AA1 on AD.AccCust1 = AA1.AccNo left join "_s + accounts +
              u" AA2 on AD.AccCust2 = AA2.AccNo where "_s + where + u" order by "_s + order);
    q.bindAll(params);
    QList<ReceivedCheque> list;
    for (q.open(); !q.Eof(); q.Next()) {
        ReceivedCheque c;
        c.radif = int(q.AsInteger(u"Radif"_s));
        c.checkNo = q.AsString(u"CheckNo"_s);
        c.accCust1 = q.AsString(u"AccCust1"_s);
        c.custName1 = q.AsString(u"Cust1Name"_s);
        c.bankName = q.AsString(u"BankName"_s);
        c.account = q.AsString(u"Account"_s);
        c.amount = q.AsCurrency(u"Amount"_s);
        c.checkDate = q.AsString(u"CheckDate"_s);
        c.daryaftDate = q.AsString(u"DaryaftDate"_s);
        c.sharh = q.AsString(u"Sharh"_s);
        // A stored status outside 0..3 is forced into range: 7 reads as Returned and -1 as InHand.
        c.status = ReceivedStatus(std::clamp(int(q.AsInteger(u"Status"_s)), 0, 3));
        c.kharjDate = q.AsString(u"KharjDate"_s);
        c.accCust2 = q.AsString(u"AccCust2"_s);
        c.custName2 = q.AsString(u"Cust2Name"_s);
        c.melliCode = q.AsString(u"MelliCode1"_s);
        c.sayyadId = q.AsString(u"SayyadID1"_s);
        list.append(c);
    }
    return list;
}

std::optional<ReceivedCheque> ReceivedCheques::load(int radif) const
{
    const QList<ReceivedCheque> found = select(u"AD.Radif = ?"_s, {radif}, u"AD.Radif"_s);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<ReceivedCheque> ReceivedCheques::findByNumber(const QString& checkNo) const
{
    // The number is trimmed to match check, which stores it trimmed.
    return select(u"AD.CheckNo = ?"_s, {checkNo.trimmed()}, u"AD.Radif"_s);
}

QList<ReceivedCheque> ReceivedCheques::inHand() const
{
    // Status 0 and 1 are InHand and InBank; ordering by due date and then row keeps cheques due on
    // the same day in entry order.
    return select(u"AD.Status in (0, 1)"_s, {}, u"AD.CheckDate, AD.Radif"_s);
}

// Trims and normalizes the cheque in place, then runs the checks in a fixed order: account codes,
// national code and Sayyad id, then completeness, amount, spending fields, dates and status. A
// Saved outcome here only means every check passed; nothing is written.
ChequeSaveResult ReceivedCheques::check(ReceivedCheque& c) const
{
    const master::Accounts accounts(m_books);
    c.checkNo = c.checkNo.trimmed();
    c.accCust1 = c.accCust1.trimmed();
    c.accCust2 = c.accCust2.trimmed();
    c.bankName = c.bankName.trimmed();
    c.account = c.account.trimmed();
    // Digits are made Latin before the format checks, so digits typed in another script are
    // accepted and stored one way.
    c.melliCode = foundation::LatinDigits(c.melliCode.trimmed());
    c.sayyadId = foundation::LatinDigits(c.sayyadId.trimmed());

    // An empty drawer code passes here and is caught below by the completeness test as Incomplete
    // rather than Refused.
    if (!c.accCust1.isEmpty() && !(master::IsAccountNumber(c.accCust1) && accounts.exists(c.accCust1)))
        return refusal(u"کد دهنده چک صحیح نمی باشد."_s, u"AccCust1"_s);
    if (!c.accCust2.isEmpty() && !(master::IsAccountNumber(c.accCust2) && accounts.exists(c.accCust2)))
        return refusal(ReceiverCodeMessage(), u"AccCust2"_s);
    if (!IsChequeMelliCode(c.melliCode))
        return refusal(MelliCodeMessage(), u"MelliCode1"_s);
    if (!IsSayyadId(c.sayyadId))
        return refusal(SayyadIdMessage(), u"SayyadID1"_s);

    // A cheque number of "0", a zero amount or a blank due date counts as missing and gives
    // Incomplete, so the screen can ask whether to close with saving.
    if (c.checkNo.isEmpty() || c.checkNo == u"0"_s || c.accCust1.isEmpty() || c.amount == 0 ||
        c.bankName.isEmpty() || c.checkDate.trimmed().isEmpty())
        return {
            ChequeSaveResult::Outcome::Incomplete, master::UserMessage::notice(incompleteQuestion()), 0, {}};
    // Only negative or out-of-range amounts reach this refusal, since zero was already taken as
    // missing.
    if (c.amount < 0 || !foundation::AmountInRange(c.amount))
        return refusal(u"مبلغ چک صحیح نمی باشد."_s, u"Amount"_s);

    // A cheque in hand has gone nowhere: its spending boxes are disabled and mean nothing.
    if (c.status == ReceivedStatus::InHand) {
        c.kharjDate.clear();
        c.accCust2.clear();
        c.custName2.clear();
    }
    // Receiver and spending date go together: a Spent cheque with a receiver but no spending date,
    // or with a date and no receiver, is refused with a one-second box.
    if (c.accCust2.isEmpty() != c.kharjDate.trimmed().isEmpty())
        return refusalBox(u"اطلاعات چک شما ناقص مي باشد"_s, 1);
    // The spending date is checked only when given; the received and due dates always are.
    if (!NormalChequeDate(c.daryaftDate) || !NormalChequeDate(c.checkDate) ||
        (!c.kharjDate.trimmed().isEmpty() && !NormalChequeDate(c.kharjDate)))
        return refusal(BadDateMessage());

    if (c.status != ReceivedStatus::InHand && c.accCust2.isEmpty())
        return refusal(u"با توجه به وضعيت چک اطلاعات خرج کرد چک ناقص مي باشد"_s, u"AccCust2"_s);
    // A cheque waiting in the bank must name a receiver whose account group is "12".
    if (c.status == ReceivedStatus::InBank && master::AccountGroup(c.accCust2) != u"12"_s)
        return refusal(u"اين نوع وضعيت چک را فقط براي بانک خود مي توانيد تعريف کنيد"_s, u"AccCust2"_s);

    // Carries the cheque's own row, 0 for a new one, so save can tell whether to draw a new row.
    return {ChequeSaveResult::Outcome::Saved, {}, c.radif, {}};
}

int ReceivedCheques::sameNumberOnBank(const ReceivedCheque& c) const
{
    // The cheque's own row is excluded so a resave does not find itself; max gives the highest
    // other such row, and coalesce gives 0 when there is none.
    return int(db::ScalarInt(m_books,
                             u"select coalesce(max(Radif), 0) from "_s +
                                 m_books.yearTable(db::tables::DCheck) +
                                 u" where CheckNo = ? and BankName = ? and Radif <> ?"_s,
                             {c.checkNo, c.bankName, c.radif}));
}

ChequeSaveResult ReceivedCheques::save(const ReceivedCheque& typed,
                                       const std::optional<ReceivedCheque>& loaded)
{
    // check rewrites its argument, so a copy is taken and the caller's cheque stays as typed.
    ReceivedCheque c = typed;
    const ChequeSaveResult checked = check(c);
    if (!checked.saved())
        return checked;

    ChequeJournal journal(m_books, ChequeRegister::Received);
    // The write lock is held from here: what another workstation stored is read below, and
    // nothing it stores can come between these reads and this store.
    db::Transaction t(m_books);
    if (c.radif > 0) {
        // Only a stored cheque can have changed elsewhere; StoreStopsSince compares the row now in
        // the books with `loaded` and may end the save with its own result.
        if (const auto stop = StoreStopsSince(c, load(c.radif), loaded))
            return *stop;
    }
    // Checked inside the transaction, so a cheque stored by another workstation a moment earlier
    // is seen.
    if (const int other = sameNumberOnBank(c); other != 0)
        return refusal(DuplicateChequeMessage(c.checkNo, other), u"CheckNo"_s);
    // A new row number is drawn only after every check has passed.
    if (c.radif <= 0)
        c.radif = journal.nextRow();
    const QString table = m_books.yearTable(db::tables::DCheck);
    // An existing row is replaced by a delete followed by an insert; for a new row the delete
    // finds nothing.
    db::ExecSQL(m_books, u"delete from "_s + table + u" where Radif = ?"_s, {c.radif});
    // An empty receiver, national code or Sayyad id is stored as NULL rather than as empty text.
    const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    db::ExecSQL(
        m_books,
        u"insert into "_s + table +
            u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh, KharjDate, "
            u"AccCust2, Account, Status, MelliCode1, SayyadID1) "
            u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {c.radif, c.checkDate, c.checkNo, c.bankName, c.accCust1, c.amount, c.daryaftDate, c.sharh,
         c.kharjDate, orNull(c.accCust2), c.account, int(c.status), orNull(c.melliCode), orNull(c.sayyadId)});
    journal.registerRow(c.radif, c.checkNo, c.bankName, {}, c.daryaftDate);

    const QString received = u"چک دريافتي "_s + c.checkNo + u' ' + c.sharh;
    // The receipt pair is dated the day received: cheques in hand takes the amount in the first
    // amount column and the drawer in the second. Example: a cheque of 1,000 gives 1,000/0 on
    // cheques in hand and 0/1,000 on the drawer.
    QList<ChequeLine> lines = {{c.daryaftDate, ChequesInHandAccNo.toString(), c.amount, 0, received},
                               {c.daryaftDate, c.accCust1, 0, c.amount, received}};
    // Only Spent and Returned cheques get the outgoing pair on the spending date, receiver first
    // and cheques in hand second; InHand and InBank cheques keep only the receipt pair.
    if (c.status == ReceivedStatus::Spent || c.status == ReceivedStatus::Returned) {
        const QString spent = u"خرج کرد چک "_s + c.checkNo + u' ' + c.sharh;
        lines.append({c.kharjDate, c.accCust2, c.amount, 0, spent});
        lines.append({c.kharjDate, ChequesInHandAccNo.toString(), 0, c.amount, spent});
    }
    // The lines are written under the cheque's row with its due date; removeOrphanLines then
    // clears lines whose DCheck row no longer exists.
    journal.writeLines(c.radif, c.checkDate, lines);
    journal.removeOrphanLines(db::tables::DCheck);
    // Every early return above leaves the transaction uncommitted; only here are the row and its
    // lines made permanent.
    t.commit();
    return {
        ChequeSaveResult::Outcome::Saved, master::UserMessage::box(savedMessage(c.radif), 5), c.radif, {}};
}

bool ReceivedCheques::remove(int radif, const std::optional<ReceivedCheque>& loaded)
{
    db::Transaction t(m_books);
    // The stored row is read inside the transaction, so no other store can come between this
    // comparison and the delete.
    const std::optional<ReceivedCheque> stored = load(radif);
    // Only a Changed verdict stops the delete.
    if (ChequeChangeSince(stored, loaded) == ChequeSince::Changed)
        return false;
    db::ExecSQL(m_books, u"delete from "_s + m_books.yearTable(db::tables::DCheck) + u" where Radif = ?"_s,
                {radif});
    // The journal lines of this row go too; the row number is not given back.
    ChequeJournal(m_books, ChequeRegister::Received).removeLines(radif);
    t.commit();
    return true;
}

int ReceivedCheques::nextRadif(int radif) const
{
    return ChequeJournal(m_books, ChequeRegister::Received).nextStored(db::tables::DCheck, radif);
}

int ReceivedCheques::previousRadif(int radif) const
{
    return ChequeJournal(m_books, ChequeRegister::Received).previousStored(db::tables::DCheck, radif);
}

int ReceivedCheques::returnedOnAccount(const QString& account, const QString& checkNo) const
{
    // A blank account returns 0 without running any query.
    if (account.trimmed().isEmpty())
        return 0;
    qint64 count = 0;
    for (const QString& year : db::existingYears(m_books)) {
        const QString table = db::tables::DCheck + year; // every year's tables are made together
        // Status 3 is Returned; the cheque's own number is left out so it does not count against
        // itself. The counts of all years are summed in 64 bits and narrowed at the end.
        count += db::ScalarInt(m_books,
                               u"select count(*) from "_s + table +
                                   u" where Account = ? and CheckNo <> ? and Status = 3"_s,
                               {account.trimmed(), checkNo.trimmed()});
    }
    return int(count);
}

QString ReceivedCheques::drawerBalance(const QString& accNo,
                                       const accounting::BalanceLineContext& context) const
{
    // The screen adds its own cheque tail; a date past every cheque keeps the balance line's out.
    accounting::BalanceLineContext withoutTail = context;
    withoutTail.today = u"9999/99/99"_s;
    accounting::Journal journal(m_books);
    // The real date goes as the cutoff, while the context passed along carries the far date.
    QString text = journal.balanceLine(accNo, context.today, withoutTail).text;
    const qint64 cheques = journal.unpassedCheques(accNo, context.today);
    // The unpassed total is appended only when positive, grouped by thousands: 1500000 shows as
    // "1,500,000" followed by the currency unit.
    if (cheques > 0)
        text += u" ** "_s + u"چک پاس نشده: "_s + foundation::GroupThousands(QString::number(cheques)) + u' ' +
                context.currencyUnit;
    return text;
}

QString ReceivedCheques::melliCodeOf(const QString& accNo) const
{
    const auto account = master::Accounts(m_books).find(accNo);
    // An unknown account gives an empty code.
    return account ? account->melliCode : QString();
}

} // namespace money
