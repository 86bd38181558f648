#pragma once

#include "db/company_file_check.h"

#include <QString>

#include <functional>

namespace db {

// Called as a copy goes on: pages done out of pages in all.
using CopyProgress = std::function<void(int done, int total)>;

// Writes a backup of the company file `source` to `target` with the engine's online backup: one
// moment of the database, taken while other connections go on reading and writing it. The copy
// goes to a temporary name in the target's folder, is checked (integrity, a company of a layout
// this program opens) and only then renamed to `target`, replacing a file of that name. Throws
// db::Error with a Persian message; nothing is left under either name then, and a file that was
// at `target` before is still there. Runs on any thread: it opens its own handles.
CompanyFileCheck writeBackup(const QString& source, const QString& target, const CopyProgress& progress = {});

// Copies the database file `source` (with what its write-ahead log holds) into a new file `target`
// as one file without a log; `target` must not be open anywhere. Throws db::Error.
void copyDatabaseFile(const QString& source, const QString& target, const CopyProgress& progress = {});

// Replaces `target` with `source` in one step of the file system, then makes the change durable.
// Throws db::Error when the rename fails (both files are then as they were).
void replaceFile(const QString& source, const QString& target);

} // namespace db
