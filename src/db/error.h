#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A statement the engine refused, or a request the database layer cannot carry out. `message()`
// is the engine's own text (shown to the user unchanged); `sql()` is the statement that failed,
// so the command wrapper can offer it for a bug report.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& sql = {});

    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }

private:
    QString m_message;
    QString m_sql;
};

} // namespace db
