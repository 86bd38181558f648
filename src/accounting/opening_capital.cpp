/*
 * Edits the opening-balance lines (type S) of one date's document. load() reads them without the
 * 610001 line and check() validates the edited rows. save() replaces every S line of the document
 * in one transaction and adds a 610001 line that balances the document. The question texts count
 * the stored lines, and those carried from the previous year, before a save or removal wipes them.
 * balance(), printed() and accountsSheet() serve the form's display and output.
 */
#include "accounting/opening_capital.h"

#include "accounting/new_fiscal_year.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_text.h"
#include "master/accounts.h"

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// Row numbers are 1-based: the form's first row is row 1.
QString rowMessage(int row, const QString& what)
{
    return u"ردیف شماره "_s + QString::number(row) + what;
}

QString grouped(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

} // namespace

OpeningCapital::OpeningCapital(db::Books books) : m_books(std::move(books)) {}

// An empty year suffix falls back to today; otherwise the date is the year's first day, so "1403"
// gives "1403/01/01".
QString OpeningCapital::dateOf(const QString& yearSuffix, const QString& today)
{
    return yearSuffix.isEmpty() ? today : yearSuffix + u"/01/01"_s;
}

QString OpeningCapital::savedMessage()
{
    return u"اطلاعات  با موفقيت ثبت گرديد"_s;
}

QString OpeningCapital::notSavedMessage()
{
    return u"عدم ثبت اطلاعات"_s;
}

QString OpeningCapital::noDateMessage()
{
    return u"ثبت اطلاعات بدون تاريخ امکان ندارد"_s;
}

QString OpeningCapital::deleteRowQuestion()
{
    return u"آيا مايل به حذف اين رديف هستيد؟"_s;
}

QString OpeningCapital::capitalSharh()
{
    return u"حساب سرمايه"_s;
}

// Returns 0 for a date without a document, and the readers below then query SanadNo 0.
int OpeningCapital::documentOf(const QString& date) const
{
    return Journal(m_books).documentOf(date);
}

// The 610001 line is left out because save() writes it again from the other rows.
QList<CapitalRow> OpeningCapital::load(const QString& date) const
{
    db::AQuery q = db::OpenQuery(m_books,
                                 u"select AD.AccNo, AD.Sharh, AD.Bed, AD.Bes, AA.AccOnvan from "_s +
                                     m_books.yearTable(db::tables::Sanads) + u" AD left join "_s +
                                     m_books.yearTable(db::tables::Accounts) +
                                     u" AA on AD.AccNo = AA.Accno where AD.SanadNo = ? and AD.Type = 'S'"
                                     u" and AD.AccNo <> ? order by AD.AccNo, AD.SID"_s,
                                 {documentOf(date), CapitalAccNo.toString()});
    QList<CapitalRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({q.AsString(u"AccNo"_s), q.AsString(u"AccOnvan"_s), q.AsString(u"Sharh"_s),
                     q.AsCurrency(u"Bed"_s), q.AsCurrency(u"Bes"_s)});
    return rows;
}

// Stops at the first bad row and returns its number, both in the message and as the third field.
// Blank rows are skipped. Row 3 with an account but no amount, or with amounts but no account,
// fails as incomplete.
CapitalSaveResult OpeningCapital::check(const QList<CapitalRow>& rows) const
{
    const master::Accounts accounts(m_books);
    for (int i = 0; i < rows.size(); ++i) {
        const CapitalRow& r = rows.at(i);
        const QString accNo = r.accNo.trimmed();
        const bool hasAmount = r.bed != 0 || r.bes != 0;
        if (accNo.isEmpty() && !hasAmount)
            continue;
        if (accNo.isEmpty() || !hasAmount)
            return {false, rowMessage(i + 1, u" ناقص می باشد"_s), i + 1};
        // One side only: a row is a debit balance or a credit balance, never both.
        if (r.bed != 0 && r.bes != 0)
            return {false,
                    rowMessage(i + 1, u" هم بدهکار و هم بستانکار دارد؛ فقط يکي از آنها را وارد کنيد"_s),
                    i + 1};
        // Checked last and on the trimmed number, so incomplete rows fail before any account
        // lookup.
        if (!accounts.exists(accNo))
            return {false, rowMessage(i + 1, u": حساب "_s + accNo + u" وجود ندارد"_s), i + 1};
    }
    return {true, {}, 0};
}

