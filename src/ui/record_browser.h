#pragma once

#include "db/books.h"
#include "db/params.h"
#include "db/query.h"

#include <QString>

#include <optional>

namespace ui {

// The statements behind a form's record browsing: the keys of the records the form's statement
// gives, in order, and the record of one key. Keys are integers, or JalaliDate texts for a date
// key (compared as text). Key values always travel as bound values.
class RecordBrowser {
public:
    // `sql` may hold "?" placeholders of its own, bound from `params` before the key.
    RecordBrowser(db::Books books, QString sql, db::Params params, QString keyField, bool dateKey);

    bool dateKey() const { return m_dateKey; }
    // Largest key + 1 (1 for no records); for a date key the latest date, or `today` when none.
    QString proposedKey(const QString& today) const;
    std::optional<QString> largest() const;
    std::optional<QString> smallest() const;
    std::optional<QString> before(const QString& key) const; // the largest key below
    std::optional<QString> after(const QString& key) const;  // the smallest key above
    bool exists(const QString& key) const;
    // The record of a key (the whole statement for an empty key); `sql` as the form changed it.
    db::AQuery open(const QString& key, const QString& sql) const;
    // The statement LoadPage starts from for a key.
    QString loadStatement(const QString& key) const;

private:
    std::optional<QString> scalarKey(const QString& aggregate, const QString& condition,
                                     const QString& key) const;
    QVariant bound(const QString& key) const;
    db::Params withKey(const QString& key) const;

    db::Books m_books;
    QString m_sql;
    db::Params m_params;
    QString m_key;
    bool m_dateKey;
};

} // namespace ui
