#pragma once

#include <QString>

namespace db {

// What a look at a file says about it as a company database: a backup the user picked, a backup
// just written, a company about to be opened.
enum class FileVerdict {
    Good,
    Missing,       // no such file
    NotDatabase,   // not a database of the engine (a random file, an empty one)
    Damaged,       // a database that fails the engine's integrity check or cannot be read
    NotCompany,    // a database, but not a company of this program
    UnknownLayout, // a company whose layout stamp this program cannot read
    Newer,         // a company made by a newer program: never opened for writing
};

struct CompanyFileCheck {
    FileVerdict verdict = FileVerdict::Missing;
    QString message;      // why it was refused, in Persian; empty when good
    QString stamp;        // the layout stamp as stored
    QString year;         // the fiscal year it opens on
    QString businessName; // T1 of its settings
    qint64 bytes = 0;

    bool ok() const { return verdict == FileVerdict::Good; }
};

enum class CheckDepth {
    Layout, // the tables and the stamp: quick enough for every start
    Full,   // and every page through the engine's integrity check
};

// The refusals of a layout this program cannot open, also given by the upgrade.
QString unknownLayoutMessage(const QString& fileName, const QString& stamp);
QString newerLayoutMessage(const QString& fileName, const QString& stamp);

// Looks at the file through a read-only handle; nothing in it is changed.
CompanyFileCheck checkCompanyFile(const QString& path, CheckDepth depth);

// Throws db::Error with the check's message unless the company file at `path` is one this program
// may open for work (looked at read-only, the layout only).
void requireOpenable(const QString& path);

} // namespace db
