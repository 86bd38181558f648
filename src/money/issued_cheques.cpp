/*
 * Issued cheques are stored in the year's PCheck table, together with their registry row and
 * journal lines. select is the single reader: it joins the accounts table twice to get the payee
 * and bank names, and load, findByNumber and unpassed are filters over it. save runs check, which
 * trims and validates a copy of the cheque. Inside a transaction it then compares that copy with
 * the stored and screen-read versions, refuses a duplicate number on the same bank, takes a new
 * row number if needed and calls store. store replaces the row and rewrites its journal lines;
 * markPassed reads, changes and stores a cheque the same way under its own transaction.
 */
#include "money/issued_cheques.h"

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

namespace money {

using namespace Qt::StringLiterals;

namespace {

ChequeSaveResult refusal(const QString& text, const QString& field = {})
{
    // A refusal carries row 0, and optionally the name of the field the screen should point at.
    return {ChequeSaveResult::Outcome::Refused, master::UserMessage::notice(text), 0, field};
}

QVariant orNull(const QString& s)
{
    // Empty text becomes SQL NULL rather than an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

QString ChequeSignature(const IssuedCheque& c)
{
    return QStringList{QString::number(c.radif),
                       c.checkNo,
                       c.sodoorDate,
                       c.accBank,
                       c.accCust,
                       QString::number(c.amount),
                       c.checkDate,
                       c.sharh,
                       c.passed ? u"1"_s : u"0"_s,
                       c.passDate,
                       c.realPassDate,
                       c.melliCode,
                       c.sayyadId}
        .join(QChar(u'\x1f'));
}

IssuedCheques::IssuedCheques(db::Books books) : m_books(std::move(books)) {}

QString IssuedCheques::savedMessage()
{
    return u"اطلاعات با موفقيت ثبت گرديد"_s;
}

QString IssuedCheques::deleteQuestion()
{
    // Issued and received cheques share the same delete question.
    return ReceivedCheques::deleteQuestion();
}

QString IssuedCheques::bankBalanceText(const QString& bankName, qint64 balance)
{
    return u"مانده موجودي  "_s + bankName + u" برابر با "_s +
           foundation::GroupThousands(QString::number(balance)) + u" مي باشد"_s;
}

QList<IssuedCheque> IssuedCheques::select(const QString& where, const db::Params& params,
                                          const QString& order) const
{
    // Both joins use the same year's Accounts table, and left joins keep a cheque whose account is
    // missing, with an empty name.
    const QString accounts = m_books.yearTable(db::tables::Accounts);
    db::AQuery q(m_books);
    q.prepare(u"select AP.*, AA1.AccOnvan CustName, AA2.AccOnvan BankName from "_s +
              m_books.yearTable(db::tables::PCheck) + u" AP left join "_s + accounts +
              u" AA1 on AP.AccCust = AA1.AccNo left join "_s + accounts +
              u" AA2 on AP.AccBank = AA2.AccNo where "_s + where + u" order by "_s + order);
    q.bindAll(params);
    QList<IssuedCheque> list;
    for (q.open(); !q.Eof(); q.Next()) {
        IssuedCheque c;
        c.radif = int(q.AsInteger(u"Radif"_s));
        c.checkNo = q.AsString(u"CheckNo"_s);
        c.sodoorDate = q.AsString(u"SodoorDate"_s);
        c.accBank = q.AsString(u"AccBank"_s);
        c.bankName = q.AsString(u"BankName"_s);
        c.accCust = q.AsString(u"AccCust"_s);
        c.custName = q.AsString(u"CustName"_s);
        c.amount = q.AsCurrency(u"Amount"_s);
        c.checkDate = q.AsString(u"CheckDate"_s);
        c.sharh = q.AsString(u"Sharh"_s);
        // Only Status 1 counts as passed; any other stored value is read as unpassed.
        c.passed = q.AsInteger(u"Status"_s) == 1;
        c.passDate = q.AsString(u"PassDate"_s);
        c.realPassDate = q.AsString(u"RealPassDate"_s);
        c.melliCode = q.AsString(u"MelliCode"_s);
        c.sayyadId = q.AsString(u"SayyadID"_s);
        list.append(c);
    }
    return list;
}

std::optional<IssuedCheque> IssuedCheques::load(int radif) const
{
    // Takes the first row of the match ordered by Radif; an absent row gives nullopt.
    const QList<IssuedCheque> found = select(u"AP.Radif = ?"_s, {radif}, u"AP.Radif"_s);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<IssuedCheque> IssuedCheques::findByNumber(const QString& checkNo) const
{
    // The typed number is trimmed before it is compared with stored numbers.
    return select(u"AP.CheckNo = ?"_s, {checkNo.trimmed()}, u"AP.Radif"_s);
}

QList<IssuedCheque> IssuedCheques::unpassed() const
{
    // Ordered by due date and then by row number, which is the order the unpassed list shows.
    return select(u"AP.Status = 0"_s, {}, u"AP.CheckDate, AP.Radif"_s);
}

int IssuedCheques::unpassedCount() const
{
    return int(db::ScalarInt(m_books, u"select count(*) from "_s + m_books.yearTable(db::tables::PCheck) +
                                          u" where Status = 0"_s));
}

ChequeSaveResult IssuedCheques::check(IssuedCheque& c) const
{
    // Trimming changes the caller's copy, so save goes on with the normalised values.
    c.checkNo = c.checkNo.trimmed();
    c.accBank = c.accBank.trimmed();
    c.accCust = c.accCust.trimmed();
    c.melliCode = foundation::LatinDigits(c.melliCode.trimmed());
    c.sayyadId = foundation::LatinDigits(c.sayyadId.trimmed());
    // An unpassed cheque has no pass date yet: only a passed one needs it.
    if (c.sodoorDate.trimmed().isEmpty() || c.checkNo.isEmpty() || c.accBank.isEmpty() ||
        c.accCust.isEmpty() || c.amount == 0 || c.checkDate.trimmed().isEmpty())
        return {
            ChequeSaveResult::Outcome::Incomplete, master::UserMessage::notice(IncompleteMessage()), 0, {}};
    if (!NormalChequeDate(c.sodoorDate) || !NormalChequeDate(c.checkDate))
        return refusal(BadDateMessage());
    // A passed cheque with no real pass date takes its due date, so its pass lines fall on the due
    // day.
    if (c.passed && c.realPassDate.trimmed().isEmpty())
        c.realPassDate = c.checkDate;
    if (!c.realPassDate.trimmed().isEmpty() && !NormalChequeDate(c.realPassDate))
        return refusal(BadDateMessage(), u"RealPassDate"_s);

    const master::Accounts accounts(m_books);
    // Each account must both have the account-number form and exist in the year's accounts.
    if (!master::IsAccountNumber(c.accCust) || !accounts.exists(c.accCust))
        return refusal(ReceiverCodeMessage(), u"AccCust"_s);
    if (!master::IsAccountNumber(c.accBank) || !accounts.exists(c.accBank))
        return refusal(u"کد بانک صحیح نمی باشد."_s, u"AccBank"_s);
    if (!IsChequeMelliCode(c.melliCode))
        return refusal(MelliCodeMessage(), u"MelliCode"_s);
    if (!IsSayyadId(c.sayyadId))
        return refusal(SayyadIdMessage(), u"SayyadID"_s);
    // Negative amounts and amounts outside AmountInRange are refused; zero was already reported as
    // incomplete.
    if (c.amount < 0 || !foundation::AmountInRange(c.amount))
        return refusal(u"مبلغ چک صحیح نمی باشد."_s, u"Amount"_s);

    // Saved here only means the cheque passed validation; nothing has been written yet.
    return {ChequeSaveResult::Outcome::Saved, {}, c.radif, {}};
}

int IssuedCheques::sameNumberOnBank(const IssuedCheque& c) const
{
    // The cheque's own row is excluded so that saving it again is not a duplicate; with several
    // matches the highest row is reported, and with none coalesce gives 0.
    return int(db::ScalarInt(m_books,
                             u"select coalesce(max(Radif), 0) from "_s +
                                 m_books.yearTable(db::tables::PCheck) +
                                 u" where CheckNo = ? and AccBank = ? and Radif <> ?"_s,
                             {c.checkNo, c.accBank, c.radif}));
}

void IssuedCheques::store(const IssuedCheque& c)
{
    ChequeJournal journal(m_books, ChequeRegister::Issued);
    const QString table = m_books.yearTable(db::tables::PCheck);
    // Delete followed by insert replaces the whole row; when no row exists yet, the delete removes
    // nothing.
    db::ExecSQL(m_books, u"delete from "_s + table + u" where Radif = ?"_s, {c.radif});
    db::ExecSQL(
        m_books,
        u"insert into "_s + table +
            u" (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount, Status, Sharh, PassDate, "
            u"RealPassDate, MelliCode, SayyadID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {c.radif, c.checkNo, c.sodoorDate, c.accCust, c.checkDate, c.accBank, c.amount, c.passed ? 1 : 0,
         c.sharh, c.passed ? c.passDate : QString(), orNull(c.realPassDate), orNull(c.melliCode),
         orNull(c.sayyadId)});
    journal.registerRow(c.radif, c.checkNo, {}, c.accBank, c.checkDate);

    const QString issued = u"پرداخت چک "_s + c.checkNo + u' ' + c.sharh;
    // Issue lines dated on the issue date: for an amount of 5000, the payee gets 5000 in the third
    // field and UnpassedChequesAccNo gets 5000 in the fourth.
    QList<ChequeLine> lines = {{c.sodoorDate, c.accCust, c.amount, 0, issued},
                               {c.sodoorDate, UnpassedChequesAccNo.toString(), 0, c.amount, issued}};
    // Passing adds the reverse pair on the real pass date: UnpassedChequesAccNo takes the amount
    // back, and the bank account gets the other side.
    if (c.passed) {
        const QString passed = u"پاس کردن چک "_s + c.checkNo + u' ' + c.sharh;
        lines.append({c.realPassDate, UnpassedChequesAccNo.toString(), c.amount, 0, passed});
        lines.append({c.realPassDate, c.accBank, 0, c.amount, passed});
    }
    journal.writeLines(c.radif, c.checkDate, lines);
    // Called after the lines of this cheque are written; it is given the PCheck table.
    journal.removeOrphanLines(db::tables::PCheck);
}

ChequeSaveResult IssuedCheques::save(const IssuedCheque& typed, const std::optional<IssuedCheque>& loaded)
{
    IssuedCheque c = typed;
    const ChequeSaveResult checked = check(c);
    if (!checked.saved())
        return checked;
    // A passed cheque with no pass date keeps its due date as the recorded pass date; its
    // realPassDate was already filled by check.
    if (c.passed && c.passDate.isEmpty())
        c.passDate = c.checkDate;
    // The write lock is held from here: see ReceivedCheques::save.
    db::Transaction t(m_books);
    if (c.radif > 0) {
        // Only a cheque already stored is compared; when StoreStopsSince returns a result, it is
        // returned as is and the transaction is left uncommitted.
        if (const auto stop = StoreStopsSince(c, load(c.radif), loaded))
            return *stop;
    }
    if (const int other = sameNumberOnBank(c); other != 0)
        return refusal(DuplicateChequeMessage(c.checkNo, other), u"CheckNo"_s);
    if (c.radif <= 0)
        c.radif = ChequeJournal(m_books, ChequeRegister::Issued).nextRow();
    store(c);
    t.commit();
    return {ChequeSaveResult::Outcome::Saved, master::UserMessage::box(savedMessage(), 2), c.radif, {}};
}

ChequeSaveResult IssuedCheques::markPassed(int radif, const QString& passDate)
{
    QString date = passDate;
    // The date is copied so NormalChequeDate can work on it; the checked text is what gets stored.
    if (!NormalChequeDate(date))
        return refusal(BadDateMessage());
    db::Transaction t(m_books);
    // Read under the write lock: the cheque is stored back whole, so what another workstation
    // changed in it before this store is kept.
    std::optional<IssuedCheque> c = load(radif);
    if (!c)
        return refusal(u"چک رديف "_s + QString::number(radif) + u" در ايستگاه ديگري حذف شده است."_s);
    if (c->passed)
        return refusal(u"چک رديف "_s + QString::number(radif) + u" در ايستگاه ديگري پاس شده است."_s);
    c->passed = true;
    c->passDate = date;
    // The pass lines fall on the day the bank paid; a later save on the cheque screen keeps them there.
    c->realPassDate = date;
    // store rewrites the cheque row and all its lines, adding the pass pair dated on date.
    store(*c);
    t.commit();
    return {ChequeSaveResult::Outcome::Saved, {}, radif, {}};
}

ChequeSaveResult IssuedCheques::markPassed(const QList<std::pair<int, QString>>& passes)
{
    // Each cheque goes through the single-cheque markPassed in list order, and the first refusal,
    // naming its row, is returned as is.
    db::Transaction t(m_books);
    for (const auto& [radif, date] : passes) {
        const ChequeSaveResult marked = markPassed(radif, date);
        if (!marked.saved())
            return marked; // the transaction rolls back the rows marked before
    }
    t.commit();
    // The result carries row 0 because several cheques were stored.
    return {ChequeSaveResult::Outcome::Saved, {}, 0, {}};
}

bool IssuedCheques::remove(int radif, const std::optional<IssuedCheque>& loaded)
{
    db::Transaction t(m_books);
    // Only a Changed answer stops the delete; any other answer goes on to delete the row and its
    // journal lines.
    if (ChequeChangeSince(load(radif), loaded) == ChequeSince::Changed)
        return false;
    db::ExecSQL(m_books, u"delete from "_s + m_books.yearTable(db::tables::PCheck) + u" where Radif = ?"_s,
                {radif});
    ChequeJournal(m_books, ChequeRegister::Issued).removeLines(radif);
    t.commit();
    return true;
}

int IssuedCheques::nextRadif(int radif) const
{
    // The journal finds the neighbouring stored row, so gaps left by deleted cheques are skipped.
    return ChequeJournal(m_books, ChequeRegister::Issued).nextStored(db::tables::PCheck, radif);
}

int IssuedCheques::previousRadif(int radif) const
{
    return ChequeJournal(m_books, ChequeRegister::Issued).previousStored(db::tables::PCheck, radif);
}

qint64 IssuedCheques::accountBalance(const QString& accNo) const
{
    // A positive result means the debits outweigh the credits over every journal row of the year
    // for that account.
    return db::ScalarInt(m_books,
                         u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                             m_books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                         {accNo});
}

DueDayTotals IssuedCheques::dueDayTotals(const QString& checkDate, const QString& accBank) const
{
    // Both totals share this text, so only unpassed cheques due exactly on checkDate are counted.
    const QString base = u"select coalesce(sum(Amount), 0) from "_s + m_books.yearTable(db::tables::PCheck) +
                         u" where Status = 0 and CheckDate = ?"_s;
    DueDayTotals t;
    // The sums are read as floating values and rounded half away from zero to whole amounts, so
    // 1500.5 becomes 1501.
    t.bank = foundation::roundHalfAwayFromZero(
        db::ScalarFloat(m_books, base + u" and AccBank = ?"_s, {checkDate, accBank}));
    t.all = foundation::roundHalfAwayFromZero(db::ScalarFloat(m_books, base, {checkDate}));
    return t;
}

} // namespace money
