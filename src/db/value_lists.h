#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Books;

// The lists of values a combo box or a grid column offers: the distinct values of a field of a
// table, in order. A table name without "$", or a fiscal-year table written without its year,
// gets the year suffix.
QString ListTableName(const Books& books, const QString& table);

struct ValueList {
    QStringList items;
    QStringList codes; // the code of each value; empty without a code field
};
// A combo box's list, with a code field (`lookup`) when one is named. The filter is the form's
// own condition; one that begins with "And" gets "1=1" in front.
ValueList LoadComboList(const Books& books, const QString& table, const QString& field, const QString& filter,
                        const QString& lookup);
// A grid column's list: the column's own clause (written at design time) follows the table as it is.
QStringList LoadColumnList(const Books& books, const QString& table, const QString& field,
                           const QString& clause);

} // namespace db
