/*
 * Stores the SMS queue in the company's work table and moves each row through the status values.
 * replace rewrites the whole queue in one transaction, numbering the rows from 1 and marking each
 * one Queued. A delivery run lists the Queued rows with waiting, claims each row before it hands
 * the message over, and finishes the row afterwards. reconcileInterrupted turns Sending rows into
 * Uncertain rows, and requeueFailed turns Failed rows back into Queued rows, so that the next run
 * starts from a known state. Template values are kept in the PatternData column as a JSON array of
 * pairs.
 */
#include "sms/sms_queue.h"

#include "db/books.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

const QString& table()
{
    return db::tables::work::SMS;
}

// `where` is appended verbatim after the table name, so it must be empty or begin with a space.
// The rows always come back ordered by Ind.
QList<QueuedMessage> read(const db::Books& books, const QString& where, const db::Params& params = {})
{
    db::AQuery q(books);
    q.prepare(u"SELECT Ind, MobNo, Msg, AccNo, PatternCode, PatternData, Status, Result FROM "_s + table() +
              where + u" ORDER BY Ind"_s);
    q.bindAll(params);
    QList<QueuedMessage> rows;
    for (q.open(); !q.Eof(); q.Next()) {
        QueuedMessage m;
        m.ind = int(q.AsInteger(u"Ind"_s));
        m.mobile = q.AsString(u"MobNo"_s);
        m.text = q.AsString(u"Msg"_s);
        m.accNo = q.AsString(u"AccNo"_s);
        m.patternCode = q.AsString(u"PatternCode"_s);
        // When PatternData holds no JSON array, the message gets an empty value list, because an
        // unreadable document yields an empty array.
        m.patternValues = patternValuesFromJson(q.AsString(u"PatternData"_s));
        m.status = int(q.AsInteger(u"Status"_s));
        m.result = q.AsString(u"Result"_s);
        rows.append(m);
    }
    return rows;
}

} // namespace

SmsQueue::SmsQueue(const db::Books& books) : m_books(books) {}

void SmsQueue::replace(const QList<QueuedMessage>& messages)
{
    db::Transaction t(m_books);
    db::ExecSQL(m_books, u"DELETE FROM "_s + table());
    // Ind is assigned here and the messages' own ind fields are ignored: the first message gets 1,
    // the second gets 2, and so on.
    int ind = 0;
    for (const QueuedMessage& m : messages) {
        // A message without template values stores NULL in PatternData rather than an empty array.
        // The mobile number is trimmed and the text is stored unchanged.
        db::ExecSQL(
            m_books,
            u"INSERT INTO "_s + table() +
                u" (MobNo, Msg, Status, Ind, AccNo, PatternCode, PatternData) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {m.mobile.trimmed(), m.text, status::Queued, ++ind, m.accNo, m.patternCode,
             m.patternValues.isEmpty() ? QVariant() : QVariant(patternValuesJson(m.patternValues))});
    }
    t.commit();
}

QList<QueuedMessage> SmsQueue::all() const
{
    return read(m_books, {});
}

QList<QueuedMessage> SmsQueue::waiting() const
{
    return read(m_books, u" WHERE Status = ?"_s, {status::Queued});
}

int SmsQueue::reconcileInterrupted()
{
    // Only rows still marked Sending are touched. The count is the number of rows ExecSQL reports
    // as changed.
    return int(
        db::ExecSQL(m_books, u"UPDATE "_s + table() + u" SET Status = ?, Result = ? WHERE Status = ?"_s,
                    {status::Uncertain, u"ارسال قطع شد؛ معلوم نيست پيامک رسيده باشد"_s, status::Sending}));
}

bool SmsQueue::claim(int ind)
{
    // The `Status = Queued` condition makes the claim a single check-and-set. If two runs claim
    // the same Ind, only one update changes a row, and the other run sees 0 rows and gets false.
    return db::ExecSQL(m_books, u"UPDATE "_s + table() + u" SET Status = ? WHERE Ind = ? AND Status = ?"_s,
                       {status::Sending, ind, status::Queued}) == 1;
}

void SmsQueue::finish(int ind, int newStatus, const QString& result)
{
    // The current status is not checked: whatever state the row with this Ind is in, its status
    // and result are overwritten.
    db::ExecSQL(m_books, u"UPDATE "_s + table() + u" SET Status = ?, Result = ? WHERE Ind = ?"_s,
                {newStatus, result, ind});
}

int SmsQueue::requeueFailed()
{
    return int(db::ExecSQL(m_books, u"UPDATE "_s + table() + u" SET Status = ? WHERE Status = ?"_s,
                           {status::Queued, status::Failed}));
}

int SmsQueue::notSentCount() const
{
    // coalesce counts a row whose Status is NULL as Sent, so such a row is left out of the count.
    return int(
        db::ScalarInt(m_books, u"SELECT count(*) FROM "_s + table() + u" WHERE coalesce(Status, 0) <> 0"_s));
}

QString patternValuesJson(const PatternValues& values)
{
    QJsonArray pairs;
    // Order is kept and each pair becomes a two-element array, e.g. ("code", "12") becomes
    // [["code","12"]].
    for (const auto& [key, value] : values)
        pairs.append(QJsonArray{key, value});
    return QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
}

PatternValues patternValuesFromJson(const QString& json)
{
    PatternValues values;
    const QJsonArray pairs = QJsonDocument::fromJson(json.toUtf8()).array();
    // An entry that is not a two-string array is not skipped; its missing or non-string parts
    // become empty strings.
    for (const QJsonValue& pair : pairs)
        values.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
    return values;
}

} // namespace sms
