#pragma once

namespace db {
class Books;
}

namespace ui {

class AComboBox;

// Fills the combo box from its TableName, FieldName, TableFilter and Lookup (see db/value_lists.h).
void Load(AComboBox& combo, const db::Books& books);

} // namespace ui
