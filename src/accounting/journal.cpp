/*
 * Reads and writes the current year's journal tables. It finds or creates the document number of a
 * date and computes an account's balance up to a date. It sums the cheques of an account dated
 * today or later, and formats the balance line shown under statements. The first balanceLine
 * overload checks visibility, computes the balance and looks up the name, then hands over to the
 * second. The second formats the amount and appends the cheques total.
 */
#include "accounting/journal.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_text.h"
#include "master/accounts.h"

namespace accounting {

using namespace Qt::StringLiterals;

Journal::Journal(db::Books books) : m_books(std::move(books)) {}

int Journal::documentOf(const QString& date) const
{
    // ensureDocument treats 0 as no document for that date.
    return int(db::ScalarInt(m_books,
                             u"select SanadNo from "_s + m_books.yearTable(db::tables::SanadDate) +
                                 u" where Tarikh = ?"_s,
                             {date}));
}

int Journal::ensureDocument(const QString& date)
{
    // Under the write lock: two workstations opening the same new date cannot both take max + 1.
    db::Transaction t(m_books);
    int sanadNo = documentOf(date);
    if (sanadNo != 0)
        return sanadNo;
    const QString table = m_books.yearTable(db::tables::SanadDate);
    // A new date takes one past the highest number: with documents up to 57, it gets 58.
    sanadNo = int(db::ScalarInt(m_books, u"select max(SanadNo) from "_s + table)) + 1;
    db::ExecSQL(m_books, u"insert into "_s + table + u" (SanadNo, Tarikh) values (?, ?)"_s, {sanadNo, date});
    // Committed only when a document was inserted; the early return above writes nothing.
    t.commit();
    return sanadNo;
}

QString Journal::balanceStatement() const
{
    // The account's lines come from the covering index (AccNo, SanadNo, Bed, Bes); each line's
    // document date from the document's key. The table itself is never read.
    return u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
           m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
           m_books.yearTable(db::tables::SanadDate) +
           u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh <= ?"_s;
}

qint64 Journal::balance(const QString& accNo, const QString& upToDate) const
{
    // Up to the last document's date or later every line counts: the covering index alone
    // answers, without looking up each line's date.
    const QString lastDate =
        db::ScalarText(m_books, u"select max(Tarikh) from "_s + m_books.yearTable(db::tables::SanadDate));
    // Dates are compared as text, which orders them correctly only when they are written at a
    // fixed width.
    if (upToDate >= lastDate) {
        return db::ScalarInt(m_books,
                             u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                                 m_books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                             {accNo});
    }
    // Earlier dates need each line's document date, hence the join.
    return db::ScalarInt(m_books, balanceStatement(), {accNo, upToDate});
}

qint64 Journal::unpassedCheques(const QString& accNo, const QString& today) const
{
    // Cheques dated today or later, keyed on AccCust1, are summed as a float and rounded half away
    // from zero, e.g. 1234.5 gives 1235.
    const double sum = db::ScalarFloat(m_books,
                                       u"select sum(Amount) from "_s + m_books.yearTable(db::tables::DCheck) +
                                           u" where CheckDate >= ? and AccCust1 = ?"_s,
                                       {today, accNo});
    return foundation::roundHalfAwayFromZero(sum);
}

BalanceLine Journal::balanceLine(const QString& accNo, const QString& date,
                                 const BalanceLineContext& context) const
{
    // An account hidden from this user gets an empty text in red.
    if (!showsBalance(accNo, date, context))
        return {QString(), QColor(Qt::red)};
    const qint64 b = balance(accNo, date);
    // The name is looked up only for a non-zero balance, since the zero line shows none.
    return balanceLine(accNo, date, context, b, b == 0 ? QString() : master::Accounts(m_books).name(accNo));
}

BalanceLine Journal::balanceLine(const QString& accNo, const QString& date, const BalanceLineContext& context,
                                 qint64 balance, const QString& name) const
{
    const QColor red(Qt::red);
    // The same visibility rule applies to callers that pass their own balance and name.
    if (!showsBalance(accNo, date, context))
        return {QString(), red};
    BalanceLine line;
    if (balance == 0) {
        // A zero balance shows just "0" in red, without name or date.
        line = {u"0"_s, red};
    } else {
        // The magnitude is grouped and the sign picks the wording and colour: -1500000 gives the
        // grouped 1500000, the creditor wording and red; a positive balance gets the debtor
        // wording and yellow.
        const QString amount = foundation::GroupThousands(QString::number(balance < 0 ? -balance : balance));
        line.text = u" مبلغ "_s + amount + (balance < 0 ? u" بستانکار است "_s : u" بدهکار است "_s) + u'"' +
                    name + u'"' + u" تا تاريخ  "_s + date;
        line.colour = balance < 0 ? red : QColor(Qt::yellow);
    }
    // The cheques total is appended to any shown line, the "0" line included, but only when it is
    // positive.
    const qint64 cheques = unpassedCheques(accNo, context.today);
    if (cheques > 0)
        line.text += u"--"_s + u" چکهاي پاس نشده: "_s + foundation::GroupThousands(QString::number(cheques)) +
                     u' ' + context.currencyUnit;
    return line;
}

// With managerFlag 0, account "7012" is hidden and "1020" shown; with managerFlag 1 both show. An
// empty account or date hides the line for everyone.
bool Journal::showsBalance(const QString& accNo, const QString& date, const BalanceLineContext& context)
{
    // Income accounts show no balance to a user who is not a manager.
    return !accNo.isEmpty() && !date.isEmpty() && !(context.managerFlag != 1 && accNo.startsWith(u"70"_s));
}

} // namespace accounting
