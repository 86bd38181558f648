/*
 * Runs a fixed series of read-only consistency checks over the open year's tables and gathers what
 * they find into a ReconciliationResult. Each check is a free function that queries through one
 * shared Checks object, which resolves year table names and records sentences through found or
 * listed. A check that throws db::Error adds its message to failures, and the checks after it
 * still run. reconcile calls the checks in one order, which is also the order of their sentences.
 * When none of them reported anything, a closing sentence saying nothing was found is appended.
 */
#include "accounting/reconciliation.h"

#include "db/error.h"
#include "db/query.h"
#include "db/schema/table_names.h"

#include <functional>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// Appended after each group that listed() writes, to set it apart from the next finding.
const QString Separator = u"          ******************************"_s;
// Two double quotes, placed on both sides of the items listed() writes.
const QString Quotes = u"\"\""_s;

// Returns column `index` of every row, trimmed, in row order, or an empty list for no rows. A
// db::Error from the query is not caught here; it reaches Checks::run.
QStringList column(const db::Books& books, const QString& sql, int index = 0)
{
    db::PreparedStatement q(books, sql);
    QStringList values;
    while (q.next())
        values.append(q.text(index).trimmed());
    return values;
}

// A date whose separators are not where "yyyy/mm/dd" has them.
QString badDate(const QString& field)
{
    // SQL substr counts from 1: "1403/01/05" has '/' at 5 and 8 and passes, while "1403-01-05"
    // fails both. A null field makes the whole test null, so that row is not selected.
    return u"(substr("_s + field + u", 5, 1) <> '/' or substr("_s + field + u", 8, 1) <> '/')"_s;
}

QString badOptionalDate(const QString& field)
{
    // An empty or null field is accepted; only a non-empty text with misplaced separators counts
    // as bad.
    return u"("_s + badDate(field) + u" and coalesce("_s + field + u", '') <> '')"_s;
}

class Checks {
public:
    // Keeps a reference, so `books` must outlive the Checks; in reconcile it does.
    explicit Checks(const db::Books& books) : m_books(books) {}

    QString table(const QString& name) const { return m_books.yearTable(name); }

    // Anything the check found before it threw stays in the result. Exceptions other than
    // db::Error are not caught.
    void run(const std::function<void()>& check)
    {
        try {
            check();
        } catch (const db::Error& e) {
            m_result.failures.append(e.message());
        }
    }

    // Marks the result as not empty even for an empty line, so shortAccounts' unknown types spoil
    // foundNothing without adding any text.
    void found(const QString& line)
    {
        m_result.foundNothing = false;
        if (!line.isEmpty())
            m_result.lines.append(line);
    }

    // "heading "" 12, 13 "" ايراد دارد" …, then the separator line.
    void listed(const QString& heading, const QStringList& items, const QString& separator,
                const QString& closing = u" ايراد دارد"_s)
    {
        // An empty list writes neither a sentence nor a separator.
        if (items.isEmpty())
            return;
        // Heading "X", items {12, 13} and separator ", " give `X "" 12, 13 "" ايراد دارد`.
        found(heading + u' ' + Quotes + u' ' + items.join(separator) + u' ' + Quotes + closing);
        m_result.lines.append(Separator);
    }

    ReconciliationResult result() const { return m_result; }
    const db::Books& books() const { return m_books; }

private:
    const db::Books& m_books;
    ReconciliationResult m_result;
};

void receivedCheques(Checks& c)
{
    const QString cheques = c.table(db::tables::DCheck);
    // A received cheque is reported when its cheque or receipt date is malformed, when its
    // spending date is present but malformed, or when no 'CD' journal line points at its Radif
    // through LadingNo.
    const QStringList numbers = column(
        c.books(), u"select CheckNo from "_s + cheques + u" D where "_s + badDate(u"CheckDate"_s) +
                       u" or "_s + badDate(u"DaryaftDate"_s) + u" or "_s + badOptionalDate(u"KharjDate"_s) +
                       u" or not exists (select 1 from "_s + c.table(db::tables::Sanads) +
                       u" S where S.Type = 'CD' and S.LadingNo = D.Radif) order by Radif"_s);
    if (!numbers.isEmpty())
        c.found(u"چکهای دریافتی به شماره ("_s + numbers.join(u", "_s) +
                u") اشکال دارد.چک را باز کنید و F2 بزنید"_s);
}

void issuedCheques(Checks& c)
{
    // Issued cheques are checked only for the shape of their dates; their journal lines are not
    // looked up.
    const QStringList numbers =
        column(c.books(), u"select CheckNo from "_s + c.table(db::tables::PCheck) + u" where "_s +
                              badDate(u"SodoorDate"_s) + u" or "_s + badOptionalDate(u"PassDate"_s) +
                              u" or "_s + badDate(u"CheckDate"_s) + u" order by Radif"_s);
    if (!numbers.isEmpty())
        c.found(u"چکهای صادره به شماره ("_s + numbers.join(u", "_s) +
                u") اشکال دارد.چک را باز کنید و F2 بزنید"_s);
}

