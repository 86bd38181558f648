#pragma once

#include "db/books.h"
#include "master/items.h"

#include <QDialog>

namespace ui {
class AEdit;
}

namespace master::forms {

// The item dialog "کالاي جديد": adds an item (ItemFormMode 0) or renames one (1).
class ItemDialog final : public QDialog {
    Q_OBJECT
public:
    enum Mode { Add = 0, Rename = 1 };

    // For a rename, `itemNo` and `name` are the list's current row.
    ItemDialog(db::Books books, int ItemFormMode, int itemNo = 0, const QString& name = {},
               QWidget* parent = nullptr);

    int ItemFormMode() const { return m_mode; }
    // The item added or renamed by the last save; 0 when none.
    int LastItemNo() const { return m_lastItemNo; }
    ui::AEdit* nameEdit() const { return m_nameEdit; }

private:
    void save();

    Items m_items;
    int m_mode;
    int m_itemNo;
    int m_lastItemNo = 0;
    ui::AEdit* m_nameEdit;
};

} // namespace master::forms
