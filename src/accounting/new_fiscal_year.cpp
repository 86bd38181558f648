/*
 * Makes the next fiscal year. refusal() screens the requested year first. create() then builds the
 * new year's tables in one transaction and fills its first-day document in a fixed order: issued
 * cheques, then received cheques, then all other balances. The carry methods read the old year
 * through m_books and write the new year through a second Books made on the connection shared with
 * m_books. Carried cheques get new row numbers from 1, and their journal lines stand against
 * 610001, which also takes the opposite side of the carried balances.
 */
#include "accounting/new_fiscal_year.h"

#include "accounting/journal.h"
#include "db/backup_kinds.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/schema_upgrade.h"
#include "db/transaction.h"

#include <QTime>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// These two numbers must match the literals excluded in carryBalances(), because the cheque
// accounts come over with their cheques rather than as balances.
const QString ChequesInHand = u"110001"_s;
const QString UnpassedCheques = u"900001"_s;
// Longest Sharh stored for a carried cheque; longer text is cut to this length.
constexpr int ChequeSharhWidth = 100;

// Stores empty text as SQL NULL rather than as an empty string.
QVariant orNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Writes one journal line of the new year with ResidNo and Status 0. Ind is text: the cheque date
// for cheque lines and "0" for carried balances.
void insertLine(const db::Books& year, int document, const QString& accNo, const QString& sharh, qint64 bed,
                qint64 bes, int ladingNo, const QString& type, const QString& ind)
{
    db::ExecSQL(year,
                u"insert into "_s + year.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind)"
                    u" values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"_s,
                {document, accNo, sharh, bed, bes, ladingNo, type, ind});
}

// Registers a carried cheque in the new year's cheque index under its new row number. The bank
// name is cut to 50 characters and an empty bank account becomes NULL. kind is "P" for issued
// cheques and "D" for received ones.
void registerCheque(const db::Books& year, int radif, const QString& checkNo, const QString& bankName,
                    const QString& accBank, const QString& date, const QString& kind)
{
    db::ExecSQL(year,
                u"insert into "_s + year.yearTable(db::tables::RadifCheck) +
                    u" (Radif, CheckNo, BankName, AccBank, CheckDate, Type) values (?, ?, ?, ?, ?, ?)"_s,
                {radif, checkNo, bankName.left(50), orNull(accBank), date, kind});
}

} // namespace

NewFiscalYear::NewFiscalYear(db::Books books) : m_books(std::move(books)) {}

QString NewFiscalYear::startQuestion()
{
    return u"آيا شما مايل به ايجاد سال مالي جديد هستيد؟"_s;
}

QString NewFiscalYear::lastQuestion()
{
    return u"پس از ایجاد سال جدید امکان تغییرات در سال مالی قبل را ندارید. ادامه ؟"_s;
}

QString NewFiscalYear::doneMessage()
{
    return u"عمليات با موفقيت به پايان رسيد"_s;
}

QString NewFiscalYear::carriedSharh()
{
    return u"انتقال از سال قبل"_s;
}

QString NewFiscalYear::refusal(const QString& newYear, const QString& workingDate) const
{
    if (!db::isValidYearSuffix(newYear))
        return u"سال وارد شده صحيح نمي باشد"_s;
    // Four digits each: text order is number order.
    if (newYear <= m_books.yearSuffix())
        return u"ايجاد اين سال در اين دوره مالي مجاز نمي باشد"_s;
    // The year comes from the first four characters of the working date. On 1403/05/10 the new
    // year may be at most 1404, and asking for 1405 gives a refusal that names 1404.
    const int workingYear = workingDate.left(4).toInt();
    if (newYear.toInt() > workingYear + 1)
        return u"شما در اين تاريخ مجاز به ايجاد سالي فراتر از  "_s + QString::number(newYear.toInt() - 1) +
               u" نيستيد"_s;
    // Tables left by an attempt that stopped are rebuilt; a year that was worked in is not.
    if (db::yearHasJournalLines(m_books, newYear))
        return u"سال مالي "_s + newYear +
               u" قبلا ايجاد شده و داراي سند مي باشد. ايجاد دوباره آن اطلاعات آن سال را از بين مي برد."_s;
    return {};
}

db::BackupOutcome NewFiscalYear::backUp(const db::BackupPlaces& places, const QString& workingDate,
                                        const QTime& now, const db::CopyProgress& progress) const
{
    return db::takeNewYearBackup(db::BackupSource(m_books), places, workingDate, now, progress);
}

