/*
 * A dialog that adds a new item or renames an existing one. In Rename mode the given name is shown
 * for editing; otherwise the field starts blank. The confirm button calls save, which passes the
 * text to Items::rename or Items::add and acts on the ItemSaveResult. It shows the result's
 * message, remembers the item number when a row was written, and either closes the dialog or
 * returns the focus to the name for correction.
 */
#include "master/forms/tfnewitem.h"

#include "master/forms/form_keys.h"
#include "ui/aedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace master::forms {

using namespace Qt::StringLiterals;

TFNewItem::TFNewItem(db::Books books, int ItemFormMode, int itemNo, const QString& name, QWidget* parent)
    : QDialog(parent), m_items(std::move(books)), m_mode(ItemFormMode), m_itemNo(itemNo)
{
    setObjectName(u"FNewItem"_s);
    setWindowTitle(u"کالاي جديد"_s);
    m_name = new ui::AEdit(this);
    m_name->setObjectName(u"AEdit2"_s);
    m_name->setMaxLength(250);
    m_name->setMinimumWidth(220);
    // The name argument is used only for Rename; in add mode it is ignored.
    if (m_mode == Rename)
        m_name->setText(name);
    auto* ok = new QPushButton(u"تاييد (F2)"_s, this);
    ok->setObjectName(u"BitBtn1"_s);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(u"لغو (Esc)"_s, this);
    cancel->setObjectName(u"BitBtn2"_s);
    cancel->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"نام كالاي جديد :"_s, this));
    row->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &TFNewItem::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    BindFunctionKeys(this);
    m_name->setFocus();
}

void TFNewItem::save()
{
    const ItemSaveResult r =
        m_mode == Rename ? m_items.rename(m_itemNo, m_name->text()) : m_items.add(m_name->text());
    // The message may be empty, for example after a blank name in add mode or an unchanged rename.
    ShowMessage(r.message);
    // m_lastItemNo is updated only when a row was written. An unchanged rename closes the dialog
    // without setting it.
    if (r.saved)
        m_lastItemNo = r.itemNo;
    if (r.closes)
        accept();
    else
        m_name->setFocus();
}

} // namespace master::forms
