/*
 * Holds a shared connection and a four-digit fiscal-year suffix, and turns table names into
 * per-year names. yearTable and YearTable check both the suffix and the name, and throw db::Error
 * when either check fails.
 */
#include "db/books.h"

#include "db/connection.h"
#include "db/error.h"

#include <QRegularExpression>

namespace db {

using namespace Qt::StringLiterals;

Books::Books(std::shared_ptr<Connection> connection, const QString& yearSuffix)
    : m_connection(std::move(connection))
{
    setYearSuffix(yearSuffix);
}

Connection& Books::connection() const
{
    if (!m_connection)
        throw Error(u"هيچ دفتري باز نيست."_s);
    return *m_connection;
}

QSqlDatabase Books::database() const
{
    return connection().database();
}

void Books::setYearSuffix(const QString& suffix)
{
    // An empty suffix is accepted so that a Books can exist with no year; any other value must
    // pass isValidYearSuffix.
    if (!suffix.isEmpty() && !isValidYearSuffix(suffix))
        throw Error(u"سال مالي نادرست است: "_s + suffix);
    m_yearSuffix = suffix;
}

QString Books::yearTable(const QString& name) const
{
    // Any '$' marks a name that already has a prefix: "pb_t_ny$GridSaves" with "1403" gives
    // "pb_t_ny$GridSaves1403".
    if (name.contains(u'$'))
        return YearTable(*this, name);
    return YearTable(*this, u"ac_t_ny$"_s + name);
}

bool isValidYearSuffix(const QString& suffix)
{
    if (suffix.size() != 4)
        return false;
    for (QChar c : suffix) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isValidName(const QString& name)
{
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_$]*$"_s);
    return plain.match(name).hasMatch();
}

QString YearTable(const Books& books, const QString& literal)
{
    if (!isValidYearSuffix(books.yearSuffix()))
        throw Error(u"سال مالي انتخاب نشده است."_s);
    // The empty literal skips the name check, so YearTable returns the bare suffix.
    if (!literal.isEmpty() && !isValidName(literal))
        throw Error(u"Invalid table name: "_s + literal);
    return literal + books.yearSuffix();
}

} // namespace db
