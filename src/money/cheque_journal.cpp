/*
 * Keeps the journal side of one cheque register, received or issued as given by m_kind, in the
 * current year's tables. Row numbers come from the RadifCheck registry, which is keyed by row and
 * register type, so the two registers count independently. A cheque's lines go to Sanads under
 * type CD or CS, with LadingNo holding the row number. Because writeLines deletes before it
 * inserts, calling it again for a row replaces that row's lines. The free functions are the input
 * checks and message texts the cheque screens share.
 */
#include "money/cheque_journal.h"

#include "accounting/journal.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/date_text.h"
#include "master/account_number.h"

#include <limits>

namespace money {

using namespace Qt::StringLiterals;

ChequeJournal::ChequeJournal(db::Books books, ChequeRegister kind) : m_books(std::move(books)), m_kind(kind)
{
}

QString ChequeJournal::lineType() const
{
    return m_kind == ChequeRegister::Received ? u"CD"_s : u"CS"_s;
}

QString ChequeJournal::registerType() const
{
    return m_kind == ChequeRegister::Received ? u"D"_s : u"P"_s;
}

// The maximum is taken over the registry, not the cheque table, so a number stays used while its
// registry row exists; registry rows 1, 2 and 5 of one type give 6.
int ChequeJournal::nextRow() const
{
    return int(db::ScalarInt(m_books,
                             u"select coalesce(max(Radif), 0) + 1 from "_s +
                                 m_books.yearTable(db::tables::RadifCheck) + u" where Type = ?"_s,
                             {registerType()}));
}

void ChequeJournal::registerRow(int radif, const QString& checkNo, const QString& bankName,
                                const QString& accBank, const QString& date)
{
    const QString table = m_books.yearTable(db::tables::RadifCheck);
    // When the row is already registered the call returns without updating, so the first cheque
    // number, bank and date written stay.
    if (db::ScalarInt(m_books, u"select count(*) from "_s + table + u" where Radif = ? and Type = ?"_s,
                      {radif, registerType()}) > 0)
        return;
    // The bank name is cut to 50 characters, and an empty bank account is stored as null.
    db::ExecSQL(m_books,
                u"insert into "_s + table +
                    u" (Radif, CheckNo, BankName, AccBank, CheckDate, Type) values (?, ?, ?, ?, ?, ?)"_s,
                {radif, checkNo, bankName.left(50), accBank.isEmpty() ? QVariant() : QVariant(accBank), date,
                 registerType()});
}

void ChequeJournal::removeLines(int radif)
{
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where Type = ? and LadingNo = ?"_s,
                {lineType(), radif});
}

void ChequeJournal::writeLines(int radif, const QString& ind, const QList<ChequeLine>& lines)
{
    // Old lines go first so that a repeated save does not double the cheque's amounts.
    removeLines(radif);
    accounting::Journal journal(m_books);
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + m_books.yearTable(db::tables::Sanads) +
                   u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind)"
                   u" values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"_s);
    // A cheque carried from the year before keeps its old dates; its lines of those dates belong
    // to this year's first document, where the carrying put them.
    const QString firstDay = m_books.yearSuffix() + u"/01/01"_s;
    for (const ChequeLine& line : lines) {
        // A line with neither a debit nor a credit amount writes nothing.
        if (line.bed == 0 && line.bes == 0)
            continue;
        insert.clearBinds();
        // Both dates are in the same yyyy/mm/dd form, so qMax on the strings raises any date
        // before firstDay to firstDay; the document number then comes from ensureDocument for that
        // date.
        insert.bindAll({journal.ensureDocument(qMax(line.date, firstDay)), line.accNo, line.sharh, line.bed,
                        line.bes, radif, lineType(), ind});
        insert.ExecSQL();
    }
}

void ChequeJournal::removeOrphanLines(const QString& chequeTable)
{
    // Only lines whose row is registered in this register and missing from chequeTable are
    // deleted; lines with no registry row are left alone.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where Type = ? and LadingNo in (select Radif from "_s +
                    m_books.yearTable(db::tables::RadifCheck) +
                    u" where Type = ? and Radif not in (select Radif from "_s +
                    m_books.yearTable(chequeTable) + u"))"_s,
                {lineType(), registerType()});
}

int ChequeJournal::nextStored(const QString& chequeTable, int radif) const
{
    // Since stored rows start at 1, asking after 0 gives the first row, and coalesce turns "no
    // later row" into 0.
    return int(db::ScalarInt(m_books,
                             u"select coalesce(min(Radif), 0) from "_s + m_books.yearTable(chequeTable) +
                                 u" where Radif > ?"_s,
                             {radif}));
}

int ChequeJournal::previousStored(const QString& chequeTable, int radif) const
{
    // Row numbers start at 1: "before 0" means before everything, so the last row.
    return int(db::ScalarInt(m_books,
                             u"select coalesce(max(Radif), 0) from "_s + m_books.yearTable(chequeTable) +
                                 u" where Radif < ?"_s,
                             {radif <= 0 ? std::numeric_limits<int>::max() : radif}));
}

bool NormalChequeDate(QString& date)
{
    // The trimmed text is written back only when it is a valid date; otherwise the caller's text
    // stays as typed.
    QString text = date.trimmed();
    if (!foundation::IsDate(text))
        return false;
    date = text;
    return true;
}

bool IsChequeMelliCode(const QString& code)
{
    // An empty code passes; otherwise the length is checked before the check-digit test.
    return code.isEmpty() || (code.size() == 10 && master::IsValidMelliCode(code));
}

bool IsSayyadId(const QString& id)
{
    if (id.isEmpty())
        return true;
    // Only the ASCII digits 0–9 pass the loop below, so a sixteen-character id written in other
    // digit forms is refused.
    if (id.size() != 16)
        return false;
    for (const QChar c : id) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString MelliCodeMessage()
{
    return u"کد ملی وارد شده صحیح نمی باشد"_s;
}

QString SayyadIdMessage()
{
    return u"طول شناسه صیادی وارد شده صحیح نمی باشد"_s;
}

QString ReceiverCodeMessage()
{
    return u"کد گیرنده صحیح نمی باشد."_s;
}

QString BadDateMessage()
{
    return foundation::BadDateSeparatorsMessage();
}

QString IncompleteMessage()
{
    return u"اطلاعات ناقص مي باشد"_s;
}

QString SaveOnCloseQuestion()
{
    return u"آيا اطلاعات جديد ذخيره گردد؟"_s;
}

QString DuplicateChequeMessage(const QString& checkNo, int radif)
{
    // Names the row that already holds the cheque number, for the refusal of a duplicate.
    return u"چک شماره "_s + checkNo + u" از همين بانک قبلا به رديف "_s + QString::number(radif) +
           u" ثبت شده است"_s;
}

} // namespace money
