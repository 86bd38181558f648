/*
 * Rewrites SQL text so that =, <>, != and IN comparisons against the listed caseless columns
 * compare lowered text, and every LIKE becomes ILIKE. The text is split into tokens whose texts,
 * joined, give back the input exactly. The rewrite changes only the text of single tokens,
 * wrapping operands in lower(...) or appending an escape clause, and then joins the tokens again.
 * Tokens are walked once, with one entry per parenthesis level that records whether '=' assigns in
 * an UPDATE's SET list.
 */
#include "db/caseless_text.h"

#include "db/sql_rewrite.h"

#include <QList>

namespace db {

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Space, Comment, Word, Literal, Placeholder, Symbol };

struct Token {
    Kind kind;
    QString text;
};

// A name, qualified or not, its parts plain or quoted: `AB.CarNo`, `"ab"."carno"`.
qsizetype skipName(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql.at(i) == u'"') {
            i = SqlQuotedEnd(sql, i, sql.at(i));
        } else {
            while (i < n && SqlWordChar(sql.at(i)))
                ++i;
        }
        // A dot continues the name only when a word character or a quote follows it, so "ab.carno"
        // is one Word token while "ab." stops before the dot.
        if (i + 1 < n && sql.at(i) == u'.' && (SqlWordChar(sql.at(i + 1)) || sql.at(i + 1) == u'"'))
            ++i;
        else
            break;
    }
    return i;
}

qsizetype skipDigits(const QString& sql, qsizetype i)
{
    while (i < sql.size() && sql.at(i).isDigit())
        ++i;
    return i;
}

QList<Token> tokens(const QString& sql)
{
    // These two-character operators are kept as one Symbol; keeping '::' whole also stops a cast
    // from being read as a ':name' placeholder.
    static const QStringList pairs = {u"<>"_s, u"!="_s, u"<="_s, u">="_s, u"=="_s, u"||"_s, u"::"_s};
    QList<Token> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        Kind kind = Kind::Symbol;
        qsizetype end = i + 1;
        if (c.isSpace()) {
            kind = Kind::Space;
            while (end < n && sql.at(end).isSpace())
                ++end;
        } else if (c == u'\'') {
            kind = Kind::Literal;
            end = SqlQuotedEnd(sql, i, sql.at(i));
        } else if (c == u'-' && next == u'-') {
            kind = Kind::Comment;
            // A line comment stops before its newline, which becomes a Space token; a block
            // comment with no closing mark runs to the end of the text.
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && next == u'*') {
            kind = Kind::Comment;
            end = sql.indexOf(u"*/"_s, i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == u'?' || (c == u'$' && next.isDigit())) {
            kind = Kind::Placeholder;
            end = skipDigits(sql, i + 1);
        } else if (c == u':' && next.isLetter() && (i == 0 || sql.at(i - 1) != u':')) {
            kind = Kind::Placeholder;
            end = skipName(sql, i + 1);
        } else if (SqlWordChar(c) || c == u'"') {
            kind = Kind::Word;
            end = skipName(sql, i);
        } else if (pairs.contains(QStringView(sql).mid(i, 2))) {
            end = i + 2;
        }
        out.append({kind, sql.mid(i, end - i)});
        i = end;
    }
    return out;
}

bool significant(const Token& t)
{
    return t.kind != Kind::Space && t.kind != Kind::Comment;
}

qsizetype previous(const QList<Token>& t, qsizetype i)
{
    for (--i; i >= 0; --i) {
        if (significant(t.at(i)))
            return i;
    }
    return -1;
}

qsizetype following(const QList<Token>& t, qsizetype i)
{
    for (++i; i < t.size(); ++i) {
        if (significant(t.at(i)))
            return i;
    }
    return -1;
}

bool isWord(const Token& t, QStringView word)
{
    return t.kind == Kind::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, QStringView symbol)
{
    return t.kind == Kind::Symbol && t.text == symbol;
}

// An operator that holds its operand tighter than a comparison does: "a || c = ?" compares
// the joined text, not c.
bool bindsTighter(const Token& t)
{
    static const QStringList symbols = {u"||"_s, u"+"_s,  u"-"_s, u"*"_s, u"/"_s,
                                        u"%"_s,  u"::"_s, u"~"_s, u"("_s, u"."_s};
    return (t.kind == Kind::Symbol && symbols.contains(t.text)) || isWord(t, u"collate") ||
           isWord(t, u"escape");
}

bool isCaselessColumn(const Token& t, const QSet<QString>& columns)
{
    if (t.kind != Kind::Word)
        return false;
    // Only the last dotted part counts: '"ab"."Car""No"' gives '"Car""No"', which is unquoted to
    // 'Car"No' and lowered to 'car"no' for the lookup, so set entries must be lower case to match.
    QString last = t.text.mid(t.text.lastIndexOf(u'.') + 1);
    if (last.startsWith(u'"'))
        last = last.mid(1, last.size() - 2).replace(u"\"\""_s, u"\""_s);
    return columns.contains(last.toLower());
}

