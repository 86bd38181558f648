#pragma once

#include "db/layout_stamp.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

class Books;

// One step of the company layout after the first one. Each runs in its own transaction, at the
// end of which the stamp moves to its number, so a step is never run twice on one file and a
// failure leaves the file at the step before. Add a step at the end of migrations(), never in
// between: stored files carry the numbers.
struct Migration {
    int step = 0;
    QString what; // for the log and the command-line tool
    void (*run)(const Books& books) = nullptr;
};

const QList<Migration>& migrations();

struct UpgradeOptions {
    QString workingDate; // the date the new change notes get
    // Also complete the layout from the declaration when the stamp is current (after a year is
    // created or changed).
    bool force = false;
};

struct UpgradeResult {
    QString stampBefore;
    QString stampAfter;
    QStringList stepsRun; // what of each step that ran
    int notesAdded = 0;
    bool newFeatures = false; // the company had fewer change notes than the program
};

// Brings the open company to the layout this program builds (Patch): a file below the first
// layout is completed from the declaration, then every missing step runs in order, then the
// change notes are added. Running it again changes nothing but the notes' check. A file stamped
// newer than this program, or with a stamp it cannot read, is refused with db::Error before
// anything is written.
UpgradeResult upgradeCompany(const Books& books, const UpgradeOptions& options);

// The layout stamp stored in the company ("" when there is none, or no Vrsn column at all).
QString storedLayoutStamp(const Books& books);

// Creates what the declaration has and the company lacks: company tables, the tables and views
// of every fiscal year it has, columns, indexes, the fixed accounts. Every part is guarded, so it
// can run any number of times; a later step that declares new indexes only calls this.
void completeDeclaredLayout(const Books& books);

} // namespace db
