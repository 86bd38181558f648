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
    // The same from the engine's own result code and text.
    static Error fromEngine(int code, const QString& engineText, const QString& sql = {});

    const QString& message() const { return m_message; }
    const QString& engineText() const { return m_engineText; }
    const QString& sql() const { return m_sql; }
    // The engine's result code; 0 for a request the database layer refused itself.
    int code() const { return m_code; }
    // The engine refused the values themselves (a missing account, a text too long, a
    // duplicate number), not the disk, the file or the lock: the typed data must change.
    bool aboutTheData() const;

private:
    QString m_message;
    QString m_engineText;
    QString m_sql;
    int m_code = 0;
};

} // namespace db
