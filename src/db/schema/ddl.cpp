/*
 * Builds the SQL text that creates and upgrades the company database from the declared tables,
 * views and indexes. Every name passes through the suffixing helpers, so year-scoped objects carry
 * the year suffix, and Dialect::quoteName quotes it. createTableStatements joins the column
 * definitions, key and foreign-key constraints into one CREATE TABLE, then appends the table's
 * index statements. The rebuild and upgrade functions look indexes up by declared name and pair a
 * DROP with a fresh CREATE. The dialect decides types, collation, the identity form, width checks
 * and caseless index keys.
 */
#include "db/schema/ddl.h"

#include "db/dialect.h"
#include "db/schema/schema.h"

namespace db::schema {

using namespace Qt::StringLiterals;

namespace {

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted.append(Dialect::quoteName(n));
    return quoted.join(u", "_s);
}

// Only Year scope takes the suffix: "Sanads" with suffix "1403" becomes "Sanads1403", while a
// company table keeps its bare name.
QString suffixed(const QString& name, Scope scope, const QString& yearSuffix)
{
    return scope == Scope::Year ? name + yearSuffix : name;
}

// Every action other than Cascade is written as NO ACTION.
QString action(RefAction a)
{
    return a == RefAction::Cascade ? u"CASCADE"_s : u"NO ACTION"_s;
}

QString columnDefinition(const Column& c, bool isRowKey, const Dialect& dialect)
{
    QString def = Dialect::quoteName(c.name) + u' ';
    // The dialect's identity definition stands alone here, so type, NOT NULL, default and width
    // check are not appended for the row key or for an identity column the dialect does not make
    // the row key.
    if (isRowKey || (c.identity && !dialect.identityIsRowKey()))
        return def + dialect.identityDefinition(c);
    def += dialect.typeName(c.type, c.width);
    if (c.isText())
        def += dialect.textCollation();
    if (c.notNull)
        def += u" NOT NULL"_s;
    if (!c.defaultValue.isEmpty())
        def += u" DEFAULT "_s + c.defaultValue;
    // The engine would store any length; the declared width is a promise the books keep.
    if (c.isText() && c.width > 0 && dialect.checksTextWidth()) {
        const QString name = dialect.widthCheckName(c.name, c.width);
        if (!name.isEmpty())
            def += u" CONSTRAINT "_s + Dialect::quoteName(name);
        def +=
            u" CHECK (length("_s + Dialect::quoteName(c.name) + u") <= "_s + QString::number(c.width) + u')';
    }
    return def;
}

} // namespace

QString storedName(const Table& table, const QString& yearSuffix)
{
    return suffixed(table.name, table.scope, yearSuffix);
}

QString storedName(const View& view, const QString& yearSuffix)
{
    // Views take the suffix whatever their scope.
    return view.name + yearSuffix;
}

QStringList createTableStatements(const Table& table, const QString& yearSuffix, const Dialect& dialect)
{
    const QString name = storedName(table, yearSuffix);
    const Column* rowKey = nullptr;
    // A row key is sought only when the dialect makes the identity column the row key; with
    // several identity columns the last one wins.
    if (dialect.identityIsRowKey()) {
        for (const Column& c : table.columns) {
            if (c.identity)
                rowKey = &c;
        }
    }

    QStringList parts;
    for (const Column& c : table.columns)
        parts.append(u"  "_s + columnDefinition(c, &c == rowKey, dialect));

    if (!table.primaryKey.isEmpty()) {
        // A primary key that is exactly the row key column (case ignored) needs no constraint. Any
        // other key becomes UNIQUE when a row key exists, since the row key already holds the
        // primary key.
        const bool keyIsRowKey = rowKey && table.primaryKey.size() == 1 &&
                                 table.primaryKey.first().compare(rowKey->name, Qt::CaseInsensitive) == 0;
        if (!keyIsRowKey) {
            const QString keyName = suffixed(table.primaryKeyName, table.scope, yearSuffix);
            parts.append(u"  CONSTRAINT "_s + Dialect::quoteName(keyName) +
                         (rowKey ? u" UNIQUE ("_s : u" PRIMARY KEY ("_s) + quotedList(table.primaryKey) +
                         u')');
        }
    }

    for (const ForeignKey& fk : table.foreignKeys) {
        const Table* target = findTable(fk.refTable);
        // An undeclared target is taken as company scope and gets no suffix. With year table X,
        // suffix "1403" and company target Y, the constraint is named "FK_X1403_Y".
        const Scope targetScope = target ? target->scope : Scope::Company;
        const QString targetName = suffixed(fk.refTable, targetScope, yearSuffix);
        parts.append(u"  CONSTRAINT "_s + Dialect::quoteName(u"FK_"_s + name + u'_' + targetName) +
                     u" FOREIGN KEY ("_s + quotedList(fk.columns) + u") REFERENCES "_s +
                     Dialect::quoteName(targetName) + u" ("_s + quotedList(fk.refColumns) +
                     u") ON UPDATE "_s + action(fk.onUpdate) + u" ON DELETE "_s + action(fk.onDelete));
    }

    QStringList statements;
    statements.append(u"CREATE TABLE "_s + Dialect::quoteName(name) + u" (\n"_s + parts.join(u",\n"_s) +
                      u"\n)"_s);
    // A new table has no indexes yet, so plain CREATE INDEX is used.
    statements.append(createIndexStatements(table, yearSuffix, dialect, IfMissing::No));
    return statements;
}

