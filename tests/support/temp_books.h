#pragma once

#include "db/books.h"
#include "db/engine.h"
#include "db/postgres_engine.h"
#include "db/schema/table_names.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A fresh company database in a temporary folder, for service tests: the company tables, the
// tables of one fiscal year and the fixed rows (groups and fixed accounts, settings), exactly as
// a new company gets them. Everything is deleted when the object goes.
//
//   testsupport::TempBooks temp;                  // company "Kelvaran1", year 1403
//   const db::Books& books = temp.books();
//   db::ExecSQL(books, u"insert into "_s + books.yearTable(db::tables::SanadDate) + u" values (?, ?)"_s,
//               {1, u"1403/01/01"_s});
//   QCOMPARE(db::ScalarInt(temp.reopen(), u"select count(*) from ac_t_ny$SanadDate1403"_s), 1);
//
// The first TempBooks of a year builds the database; later ones copy that file, so a test may
// make a new one per test function cheaply.
//
// The engine: SQLite files, or, when KELVARAN_TEST_POSTGRES names a PostgreSQL server (the folder
// of its Unix socket, or "host:port"; user "kelvaran" or $PGUSER, no password or $PGPASSWORD),
// a database of that server per TempBooks, dropped when it goes. Every test runs unchanged on
// both.
class TempBooks {
public:
    explicit TempBooks(const QString& year = QStringLiteral("1403"));
    ~TempBooks();
    TempBooks(const TempBooks&) = delete;
    TempBooks& operator=(const TempBooks&) = delete;

    const db::Books& books() const { return m_books; }
    // The engine holding the books (SQLite or PostgreSQL).
    const db::Engine& bookEngine() const;
    // The file engine of the data folder (the books are there unless the tests use a server).
    const db::SqliteEngine& engine() const { return *m_engine; }
    QString dataFolder() const { return m_dir.path(); }
    QString dbName() const;      // "Kelvaran1"
    QString companyFile() const; // the database file
    // A second, independent connection to the same company and year (sees only what was
    // committed).
    db::Books reopen() const;
    // What points a kelvaran-cli child process at these books: "--data-dir FOLDER", and
    // "--server USER@HOST:PORT/CATALOG" when they are on a server.
    QStringList cliArguments() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::SqliteEngine> m_engine;
    std::unique_ptr<db::PostgresEngine> m_server;
    db::Books m_books;
};

// The server the tests run on, from KELVARAN_TEST_POSTGRES; not set when they run on SQLite.
db::ServerSettings testServer();
bool testsUseServer();

// Another program holding the book's write lock while it lives; the books of `temp` stop waiting
// for it after a moment instead of the usual five seconds, so a store is refused at once.
class BookLock {
public:
    explicit BookLock(const TempBooks& temp);
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    void release();

private:
    db::Books m_other;
    bool m_held = true;
};

} // namespace testsupport
