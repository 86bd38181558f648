#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

namespace db {

// A statement the engine refused, or a request the database layer cannot carry out. `message()`
// says in Persian what went wrong, for the user; `engineText()` keeps the engine's own words and
// `sql()` the statement that failed, for a bug report.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& sql = {});

    // An engine refusal: the message names its cause (full disk, read-only file, locked book,
    // a text longer than its column…) instead of repeating the engine's English.
    static Error fromEngine(const QSqlError& error, const QString& sql = {});

    const QString& message() const { return m_message; }
    const QString& engineText() const { return m_engineText; }
    const QString& sql() const { return m_sql; }

private:
    QString m_message;
    QString m_engineText;
    QString m_sql;
};

} // namespace db
