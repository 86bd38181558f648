#include "master/forms/item_dialog.h"

#include "master/forms/screen_parts.h"
#include "ui/aedit.h"

#include <QPushButton>

namespace master::forms {

using namespace Qt::StringLiterals;

ItemDialog::ItemDialog(db::Books books, int ItemFormMode, int itemNo, const QString& name, QWidget* parent)
    : QDialog(parent), m_items(std::move(books)), m_mode(ItemFormMode), m_itemNo(itemNo)
{
    setObjectName(u"FNewItem"_s);
    setWindowTitle(u"کالاي جديد"_s);
    m_name = new ui::AEdit(this);
    m_name->setObjectName(u"AEdit2"_s);
    m_name->setMaxLength(250);
    m_name->setMinimumWidth(220);
    if (m_mode == Rename)
        m_name->setText(name);
    const OkCancel buttons = LayOutOneBox(this, u"نام كالاي جديد :"_s, m_name);
    connect(buttons.ok, &QPushButton::clicked, this, &ItemDialog::save);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    BindFunctionKeys(this);
}

void ItemDialog::save()
{
    const ItemSaveResult r =
        m_mode == Rename ? m_items.rename(m_itemNo, m_name->text()) : m_items.add(m_name->text());
    ShowMessage(r.message);
    if (r.saved)
        m_lastItemNo = r.itemNo;
    if (r.closes)
        accept();
    else
        m_name->setFocus();
}

} // namespace master::forms
