#pragma once

#include "db/schema/table_def.h"

#include <QString>

namespace db {

// What differs between engines when SQL is generated: type names, identity columns, quoting, row
// limits. Statements written by services use the subset every engine runs and need none of this.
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
    // " limit n" or the engine's equivalent, appended to a select.
    virtual QString limit(int rows) const = 0;

    static QString quoteName(const QString& name);
};

class SqliteDialect final : public Dialect {
public:
    QString typeName(schema::ColumnType type, int width) const override;
    QString identityDefinition(const schema::Column& column) const override;
    bool identityIsRowKey() const override { return true; }
    QString textCollation() const override;
    QString limit(int rows) const override;

    static const SqliteDialect& instance();
};

} // namespace db