// True when no row other than 610001 has a positive amount, which matches what save() would write:
// rows with only zero or negative amounts add nothing.
bool OpeningCapital::storesNothing(const QList<CapitalRow>& rows)
{
    for (const CapitalRow& r : rows) {
        if (r.accNo.trimmed() != CapitalAccNo && (r.bed > 0 || r.bes > 0))
            return false;
    }
    return true;
}

CapitalSaveResult OpeningCapital::save(const QString& date, const QList<CapitalRow>& rows)
{
    CapitalSaveResult checked = check(rows);
    if (!checked.saved)
        return checked;
    // Row errors are reported before a missing date.
    if (date.trimmed().isEmpty())
        return {false, noDateMessage(), 0};

    const QString sanads = m_books.yearTable(db::tables::Sanads);
    db::Transaction t(m_books);
    const int document = Journal(m_books).ensureDocument(date);
    // Removes every S line of the document, including the 610001 line and the lines carried from
    // the previous year. To keep those, the rows given must hold them.
    db::ExecSQL(m_books, u"delete from "_s + sanads + u" where SanadNo = ? and Type = 'S'"_s, {document});
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + sanads +
                   u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status)"
                   u" values (?, ?, ?, ?, ?, 0, 'S', 0, 0)"_s);
    // Debits first, then credits: the stored order of the lines.
    for (const bool debit : {true, false}) {
        for (const CapitalRow& r : rows) {
            const qint64 amount = debit ? r.bed : r.bes;
            // Negative amounts and 610001 rows are skipped, since 610001 is written again below.
            if (amount <= 0 || r.accNo.trimmed() == CapitalAccNo)
                continue;
            insert.clearBinds();
            insert.bindAll({document, r.accNo.trimmed(), r.sharh, debit ? amount : 0, debit ? 0 : amount});
            insert.ExecSQL();
        }
    }
    // Summed inside the transaction, so it sees the lines just inserted. A Bed 1000 and B Bes 400
    // give a net of 600, and 610001 then gets Bes 600.
    const qint64 net = db::ScalarInt(m_books,
                                     u"select coalesce(sum(coalesce(Bed, 0) - coalesce(Bes, 0)), 0) from "_s +
                                         sanads + u" where SanadNo = ? and Type = 'S'"_s,
                                     {document});
    if (net != 0) {
        insert.clearBinds();
        insert.bindAll(
            {document, CapitalAccNo.toString(), capitalSharh(), net < 0 ? -net : 0, net > 0 ? net : 0});
        insert.ExecSQL();
    }
    t.commit();
    return {true, savedMessage(), 0};
}

void OpeningCapital::removeAll(const QString& date)
{
    // Runs outside any transaction and deletes all S lines of the date's document, 610001
    // included.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where Type = 'S' and SanadNo = ?"_s,
                {documentOf(date)});
}

int OpeningCapital::storedLines(const QString& date) const
{
    // The count includes the 610001 line.
    return int(db::ScalarInt(m_books,
                             u"select count(*) from "_s + m_books.yearTable(db::tables::Sanads) +
                                 u" where SanadNo = ? and Type = 'S'"_s,
                             {documentOf(date)}));
}

int OpeningCapital::carriedLines(const QString& date) const
{
    // Carried lines are recognised only by a Sharh equal to NewFiscalYear::carriedSharh(), so
    // changing that text changes this count.
    return int(db::ScalarInt(m_books,
                             u"select count(*) from "_s + m_books.yearTable(db::tables::Sanads) +
                                 u" where SanadNo = ? and Type = 'S' and Sharh = ?"_s,
                             {documentOf(date), NewFiscalYear::carriedSharh()}));
}

