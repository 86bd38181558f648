#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Books;
}

namespace testsupport {

// Every table's and index's name, every table's columns, and every row of every table as text, in
// a fixed order: two snapshots are equal when the two databases hold the same.
QStringList companySnapshot(const db::Books& books);
// The same of a database file, read through a handle of its own.
QStringList companySnapshot(const QString& path);
// The names and columns only: which tables, columns and indexes a database has.
QStringList layoutSnapshot(const db::Books& books);
// The columns of an index in order, joined by commas, from SQLite's description or the server's
// catalogue (where they are in lower case).
QString indexColumns(const db::Books& books, const QString& index);

} // namespace testsupport
