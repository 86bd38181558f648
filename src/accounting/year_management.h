#pragma once

#include "db/books.h"

#include <QString>
#include <QStringList>

namespace accounting {

// "تغيير سال مالي" and "حذف سال مالي": moving the program to another existing fiscal year, and
// removing the oldest one.

// The years offered by the change of year: an empty first entry, then the newest year first.
QStringList yearChoices(const db::Books& books);
// "تاريخ نامعتبر" for a year before 1385 or more than two years after the working date's year.
QString changeYearRefusal(const QString& year, const QString& workingDate);
// Puts `books` on `year` (saved as the company's default when asked) and brings its tables to the
// current layout. Throws db::Error for a year the company does not have.
void changeYear(db::Books& books, const QString& year, bool saveAsDefault, const QString& workingDate);

// "شما قادر به حذف سالي که در آن هستيد نمي باشيد" for the year in use; a refusal too for any
// year but the oldest, and for none. Empty when `year` may go.
QString deleteYearRefusal(const db::Books& books, const QString& year);
// The tables (and views) of `year`, as the progress window lists them.
QStringList yearObjects(const db::Books& books, const QString& year);
// Drops every table of `year` in one transaction; throws db::Error when deleteYearRefusal refuses.
void deleteYear(const db::Books& books, const QString& year);

} // namespace accounting
