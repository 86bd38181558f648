#pragma once

#include <QSet>
#include <QString>

namespace db {

// The file engine compares the books' text without regard to the case of Latin letters: every
// text column is NOCASE and its LIKE folds case. The server heeds case in "=" and LIKE. This
// brings a statement written for the file engine to the server with the same rows:
//
//  - "x like p" becomes "x ILIKE p". A pattern that is one placeholder or one literal also gets
//    "ESCAPE ''": the file engine has no escape character, the server's default is the
//    backslash, so a typed "\" matches itself on both.
//  - "c = v", "c <> v", "c != v" where c is a column of words (`caselessColumns`, names in lower
//    case, see schema::caselessColumns) and v a placeholder, a literal or another such column
//    becomes "lower(c) = lower(v)"; the schema declares lower(c) indexes where a table is searched
//    that way. The assignments of UPDATE … SET stay as they are, and a side that is part of a
//    larger expression ("a || c = ?") is left alone.
//
// Persian letters and digits have no case: what differs is only Latin letters ("abc-12" finds
// "ABC-12"). Literals, quoted names and comments are never changed.
QString caselessTextComparisons(const QString& sql, const QSet<QString>& caselessColumns);

} // namespace db
