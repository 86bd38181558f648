/*
 * Rewrites the boolean words true and false in SQL text to numeric forms, in one pass from left to
 * right. Quoted runs and comments are copied unchanged, with SqlQuotedEnd finding where a quoted
 * run stops. Each bare word, gathered with SqlWordChar, is checked as a whole.
 */
#include "db/sql_rewrite.h"

namespace db {

using namespace Qt::StringLiterals;

bool SqlWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

qsizetype SqlQuotedEnd(const QString& sql, qsizetype i, QChar close)
{
    qsizetype j = i + 1;
    while (j < sql.size()) {
        if (sql.at(j) == close) {
            // A doubled quote inside the run, such as 'it''s', is skipped over as text. A "]"
            // closing a bracketed name is never treated as doubled.
            if (j + 1 < sql.size() && sql.at(j + 1) == close && close != u']') {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // An unclosed quote runs to the end of the text.
    return j;
}

QString SqlDialectRewrite(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const qsizetype end = SqlQuotedEnd(sql, i, c == u'[' ? QChar(u']') : c);
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            qsizetype end = sql.indexOf(u'\n', i);
            // The comment stops before the newline, which is copied on the next pass.
            end = end < 0 ? n : end;
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            qsizetype end = sql.indexOf(u"*/"_s, i + 2);
            end = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (SqlWordChar(c) || c == u':' || c == u'@') {
            // A whole word (or a placeholder such as ":true", which is left alone).
            qsizetype end = i + 1;
            while (end < n && SqlWordChar(sql.at(end)))
                ++end;
            const QStringView word = QStringView(sql).mid(i, end - i);
            // A word after "." is a qualified name such as t.true, and ":" or "@" starts a bound
            // placeholder; neither is rewritten.
            const bool isPlaceholder = c == u':' || c == u'@' || (i > 0 && sql.at(i - 1) == u'.');
            if (!isPlaceholder && word.compare(u"true", Qt::CaseInsensitive) == 0) {
                // "=true" (no blank between) becomes "<>0"; any other "true" becomes "1".
                if (out.endsWith(u'=') && !out.endsWith(u"<="_s) && !out.endsWith(u">="_s) &&
                    !out.endsWith(u"=="_s) && !out.endsWith(u"!="_s)) {
                    // Example: "Flag=true" becomes "Flag<>0", while "Flag = true" becomes "Flag =
                    // 1" and "<=true" becomes "<=1".
                    out.chop(1);
                    out += u"<>0"_s;
                } else {
                    out += u'1';
                }
            } else if (!isPlaceholder && word.compare(u"false", Qt::CaseInsensitive) == 0) {
                out += u'0'; // "=false" → "=0", "false" → "0"
            } else {
                out += word;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace db
