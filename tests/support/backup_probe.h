#pragma once

#include "db/books.h"

#include <QString>
#include <QStringList>

namespace testsupport {

class TempBooks;

// The books a backup of `temp`'s company holds, to read what it kept: the file itself, or on a
// server the archive restored as a company of its own (dropped with `temp`).
db::Books openBackup(const TempBooks& temp, const QString& file);

// Changes what a backup of `temp`'s company holds, as an older or a newer program would have
// written it: the statements run on the file, or on a server on the archive restored, which is
// then written back to `file`.
void changeBackup(const TempBooks& temp, const QString& file, const QStringList& statements);

// The previous companies a restore of `temp`'s company kept aside: the files
// "<DBName>.before-restore-…" of the companies folder, or the server's databases
// "<database>_before_restore_…"; and one of them opened.
QStringList keptAside(const TempBooks& temp);
db::Books openKeptAside(const TempBooks& temp, const QString& name);

// The server's databases whose names start with that of `temp`'s company (the company, those
// kept aside, one half restored), sorted.
QStringList companyDatabases(const TempBooks& temp);

// What the company holds, to compare before and after a refused change: the file's bytes, or
// every row on a server. A closed connection of `temp` stays closed.
QStringList storedCompany(const TempBooks& temp);

} // namespace testsupport