QString OpeningCapital::emptySaveQuestion(const QString& date) const
{
    const int stored = storedLines(date);
    // Empty when nothing is stored, so saving an empty form then needs no confirmation.
    if (stored == 0)
        return {};
    QString text = u"فرم خالي است. با ذخيره آن "_s + QString::number(stored) + u" سطر مانده حساب اين تاريخ"_s;
    const int carried = carriedLines(date);
    if (carried > 0)
        text += u"، از جمله "_s + QString::number(carried) + u" سطر انتقال از سال قبل،"_s;
    return text + u" حذف مي گردد. ادامه مي دهيد؟"_s;
}

QString OpeningCapital::removeAllQuestion(const QString& date) const
{
    QString text = u"کليه اطلاعات ثبت شده در اين روز حذف گردد؟"_s;
    const int stored = storedLines(date);
    if (stored == 0)
        return text;
    text += u"\n("_s + QString::number(stored) + u" سطر مانده حساب"_s;
    const int carried = carriedLines(date);
    if (carried > 0)
        text += u"، از جمله "_s + QString::number(carried) + u" سطر انتقال از سال قبل"_s;
    return text + u')';
}

BalanceLine OpeningCapital::balance(const QString& accNo, const QString& date, const QString& today,
                                    const QString& currencyUnit) const
{
    // An empty account gives empty black text and a zero balance gives a black "0". A creditor
    // shows in red and a debtor in dark green. The unpassed cheques are counted from today, not
    // from date.
    if (accNo.trimmed().isEmpty())
        return {{}, QColor(Qt::black)};
    const Journal journal(m_books);
    const qint64 b = journal.balance(accNo, date);
    BalanceLine line;
    if (b == 0) {
        line = {u"0"_s, QColor(Qt::black)};
    } else {
        const QString name = master::Accounts(m_books).name(accNo);
        line.text = u"\""_s + name + u"\""_s + u" تا تاريخ  "_s + date + u" مبلغ "_s +
                    grouped(b < 0 ? -b : b) + (b < 0 ? u" بستانکار است "_s : u" بدهکار است "_s);
        line.colour = b < 0 ? QColor(Qt::red) : QColor(Qt::darkGreen);
    }
    const qint64 cheques = journal.unpassedCheques(accNo, today);
    if (cheques > 0)
        line.text += u"--"_s + u" چکهاي پاس نشده: "_s + grouped(cheques) + u' ' + currencyUnit;
    return line;
}

report::Report OpeningCapital::printed(const QString& date, const QString& companyName,
                                       const QString& address) const
{
    report::Report r;
    r.companyName = companyName;
    r.address = address;
    r.title = u"صورت سرمايه اول دوره"_s;
    report::Table table;
    using report::CellKind;
    table.columns = {{u"کدحساب"_s, {}, CellKind::Text, 0, report::Align::Center, 2},
                     {u"عنوان حساب"_s, {}, CellKind::Text, 0, report::Align::Start, 4},
                     {u"شرح"_s, {}, CellKind::Text, 0, report::Align::Start, 4},
                     {u"بدهکار"_s, {}, CellKind::Integer, 0, report::Align::End, 3, true},
                     {u"بستانکار"_s, {}, CellKind::Integer, 0, report::Align::End, 3, true}};
    // Rows come from load(), so the 610001 line is not printed.
    for (const CapitalRow& row : load(date))
        table.rows.append({row.accNo, row.accOnvan, row.sharh, row.bed, row.bes});
    table.totalsLabel = u"مجموع:"_s;
    r.tables.append(table);
    return r;
}

QList<report::ExportRow> OpeningCapital::accountsSheet() const
{
    // Reads the company-wide account table rather than a year table. Every field becomes trimmed
    // text under a bold header row of field names, in the query's column order.
    db::AQuery q = db::OpenQuery(m_books, u"select * from "_s + db::tables::CompanyAccounts);
    report::ExportRow header;
    header.bold = true;
    header.header = true;
    for (int i = 0; i < q.FieldCount(); ++i)
        header.cells.append({q.FieldName(i), {}, 0});
    QList<report::ExportRow> rows{header};
    for (; !q.Eof(); q.Next()) {
        report::ExportRow row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row.cells.append({q.fieldValue(i).toString().trimmed(), {}, 0});
        rows.append(row);
    }
    return rows;
}

} // namespace accounting
