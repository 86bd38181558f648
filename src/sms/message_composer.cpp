/*
 * Reads accounts, accounting lines and waybills from the year's tables and turns them into figure
 * structures. message_texts then renders them as plain text or as template values, and the SMS
 * queue is replaced with the result. Recipients come from the selection table that
 * chooseRecipients rewrites. The balance and daily queries filter accounts through it and skip
 * those without a mobile number. Every compose call that queues anything ends in store, so the
 * queue and composed() then hold only that composition.
 */
#include "sms/message_composer.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_text.h"

namespace sms {

using namespace Qt::StringLiterals;

namespace {

// `Description` is "1" or "true" for a chosen account: both have been stored.
const QString chosenAccounts = u"SELECT AccNo FROM "_s + db::tables::SendSMSStatus +
                               u" WHERE lower(trim(Description)) IN ('1', 'true')"_s;

qint64 amount(const db::AQuery& q, const QString& field)
{
    return foundation::roundHalfAwayFromZero(q.AsFloat(field));
}

} // namespace

void countSettlementNotice(const db::Books& books, int ladingNo)
{
    // COALESCE makes the first count 1 while SMSCount is still null.
    db::ExecSQL(books,
                u"UPDATE "_s + books.yearTable(db::tables::BarNameh) +
                    u" SET SMSCount = COALESCE(SMSCount, 0) + 1 WHERE LadingNo = ?"_s,
                {ladingNo});
}

void chooseRecipients(const db::Books& books, const QStringList& accNos)
{
    // The delete and every insert run inside one transaction that is committed at the end; an
    // empty list leaves the table empty.
    db::Transaction t(books);
    db::ExecSQL(books, u"DELETE FROM "_s + db::tables::SendSMSStatus);
    // AccNo is stored as an integer and Description as "true", which chosenAccounts accepts and
    // the queries match through cast(A.Accno AS integer).
    for (const QString& accNo : accNos)
        db::ExecSQL(books,
                    u"INSERT INTO "_s + db::tables::SendSMSStatus + u" (AccNo, Description) VALUES (?, ?)"_s,
                    {accNo.trimmed().toInt(), u"true"_s});
    t.commit();
}

QStringList chosenRecipients(const db::Books& books)
{
    QStringList accNos;
    db::AQuery q(books);
    q.prepare(chosenAccounts + u" ORDER BY AccNo"_s);
    for (q.open(); !q.Eof(); q.Next())
        accNos.append(q.AsString(u"AccNo"_s));
    return accNos;
}

MessageComposer::MessageComposer(const db::Books& books, ComposeOptions options)
    : m_books(books), m_options(std::move(options))
{
}

QList<BalanceFigures> MessageComposer::balanceFigures(const QString& fromDate, const QString& toDate) const
{
    // Debit minus credit of one line, with a missing side taken as zero.
    const QString lineAmount = u"(coalesce(S.Bed, 0) - coalesce(S.Bes, 0))"_s;
    db::AQuery q(m_books);
    // PeriodBed and PeriodBes sum the lines dated inside the range. PreMandeh sums debit minus
    // credit before fromDate, and MndhKol up to toDate. HAVING drops accounts whose net movement
    // inside the range is zero. For example, a net of 100 before the period, with 500 debit and
    // 200 credit in it, gives 100, 500, 200 and an end of 400.
    q.prepare(
        u"SELECT A.Accno, A.AccOnvan, A.MobileNo,"
        " sum(CASE WHEN D.Tarikh >= ? AND D.Tarikh <= ? THEN coalesce(S.Bed, 0) ELSE 0 END) AS PeriodBed,"
        " sum(CASE WHEN D.Tarikh >= ? AND D.Tarikh <= ? THEN coalesce(S.Bes, 0) ELSE 0 END) AS PeriodBes,"
        " sum(CASE WHEN D.Tarikh < ? THEN "_s +
        lineAmount + u" ELSE 0 END) AS PreMandeh, sum(CASE WHEN D.Tarikh <= ? THEN "_s + lineAmount +
        u" ELSE 0 END) AS MndhKol FROM "_s + m_books.yearTable(db::tables::Accounts) + u" A JOIN "_s +
        m_books.yearTable(db::tables::Sanads) + u" S ON S.AccNo = A.Accno JOIN "_s +
        m_books.yearTable(db::tables::SanadDate) +
        u" D ON D.SanadNo = S.SanadNo"
        " WHERE cast(A.Accno AS integer) IN ("_s +
        chosenAccounts +
        u") AND trim(coalesce(A.MobileNo, '')) <> ''"
        " GROUP BY A.Accno, A.AccOnvan, A.MobileNo"
        " HAVING sum(CASE WHEN D.Tarikh >= ? AND D.Tarikh <= ? THEN "_s +
        lineAmount + u" ELSE 0 END) <> 0 ORDER BY A.MobileNo DESC, A.Accno"_s);
    // The eight placeholders in text order are: from/to for each period sum, fromDate for
    // PreMandeh, toDate for MndhKol, and from/to for HAVING, which the repeating pair matches.
    q.bindAll({fromDate, toDate, fromDate, toDate, fromDate, toDate, fromDate, toDate});
    QList<BalanceFigures> list;
    // Rows arrive ordered by mobile number descending, then by account number.
    for (q.open(); !q.Eof(); q.Next()) {
        BalanceFigures f;
        f.accNo = q.AsString(u"Accno"_s);
        f.name = q.AsString(u"AccOnvan"_s);
        f.mobile = q.AsString(u"MobileNo"_s).trimmed();
        f.periodDebit = amount(q, u"PeriodBed"_s);
        f.periodCredit = amount(q, u"PeriodBes"_s);
        f.before = amount(q, u"PreMandeh"_s);
        f.end = amount(q, u"MndhKol"_s);
        list.append(f);
    }
    return list;
}

std::optional<SettlementFigures> MessageComposer::settlementFigures(int ladingNo) const
{
    db::AQuery q(m_books);
    // The LEFT JOINs keep the waybill when the consignor account, commission row or net row is
    // missing. A missing account gives an empty mobile, which composeSettlement reports as
    // NoMobile. Quantity and weight are summed over the waybill's sales lines, and the goods name
    // comes from one matching Kalas row.
    q.prepare(u"SELECT B.LadingNo, B.Status, B.SahebNo, B.Tarikh, B.CarNo, coalesce(B.Keraye, 0) AS Keraye,"
              " A.AccOnvan, A.MobileNo, coalesce(T.SoodKhales, 0) AS SoodKhales,"
              " coalesce(S.Safi, 0) + coalesce(S.SafiRndVal, 0) AS Net,"
              " (SELECT coalesce(sum(Quantity), 0) FROM "_s +
              m_books.yearTable(db::tables::Foroosh) +
              u" F WHERE F.LadingNo = B.LadingNo) AS Quantity,"
              " (SELECT coalesce(sum(Weight), 0) FROM "_s +
              m_books.yearTable(db::tables::Foroosh) +
              u" F WHERE F.LadingNo = B.LadingNo) AS Weight,"
              " (SELECT K.Kala FROM "_s +
              m_books.yearTable(db::tables::Kalas) +
              u" K WHERE K.LadingNo = B.LadingNo LIMIT 1) AS Kala FROM "_s +
              m_books.yearTable(db::tables::BarNameh) + u" B LEFT JOIN "_s +
              m_books.yearTable(db::tables::Accounts) + u" A ON A.Accno = B.SahebNo LEFT JOIN "_s +
              m_books.yearTable(db::tables::BarNamehTMP) + u" T ON T.LadingNo = B.LadingNo LEFT JOIN "_s +
              m_books.yearTable(db::tables::Safi) + u" S ON S.LadingNo = B.LadingNo WHERE B.LadingNo = ?"_s);
    q.addBind(ladingNo);
    q.open();
    // A waybill number with no row yields nullopt, which composeSettlement turns into NoWaybill.
    if (q.Eof())
        return std::nullopt;
    SettlementFigures f;
    f.ladingNo = ladingNo;
    // Only status 1 counts as closed.
    f.closed = q.AsInteger(u"Status"_s) == 1;
    f.consignorAccNo = q.AsString(u"SahebNo"_s);
    f.consignorName = q.AsString(u"AccOnvan"_s);
    f.mobile = q.AsString(u"MobileNo"_s).trimmed();
    f.date = q.AsString(u"Tarikh"_s);
    f.carNo = q.AsString(u"CarNo"_s).trimmed();
    f.fare = amount(q, u"Keraye"_s);
    f.commission = amount(q, u"SoodKhales"_s);
    // The goods name is trimmed and cut to 30 characters before it reaches the text.
    f.goods = q.AsString(u"Kala"_s).trimmed().left(30);
    f.count = q.AsFloat(u"Quantity"_s);
    f.weight = q.AsFloat(u"Weight"_s);
    f.net = amount(q, u"Net"_s);
    return f;
}

QList<DailyFigures> MessageComposer::dailyFigures(const QString& date) const
{
    const QString sanads = m_books.yearTable(db::tables::Sanads);
    const QString dates = m_books.yearTable(db::tables::SanadDate);
    db::AQuery q(m_books);
    // DayBed and DayBes sum only the lines dated exactly `date`, while Mandeh sums every line of
    // the account with no date bound. There is no HAVING, so each chosen account with a mobile is
    // listed even when it had nothing on that day.
    q.prepare(u"SELECT A.Accno, A.MobileNo,"
              " (SELECT coalesce(sum(S.Bed), 0) FROM "_s +
              sanads + u" S JOIN "_s + dates +
              u" D ON D.SanadNo = S.SanadNo WHERE S.AccNo = A.Accno AND D.Tarikh = ?) AS DayBed,"
              " (SELECT coalesce(sum(S.Bes), 0) FROM "_s +
              sanads + u" S JOIN "_s + dates +
              u" D ON D.SanadNo = S.SanadNo WHERE S.AccNo = A.Accno AND D.Tarikh = ?) AS DayBes,"
              " (SELECT coalesce(sum(coalesce(S.Bed, 0) - coalesce(S.Bes, 0)), 0) FROM "_s +
              sanads + u" S WHERE S.AccNo = A.Accno) AS Mandeh FROM "_s +
              m_books.yearTable(db::tables::Accounts) + u" A WHERE cast(A.Accno AS integer) IN ("_s +
              chosenAccounts + u") AND trim(coalesce(A.MobileNo, '')) <> '' ORDER BY A.Accno"_s);
    q.bindAll({date, date});
    // This query is prepared once and rebound for each account inside the loop. Sales lines are
    // matched by NesiehNo against the account number and by date, in Radif order.
    db::AQuery items(m_books);
    items.prepare(u"SELECT I.ItemName, F.Quantity, F.Weight, F.Fi FROM "_s +
                  m_books.yearTable(db::tables::Foroosh) + u" F LEFT JOIN "_s + db::tables::Items +
                  u" I ON I.ItemNo = F.ItemNo WHERE F.NesiehNo = ? AND F.Tarikh = ? ORDER BY F.Radif"_s);
    QList<DailyFigures> list;
    for (q.open(); !q.Eof(); q.Next()) {
        DailyFigures f;
        f.accNo = q.AsString(u"Accno"_s);
        f.mobile = q.AsString(u"MobileNo"_s).trimmed();
        f.date = date;
        f.dayDebit = amount(q, u"DayBed"_s);
        f.dayCredit = amount(q, u"DayBes"_s);
        f.balance = amount(q, u"Mandeh"_s);
        items.bindAll({f.accNo, date});
        for (items.open(); !items.Eof(); items.Next())
            f.itemLines.append(dailyItemLine(items.AsString(u"ItemName"_s), items.AsFloat(u"Quantity"_s),
                                             items.AsFloat(u"Weight"_s), items.AsFloat(u"Fi"_s)));
        list.append(f);
    }
    return list;
}

int MessageComposer::composeBalances(const QString& fromDate, const QString& toDate, bool summaryOnly)
{
    QList<QueuedMessage> messages;
    for (const BalanceFigures& f : balanceFigures(fromDate, toDate)) {
        // Accounts with neither debit nor credit in the period produce no message.
        if (f.periodDebit == 0 && f.periodCredit == 0)
            continue;
        // Pattern mode sends a template code with named values; otherwise the lines are joined
        // with CR LF into one text.
        QueuedMessage m = QueuedMessage::make(f.mobile, {}, f.accNo);
        if (m_options.patternMode) {
            m.patternCode = patternCode(2);
            m.patternValues = balancePattern(m_options.header, f);
        } else {
            m.text = balanceLines(m_options.header, f, fromDate, toDate, summaryOnly).join(LineBreak);
        }
        messages.append(m);
    }
    // The list is stored even when it is empty, which empties the queue and returns 0.
    return store(messages);
}

SettlementOutcome MessageComposer::composeSettlement(int ladingNo)
{
    // The checks run in order: the waybill exists, is closed and has a mobile. A failed check
    // returns before store, so the queue is left untouched.
    const std::optional<SettlementFigures> f = settlementFigures(ladingNo);
    if (!f)
        return SettlementOutcome::NoWaybill;
    if (!f->closed)
        return SettlementOutcome::WaybillOpen;
    if (f->mobile.isEmpty())
        return SettlementOutcome::NoMobile;
    QueuedMessage m = QueuedMessage::make(f->mobile, {}, f->consignorAccNo);
    if (m_options.patternMode) {
        m.patternCode = patternCode(3);
        m.patternValues = settlementPattern(m_options.header, *f);
    } else {
        m.text = settlementLines(m_options.header, *f, m_options.fareInSettlement,
                                 m_options.commissionInSettlement)
                     .join(LineBreak);
    }
    store({m});
    return SettlementOutcome::Composed;
}

int MessageComposer::composeDaily(const QString& date)
{
    QList<QueuedMessage> messages;
    for (const DailyFigures& f : dailyFigures(date)) {
        QueuedMessage m = QueuedMessage::make(f.mobile, {}, f.accNo);
        if (m_options.patternMode) {
            m.patternCode = patternCode(1);
            m.patternValues = dailyPattern(m_options.header, f);
        } else {
            m.text = dailyLines(m_options.header, f).join(LineBreak);
        }
        messages.append(m);
    }
    return store(messages);
}

int MessageComposer::store(QList<QueuedMessage> messages)
{
    // The queue is replaced before the numbering below, so ind is set, from 1 to n, only on the
    // copy kept in m_composed.
    SmsQueue(m_books).replace(messages);
    for (int i = 0; i < messages.size(); ++i)
        messages[i].ind = i + 1;
    m_composed = messages;
    return int(messages.size());
}

} // namespace sms