QString createIndexStatement(const Table& table, const Index& index, const QString& yearSuffix,
                             const Dialect& dialect, IfMissing ifMissing)
{
    QStringList keys;
    for (const QString& name : index.columns) {
        const Column* c = table.column(name);
        // A key is lowered only when both the index and the column are caseless; an undeclared
        // column gets a plain key.
        const bool caseless = index.caseless && c && c->caseless;
        keys.append(caseless ? dialect.caselessIndexKey(Dialect::quoteName(name)) : Dialect::quoteName(name));
    }
    return u"CREATE "_s + (index.unique ? u"UNIQUE "_s : QString()) +
           (ifMissing == IfMissing::Yes ? u"INDEX IF NOT EXISTS "_s : u"INDEX "_s) +
           Dialect::quoteName(suffixed(index.name, table.scope, yearSuffix)) + u" ON "_s +
           Dialect::quoteName(storedName(table, yearSuffix)) + u" ("_s + keys.join(u", "_s) + u')';
}

QStringList createIndexStatements(const Table& table, const QString& yearSuffix, const Dialect& dialect,
                                  IfMissing ifMissing)
{
    QStringList statements;
    for (const Index& index : table.indexes) {
        // Where the column's collation ignores case, its plain keys already serve.
        if (index.caseless && dialect.caselessIndexKey(QString()).isEmpty())
            continue;
        statements.append(createIndexStatement(table, index, yearSuffix, dialect, ifMissing));
    }
    return statements;
}

QStringList rebuildIndexStatements(const QString& indexName, const QString& yearSuffix,
                                   const Dialect& dialect)
{
    // Year tables are searched before company tables, and the first name match wins.
    for (const Table& table : yearTables()) {
        for (const Index& index : table.indexes) {
            if (index.name.compare(indexName, Qt::CaseInsensitive) != 0)
                continue;
            return {u"DROP INDEX IF EXISTS "_s +
                        Dialect::quoteName(suffixed(index.name, table.scope, yearSuffix)),
                    createIndexStatement(table, index, yearSuffix, dialect)};
        }
    }
    for (const Table& table : companyTables()) {
        for (const Index& index : table.indexes) {
            if (index.name.compare(indexName, Qt::CaseInsensitive) == 0)
                return {u"DROP INDEX IF EXISTS "_s + Dialect::quoteName(index.name),
                        createIndexStatement(table, index, {}, dialect)};
        }
    }
    return {};
}

QString addColumnStatement(const Table& table, const Column& column, const QString& yearSuffix,
                           const Dialect& dialect)
{
    // An added column cannot be the row key or a NOT NULL column without a default: it joins as
    // a plain nullable column of its type, with its default and its width check.
    Column added = column;
    added.identity = false;
    // A NOT NULL column keeps the constraint only if it has a default to fill existing rows.
    if (added.defaultValue.isEmpty())
        added.notNull = false;
    return u"ALTER TABLE "_s + Dialect::quoteName(storedName(table, yearSuffix)) + u" ADD COLUMN "_s +
           columnDefinition(added, false, dialect);
}

QString createViewStatement(const View& view, const QString& yearSuffix)
{
    // QString::arg fills the select's lowest-numbered placeholder, at every place it appears, with
    // the year suffix.
    return u"CREATE VIEW "_s + Dialect::quoteName(storedName(view, yearSuffix)) + u" AS "_s +
           view.select.arg(yearSuffix);
}

QStringList yearIndexUpgradeStatements(const QString& yearSuffix, const Dialect& dialect)
{
    QStringList statements;
    // A name that no table declares adds no statements. Because each rebuild begins with DROP
    // INDEX IF EXISTS, the whole list can run again.
    for (const QString& index :
         {u"IX_ac_t_ny$Sanads_Type"_s, u"IX_ac_t_ny$Sanads_SanadNo"_s, u"IX_ac_t_ny$Foroosh_Tarikh"_s,
          u"IX_ac_t_ny$DCheck_Radif"_s, u"IX_ac_t_ny$PCheck_Radif"_s})
        statements += rebuildIndexStatements(index, yearSuffix, dialect);
    return statements;
}

} // namespace db::schema
