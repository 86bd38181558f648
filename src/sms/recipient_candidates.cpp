#include "sms/recipient_candidates.h"

#include "sms/message_composer.h"

#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"

namespace sms {

using namespace Qt::StringLiterals;

QString natureOf(qint64 balance)
{
    return balance > 0 ? u"بد"_s : u"بس"_s;
}

namespace {

const QString LineAmount = u"(coalesce(S.Bed, 0) - coalesce(S.Bes, 0))"_s;

// The statement of one mode; its values are appended to `params` in the order of their "?".
QString candidatesSql(const db::Books& books, const RecipientRequest& r, db::Params& params)
{
    const QString columns =
        u"SELECT A.Accno, A.AccOnvan, A.MobileNo, A.Tozihat, sum("_s + LineAmount + u") AS Mnd"_s;
    const QString accounts = u" FROM "_s + books.yearTable(db::tables::Accounts) + u" A JOIN "_s +
                             books.yearTable(db::tables::Sanads) + u" S ON S.AccNo = A.Accno"_s;
    const QString groupBy = u" GROUP BY A.Accno, A.AccOnvan, A.MobileNo, A.Tozihat"_s;
    if (r.mode == RecipientMode::CustomerDay) {
        params.append(r.fromDate);
        const QString where = u" WHERE A.Accno IN (SELECT F.NesiehNo FROM "_s +
                              books.yearTable(db::tables::Foroosh) + u" F WHERE F.Tarikh = ?) AND "_s;
        return columns + accounts + where + r.range.condition(u"A.Accno"_s, params) + groupBy;
    }
    const QString period =
        u"sum(CASE WHEN D.Tarikh >= ? AND D.Tarikh <= ? THEN "_s + LineAmount + u" ELSE 0 END)"_s;
    // A line whose document has no date counts in the overall balance, never in the period.
    const QString dates =
        u" LEFT JOIN "_s + books.yearTable(db::tables::SanadDate) + u" D ON D.SanadNo = S.SanadNo"_s;
    params.append(r.fromDate);
    params.append(r.toDate);
    const QString where = u" WHERE length(A.Accno) = 6 AND "_s + r.range.condition(u"A.Accno"_s, params);
    params.append(r.fromDate);
    params.append(r.toDate);
    return columns + u", "_s + period + u" AS Period"_s + accounts + dates + where + groupBy +
           u" HAVING sum("_s + LineAmount + u") <> 0 AND "_s + period + u" <> 0"_s;
}

} // namespace

QList<RecipientRow> recipientCandidates(const db::Books& books, const RecipientRequest& request)
{
    db::Params params;
    // Accounts without a number last on every engine: in ascending order the file engine puts a
    // NULL first and the server puts it last, the empty text comes first on both.
    const QString sql =
        candidatesSql(books, request, params) + u" ORDER BY coalesce(A.MobileNo, '') DESC, A.Accno"_s;
    const QStringList chosen = chosenRecipients(books);
    db::AQuery q(books);
    q.prepare(sql);
    q.bindAll(params);
    QList<RecipientRow> rows;
    for (q.open(); !q.Eof(); q.Next()) {
        RecipientRow row;
        row.accNo = q.AsString(u"Accno"_s).trimmed();
        row.name = q.AsString(u"AccOnvan"_s);
        row.mobile = q.AsString(u"MobileNo"_s).trimmed();
        row.particulars = q.AsString(u"Tozihat"_s);
        row.balance = foundation::roundHalfAwayFromZero(q.AsFloat(u"Mnd"_s));
        row.chosen = chosen.contains(row.accNo);
        rows.append(row);
    }
    return rows;
}

} // namespace sms