NewYearOutcome NewFiscalYear::create(const QString& newYear, const QString& workingDate)
{
    // Checked again here, so a caller that skipped refusal() still cannot make a refused year.
    const QString refused = refusal(newYear, workingDate);
    if (!refused.isEmpty())
        throw db::Error(refused);

    // Books on the new year over the same connection, while m_books stays on the old year for
    // reading.
    const db::Books year(m_books.sharedConnection(), newYear);
    NewYearOutcome outcome;
    db::Transaction t(m_books);
    // Dropping before creating lets a retry after a stopped attempt start clean. refusal() has
    // already refused a year that has journal lines.
    db::DropTableInYear(m_books, newYear); // an empty leftover of a stopped attempt
    db::createYearTables(m_books, newYear);
    db::copyChartOfAccounts(m_books, m_books.yearSuffix(), newYear);
    db::upgradeCompany(year, {workingDate, true}); // the fixed accounts of the new year
    // The alarm has nothing to say about the year just made.
    db::ExecSQL(m_books, u"update "_s + db::tables::Config + u" set AlrFrMlYr = 1, YearMali = ?"_s,
                {newYear.toInt()});

    // The opening document must exist before the carries, since every carried line is written
    // under its number.
    outcome.openingDocument = Journal(year).ensureDocument(newYear + u"/01/01"_s);
    // Cheques come before balances because carryBalances() leaves out the two cheque accounts that
    // these calls have already written.
    outcome.issuedCheques = carryIssuedCheques(year, outcome.openingDocument);
    outcome.receivedCheques = carryReceivedCheques(year, outcome.openingDocument);
    outcome.balances = carryBalances(year, outcome.openingDocument);
    // Made the default inside the transaction, so a failure leaves the old default in place.
    db::setDefaultYear(m_books, newYear);
    t.commit();
    db::refreshStatistics(m_books); // the new year's tables are read at once
    return outcome;
}

// Copies each unpassed issued cheque (Status 0) in Radif order as 1, 2, …, and the count is
// returned. Each copy names 610001 as its payee and keeps its status and dates. It also gets two
// CS lines for its amount: 610001 debit and 900001 credit, with LadingNo the new number and Ind
// the cheque date.
int NewFiscalYear::carryIssuedCheques(const db::Books& year, int document) const
{
    db::AQuery q =
        db::OpenQuery(m_books, u"select P.*, A.AccOnvan from "_s + m_books.yearTable(db::tables::PCheck) +
                                   u" P left join "_s + m_books.yearTable(db::tables::Accounts) +
                                   u" A on P.AccCust = A.Accno where P.Status = 0 order by P.Radif"_s);
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        ++n;
        const QString checkNo = q.AsString(u"CheckNo"_s);
        const QString sodoorDate = q.AsString(u"SodoorDate"_s);
        const QString checkDate = q.AsString(u"CheckDate"_s);
        const QString accBank = q.AsString(u"AccBank"_s);
        const qint64 amount = q.AsCurrency(u"Amount"_s);
        const QString sharh =
            QString(u"چک پرداختي به  "_s + q.AsString(u"AccOnvan"_s) + u" در تاريخ "_s + sodoorDate)
                .left(ChequeSharhWidth);
        registerCheque(year, n, checkNo, {}, accBank, checkDate, u"P"_s);
        db::ExecSQL(
            year,
            u"insert into "_s + year.yearTable(db::tables::PCheck) +
                u" (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount, Status, Sharh, "
                u"PassDate, RealPassDate, MelliCode, SayyadID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {n, checkNo, sodoorDate, CapitalAccNo.toString(), checkDate, accBank, amount,
             q.AsInteger(u"Status"_s), sharh, q.AsString(u"PassDate"_s),
             orNull(q.AsString(u"RealPassDate"_s)), orNull(q.AsString(u"MelliCode"_s)),
             orNull(q.AsString(u"SayyadID"_s))});
        insertLine(year, document, CapitalAccNo.toString(), sharh, amount, 0, n, u"CS"_s, checkDate);
        insertLine(year, document, UnpassedCheques, sharh, 0, amount, n, u"CS"_s, checkDate);
    }
    return n;
}

