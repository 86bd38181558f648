#pragma once

#include "db/company_backup.h"
#include "db/schema_upgrade.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace db {

class SqliteEngine;

struct RestoreOptions {
    QString workingDate;                       // the date the upgrade's new change notes get
    QDateTime now;                             // names the file kept aside (the clock's time when invalid)
    CopyProgress progress;                     // the copy of the backup
    std::function<void(const QString&)> stage; // "checked", "copied", "aside", "swapped", "upgraded"
    // Closes every connection of this program to the company; called before its file is replaced.
    std::function<void()> releaseCompany;
};

struct RestoreOutcome {
    CompanyFileCheck backup; // what the check found in the backup
    QString keptAside;       // the company's previous file; empty when there was none
    UpgradeResult upgrade;
};

// "عمليات بازيابي با موفقيت انجام شد"
QString restoreDoneText();

// Replaces the file of company `dbName` with the backup `backupFile`. The backup is checked first
// (a database of the engine, sound, a company of a layout this program can upgrade); one that
// fails is refused and nothing is touched. A good one is copied next to the company under a
// temporary name, the company's file is kept as companies/<dbName>.before-restore-<date-time>.sqlite
// and the copy takes its place in one rename; the restored file is then opened and upgraded. Any
// failure after the rename puts the previous file back. At every moment the company's name holds
// either the previous or the restored file, so a crash leaves one of them. Throws db::Error with a
// Persian message.
RestoreOutcome restoreCompany(const SqliteEngine& engine, const QString& dbName, const QString& backupFile,
                              const RestoreOptions& options);

} // namespace db
