/*
 * Runs the books' SQL through a shared Connection, either an embedded SQLite database or a server.
 * AQuery rewrites the text through the connection's dialect, prepares it or, on a server, sends
 * non-row statements such as DDL directly, and reuses statements the connection kept from earlier
 * runs. open() copies every result row into memory, so record navigation and typed reads work on
 * that cache; ExecSQL gives the affected count and last inserted identity. PreparedStatement binds
 * positional parameters and, when the driver exposes a sqlite3 handle, calls the SQLite C API
 * directly, otherwise it goes through QSqlQuery. Both hand finished statements back through letGo
 * and note each run in the connection's access ring.
 */
#include "db/query.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/engine_fault.h"
#include "db/error.h"
#include "db/schema/schema.h"
#include "db/sql_rewrite.h"
#include "db/value_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <sqlite3.h>

#include <algorithm>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// " RETURNING <identity>" for an INSERT into a table with an identity column, on an engine whose
// driver does not report the identity an insert gave; empty otherwise.
QString returningIdentity(const Dialect& dialect, const QString& sql)
{
    // Only a dialect whose insertReturnsIdentity() is true gets the clause.
    if (!dialect.insertReturnsIdentity())
        return {};
    // Captures the table name after INSERT INTO, quoted or not: 'insert into "Accounts" (...)'
    // captures Accounts. A schema-qualified name or text before INSERT does not match, and then no
    // clause is added.
    static const QRegularExpression insert(uR"re(^\s*insert\s+into\s+"?([A-Za-z_][\w$]*)"?)re"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch())
        return {};
    const schema::Table* table = schema::findStoredTable(m.captured(1));
    // The "returning" test is a plain substring search over the whole statement, so a statement
    // that already has the clause never gets a second one.
    if (!table || sql.contains(u"returning"_s, Qt::CaseInsensitive))
        return {};
    // The first identity column in the table's declared order is the one returned.
    for (const schema::Column& c : table->columns) {
        if (c.identity)
            return u" RETURNING "_s + c.name;
    }
    return {};
}

// A server's connection that dropped is closed, and opened again before the next statement that
// runs outside a transaction: what was typed is still on the screen to be stored again.
void reopenIfLost(Connection& connection)
{
    // Reopening is skipped while transactionDepth() is non-zero, since a new session would not
    // carry the open transaction.
    if (connection.isServer() && !connection.isOpen() && connection.transactionDepth() == 0)
        connection.reopen();
}

// A server gives the names of a result's columns in lower case; they are given back as the
// statement writes them, else as a table the statement reads declares them ("select * from
// Accounts" gives "Accno", as Accounts spells it), else as any table does.
QString nameAsWritten(const QString& folded, const QString& sql)
{
    // Every identifier-like word is scanned in order; the first one equal to the folded name,
    // ignoring case, is returned as written, so "select AccNo from x" turns "accno" back into
    // "AccNo".
    static const QRegularExpression word(uR"re([A-Za-z_][A-Za-z0-9_$]*)re"_s);
    QList<const schema::Table*> read;
    for (QRegularExpressionMatchIterator it = word.globalMatch(sql); it.hasNext();) {
        const QString w = it.next().captured();
        if (w.compare(folded, Qt::CaseInsensitive) == 0)
            return w;
        // Only words containing '$' are looked up as stored tables; they are tried after the
        // statement's own words fail.
        if (w.contains(u'$')) {
            if (const schema::Table* t = schema::findStoredTable(w))
                read.append(t);
        }
    }
    for (const schema::Table* t : std::as_const(read)) {
        for (const schema::Column& c : t->columns) {
            if (c.name.compare(folded, Qt::CaseInsensitive) == 0)
                return c.name;
        }
    }
    // With no match in the statement or its tables, the spelling any declared column uses is
    // taken.
    return schema::columnAsDeclared(folded);
}

void noteFailure(Connection& connection, const Error& error)
{
    // Every failure is noted on the connection; on a server a lost-connection code also drops it,
    // so reopenIfLost can open it again before the next statement outside a transaction.
    connection.noteRefused();
    if (connection.isServer() && IsConnectionLost(error.code()))
        connection.drop();
}

