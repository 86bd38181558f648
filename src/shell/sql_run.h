#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

// The few statement helpers the shell's services use. Values always travel as bound
// parameters; a statement the engine refuses throws SqlError with the engine's text.
namespace shell::sql {

class SqlError : public std::runtime_error {
public:
    SqlError(const QString& message, const QString& statement);
    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

QSqlQuery Run(const QSqlDatabase& db, const QString& text, const QVariantList& values = {});
// First column of the first row; an invalid QVariant when there is no row.
QVariant Scalar(const QSqlDatabase& db, const QString& text, const QVariantList& values = {});
QString ScalarText(const QSqlDatabase& db, const QString& text, const QVariantList& values = {});
qint64 ScalarInt(const QSqlDatabase& db, const QString& text, const QVariantList& values = {});

// Commits on commit(), rolls back when left without it.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace shell::sql