// Documents whose date is not ten characters fall outside every date range they belong to.
void malformedDocumentDates(Checks& c)
{
    // The length test catches what badDate misses: "1403/01/5" has '/' at 5 and 8 but only nine
    // characters.
    const QStringList dates = column(c.books(), u"select Tarikh from "_s + c.table(db::tables::SanadDate) +
                                                    u" where length(Tarikh) <> 10 or "_s +
                                                    badDate(u"Tarikh"_s) + u" order by Tarikh"_s);
    if (!dates.isEmpty())
        c.found(
            u"- "_s + u"سندهاي تاريخهاي ("_s + dates.join(u" - "_s) +
            u") تاريخ نادرست دارند و در گزارشهاي تاريخ دار ديده نمي شوند. عمليات آن تاريخ را باز و با تاريخ درست ذخيره کنيد."_s);
}

void unbalancedDays(Checks& c)
{
    // Takes each document holding 'D' or 'DD' lines whose debits and credits do not cancel out,
    // and reports its date.
    const QStringList dates = column(
        c.books(),
        u"select Tarikh from "_s + c.table(db::tables::SanadDate) +
            u" where SanadNo in (select SanadNo from "_s + c.table(db::tables::Sanads) +
            u" where Type in ('D', 'DD') group by SanadNo having sum(Bed - Bes) <> 0) order by Tarikh"_s);
    if (!dates.isEmpty())
        c.found(u"- "_s + u"دريافت و پرداخت در تاريخهاي ("_s + dates.join(u" - "_s) +
                u") اشکال دارد. روی فرم همان تاریخ F2 بزنید"_s);
}

void shortAccounts(Checks& c)
{
    // Gives one sentence per journal line whose account number is shorter than six characters, so
    // several bad lines of one day repeat the same sentence.
    db::PreparedStatement q(
        c.books(), u"select trim(S.Type), D.Tarikh, S.LadingNo from "_s + c.table(db::tables::Sanads) +
                       u" S inner join "_s + c.table(db::tables::SanadDate) +
                       u" D on S.SanadNo = D.SanadNo where length(S.AccNo) < 6 order by S.SID"_s);
    while (q.next()) {
        const QString type = q.text(0);
        // The exact "F" test must come before the contains('F') test. For the other F-kinds, the
        // type without its first character is given as the number.
        if (type == u"D"_s)
            c.found(u"دريافت و پرداخت در تاريخ "_s + q.text(1) + u" ايراد دارد."_s);
        else if (type == u"F"_s)
            c.found(u"فروشهاي بارنامه "_s + q.text(2) + u" ايراد دارد."_s);
        else if (type.contains(u'F'))
            c.found(u"فروشهاي شهرستان در شماره  "_s + type.mid(1) + u" ايراد دارد."_s);
        else if (type == u"S"_s)
            c.found(u"اطلاعات موجود در سرمايه اول دوره داراي کد حساب ناقص مي باشد."_s);
        else
            c.found(QString());
    }
}

void commissions(Checks& c)
{
    // The agent's share of the commission against the net credit of 700001 in the waybill's
    // settlement lines; a settlement without such a line owes its whole share.
    const QStringList waybills = column(
        c.books(),
        u"select F.LadingNo from "_s + c.table(db::tables::Safi) +
            u" F left join (select LadingNo, sum(Bes - Bed) as Net from "_s + c.table(db::tables::Sanads) +
            u" where Type = 'BB' and AccNo = '700001' group by LadingNo) S on F.LadingNo = S.LadingNo "
            u"where round((100 - coalesce(F.DarsadSharik, 0)) / 100.0 * coalesce(F.Sood, 0), 0) <> "
            u"coalesce(S.Net, 0) order by F.LadingNo"_s);
    if (!waybills.isEmpty())
        c.found(
            u"- "_s + u"حق العمل بارنامه هاي داراي شماره هاي ("_s + waybills.join(u" - "_s) +
            u") اشکال دارد و براي رفع اشکال يکبار بارنامه را باز و مجددا بدون اعمال هيچ تغييري ببنديد."_s);
}

void unbalancedWaybills(Checks& c)
{
    // Only waybills with Status 1 are checked. Their debits minus credits may differ by up to 100
    // either way: a difference of 100 passes, 101 is reported.
    const QStringList waybills = column(
        c.books(), u"select LadingNo from "_s + c.table(db::tables::BarNameh) +
                       u" where Status = 1 and LadingNo in (select LadingNo from "_s +
                       c.table(db::tables::Sanads) +
                       u" where Type in ('F', 'FD', 'K', 'BB') or (Type like 'F%' and AccNo not like '7%') "
                       u"group by LadingNo having abs(sum(Bed - Bes)) > 100) order by LadingNo"_s);
    if (!waybills.isEmpty())
        c.found(u"- "_s + u"بارنامه هاي داراي شماره هاي ("_s + waybills.join(u" - "_s) +
                u") اشکال دارد. بارنامه را باز  و روی فرم فروش f2 بزنید ."_s);
}