// A finished statement goes back to its connection to be run again (on a server), else it is
// freed. `kept` names it; its query is the statement itself, when it was prepared.
void letGo(Connection& connection, Connection::KeptStatement kept, std::optional<QSqlQuery>& statement)
{
    // The query is moved into the kept record only when one exists and it was prepared for some
    // text; direct statements leave kept.sql empty. After the move the optional is reset, so
    // release then receives an empty one.
    if (statement && !kept.sql.isEmpty()) {
        kept.query = std::move(*statement);
        statement.reset();
        connection.keepPrepared(std::move(kept));
    }
    connection.release(statement);
}

} // namespace

AQuery::AQuery(const Books& books) : AQuery(books.sharedConnection()) {}

AQuery::AQuery(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{
    // A null connection is refused here, so the other members use m_connection without checking
    // it.
    if (!m_connection)
        throw Error(u"هيچ دفتري باز نيست."_s);
}

// The current rewrite and RETURNING suffix travel with the statement, so a later AQuery taking it
// from the connection skips the rewrite.
AQuery::~AQuery()
{
    // The statement goes before the connection it was prepared on.
    if (m_connection)
        letGo(*m_connection,
              {Connection::StatementUse::Query, m_preparedFor, m_executedSql, m_returningIdentity, {}},
              m_query);
    m_query.reset();
}

AQuery::AQuery(AQuery&&) noexcept = default;
AQuery& AQuery::operator=(AQuery&&) noexcept = default;

// The cached rows and all binds go; the prepared statement stays until prepared() sees that
// m_preparedFor no longer equals m_sql.
void AQuery::Add(const QString& sql)
{
    close();
    m_sql = sql;
    m_params.clear();
}

void AQuery::bind(const QString& name, const QVariant& value)
{
    m_params.setNamed(name, value);
}

void AQuery::bind(int position, const QVariant& value)
{
    m_params.setPositional(position, value);
}

void AQuery::addBind(const QVariant& value)
{
    m_params.append(value);
}

// Merges rather than replaces: positions and names in params overwrite their entries, and binds
// params lacks stay.
void AQuery::bindAll(const Params& params)
{
    for (qsizetype i = 0; i < params.positional().size(); ++i)
        m_params.setPositional(int(i), params.positional().at(i));
    for (auto it = params.named().cbegin(); it != params.named().cend(); ++it)
        m_params.setNamed(it.key(), it.value());
}

void AQuery::clearBinds()
{
    m_params.clear();
}

// Copies only the SQL and the binds; the other query's rows and prepared statement are not shared.
void AQuery::Assign(const AQuery& other)
{
    Add(other.m_sql);
    m_params = other.m_params;
}

// A non-direct call for the same text reuses the statement; otherwise the old one is handed back,
// a kept one for this text is taken from the connection, and only failing that is the text
// rewritten and prepared.
QSqlQuery& AQuery::prepared(bool direct)
{
    if (!direct && m_query && m_preparedFor == m_sql)
        return *m_query;
    letGo(*m_connection,
          {Connection::StatementUse::Query, m_preparedFor, m_executedSql, m_returningIdentity, {}}, m_query);
    // Cleared before anything below can throw, so a failed preparation never matches a later call.
    m_preparedFor.clear();
    reopenIfLost(*m_connection);
    if (direct) {
        // DDL and the like may change a table the kept statements were planned on.
        m_connection->forgetPrepared();
    } else if (std::optional<Connection::KeptStatement> kept =
                   m_connection->takePrepared(Connection::StatementUse::Query, m_sql)) {
        m_executedSql = kept->executedSql;
        m_returningIdentity = kept->returningIdentity;
        m_query = std::move(kept->query);
        m_preparedFor = m_sql;
        return *m_query;
    }
    const Dialect& dialect = m_connection->dialect();
    // With a table whose identity column is Id, "insert into T (name) values (?)" is executed as
    // the rewritten text plus " RETURNING Id", and that suffix is remembered so ExecSQL reads the
    // rows it gives back.
    m_executedSql = dialect.rewrite(m_sql);
    m_returningIdentity = returningIdentity(dialect, m_executedSql);
    m_executedSql += m_returningIdentity;
    QSqlQuery q(m_connection->database());
    q.setForwardOnly(true);
    // A direct query is returned unprepared; runPrepared executes the text itself on it.
    if (direct) {
        m_query = std::move(q);
        return *m_query;
    }
    // On refusal m_query stays empty and m_preparedFor stays cleared, so the next call starts
    // over.
    if (!q.prepare(m_executedSql)) {
        const Error refused = Error::fromEngine(q.lastError(), m_executedSql);
        noteFailure(*m_connection, refused);
        throw refused;
    }
    m_connection->notePrepared(q);
    m_query = std::move(q);
    m_preparedFor = m_sql;
    return *m_query;
}

namespace {

// A server prepares only row statements; DDL, SET and the like are sent as they are.
bool preparable(const QString& sql)
{
    // "(select ...)" and "with ..." count as row statements; "create table ..." or text opening
    // with a comment do not, and without parameters those are sent directly.
    static const QRegularExpression row(uR"re(^\s*\(*\s*(select|insert|update|delete|with|values)\b)re"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    return row.match(sql).hasMatch();
}

// True when a text holds more than one statement (a ";" outside literals and dollar-quoted
// bodies, with more after it): sent as it is, a server would run them all.
bool severalStatements(const QString& sql)
{
    // Matches a dollar-quote tag such as $$ or $f$; "$1" has no closing $ and is passed over.
    static const QRegularExpression dollarTag(u"\\$[A-Za-z_]*\\$"_s);
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A quoted run is skipped to the next same quote, so a doubled '' simply closes and
        // reopens; an unterminated quote gives false.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = sql.indexOf(c, i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'$' && (i == 0 || !sql.at(i - 1).isLetterOrNumber())) {
            const QRegularExpressionMatch tag = dollarTag.match(
                sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!tag.hasMatch())
                continue;
            const qsizetype close = sql.indexOf(tag.captured(), tag.capturedEnd());
            if (close < 0)
                return false;
            i = close + tag.capturedLength() - 1;
        } else if (c == u';' && !QStringView(sql).mid(i + 1).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

void AQuery::runPrepared()
{
    const bool server = m_connection->isServer();
    // Direct only on a server, with no parameters bound and a statement that is not a row
    // statement.
    const bool direct = server && m_params.isEmpty() && !preparable(m_sql);
    QSqlQuery& q = prepared(direct);
    // Checked on the rewritten text, the one the server would actually receive.
    if (server && severalStatements(m_executedSql))
        throw Error(u"دستور پایگاه داده بیش از یک جمله دارد و اجرا نشد."_s, m_sql);
    if (!direct)
        m_params.applyTo(q);
    // After a failure the statement is finished, released and unmarked, so the next run prepares
    // afresh instead of reusing it.
    if (!(direct ? q.exec(m_executedSql) : q.exec())) {
        Error refused = Error::fromEngine(q.lastError(), m_executedSql);
        q.finish();
        noteFailure(*m_connection, refused);
        m_connection->release(m_query);
        m_preparedFor.clear();
        throw refused;
    }
}

void AQuery::open()
{
    close();
    runPrepared();
    QSqlQuery& q = *m_query;
    // On a server the record's names are respelled as the statement or schema declares them before
    // the index is built.
    m_record = q.record();
    if (m_connection->isServer()) {
        for (int i = 0; i < m_record.count(); ++i) {
            QSqlField field = m_record.field(i);
            field.setName(nameAsWritten(field.name(), m_sql));
            m_record.replace(i, field);
        }
    }
    // Keys are lower case, so lookups ignore case; two columns with the same name leave the later
    // one in the index.
    for (int i = 0; i < m_record.count(); ++i)
        m_fieldIndex.insert(m_record.fieldName(i).toLower(), i);
    const int columns = m_record.count();
    // Every row is read before finish() frees the result, so navigation afterwards never goes back
    // to the database.
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(q.value(i));
        m_rows.append(std::move(row));
    }
    q.finish();
    m_active = true;
    m_pos = 0;
    m_atBof = true;
    m_connection->accessRing().noteSelect();
}

void AQuery::SetActive(bool active)
{
    if (active)
        open();
    else
        close();
}

// Only the result cache is cleared; the SQL, binds and prepared statement stay for the next open
// or ExecSQL.
void AQuery::close()
{
    m_active = false;
    m_record.clear();
    m_fieldIndex.clear();
    m_rows.clear();
    m_pos = 0;
    m_atBof = true;
}

qint64 AQuery::ExecSQL()
{
    close();
    runPrepared();
    QSqlQuery& q = *m_query;
    m_rowsAffected = q.numRowsAffected();
    // The server driver would ask lastval(), which fails (and spoils the transaction) after an
    // insert without an identity; there the identity comes back as RETURNING.
    m_lastInsertId = m_connection->isServer() ? QVariant() : q.lastInsertId();
    // Each returned row counts once and the last row's identity is kept: a three-row insert gives
    // a count of 3 and the third row's identity.
    if (!m_returningIdentity.isEmpty()) {
        // The rows given back are the rows inserted (the driver reads the count only at the end).
        m_rowsAffected = 0;
        while (q.next()) {
            m_lastInsertId = q.value(0);
            ++m_rowsAffected;
        }
    }
    q.finish();
    m_connection->accessRing().noteStatement(m_executedSql);
    return m_rowsAffected;
}

void AQuery::setRecNo(int recNo)
{
    // Record numbers start at 1; a number outside 1 to the row count is ignored.
    if (recNo >= 1 && recNo <= m_rows.size())
        m_pos = recNo - 1;
}

void AQuery::Next()
{
    // m_pos may reach the row count, meaning past the last row; current() gives nullptr there.
    if (m_pos < m_rows.size())
        ++m_pos;
    m_atBof = false;
}

void AQuery::Prior()
{
    // Moving back from the first row leaves the position at 0 and marks the start.
    if (m_pos > 0) {
        --m_pos;
        m_atBof = false;
    } else {
        m_atBof = true;
    }
}

void AQuery::MoveBy(int distance)
{
    // With 5 rows, m_pos 2 and distance -5 give target 0 and m_atBof true; distance 10 gives 5,
    // past the last row.
    const qsizetype target = std::clamp<qsizetype>(qsizetype(m_pos) + distance, 0, m_rows.size());
    m_atBof = distance < 0 && m_pos + distance < 0;
    m_pos = int(target);
}

int AQuery::fieldIndex(const QString& field) const
{
    return m_fieldIndex.value(field.toLower(), -1);
}

const QVariant* AQuery::current(const QString& field) const
{
    // An inactive query gives nullptr, an unknown field throws even on an empty result, and a
    // position past the last row gives nullptr.
    if (!m_active)
        return nullptr;
    const int i = fieldIndex(field);
    if (i < 0)
        throw Error(u"Field not found: "_s + field, m_executedSql);
    if (m_pos >= m_rows.size())
        return nullptr;
    return &m_rows.at(m_pos).at(i);
}

QVariant AQuery::value(const QString& field) const
{
    const QVariant* v = current(field);
    return v ? *v : QVariant();
}

bool AQuery::isNull(const QString& field) const
{
    return valueIsNull(value(field));
}

QString AQuery::AsString(const QString& field) const
{
    return valueText(value(field));
}

qint64 AQuery::AsInteger(const QString& field) const
{
    bool ok = true;
    const qint64 n = valueInteger(value(field), &ok);
    // A value that does not read as a whole number throws with its text and the field's name.
    if (!ok)
        throw Error(u"«"_s + AsString(field) + u"» عدد صحيح نيست ("_s + field + u')', m_executedSql);
    return n;
}

double AQuery::AsFloat(const QString& field) const
{
    bool ok = true;
    const double d = valueFloat(value(field), &ok);
    if (!ok)
        throw Error(u"«"_s + AsString(field) + u"» عدد نيست ("_s + field + u')', m_executedSql);
    return d;
}

qint64 AQuery::AsCurrency(const QString& field) const
{
    // Read as a whole number through AsInteger, with the same failure.
    return AsInteger(field);
}

bool AQuery::AsBoolean(const QString& field) const
{
    return valueBool(value(field));
}

QDateTime AQuery::AsDateTime(const QString& field) const
{
    const QVariant v = value(field);
    // A null value gives an invalid QDateTime rather than a conversion.
    if (valueIsNull(v))
        return {};
    return v.toDateTime();
}

void AQuery::setValue(const QString& field, const QVariant& v)
{
    // Changes only the cached row; nothing is written to the database, and the call does nothing
    // when inactive or past the last row.
    if (!m_active || m_pos >= m_rows.size())
        return;
    const int i = fieldIndex(field);
    if (i < 0)
        throw Error(u"Field not found: "_s + field, m_executedSql);
    m_rows[m_pos][i] = v;
}

QVariant AQuery::fieldValue(int i) const
{
    if (!m_active || m_pos >= m_rows.size() || i < 0 || i >= m_record.count())
        return {};
    return m_rows.at(m_pos).at(i);
}

QString AQuery::Fields(int i) const
{
    return valueText(fieldValue(i));
}

void AQuery::setField(int i, const QString& text)
{
    // The text is stored as a QString in the cached row, by the field's name.
    if (i >= 0 && i < m_record.count())
        setValue(m_record.fieldName(i), text);
}

QMetaType AQuery::DataType(int i) const
{
    return m_record.field(i).metaType();
}

int AQuery::FieldSize(int i) const
{
    return m_record.field(i).length();
}

QStringList AQuery::GetTableNames() const
{
    QStringList names = m_connection->database().tables(QSql::Tables);
    // A server reports names folded, so each is mapped back to its declared spelling.
    if (m_connection->isServer()) {
        for (QString& name : names)
            name = schema::storedNameAsDeclared(name);
    }
    return names;
}

int AQuery::getAccessCode()
{
    return m_connection->accessRing().getAccessCode();
}

AccessMethod AQuery::getLastAccess(int code) const
{
    return m_connection->accessRing().getLastAccess(code);
}

// ---------------------------------------------------------------- PreparedStatement

struct PreparedStatement::Native {
    // The connection's own handle and one compiled statement; hasRow is true only while the last
    // step gave a row.
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool hasRow = false;
};

namespace {

sqlite3* nativeHandle(const QSqlDatabase& database)
{
    // Only the SQLite driver reports a handle typed "sqlite3*"; any other driver gives nullptr and
    // the QSqlQuery path.
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

// On SQLite the rewritten text is compiled natively and the kept-statement pool is not used; on a
// server a kept statement for the same text is taken before a new one is prepared.
PreparedStatement::PreparedStatement(const Books& books, const QString& sql)
    : m_connection(books.sharedConnection())
{
    if (!m_connection)
        throw Error(u"هيچ دفتري باز نيست."_s);
    reopenIfLost(*m_connection);
    m_sql = m_connection->dialect().rewrite(sql);
    const QSqlDatabase database = m_connection->database();
    if (sqlite3* db = nativeHandle(database)) {
        m_native = std::make_unique<Native>();
        m_native->db = db;
        const QByteArray text = m_sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_native->statement, nullptr) !=
            SQLITE_OK)
            fail();
        return;
    }
    if (std::optional<Connection::KeptStatement> kept =
            m_connection->takePrepared(Connection::StatementUse::Positional, m_sql)) {
        m_query = std::move(kept->query);
        return;
    }
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.prepare(m_sql)) {
        m_connection->noteRefused();
        throw Error::fromEngine(q.lastError(), m_sql);
    }
    m_connection->notePrepared(q);
    m_query = std::move(q);
}

// The native statement is finalized first; on the native path m_query was never set, so letGo
// keeps nothing.
PreparedStatement::~PreparedStatement()
{
    if (m_native)
        sqlite3_finalize(m_native->statement);
    if (m_connection)
        letGo(*m_connection, {Connection::StatementUse::Positional, m_sql, m_sql, QString(), {}}, m_query);
}

// Never returns: the native path reads the error code and message from the handle, the other path
// the query's last error.
void PreparedStatement::fail() const
{
    m_connection->noteRefused();
    if (m_native)
        throw Error::fromEngine(sqlite3_extended_errcode(m_native->db),
                                QString::fromUtf8(sqlite3_errmsg(m_native->db)), m_sql);
    throw Error::fromEngine(m_query->lastError(), m_sql);
}

void PreparedStatement::bind(int position, qint64 value)
{
    // Binding during a run resets it first; positions are 0-based here and shifted by one for
    // SQLite's 1-based ones.
    reset();
    if (!m_native) {
        m_query->bindValue(position, value);
        return;
    }
    if (sqlite3_bind_int64(m_native->statement, position + 1, value) != SQLITE_OK)
        fail();
}

void PreparedStatement::bind(int position, double value)
{
    reset();
    if (!m_native) {
        m_query->bindValue(position, value);
        return;
    }
    if (sqlite3_bind_double(m_native->statement, position + 1, value) != SQLITE_OK)
        fail();
}

void PreparedStatement::bind(int position, const QString& value)
{
    bindText(position, value);
}

// A null QString becomes empty text, not SQL NULL, on both paths; SQLITE_TRANSIENT makes SQLite
// copy the bytes, since utf8 is local.
void PreparedStatement::bindText(int position, const QString& value)
{
    reset();
    if (!m_native) {
        m_query->bindValue(position, value.isNull() ? QString(u""_s) : value);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(m_native->statement, position + 1, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
}

void PreparedStatement::bind(int position, const QVariant& value)
{
    const QVariant v = Params::forBinding(value);
    if (!m_native) {
        m_query->bindValue(position, v);
        return;
    }
    // NULL, double or float, and text or bytes get their own binds; everything else, bool
    // included, is bound through toLongLong.
    if (valueIsNull(v))
        bindNull(position);
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        bind(position, v.toDouble());
    else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        bindText(position, v.toString());
    else
        bind(position, v.toLongLong());
}

void PreparedStatement::bindNull(int position)
{
    reset();
    if (!m_native) {
        m_query->bindValue(position, QVariant());
        return;
    }
    if (sqlite3_bind_null(m_native->statement, position + 1) != SQLITE_OK)
        fail();
}

// The first call of a run executes the statement; later calls step to the next row until next()
// gives false.
bool PreparedStatement::next()
{
    if (!m_native) {
        if (!m_running) {
            if (!m_query->exec())
                fail();
            m_running = true;
            m_connection->accessRing().noteSelect();
        }
        return m_query->next();
    }
    if (!m_running) {
        m_running = true;
        m_connection->accessRing().noteSelect();
    }
    const int result = sqlite3_step(m_native->statement);
    m_native->hasRow = result == SQLITE_ROW;
    // On a step error the statement is reset and the run ended before fail() throws, so it can be
    // bound and run again.
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        sqlite3_reset(m_native->statement);
        m_running = false;
        fail();
    }
    return m_native->hasRow;
}

// Steps once, accepting a row as success; sqlite3_changes64 then gives the rows changed by that
// statement, and the reset lets it run again.
qint64 PreparedStatement::exec()
{
    qint64 changed = 0;
    if (m_native) {
        reset();
        const int result = sqlite3_step(m_native->statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            sqlite3_reset(m_native->statement);
            fail();
        }
        changed = sqlite3_changes64(m_native->db);
        sqlite3_reset(m_native->statement);
    } else {
        if (!m_query->exec())
            fail();
        changed = m_query->numRowsAffected();
        m_query->finish();
    }
    m_connection->accessRing().noteStatement(m_sql);
    return changed;
}

void PreparedStatement::reset()
{
    // Does nothing unless a run is in progress.
    if (!m_running)
        return;
    m_running = false;
    if (m_native) {
        sqlite3_reset(m_native->statement);
        m_native->hasRow = false;
    } else {
        m_query->finish();
    }
}

int PreparedStatement::columnCount() const
{
    return m_native ? sqlite3_column_count(m_native->statement) : m_query->record().count();
}

QVariant PreparedStatement::value(int column) const
{
    if (!m_native)
        return m_query->value(column);
    if (!m_native->hasRow || column < 0 || column >= sqlite3_column_count(m_native->statement))
        return {};
    sqlite3_stmt* st = m_native->statement;
    // SQLITE_TEXT falls to the default branch and is read as UTF-8.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, column));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                          sqlite3_column_bytes(st, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                 sqlite3_column_bytes(st, column));
    }
}

bool PreparedStatement::isNull(int column) const
{
    return valueIsNull(value(column));
}

QString PreparedStatement::text(int column) const
{
    // A TEXT column is read straight from SQLite; any other value goes through valueText.
    if (m_native && m_native->hasRow && sqlite3_column_type(m_native->statement, column) == SQLITE_TEXT)
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(m_native->statement, column)),
            sqlite3_column_bytes(m_native->statement, column));
    return valueText(value(column));
}

qint64 PreparedStatement::integer(int column) const
{
    // An INTEGER column is read straight from SQLite; other values must convert through
    // valueInteger or the call throws with a 1-based column number.
    if (m_native && m_native->hasRow && sqlite3_column_type(m_native->statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_native->statement, column);
    bool ok = true;
    const qint64 n = valueInteger(value(column), &ok);
    if (!ok)
        throw Error(u"«"_s + text(column) + u"» عدد صحيح نيست (ستون "_s + QString::number(column + 1) + u')',
                    m_sql);
    return n;
}

double PreparedStatement::real(int column) const
{
    bool ok = true;
    const double d = valueFloat(value(column), &ok);
    if (!ok)
        throw Error(u"«"_s + text(column) + u"» عدد نيست (ستون "_s + QString::number(column + 1) + u')',
                    m_sql);
    return d;
}

} // namespace db