// Copies the selected received cheques in Radif order with new numbers from 1, naming 610001 as
// the party they came from. Each keeps its status, spending date, second party and account. The
// returned count includes cheques that get no journal lines.
int NewFiscalYear::carryReceivedCheques(const db::Books& year, int document) const
{
    // A cheque already given to someone else stays in the year it left our hands.
    db::AQuery q = db::OpenQuery(
        m_books, u"select D.*, A.AccOnvan from "_s + m_books.yearTable(db::tables::DCheck) +
                     u" D left join "_s + m_books.yearTable(db::tables::Accounts) +
                     u" A on D.AccCust1 = A.Accno where D.Status in (0, 1) or coalesce(D.AccCust2, '') = ''"
                     u" order by D.Radif"_s);
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        ++n;
        const QString checkNo = q.AsString(u"CheckNo"_s);
        const QString bankName = q.AsString(u"BankName"_s);
        const QString daryaftDate = q.AsString(u"DaryaftDate"_s);
        const QString checkDate = q.AsString(u"CheckDate"_s);
        const QString kharjDate = q.AsString(u"KharjDate"_s).trimmed();
        const qint64 status = q.AsInteger(u"Status"_s);
        const qint64 amount = q.AsCurrency(u"Amount"_s);
        const QString sharh =
            QString(u"چک دريافتي از "_s + q.AsString(u"AccOnvan"_s) + u" در تاريخ "_s + daryaftDate)
                .left(ChequeSharhWidth);
        registerCheque(year, n, checkNo, bankName, {}, daryaftDate, u"D"_s);
        db::ExecSQL(
            year,
            u"insert into "_s + year.yearTable(db::tables::DCheck) +
                u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh, KharjDate, "
                u"AccCust2, Account, Status, MelliCode1, SayyadID1) "
                u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {n, checkDate, checkNo, bankName, CapitalAccNo.toString(), amount, daryaftDate, sharh,
             q.value(u"KharjDate"_s), orNull(q.AsString(u"AccCust2"_s)), q.value(u"Account"_s),
             q.value(u"Status"_s), orNull(q.AsString(u"MelliCode1"_s)), orNull(q.AsString(u"SayyadID1"_s))});
        // A cheque with a spending date gets lines only when its status is 1. Status 0 with a
        // spending date is registered but adds nothing to 110001, while status 0 without one gets
        // lines.
        if (!kharjDate.isEmpty() && status != 1)
            continue;
        // 110001 debit and 610001 credit for the amount, type CD, with LadingNo the cheque's new
        // number.
        insertLine(year, document, ChequesInHand, sharh, amount, 0, n, u"CD"_s, checkDate);
        insertLine(year, document, CapitalAccNo.toString(), sharh, 0, amount, n, u"CD"_s, checkDate);
    }
    return n;
}

// Writes one S line per old-year account with a non-zero net, on the side of its sign. Lines of
// Bed 500 and Bes 200 give Bed 300, Bes 0, and a net of −300 gives Bes 300. Zero-net accounts get
// no line. 610001 is not excluded, so its own old balance is carried as a line too.
int NewFiscalYear::carryBalances(const db::Books& year, int document) const
{
    // The cheque accounts came over with their cheques.
    const QString source =
        u" from "_s + m_books.yearTable(db::tables::Sanads) + u" where AccNo not in ('900001', '110001')"_s;
    // Both statements read the same old-year lines, so total equals the net of the lines just
    // inserted.
    const qint64 carried =
        db::ExecSQL(year,
                    u"insert into "_s + year.yearTable(db::tables::Sanads) +
                        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind)"
                        u" select ?, AccNo, ?,"
                        u" case when sum(coalesce(Bed, 0) - coalesce(Bes, 0)) > 0 then sum(coalesce(Bed, 0) "
                        u"- coalesce(Bes, 0)) else 0 end,"
                        u" case when sum(coalesce(Bes, 0) - coalesce(Bed, 0)) > 0 then sum(coalesce(Bes, 0) "
                        u"- coalesce(Bed, 0)) else 0 end,"
                        u" 0, 'S', 0, 0, '0'"_s +
                        source + u" group by AccNo having sum(coalesce(Bed, 0) - coalesce(Bes, 0)) <> 0"_s,
                    {document, carriedSharh()});
    // 610001 takes the opposite side of everything carried, so the opening document balances.
    const qint64 total =
        db::ScalarInt(m_books, u"select coalesce(sum(coalesce(Bed, 0) - coalesce(Bes, 0)), 0)"_s + source);
    // A total of 300 (the carried lines are net debit) gives 610001 Bes 300, and −300 gives Bed
    // 300. A zero total needs no line.
    if (total != 0)
        insertLine(year, document, CapitalAccNo.toString(), carriedSharh(), total < 0 ? -total : 0,
                   total > 0 ? total : 0, 0, u"S"_s, u"0"_s);
    return int(carried);
}

} // namespace accounting
