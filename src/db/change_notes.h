#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

class Books;

// The program's own notes on what it can do, numbered from 1 in the order they were added; the
// company keeps them in pb_t_nn$Changes with the date they reached it.
const QStringList& programChangeNotes();

struct ChangeNote {
    int id = 0;
    QString date;
    QString text;
};

struct NotesAdded {
    int added = 0;
    bool newFeatures = false; // the company had fewer notes than the program
};

// Adds the notes newer than the newest stored one, dated `workingDate`, in one transaction.
NotesAdded addChangeNotes(const Books& books, const QString& workingDate);

// The dates that have notes, oldest first, and the notes of one date in their order.
QStringList changeNoteDates(const Books& books);
QList<ChangeNote> changeNotesOf(const Books& books, const QString& date);
// The newest date with notes; `fallback` when there is none.
QString newestChangeNoteDate(const Books& books, const QString& fallback);

} // namespace db
