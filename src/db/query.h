#pragma once

#include "db/access_ring.h"
#include "db/params.h"
#include "db/schema/table_names.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace db {

class Books;
class Connection;

// The query object: one statement, its placeholders' values and, once opened, its rows.
//
//   AQuery q(books);
//   q.prepare(u"select AccNo, AccOnvan from "_s + books.yearTable(db::tables::Accounts) + u" where AccNo like
//   ?"_s); q.addBind(prefix + u'%'); for (q.open(); !q.Eof(); q.Next())
//   list.append(q.AsString(u"AccOnvan"_s));
//
// Opening reads every row at once, so the cursor moves freely (First/Last/Prior/RecNo) and the
// statement is finished before the caller writes anything. Field names are matched without
// regard to case. Every statement passes through SqlDialectRewrite first. A statement the engine
// refuses throws db::Error with the engine's text; a prepared statement is kept, so executing it
// again with new values does not parse it again.
class AQuery {
public:
    explicit AQuery(const Books& books);
    explicit AQuery(std::shared_ptr<Connection> connection);
    ~AQuery();
    AQuery(AQuery&&) noexcept;
    AQuery& operator=(AQuery&&) noexcept;
    AQuery(const AQuery&) = delete;
    AQuery& operator=(const AQuery&) = delete;

    // --- statement text and values
    void Add(const QString& sql); // replaces the statement (closes the query, forgets the values)
    void prepare(const QString& sql) { Add(sql); }
    const QString& getSQL() const { return m_sql; }
    void setSQL(const QString& sql) { Add(sql); }
    void bind(const QString& name, const QVariant& value); // ":name" or "name"
    void bind(int position, const QVariant& value);        // 0-based "?"
    void addBind(const QVariant& value);                   // the next "?"
    void bindAll(const Params& params);
    void clearBinds();
    const Params& getPar() const { return m_params; }
    void Assign(const AQuery& other); // statement text and values of another query

    // --- running
    void open();
    void SetActive(bool active); // true opens, false closes
    bool Active() const { return m_active; }
    void close();
    qint64 ExecSQL(); // rows affected
    qint64 exec() { return ExecSQL(); }
    qint64 RowsAffected() const { return m_rowsAffected; }
    QVariant lastInsertId() const { return m_lastInsertId; }     // the identity given by the last insert
    const QString& executedSql() const { return m_executedSql; } // after the rewrite

    // --- rows (1-based record numbers, as the screens count them)
    int RecordCount() const { return int(m_rows.size()); }
    int RecNo() const { return m_active && !m_rows.isEmpty() ? m_pos + 1 : 0; }
    void setRecNo(int recNo); // ignored outside 1..RecordCount
    void First() { m_pos = 0; }
    void Last() { m_pos = m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1; }
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return m_pos >= m_rows.size(); }
    bool Bof() const { return m_atBof; }

    // --- fields of the current row by name (case ignored); throws db::Error for an unknown name.
    // On a closed query or past the last row they read as empty.
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;
    QString AsString(const QString& field) const;
    qint64 AsInteger(const QString& field) const;
    double AsFloat(const QString& field) const;
    qint64 AsCurrency(const QString& field) const; // whole currency units
    bool AsBoolean(const QString& field) const;
    QDateTime AsDateTime(const QString& field) const;
    // Changes the value held for the current row (not the database).
    void setValue(const QString& field, const QVariant& value);
    void setString(const QString& field, const QString& v) { setValue(field, v); }
    void setInteger(const QString& field, qint64 v) { setValue(field, v); }
    void setFloat(const QString& field, double v) { setValue(field, v); }
    void setBoolean(const QString& field, bool v) { setValue(field, v ? 1 : 0); }

    // --- fields by position (0-based)
    int FieldCount() const { return m_record.count(); }
    QString FieldName(int i) const { return m_record.fieldName(i); }
    QString Fields(int i) const; // as text
    QVariant fieldValue(int i) const;
    void setField(int i, const QString& text);
    QMetaType DataType(int i) const;
    int FieldSize(int i) const;
    int fieldIndex(const QString& field) const; // -1 when there is none

    // Names of the tables of the connected database.
    QStringList GetTableNames() const;

    // The change-flag ring of this query's connection.
    int getAccessCode();
    AccessMethod getLastAccess(int code) const;

    Connection& connection() const { return *m_connection; }

private:
    QSqlQuery& prepared(bool direct = false); // the prepared statement for the current text
    void runPrepared();
    const QVariant* current(const QString& field) const;

    std::shared_ptr<Connection> m_connection;
    QString m_sql;
    QString m_executedSql;
    QString m_returningIdentity;
    Params m_params;
    std::optional<QSqlQuery> m_query;
    QString m_preparedFor;

    bool m_active = false;
    QSqlRecord m_record;
    QHash<QString, int> m_fieldIndex; // lower-case name → position
    QList<QVariantList> m_rows;
    int m_pos = 0;
    bool m_atBof = true;
    qint64 m_rowsAffected = 0;
    QVariant m_lastInsertId;
};

// One statement prepared once and run as often as needed, its values bound and its rows read by
// position: the paths that read or write hundreds of rows at a time (a statement of account and
// its work tables) without AQuery's copy of every row into variants and its lookups by name.
// Values and columns read by the same rules as AQuery (db/value_text.h); a statement the engine
// refuses throws db::Error. Rows are read as the engine steps: finish reading (or reset) before
// the statement runs again.
//
//   PreparedStatement insert(books, u"insert into t (a, b) values (?, ?)"_s);
//   for (const Row& r : rows) { insert.bind(0, r.a); insert.bind(1, r.b); insert.exec(); }
//
//   PreparedStatement select(books, u"select a, b from t where c = ?"_s);
//   select.bind(0, c);
//   while (select.next()) list.append({select.text(0), select.integer(1)});
class PreparedStatement {
public:
    PreparedStatement(const Books& books, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // --- values of the "?" placeholders, 0-based; they stay bound until bound again
    void bind(int position, qint64 value);
    void bind(int position, int value) { bind(position, qint64(value)); }
    void bind(int position, double value);
    void bind(int position, const QString& value); // a null QString binds as '' (as Params does)
    void bind(int position, const QVariant& value);
    void bindNull(int position);

    // --- running
    bool next();   // the next row (the first call runs the statement); false at the end
    qint64 exec(); // runs a statement that returns no rows to its end; rows changed
    void reset();  // ready to run again with the same or new values

    // --- columns of the current row, 0-based
    int columnCount() const;
    bool isNull(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const; // throws db::Error for text that is not a number
    double real(int column) const;
    QVariant value(int column) const;

private:
    struct Native;
    [[noreturn]] void fail() const;
    void bindText(int position, const QString& value);

    std::shared_ptr<Connection> m_connection;
    QString m_sql;                    // after the rewrite
    std::unique_ptr<Native> m_native; // SQLite: the engine's own statement
    std::optional<QSqlQuery> m_query; // any other engine
    bool m_running = false;
};

} // namespace db
