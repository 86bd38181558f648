#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace db {

class Connection;

// What every service works on: the open company database and the fiscal year in use. A small value
// type; copies share the connection. A Books without a year (the catalog, a company being built)
// is allowed; asking it for a year table throws.
class Books {
public:
    Books() = default;
    explicit Books(std::shared_ptr<Connection> connection, const QString& yearSuffix = {});

    bool isOpen() const { return m_connection != nullptr; }
    Connection& connection() const; // throws db::Error when not open
    const std::shared_ptr<Connection>& sharedConnection() const { return m_connection; }
    QSqlDatabase database() const;

    const QString& yearSuffix() const { return m_yearSuffix; }
    // Throws db::Error unless `suffix` is four digits (or empty, for no year).
    void setYearSuffix(const QString& suffix);

    // "ac_t_ny$" + name + suffix: yearTable(db::tables::Sanads) → "ac_t_ny$Sanads1403". A name that already
    // carries a prefix ("pb_t_ny$GridSaves") only gets the suffix.
    QString yearTable(const QString& name) const;

private:
    std::shared_ptr<Connection> m_connection;
    QString m_yearSuffix;
};

// A fiscal-year suffix: exactly four ASCII digits.
bool isValidYearSuffix(const QString& suffix);
// A table or column name the database layer will put into SQL text: letters, digits, "_" and "$",
// not starting with a digit or "$".
bool isValidName(const QString& name);

// The table-naming rule: literal + suffix; the empty literal gives the suffix alone. Throws
// db::Error for a missing or malformed suffix or a literal that is not a plain name.
QString YearTable(const Books& books, const QString& literal);

} // namespace db
