/*
 * A one-box dialog that adds or renames an item through Items. The name box is limited to the
 * ItemName column and is pre-filled only for a rename.
 */
#include "master/forms/item_dialog.h"

#include "db/schema/table_names.h"
#include "ui/aedit.h"
#include "ui/column_limits.h"
#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QPushButton>

namespace master::forms {

using namespace Qt::StringLiterals;

ItemDialog::ItemDialog(db::Books books, int ItemFormMode, int itemNo, const QString& name, QWidget* parent)
    : QDialog(parent), m_items(std::move(books)), m_mode(ItemFormMode), m_itemNo(itemNo)
{
    setObjectName(u"FNewItem"_s);
    setWindowTitle(u"کالاي جديد"_s);
    m_nameEdit = new ui::AEdit(this);
    ui::LimitToColumn(m_nameEdit, db::tables::Items, u"ItemName"_s);
    m_nameEdit->setMinimumWidth(220);
    if (m_mode == Rename)
        m_nameEdit->setText(name);
    const ui::OkCancel buttons = ui::LayOutOneBox(this, u"نام كالاي جديد :"_s, m_nameEdit);
    connect(buttons.ok, &QPushButton::clicked, this, &ItemDialog::save);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);
}

void ItemDialog::save()
{
    ItemSaveResult r;
    // r is read only when Guarded reports success, since otherwise it was never assigned.
    const bool stored = ui::Guarded(u"ذخیره کالا"_s, [&] {
        r = m_mode == Rename ? m_items.rename(m_itemNo, m_nameEdit->text()) : m_items.add(m_nameEdit->text());
    });
    if (!stored) {
        m_nameEdit->setFocus(); // the typed name stays; the store wrote nothing
        return;
    }
    ui::ShowMessage(r.message);
    if (r.saved)
        m_lastItemNo = r.itemNo;
    // The result decides whether the dialog closes; otherwise the focus returns to the name so it
    // can be corrected.
    if (r.closes)
        accept();
    else
        m_nameEdit->setFocus();
}

} // namespace master::forms
