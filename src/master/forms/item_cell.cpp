/*
 * Turns an item-code cell's input into a number and a name, using the item list to pick an item
 * and the item dialog to add a missing one.
 */
#include "master/forms/item_cell.h"

#include "master/forms/item_dialog.h"
#include "master/forms/item_list_dialog.h"

#include <QWidget>

namespace master::forms {

ItemCell::ItemCell(db::Books books, QWidget* parent) : m_books(std::move(books)), m_parent(parent) {}

ItemCellValue ItemCell::pick(const ItemListFilter& filter)
{
    ItemChoice choice;
    do {
        choice = ChooseItem(m_books, filter, m_parent);
        m_itemListAnswer = choice.ItemListAnswer;
    } while (choice.SelectedItemNo.isEmpty() && choice.ItemListAnswer == 1);
    if (choice.SelectedItemNo.isEmpty())
        return {};
    return {choice.SelectedItemNo, Items(m_books).name(choice.SelectedItemNo.toLongLong())};
}

ItemCellValue ItemCell::resolve(const QString& code)
{
    bool ok = false;
    const qint64 itemNo = code.trimmed().toLongLong(&ok);
    // Text that is not a number, and 0, resolve to an empty value without opening anything.
    if (!ok || itemNo == 0)
        return {};
    const Items items(m_books);
    if (items.exists(itemNo))
        return {QString::number(itemNo), items.name(itemNo)};
    // The item the dialog added: with gaps refilled it need not be the largest number.
    ItemDialog dialog(m_books, ItemDialog::Add, 0, {}, m_parent);
    dialog.exec();
    if (dialog.LastItemNo() == 0)
        return {};
    return {QString::number(dialog.LastItemNo()), items.name(dialog.LastItemNo())};
}

} // namespace master::forms
