#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Books;
}

namespace ui {

class AComboBox;

// The list of a combo box: the distinct values of a field of a table, in order, and with a code
// field (`lookup`) the code of each value. A table name without "$", or a fiscal-year table
// written without its year, gets the year suffix. The filter is the form's own condition; one
// that begins with "And" gets "1=1" in front.
struct ComboList {
    QStringList items;
    QStringList codes; // empty without a code field
};
ComboList LoadComboList(const db::Books& books, const QString& table, const QString& field,
                        const QString& filter, const QString& lookup);

// Fills the combo box from its TableName, FieldName, TableFilter and Lookup.
void Load(AComboBox& combo, const db::Books& books);

} // namespace ui
