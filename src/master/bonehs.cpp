/*
 * Stores and edits the recurring descriptions, one row per text keyed by BID. add and change both
 * trim the text, open a transaction, run refusal and only then write and call commit(), so a
 * refused text returns before anything is committed. Their result carries either the refusal
 * message or the row's BID. bidOf and text translate between a description and its BID, and
 * openList lists the rows by BID.
 */
#include "master/bonehs.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

namespace master {

using namespace Qt::StringLiterals;

namespace {

// The longest description accepted. refusal compares QString::size of the trimmed text against it,
// so a 251-character text is refused and a 250-character one passes.
constexpr int BonehWidth = 250;

} // namespace

Bonehs::Bonehs(db::Books books) : m_books(std::move(books)) {}

QString Bonehs::table()
{
    return db::tables::Boneh;
}

int Bonehs::bidOf(const QString& text) const
{
    return int(
        db::ScalarInt(m_books, u"select BID from "_s + table() + u" where Boneh = ?"_s, {text.trimmed()}));
}

QString Bonehs::text(int bid) const
{
    return db::ScalarText(m_books, u"select Boneh from "_s + table() + u" where BID = ?"_s, {bid});
}

// exceptBid leaves the row being changed out of the duplicate count, so saving a row's own text
// again is not refused; add passes 0.
UserMessage Bonehs::refusal(const QString& text, int exceptBid) const
{
    if (text.isEmpty())
        return UserMessage::box(u"شرح بنه خالي مي باشد"_s, 2);
    if (text.size() > BonehWidth)
        return UserMessage::notice(u"طول شرح بنه بيش از "_s + QString::number(BonehWidth) +
                                   u" حرف مجاز نمي باشد"_s);
    // The receipt finds a waybill's description by its text: two rows with one text would be
    // one description with two numbers.
    if (db::ScalarInt(m_books, u"select count(*) from "_s + table() + u" where Boneh = ? and BID <> ?"_s,
                      {text, exceptBid}) > 0)
        return UserMessage::box(u"اين شرح قبلا ثبت شده است"_s, 2);
    return {};
}

BonehSaveResult Bonehs::add(const QString& text)
{
    BonehSaveResult r;
    const QString t = text.trimmed();
    // The transaction opens before refusal, so the duplicate count and the insert run inside the
    // same transaction.
    db::Transaction tr(m_books);
    r.message = refusal(t, 0);
    if (!r.message.isEmpty())
        return r;
    db::AQuery q(m_books);
    q.prepare(u"insert into "_s + table() + u" (Boneh) values (?)"_s);
    q.addBind(t);
    q.ExecSQL();
    // When lastInsertId gives 0, the row is found again by its text, which refusal has just made
    // unique.
    r.bid = q.lastInsertId().toInt();
    if (r.bid == 0)
        r.bid = bidOf(t);
    tr.commit();
    r.saved = true;
    return r;
}

BonehSaveResult Bonehs::change(int bid, const QString& text)
{
    BonehSaveResult r;
    const QString t = text.trimmed();
    db::Transaction tr(m_books);
    r.message = refusal(t, bid);
    if (!r.message.isEmpty())
        return r;
    // Only the text changes; the BID the waybills keep stays the same.
    db::ExecSQL(m_books, u"update "_s + table() + u" set Boneh = ? where BID = ?"_s, {t, bid});
    tr.commit();
    r.saved = true;
    r.bid = bid;
    return r;
}

std::unique_ptr<db::RowSource> Bonehs::openList() const
{
    return std::make_unique<db::QueryRows>(m_books,
                                           u"select BID, Boneh from "_s + table() + u" order by BID"_s);
}

} // namespace master
