#pragma once

#include <QString>

namespace db {

// The rewrite applied to every statement before it runs, so the flag literals the screens write
// mean the same on every engine: "=true" → "<>0", "true" → "1", "=false" → "=0", "false" → "0"
// (case ignored). Only whole words outside string literals, quoted names, comments and
// placeholders are touched: a description "true story" stays as typed, a column "IsTrue" keeps
// its name. "RTRIM(" and "LTRIM(" pass unchanged.
QString SqlDialectRewrite(const QString& sql);

// The pieces every statement rewrite reads SQL with: a character of a bare name (letters, digits,
// "_" and the "$" of the year tables), and the index just past a quoted run that starts at `i`
// (its opening quote), ended by `close`; a doubled closing quote is part of the text.
bool SqlWordChar(QChar c);
qsizetype SqlQuotedEnd(const QString& sql, qsizetype i, QChar close);

} // namespace db
