#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

class Books;

// The field buffer of the row-statement builders: column names with their values, in order.
// Entries are numbered from 1; the builders take the number of the key entry.
//
//   FieldBuffer f;
//   f.add(u"ItemNo"_s, QString(), FieldBuffer::Unquoted);  // the key, numbered by the builder
//   f.add(u"ItemName"_s, name);                             // text, stored exactly as typed
//   const qint64 itemNo = InsertWithNextKey(books, db::tables::Items, f, 1);
//
// Values always travel as bound parameters. A text value of a quoted entry is stored as text
// (the text "null" as NULL); an unquoted entry holds a number (or an expression's text that the
// engine converts): empty means NULL. A non-text QVariant (int, double) is bound as it is; a
// default QVariant() is NULL.
class FieldBuffer {
public:
    enum Quoting { Quoted, Unquoted };
    struct Entry {
        QString name;
        QVariant value;
        bool unquoted = false;
    };
    static constexpr int MaxEntries = 200;

    // Appends an entry and returns its number (1-based). Throws db::Error past 200 entries or for
    // a name that is not a plain column name.
    int add(const QString& name, const QVariant& value, Quoting quoting = Quoted);
    // Replaces the value of an existing entry (by number).
    void setValue(int entry, const QVariant& value);
    void clear() { m_entries.clear(); }

    int count() const { return int(m_entries.size()); }
    const Entry& entry(int number) const;   // 1-based; throws db::Error when out of range
    int indexOf(const QString& name) const; // 1-based, 0 when absent (case ignored)
    const QList<Entry>& entries() const { return m_entries; }

    // What the entry binds: NULL, a number or text (see the class comment). `emptyAsZero` gives
    // an empty unquoted entry 0 instead of NULL.
    static QVariant boundValue(const Entry& e, bool emptyAsZero = false);

private:
    QList<Entry> m_entries;
};

// The row-statement builders. `table` is a stored table name ("ac_t_nn$Tel",
// YearTable(books, "ac_t_ny$Foroosh")).
//
// InsertRow: one INSERT of every entry. Returns 0.
int InsertRow(const Books& books, const QString& table, const FieldBuffer& fields);
// INSERT that gives the key entry the table's largest key + 1 (1 in an empty table; in an empty
// table the other empty unquoted entries are stored as 0). Returns the new key.
qint64 InsertWithNextKey(const Books& books, const QString& table, const FieldBuffer& fields, int keyEntry);
// INSERT, then the largest value of `column`: the identity the row received. Returns that value.
qint64 InsertReturningMax(const Books& books, const QString& table, const FieldBuffer& fields,
                          const QString& column);
// UPDATE of every entry but the key, for the rows whose key column equals the key entry's value.
// Returns the number of rows changed.
qint64 UpdateRow(const Books& books, const QString& table, const FieldBuffer& fields, int keyEntry);
// The table-name rule of InsertRecord and SaveRecord: a year table literal ("ac_t_ny$Foroosh")
// gets the year suffix; a company table ("ac_t_nn$Config", "pb_t_nn$AccessMenu"), a name with "_"
// past its eighth character or one that already ends in a four-digit year stays as it is.
QString ResolveTableName(const Books& books, const QString& literal);
// Resolves the name, then InsertReturningMax when `maxColumn` is given (returning its result),
// else InsertRow (returning 0).
qint64 InsertRecord(const Books& books, const QString& tableLiteral, const FieldBuffer& fields,
                    const QString& maxColumn = {});
// Resolves the name, then updates the row with the key entry's value if there is one, else
// inserts it. Returns 1 when a row was updated, 0 when one was inserted.
int SaveRecord(const Books& books, const QString& tableLiteral, const FieldBuffer& fields, int keyEntry);

} // namespace db
