/*
 * Runs the dated reminders. day reads one date's lines in ID order and maps the stored status to a
 * done flag. saveDay replaces a whole date inside a transaction by deleting it and then inserting
 * the non-blank lines, so a day is never edited line by line. previousDate and nextDate find the
 * nearest date that has rows, and openCount and openList cover every line not yet done.
 */
#include "master/reminders.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/typed_text.h"

namespace master {

using namespace Qt::StringLiterals;

namespace {

// The values stored in the Status column; no other value is ever written by this code.
constexpr int NotDone = 1;
constexpr int Done = 2;

std::optional<QString> dateOrNone(const QString& date)
{
    return date.isEmpty() ? std::nullopt : std::optional<QString>(date);
}

} // namespace

Reminders::Reminders(db::Books books) : m_books(std::move(books)) {}

QString Reminders::doneText()
{
    return u"انجام شده"_s;
}

QString Reminders::notDoneText()
{
    return u"انجام نشده"_s;
}

QList<Reminder> Reminders::day(const QString& date) const
{
    QList<Reminder> lines;
    db::AQuery q = db::OpenQuery(
        m_books, u"select Sharh, Status from "_s + db::tables::Reminder + u" where Tarikh = ? order by ID"_s,
        {date});
    for (q.First(); !q.Eof(); q.Next())
        lines.append({q.AsString(u"Sharh"_s), q.AsInteger(u"Status"_s) == Done});
    return lines;
}

void Reminders::saveDay(const QString& date, const QList<Reminder>& lines)
{
    db::Transaction tr(m_books);
    // The day's old rows are removed first, so lines dropped by the user disappear and kept lines
    // are not duplicated.
    db::ExecSQL(m_books, u"delete from "_s + db::tables::Reminder + u" where Tarikh = ?"_s, {date});
    for (const Reminder& line : lines) {
        const QString text = foundation::CleanTypedText(line.sharh).trimmed();
        // Blank lines are skipped, so a list of blank lines only leaves the date with no rows.
        if (text.isEmpty())
            continue;
        db::ExecSQL(m_books,
                    u"insert into "_s + db::tables::Reminder + u" (Tarikh, Sharh, Status) values (?, ?, ?)"_s,
                    {date, text, line.done ? Done : NotDone});
    }
    tr.commit();
}

void Reminders::deleteDay(const QString& date)
{
    // A single statement, run without a transaction.
    db::ExecSQL(m_books, u"delete from "_s + db::tables::Reminder + u" where Tarikh = ?"_s, {date});
}

std::optional<QString> Reminders::previousDate(const QString& date) const
{
    // The dates are compared as stored text. When there is no earlier date the result is empty,
    // and dateOrNone turns that into nullopt.
    return dateOrNone(db::ScalarText(
        m_books, u"select max(Tarikh) from "_s + db::tables::Reminder + u" where Tarikh < ?"_s, {date}));
}

std::optional<QString> Reminders::nextDate(const QString& date) const
{
    return dateOrNone(db::ScalarText(
        m_books, u"select min(Tarikh) from "_s + db::tables::Reminder + u" where Tarikh > ?"_s, {date}));
}

int Reminders::openCount() const
{
    // Counts lines with Status NotDone across all dates.
    return int(db::ScalarInt(
        m_books, u"select count(*) from "_s + db::tables::Reminder + u" where Status = ?"_s, {NotDone}));
}

std::unique_ptr<db::RowSource> Reminders::openList() const
{
    return std::make_unique<db::QueryRows>(m_books,
                                           u"select Tarikh, Sharh from "_s + db::tables::Reminder +
                                               u" where Status = ? order by Tarikh, ID"_s,
                                           db::Params{NotDone});
}

} // namespace master
