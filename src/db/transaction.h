#pragma once

#include <memory>

namespace db {

class Books;
class Connection;

// All-or-nothing writing. Begun on construction; commit() makes it stick; leaving the scope
// without commit() (an exception, an early return) rolls everything back.
//
//   db::Transaction t(books);
//   ExecSQL(books, deleteOldLines, {ladingNo});
//   ExecSQL(books, insertNewLines, {...});
//   t.commit();
//
// Nesting is safe: a service that opens a transaction may call another that opens its own. The
// inner one is a savepoint: its rollback undoes only its own part, and nothing is written until
// the outermost commits. The outermost takes the write lock at once (BEGIN IMMEDIATE), so a
// read-then-write inside it cannot collide with another workstation.
class Transaction {
public:
    explicit Transaction(const Books& books);
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Connection& m_connection;
    int m_depth; // 1 for the outermost
    bool m_active = true;
};

} // namespace db
