#pragma once

#include "db/books.h"
#include "db/params.h"
#include "db/record.h"

#include <QString>

#include <optional>

namespace db {

// The records a screen browses with its previous/next buttons: the keys of the records a service's
// statement gives, in order, and the record of one key. Keys are integers, or JalaliDate texts for
// a date key (compared as text). Key values always travel as bound values. The key field is also
// the name of the screen's key control.
class RecordBrowser {
public:
    // `sql` may hold "?" placeholders of its own, bound from `params` before the key.
    RecordBrowser(Books books, QString sql, Params params, QString keyField, bool dateKey);

    const QString& keyField() const { return m_key; }

    bool dateKey() const { return m_dateKey; }
    // Largest key + 1 (1 for no records); for a date key the latest date, or `today` when none.
    QString proposedKey(const QString& today) const;
    std::optional<QString> largest() const;
    std::optional<QString> smallest() const;
    std::optional<QString> before(const QString& key) const; // the largest key below
    std::optional<QString> after(const QString& key) const;  // the smallest key above
    bool exists(const QString& key) const;
    // The record of a key (the first record for an empty key); nothing when there is none.
    std::optional<Record> record(const QString& key) const;

private:
    std::optional<QString> scalarKey(const QString& aggregate, const QString& condition,
                                     const QString& key) const;
    QVariant bound(const QString& key) const;
    Params withKey(const QString& key) const;

    Books m_books;
    QString m_sql;
    Params m_params;
    QString m_key;
    bool m_dateKey;
};

} // namespace db
