#pragma once

#include "db/params.h"

namespace db {
class PreparedStatement;
}

#include <QString>

namespace accounting {

// A range of accounts given by two codes compared on as many leading digits as each has: "30"
// to "30" is every customer, "30" to "50" every account of groups 30 to 50, "3" to "309999" every
// customer too. An empty from-code means "1", an empty to-code "999999".
struct AccountRange {
    QString from;
    QString to;

    QString effectiveFrom() const;
    QString effectiveTo() const;
    bool contains(const QString& accNo) const;
    // The condition on `column` with its values appended to `params`: a lower bound the index can
    // seek to, then the prefix comparisons themselves.
    QString condition(const QString& column, db::Params& params) const;
    // The same condition in two parts for a statement grouped by `column`: what an index can seek
    // to, for its WHERE (empty when the range is the whole chart: every line would pass, and
    // comparing each one costs a server more than the sums), and the prefix comparisons, for its
    // HAVING (checked once per account instead of once per line).
    QString seekCondition(const QString& column, db::Params& params) const;
    QString prefixCondition(const QString& column, db::Params& params) const;
};

// Binds the positional values of `params` to the statement's placeholders in order.
void bindParams(db::PreparedStatement& statement, const db::Params& params);

} // namespace accounting
