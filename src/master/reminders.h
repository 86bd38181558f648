#pragma once

#include "db/books.h"
#include "db/row_source.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace master {

// One line of a day's reminders.
struct Reminder {
    QString sharh;
    bool done = false;
};

// The office's dated reminders "يادآوري" (`pb_t_nn$Reminder`), shared by every fiscal year. A
// day's rows are always rewritten together; Status is 1 for not done, 2 for done.
class Reminders {
public:
    explicit Reminders(db::Books books);

    static QString doneText();    // "انجام شده"
    static QString notDoneText(); // "انجام نشده"

    QList<Reminder> day(const QString& date) const;
    // Replaces the day's rows by the lines whose text is not blank, in one transaction; a day
    // of blank lines only is left without reminders. Throws db::Error when refused.
    void saveDay(const QString& date, const QList<Reminder>& lines);
    void deleteDay(const QString& date);

    // The nearest earlier or later date that has reminders.
    std::optional<QString> previousDate(const QString& date) const;
    std::optional<QString> nextDate(const QString& date) const;

    // Reminders not done: how many, and the list by date (Tarikh, Sharh).
    int openCount() const;
    std::unique_ptr<db::RowSource> openList() const;

private:
    db::Books m_books;
};

} // namespace master
