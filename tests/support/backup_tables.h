#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The tables a backup the program wrote holds, spelt as the books declare them and sorted: a
// company file's under SQLite, a pg_dump archive's when the tests use a server.
QStringList backupTables(const QString& file);

} // namespace testsupport
