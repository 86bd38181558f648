#pragma once

#include "db/schema/table_def.h"

#include <QString>
#include <QStringList>

namespace db {

// What differs between engines: type names, identity columns, quoting and row limits of generated
// SQL; how a statement written in the common subset is brought to the engine; how a write
// transaction begins. Statements written by services use the subset every engine runs and need
// none of this.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual QString typeName(schema::ColumnType type, int width) const = 0;
    // The definition of an identity column after its quoted name.
    virtual QString identityDefinition(const schema::Column& column) const = 0;
    // True when an identity column must be the table's row key (the declared key then becomes a
    // unique constraint of the same name).
    virtual bool identityIsRowKey() const = 0;
    // Collation clause of a text column: text compares without regard to case, as the books
    // always have.
    virtual QString textCollation() const = 0;
    // True when a text column's declared width needs a CHECK of its own (the type does not keep
    // it).
    virtual bool checksTextWidth() const = 0;
    // The name of that CHECK, when the engine's refusal names the constraint rather than its
    // expression; empty otherwise.
    virtual QString widthCheckName(const QString&, int) const { return {}; }
    // " limit n" or the engine's equivalent, appended to a select.
    virtual QString limit(int rows) const = 0;
    // The key of a caseless index for a (quoted) caseless column: the form a caseless comparison
    // takes in the rewritten statement. Empty when the engine needs no such index because the
    // column's own collation already ignores case (its plain keys and indexes serve).
    virtual QString caselessIndexKey(const QString&) const { return {}; }

    // The statement as the engine runs it (flag literals, names, functions).
    virtual QString rewrite(const QString& sql) const = 0;
    // The statement that begins a writing transaction: it waits for the book's write lock, so
    // two workstations' stores follow each other instead of interleaving.
    virtual QStringList beginWrite() const = 0;
    // Sets how long a statement waits for the book's write lock before it is refused.
    virtual QString lockWait(int milliseconds) const = 0;
    // Makes the next identity number of `table`.`column` one more than the largest stored.
    virtual QString resetIdentity(const QString& table, const QString& column) const = 0;
    // True when an INSERT must ask for the identity it gave (the driver does not report it).
    virtual bool insertReturnsIdentity() const = 0;
    // The statement that gathers the planner's statistics after many rows arrived at once (a
    // company built, a year made, a restore); empty when the engine needs none.
    virtual QString refreshStatistics() const { return {}; }

    static QString quoteName(const QString& name);
};

class SqliteDialect final : public Dialect {
public:
    QString typeName(schema::ColumnType type, int width) const override;
    QString identityDefinition(const schema::Column& column) const override;
    bool identityIsRowKey() const override { return true; }
    QString textCollation() const override;
    bool checksTextWidth() const override { return true; }
    QString limit(int rows) const override;
    QString rewrite(const QString& sql) const override;
    QStringList beginWrite() const override;
    QString lockWait(int milliseconds) const override;
    QString resetIdentity(const QString& table, const QString& column) const override;
    bool insertReturnsIdentity() const override { return false; }

    static const SqliteDialect& instance();
};

// PostgreSQL: names are kept in lower case (the server folds unquoted names, so quoted ones are
// folded here too), integers are 64-bit, text widths are the varchar's own, identities are
// generated columns beside the declared key, text compares as on the file engine (LIKE without
// regard to case, caseless columns through lower(), see db/caseless_text.h), and a writing
// transaction first takes the book's advisory lock.
class PostgresDialect final : public Dialect {
public:
    QString typeName(schema::ColumnType type, int width) const override;
    QString identityDefinition(const schema::Column& column) const override;
    bool identityIsRowKey() const override { return false; }
    QString textCollation() const override { return {}; }
    // Text is "text" with a named CHECK of its width: a refusal then names the column.
    bool checksTextWidth() const override { return true; }
    QString widthCheckName(const QString& column, int width) const override;
    QString limit(int rows) const override;
    QString caselessIndexKey(const QString& quotedColumn) const override;
    QString rewrite(const QString& sql) const override;
    QStringList beginWrite() const override;
    QString lockWait(int milliseconds) const override;
    QString resetIdentity(const QString& table, const QString& column) const override;
    bool insertReturnsIdentity() const override { return true; }
    // Without it the server plans on guesses until its autovacuum comes round to the tables.
    QString refreshStatistics() const override { return QStringLiteral("ANALYZE"); }

    static const PostgresDialect& instance();
};

} // namespace db