bool isValue(const Token& t)
{
    return t.kind == Kind::Placeholder || t.kind == Kind::Literal;
}

// "l = r" at `op` compares words: both sides lowered.
void lowerComparison(QList<Token>& t, qsizetype op, const QSet<QString>& columns)
{
    const qsizetype l = previous(t, op);
    const qsizetype r = following(t, op);
    if (l < 0 || r < 0)
        return;
    const bool leftColumn = isCaselessColumn(t.at(l), columns);
    const bool rightColumn = isCaselessColumn(t.at(r), columns);
    // Lowers only when at least one side is a caseless column and each side is either such a
    // column or a value: "carno = ?" becomes "lower(carno) = lower(?)", while "carno = othercol"
    // or "id = ?" is left alone.
    if (!(leftColumn || rightColumn) || !(leftColumn || isValue(t.at(l))) ||
        !(rightColumn || isValue(t.at(r))))
        return;
    const qsizetype before = previous(t, l);
    const qsizetype after = following(t, r);
    // A tighter-binding neighbour means the operand belongs to a larger expression, so nothing is
    // changed; an opening parenthesis before the left side is allowed, as in "(carno = ?)".
    if ((before >= 0 && bindsTighter(t.at(before)) && !isSymbol(t.at(before), u"(")) ||
        (after >= 0 && bindsTighter(t.at(after))))
        return;
    t[l].text = u"lower("_s + t.at(l).text + u')';
    t[r].text = u"lower("_s + t.at(r).text + u')';
}

// "c in (v, …)" at `in`, c a caseless column and every v a placeholder or literal: all lowered.
void lowerList(QList<Token>& t, qsizetype in, const QSet<QString>& columns)
{
    qsizetype c = previous(t, in);
    // NOT IN is handled by stepping over the NOT to reach the column.
    if (c >= 0 && isWord(t.at(c), u"not"))
        c = previous(t, c);
    if (c < 0 || !isCaselessColumn(t.at(c), columns))
        return;
    const qsizetype before = previous(t, c);
    if (before >= 0 && bindsTighter(t.at(before)) && !isSymbol(t.at(before), u"("))
        return;
    const qsizetype open = following(t, in);
    if (open < 0 || !isSymbol(t.at(open), u"("))
        return;
    QList<qsizetype> values;
    // The list must alternate values and commas up to ')'; any other token, including the ')' of
    // an empty "()", leaves the whole IN unchanged.
    for (qsizetype i = following(t, open); i >= 0; i = following(t, i)) {
        if (!isValue(t.at(i)))
            return;
        values.append(i);
        i = following(t, i);
        if (i < 0 || isSymbol(t.at(i), u")"))
            break;
        if (!isSymbol(t.at(i), u","))
            return;
    }
    t[c].text = u"lower("_s + t.at(c).text + u')';
    for (const qsizetype v : values)
        t[v].text = u"lower("_s + t.at(v).text + u')';
}

// "x ILIKE p": a pattern that is one placeholder or literal matches without an escape character.
void noEscapeCharacter(QList<Token>& t, qsizetype like)
{
    const qsizetype pattern = following(t, like);
    if (pattern < 0 || !isValue(t.at(pattern)))
        return;
    const qsizetype after = following(t, pattern);
    if (after >= 0 && bindsTighter(t.at(after)))
        return;
    // ESCAPE '' turns off PostgreSQL's default backslash escape, so a backslash in the pattern
    // matches itself.
    t[pattern].text += u" ESCAPE ''"_s;
}

} // namespace

QString caselessTextComparisons(const QString& sql, const QSet<QString>& caselessColumns)
{
    QList<Token> t = tokens(sql);
    // Per open parenthesis: is this the SET list of an UPDATE, where "=" assigns?
    QList<bool> assigning = {false};
    for (qsizetype i = 0; i < t.size(); ++i) {
        const Token& token = t.at(i);
        if (isSymbol(token, u"(")) {
            assigning.append(false);
        } else if (isSymbol(token, u")")) {
            if (assigning.size() > 1)
                assigning.removeLast();
        } else if (isWord(token, u"set")) {
            // In "UPDATE t SET carno = ? WHERE carno = ?", the first '=' assigns and is skipped;
            // WHERE clears the flag, and the second '=' is lowered.
            assigning.last() = true;
        } else if (isWord(token, u"where") || isWord(token, u"from") || isWord(token, u"returning")) {
            assigning.last() = false;
        } else if (isWord(token, u"like")) {
            // Every LIKE becomes ILIKE whatever its column, unlike the '=' and IN rewrites, which
            // need a caseless column.
            t[i].text = u"ILIKE"_s;
            noEscapeCharacter(t, i);
        } else if (isWord(token, u"in")) {
            lowerList(t, i, caselessColumns);
        } else if (!assigning.last() &&
                   (isSymbol(token, u"=") || isSymbol(token, u"<>") || isSymbol(token, u"!="))) {
            lowerComparison(t, i, caselessColumns);
        }
    }
    QString out;
    out.reserve(sql.size() + 32);
    for (const Token& token : t)
        out += token.text;
    return out;
}

} // namespace db
