/*
 * Fills a combo box with the items and codes of the list loaded from the open books by the box's
 * table, field, filter and lookup settings.
 */
#include "ui/combo_list.h"

#include "db/books.h"
#include "db/value_lists.h"
#include "ui/acombobox.h"

namespace ui {

void Load(AComboBox& combo, const db::Books& books)
{
    // When the books are closed or the table or field name is empty, nothing is loaded and the
    // list stays as it was.
    if (!books.isOpen() || combo.TableName.isEmpty() || combo.FieldName.isEmpty())
        return;
    const db::ValueList list =
        db::LoadComboList(books, combo.TableName, combo.FieldName, combo.TableFilter, combo.Lookup);
    combo.setList(list.items, list.codes);
}

} // namespace ui
