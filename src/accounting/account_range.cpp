#include "accounting/account_range.h"

#include "db/query.h"

namespace accounting {

using namespace Qt::StringLiterals;

QString AccountRange::effectiveFrom() const
{
    const QString f = from.trimmed();
    return f.isEmpty() ? u"1"_s : f;
}

QString AccountRange::effectiveTo() const
{
    const QString t = to.trimmed();
    return t.isEmpty() ? u"999999"_s : t;
}

bool AccountRange::contains(const QString& accNo) const
{
    const QString f = effectiveFrom();
    const QString t = effectiveTo();
    return accNo.left(f.size()) >= f && accNo.left(t.size()) <= t;
}

QString AccountRange::condition(const QString& column, db::Params& params) const
{
    // A code's prefix at or above f means the code itself is at or above f, and a prefix at or
    // below t a code below t followed by the highest character: the index seeks between the two.
    const QString f = effectiveFrom();
    const QString t = effectiveTo();
    params.append(f);
    params.append(QString(t + QChar(0xFFFF)));
    return column + u" >= ? and "_s + column + u" < ? and "_s + prefixCondition(column, params);
}

QString AccountRange::seekCondition(const QString& column, db::Params& params) const
{
    if (from.trimmed().isEmpty() && to.trimmed().isEmpty())
        return QString();
    params.append(effectiveFrom());
    params.append(QString(effectiveTo() + QChar(0xFFFF)));
    return column + u" >= ? and "_s + column + u" < ?"_s;
}

QString AccountRange::prefixCondition(const QString& column, db::Params& params) const
{
    const QString f = effectiveFrom();
    const QString t = effectiveTo();
    params.append(int(f.size()));
    params.append(f);
    params.append(int(t.size()));
    params.append(t);
    return u"substr("_s + column + u", 1, ?) >= ? and substr("_s + column + u", 1, ?) <= ?"_s;
}

void bindParams(db::PreparedStatement& statement, const db::Params& params)
{
    const QVariantList& values = params.positional();
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i, values.at(i));
}

} // namespace accounting