void receiptsWithoutPurchase(Checks& c)
{
    // A waybill is listed when it has 'K' lines but no purchase row, or when its waybill row has
    // SahebNo '50'. A waybill with no waybill row has a null SahebNo, so it is listed only for the
    // missing purchase.
    const QStringList waybills = column(
        c.books(), u"select distinct B.LadingNo from "_s + c.table(db::tables::Sanads) + u" B left join "_s +
                       c.table(db::tables::Kherid) + u" K on B.LadingNo = K.LadingNo left join "_s +
                       c.table(db::tables::BarNameh) +
                       u" Ba on B.LadingNo = Ba.LadingNo where B.Type = 'K' and (K.LadingNo is null or "
                       u"Ba.SahebNo = '50') order by B.LadingNo"_s);
    c.listed(u"بارنامه هاي"_s, waybills, u", "_s,
             u" ايراد دارد"_s + u"، لطفا فورا با پشتيباني برنامه تماس بگيريد."_s);
}

// Day 31 of the months of 30 days and fewer.
void impossibleDates(Checks& c)
{
    struct List {
        QString heading;
        QStringList items;
    };
    // The if-chain below addresses these lists by position (0 to 8), so their order and the
    // indexes must change together.
    QList<List> lists = {{u"تاریخ بارنامه هاي"_s, {}},        {u"تاریخ رسیدهای"_s, {}},
                         {u"تاریخ دریافت و پرداختهاي"_s, {}}, {u"تاریخ چکهای دریافتی "_s, {}},
                         {u"تاریخ چکهای صادره "_s, {}},       {u"تاریخ سرمایه"_s, {}},
                         {u"تاریخ فروش هاي"_s, {}},           {u"تاریخ فروش هاي مستقیم"_s, {}},
                         {u"تاریخ فروش هاي شهرستان"_s, {}}};
    // Picks day 31 of Jalali months 7 to 12, which have fewer days.
    db::PreparedStatement q(
        c.books(), u"select distinct D.Tarikh, S.LadingNo, trim(S.Type) from "_s +
                       c.table(db::tables::SanadDate) + u" D inner join "_s + c.table(db::tables::Sanads) +
                       u" S on D.SanadNo = S.SanadNo where substr(D.Tarikh, 6, 2) in ('07', '08', "
                       u"'09', '10', '11', '12') and substr(D.Tarikh, 9, 2) = '31' "
                       u"order by D.Tarikh, S.LadingNo"_s);
    // Drops repeats and keeps the first occurrence, so the items follow the query's order by date
    // and waybill.
    const auto add = [](List& list, const QString& item) {
        if (!list.items.contains(item))
            list.items.append(item);
    };
    while (q.next()) {
        const QString date = q.text(0);
        const QString ladingNo = q.text(1);
        const QString type = q.text(2);
        // Receipts and payments ('D' prefix, including "DD") are listed by date, the rest by
        // waybill. The exact "F" and "FD" tests must come before the 'F' prefix test. Types that
        // match no test, such as "RK", are not reported.
        if (type == u"BB"_s)
            add(lists[0], ladingNo);
        else if (type == u"K"_s)
            add(lists[1], ladingNo);
        else if (type.startsWith(u'D'))
            add(lists[2], date);
        else if (type == u"CD"_s)
            add(lists[3], ladingNo);
        else if (type == u"CS"_s)
            add(lists[4], ladingNo);
        else if (type == u"S"_s)
            add(lists[5], ladingNo);
        else if (type == u"F"_s)
            add(lists[6], ladingNo);
        else if (type == u"FD"_s)
            add(lists[7], ladingNo);
        else if (type.startsWith(u'F'))
            add(lists[8], ladingNo);
    }
    for (int i = 0; i < lists.size(); ++i)
        c.listed(lists.at(i).heading, lists.at(i).items, i == 2 ? u" - "_s : u", "_s);
}

} // namespace

ReconciliationResult reconcile(const db::Books& books)
{
    Checks c(books);
    for (auto check : {receivedCheques, issuedCheques, malformedDocumentDates, unbalancedDays, shortAccounts,
                       commissions, unbalancedWaybills, receiptsWithoutPurchase, impossibleDates})
        c.run([&] { check(c); });
    ReconciliationResult result = c.result();
    // Failures do not change foundNothing, so the "nothing found" sentence can appear next to
    // failures; ReconciliationResult::clean tells these cases apart.
    if (result.foundNothing)
        result.lines.append(u"هيچگونه مغايرتي پيدا نگرديد."_s);
    return result;
}

} // namespace accounting
