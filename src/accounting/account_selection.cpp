/*
 * Keeps each operator's hand-picked accounts in one shared table, with rows told apart by
 * OperatorNo. candidates offers six-character accounts inside an AccountRange, optionally only
 * those whose year lines net to nonzero. store replaces the operator's rows, and picked reads them
 * back in number order.
 */
#include "accounting/account_selection.h"

#include "db/query.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

namespace accounting {

using namespace Qt::StringLiterals;

AccountSelection::AccountSelection(db::Books books, int operatorNo)
    : m_books(std::move(books)), m_operatorNo(operatorNo)
{
}

QList<SelectableAccount> AccountSelection::candidates(const AccountRange& range, bool onlyWithBalance) const
{
    QString sql =
        u"select A.Accno, A.AccOnvan, A.Tozihat from "_s + m_books.yearTable(db::tables::Accounts) + u" A"_s;
    // The inner join also drops accounts that have no lines at all, not only those that net to
    // zero.
    if (onlyWithBalance) {
        sql += u" inner join (select AccNo from "_s + m_books.yearTable(db::tables::Sanads) +
               u" group by AccNo having sum(Bed - Bes) <> 0) S on A.Accno = S.AccNo"_s;
    }
    db::Params params;
    // range.condition appends its values in the order its placeholders appear, so bindParams below
    // must be given this same params list.
    sql +=
        u" where length(A.Accno) = 6 and "_s + range.condition(u"A.Accno"_s, params) + u" order by A.Accno"_s;
    db::PreparedStatement q(m_books, sql);
    bindParams(q, params);
    QList<SelectableAccount> result;
    while (q.next())
        result.append({q.text(0), q.text(1), q.text(2)});
    return result;
}

void AccountSelection::store(const QStringList& accNos)
{
    db::Transaction t(m_books);
    // Deleting the operator's old rows first is what makes store a replacement rather than an
    // addition.
    db::PreparedStatement remove(m_books, u"delete from "_s + db::tables::AccountSelected +
                                              u" where OperatorNo = ?"_s);
    remove.bind(0, m_operatorNo);
    remove.exec();
    db::PreparedStatement insert(m_books, u"insert into "_s + db::tables::AccountSelected +
                                              u" (AccNo, OperatorNo) values (?, ?)"_s);
    for (const QString& accNo : accNos) {
        insert.bind(0, accNo);
        insert.bind(1, m_operatorNo);
        insert.exec();
    }
    t.commit();
}

QStringList AccountSelection::picked() const
{
    db::PreparedStatement q(m_books, u"select AccNo from "_s + db::tables::AccountSelected +
                                         u" where OperatorNo = ? order by AccNo"_s);
    q.bind(0, m_operatorNo);
    QStringList result;
    while (q.next())
        result.append(q.text(0));
    return result;
}

} // namespace accounting
