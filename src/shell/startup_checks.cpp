/*
 * Runs five consistency checks on one year's tables and turns each finding into a message for the
 * user. Every table name is the declared name plus the year suffix. The waybill check also writes:
 * each incomplete waybill it lists, unless already patched, gets a placeholder waybill and zero
 * purchase lines inside a transaction. runAll runs the checks in a fixed order and turns a
 * db::Error from any one into its message, so the rest still run.
 */
#include "shell/startup_checks.h"

#include "db/error.h"
#include "db/query_routines.h"
#include "db/transaction.h"

namespace shell {

namespace {

const QChar kBreak = u'\n';

} // namespace

StartUpChecks::StartUpChecks(const db::Books& db, QString yearSuffix, QString workingDate)
    : m_db(db), m_suffix(std::move(yearSuffix)), m_date(std::move(workingDate))
{
}

QString StartUpChecks::table(const QString& declared) const
{
    return declared + m_suffix;
}

QString StartUpChecks::receivedChequesWithoutEntries() const
{
    // A cheque matches a journal line when its Radif equals the line's LadingNo and its AccCust1
    // equals the line's AccNo, among 'CD' lines with Bed = 0 only. S.SID is null when no line
    // joined. The left join on accounts keeps a cheque whose account is unknown, with an empty
    // name.
    db::AQuery q = db::OpenQuery(
        m_db, QStringLiteral("select D.CheckNo, A.AccOnvan from ") + table(db::tables::DCheck) +
                  QStringLiteral(" D ") + QStringLiteral("Left Join ") + table(db::tables::Accounts) +
                  QStringLiteral(" A ON D.AccCust1 = A.AccNo left join (select * from ") +
                  table(db::tables::Sanads) +
                  QStringLiteral(" where Type = 'CD' and Bed = 0) S ON D.Radif = S.LadingNo "
                                 "and D.AccCust1 = S.AccNo where S.SID is null"));
    QString text = QStringLiteral("چکهاي دریافتی ") + kBreak;
    bool any = false;
    for (; !q.Eof(); q.Next()) {
        any = true;
        text += QStringLiteral("شماره ") + q.fieldValue(0).toString() + QStringLiteral(" متعلق به ") +
                q.fieldValue(1).toString() + kBreak;
    }
    return any ? text + QStringLiteral(" ايراد دارد.") + kBreak : QString();
}

QString StartUpChecks::issuedChequesWithoutEntries() const
{
    // An issued cheque is listed when its Radif is absent from the LadingNo of every 'CS' line
    // with Bes = 0. The account is matched on AccCust here.
    db::AQuery q = db::OpenQuery(
        m_db, QStringLiteral("select P.CheckNo, A.AccOnvan from ") + table(db::tables::PCheck) +
                  QStringLiteral(" P Left Join ") + table(db::tables::Accounts) +
                  QStringLiteral(" A ON P.AccCust = A.AccNo Where P.Radif not in "
                                 "(select LadingNo from ") +
                  table(db::tables::Sanads) + QStringLiteral(" where Type = 'CS' and Bes = 0)"));
    QString text = QStringLiteral("چکهاي صادره ") + kBreak;
    bool any = false;
    for (; !q.Eof(); q.Next()) {
        any = true;
        text += QStringLiteral("شماره ") + q.fieldValue(0).toString() + QStringLiteral(" واگذار شده به ") +
                q.fieldValue(1).toString() + kBreak;
    }
    return any ? text + QStringLiteral(" ايراد دارد.") + kBreak : QString();
}

QString StartUpChecks::waybillsWithMissingParts()
{
    // The marker and the date are typed in every branch of the union: a server neither matches
    // an integer column with a text one nor guesses the type of a bare placeholder.
    const QString select =
        QStringLiteral("select Y.LadingNo, Sum(Y.SahebNo) SahebNo, K.Kala, Min(Y.Tarikh) Tarikh From ("
                       " select distinct LadingNo, 0 SahebNo, Tarikh from (Select B.LadingNo, Min(D.Tarikh) "
                       "Tarikh from ") +
        table(db::tables::Sanads) + QStringLiteral(" B Left Join ") + table(db::tables::SanadDate) +
        QStringLiteral(" D ON B.SanadNo = D.SanadNo left join ") + table(db::tables::Kherid) +
        QStringLiteral(" K ON B.LadingNo = K.LadingNo where B.Type = 'K' and K.LadingNo is null"
                       " Group By B.LadingNo) X"
                       " Union Select LadingNo, cast(SahebNo as integer), cast(? as text) From ") +
        table(db::tables::BarNameh) +
        QStringLiteral(" Where SahebNo = '50'"
                       " Union select F.LadingNo, 0, cast(? as text) from ") +
        table(db::tables::Foroosh) + QStringLiteral(" F Left Join ") + table(db::tables::BarNameh) +
        QStringLiteral(" B ON F.LadingNo = B.LadingNo Where B.LadingNo is null) Y Left Join ") +
        table(db::tables::Kalas) +
        QStringLiteral(" K ON Y.LadingNo = K.LadingNo Group By Y.LadingNo, K.Kala");
    struct Row {
        QString ladingNo, kala, date;
        int marker;
    };
    // The rows are copied out here, and the query ends with its block. This finishes the query
    // before repairWaybill writes to the tables it reads.
    QList<Row> rows;
    {
        // Three branches each give a lading number, a marker and a date. The first is 'K' journal
        // lines whose waybill has no purchase rows (marker 0, earliest journal date, empty when no
        // date row joins). The second is waybills already patched as group '50' (marker 50). The
        // third is sales without any waybill (marker 0). The outer query sums the markers per
        // waybill and goods text, so a waybill found only as patched gives 50.
        db::AQuery q = db::OpenQuery(m_db, select, {m_date, m_date});
        for (; !q.Eof(); q.Next())
            rows.append({q.fieldValue(0).toString(), q.fieldValue(2).toString(), q.fieldValue(3).toString(),
                         q.fieldValue(1).toInt()});
    }
    QString lines;
    for (const Row& r : rows) {
        // chopped drops the last two characters of the goods text. qMin keeps the count within its
        // length, so a one-character text becomes empty.
        lines += QStringLiteral("بارنامه ") + r.ladingNo + QStringLiteral(" حاوي کالاهاي ") +
                 r.kala.chopped(qMin<qsizetype>(2, r.kala.size())) + kBreak;
        // Any sum other than exactly 50 is repaired. The repair uses the row's earliest date or,
        // when that is empty, the working date.
        if (r.marker != 50)
            repairWaybill(r.ladingNo, r.date.isEmpty() ? m_date : r.date);
    }
    // With no rows, lines stays empty; any listed row makes it much longer than 3 characters.
    if (lines.size() < 3)
        return {};
    return QStringLiteral("بارنامه هاي زير داراي ايراد مي باشد") +
           QStringLiteral("، لطفا فورا با پشتيباني تماس بگيريد") + kBreak + kBreak + lines + kBreak;
}

void StartUpChecks::repairWaybill(const QString& ladingNo, const QString& date)
{
    // The placeholder waybill has no receipt number (0: the number column takes no text) and
    // belongs to consignor group 50, so the next start lists it again
    // (marker 50) without repairing it twice.
    db::Transaction t(m_db);
    // The lading number is bound as an integer, so a non-numeric text gives 0. The date fills
    // Tarikh, K_Tarikh and MotafaregheDate.
    db::ExecSQL(
        m_db,
        QStringLiteral("Insert Into ") + table(db::tables::BarNameh) +
            QStringLiteral(
                " (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, K_Tarikh, PeyBari, P_Takhlie, "
                "P_Dasti, Weight, PH, Revesh, CostMotafarreghe, MotafarregheSharh, SherikNo, Tozihat, "
                "Kind, Status, PrintCount, CanPrint, BID, MotafaregheDate) "
                "Values(?, '', 0, '50', ?, 0, ?, 0, 0, 0, 0, 10, 1, 0, '', '', '', 1, 0, 0, 0, 0, ?)"),
        {ladingNo.toLongLong(), date, date, date});
    // Copies each distinct item of the waybill's sales as a purchase row with every amount 0. When
    // the waybill has sales rows, the first branch of the check no longer finds it.
    db::ExecSQL(m_db,
                QStringLiteral("Insert Into ") + table(db::tables::Kherid) +
                    QStringLiteral(" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) "
                                   "Select Distinct LadingNo, ItemNo, 0, 0, 0, 0, 0 from ") +
                    table(db::tables::Foroosh) + QStringLiteral(" Where LadingNo = ?"),
                {ladingNo.toLongLong()});
    // Reached only when both inserts succeeded; an exception from either one leaves the
    // transaction uncommitted.
    t.commit();
}

QString StartUpChecks::badDates(const QString& tableName, const QStringList& dates,
                                const QStringList& optionalDates, const QString& start) const
{
    QStringList conditions;
    // A required date passes only with '/' at characters 5 and 8. For example, "1402/05/17"
    // passes, while "1402-05-17" or "" fails. %1 stands for the column at both places.
    for (const QString& d : dates)
        conditions << QStringLiteral("substr(%1, 5, 1) <> '/' OR substr(%1, 8, 1) <> '/'").arg(d);
    // An optional date may also be the empty string. A NULL column makes its test NULL, so that
    // test alone never selects the row.
    for (const QString& d : optionalDates)
        conditions << QStringLiteral(
                          "(substr(%1, 5, 1) <> '/' and %1 <> '') OR (substr(%1, 8, 1) <> '/' and %1 <> '')")
                          .arg(d);
    db::AQuery q =
        db::OpenQuery(m_db, QStringLiteral("Select CheckNo from ") + tableName + QStringLiteral(" Where ") +
                                conditions.join(QStringLiteral(" OR ")));
    QStringList numbers;
    for (; !q.Eof(); q.Next())
        numbers << q.fieldValue(0).toString();
    if (numbers.isEmpty())
        return {};
    // start ends with '(' and the tail opens with ')', so the numbers read as a list such as "(12,
    // 40)".
    return start + numbers.join(QStringLiteral(", ")) +
           QStringLiteral(") اشکال دارد.چک را باز کنید و F2 بزنید") + kBreak;
}

QString StartUpChecks::receivedChequesWithBadDates() const
{
    return badDates(table(db::tables::DCheck), {QStringLiteral("CheckDate"), QStringLiteral("DaryaftDate")},
                    {QStringLiteral("KharjDate")}, QStringLiteral("چکهای دریافتی به شماره ("));
}

QString StartUpChecks::issuedChequesWithBadDates() const
{
    return badDates(table(db::tables::PCheck), {QStringLiteral("SodoorDate"), QStringLiteral("CheckDate")},
                    {QStringLiteral("PassDate")}, QStringLiteral("چکهای صادره به شماره ("));
}

QStringList StartUpChecks::runAll()
{
    QStringList messages;
    // Only db::Error is caught here; any other exception leaves runAll.
    auto attempt = [&](auto check) {
        try {
            const QString text = check();
            if (!text.isEmpty())
                messages << text;
        } catch (const db::Error& e) {
            messages << e.message();
        }
    };
    attempt([this] { return receivedChequesWithoutEntries(); });
    attempt([this] { return issuedChequesWithoutEntries(); });
    attempt([this] { return waybillsWithMissingParts(); });
    attempt([this] { return receivedChequesWithBadDates(); });
    attempt([this] { return issuedChequesWithBadDates(); });
    return messages;
}

} // namespace shell
