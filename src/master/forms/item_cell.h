#pragma once

#include "db/books.h"
#include "master/items.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace master::forms {

// What an item-code cell of a goods grid receives.
struct ItemCellValue {
    QString itemNo; // empty when nothing was chosen
    QString itemName;
};

// The item-code cell of the goods grids, over the item list and the item dialog:
//
//   ItemCell cell(books, this);
//   const ItemCellValue v = cell.pick(ItemListFilter::ofWaybill(books, ladingNo));
//   if (v.itemNo.isEmpty()) ... // refuse the move
class ItemCell {
public:
    ItemCell(db::Books books, QWidget* parent);

    // Entering a cell without a code: the item list (restricted by `filter`), shown again while it
    // comes back without a choice and ItemListAnswer is 1.
    ItemCellValue pick(const ItemListFilter& filter = {});
    // Leaving a cell with a code: an item's number gets its name; a number of no item opens the
    // new-item dialog and the cell gets the item it added (empty when it added none).
    ItemCellValue resolve(const QString& code);

    // The list's answer of its last showing (see ItemListDialog).
    int ItemListAnswer() const { return m_itemListAnswer; }

private:
    db::Books m_books;
    QPointer<QWidget> m_parent;
    int m_itemListAnswer = 0;
};

} // namespace master::forms
