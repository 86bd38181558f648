/*
 * Keeps one list of reusable description texts in the DPSharh table, whose name carries no
 * fiscal-year suffix. add and edit both pass the text through refusal, which rejects blank,
 * overlong and duplicate texts before anything is written; remove deletes without checks.
 */
#include "money/repeated_descriptions.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

namespace money {

using namespace Qt::StringLiterals;

namespace {

// Texts longer than this many characters are refused before any insert or update.
constexpr int SharhWidth = 250; // ac_t_nn$DPSharh.Sharh

QString table()
{
    // Unlike the year tables elsewhere, the name is used as it is.
    return db::tables::DPSharh;
}

} // namespace

RepeatedDescriptions::RepeatedDescriptions(db::Books books) : m_books(std::move(books)) {}

QString RepeatedDescriptions::duplicateMessage()
{
    return u"اين شرح تکراري است"_s;
}

QString RepeatedDescriptions::emptyMessage()
{
    return u"شرح را وارد نماييد"_s;
}

QString RepeatedDescriptions::deleteQuestion()
{
    return u"آيا مايل به حذف اين شرح هستيد"_s;
}

QString RepeatedDescriptions::deleteQuestionTitle()
{
    return u"کلواران"_s;
}

QList<RepeatedDescription> RepeatedDescriptions::list() const
{
    db::AQuery q(m_books);
    q.prepare(u"select ShID, Sharh from "_s + table() + u" order by ShID"_s);
    QList<RepeatedDescription> rows;
    for (q.open(); !q.Eof(); q.Next())
        rows.append({int(q.AsInteger(u"ShID"_s)), q.AsString(u"Sharh"_s)});
    return rows;
}

bool RepeatedDescriptions::contains(const QString& sharh) const
{
    // Exact match: texts that differ only in surrounding spaces count as different.
    return db::ScalarInt(m_books, u"select count(*) from "_s + table() + u" where Sharh = ?"_s, {sharh}) > 0;
}

master::UserMessage RepeatedDescriptions::refusal(const QString& sharh, int exceptShId) const
{
    // A text of only spaces counts as empty. The empty message at the end means the text may be
    // stored.
    if (sharh.trimmed().isEmpty())
        return master::UserMessage::notice(emptyMessage());
    // The length is that of the text as given, spaces included, so a text of 251 characters is
    // refused.
    if (sharh.size() > SharhWidth)
        return master::UserMessage::notice(u"طول شرح بيش از "_s + QString::number(SharhWidth) +
                                           u" حرف مجاز نمي باشد"_s);
    // The row being edited is excused, so saving a row with its own unchanged text is not a
    // duplicate.
    if (db::ScalarInt(m_books, u"select count(*) from "_s + table() + u" where Sharh = ? and ShID <> ?"_s,
                      {sharh, exceptShId}) > 0)
        return master::UserMessage::notice(duplicateMessage());
    return {};
}

master::UserMessage RepeatedDescriptions::add(const QString& sharh)
{
    // -1 is passed as the excused id for a new text.
    const master::UserMessage refused = refusal(sharh, -1);
    if (!refused.isEmpty())
        return refused;
    // ShID is not given; the table assigns it.
    db::ExecSQL(m_books, u"insert into "_s + table() + u" (Sharh) values (?)"_s, {sharh});
    return {};
}

master::UserMessage RepeatedDescriptions::edit(int shId, const QString& sharh)
{
    const master::UserMessage refused = refusal(sharh, shId);
    if (!refused.isEmpty())
        return refused;
    db::ExecSQL(m_books, u"update "_s + table() + u" set Sharh = ? where ShID = ?"_s, {sharh, shId});
    return {};
}

void RepeatedDescriptions::remove(int shId)
{
    // Deletes without any check; an unknown id deletes nothing.
    db::ExecSQL(m_books, u"delete from "_s + table() + u" where ShID = ?"_s, {shId});
}

} // namespace money
