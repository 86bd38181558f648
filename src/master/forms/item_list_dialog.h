#pragma once

#include "db/books.h"
#include "master/items.h"

#include <QDialog>

class QPushButton;

namespace ui {
class AGrid;
}

namespace master::forms {

// The item list "ليست کالاها": the browser of the items (main menu) and the picker of every goods
// grid, which may restrict it with an ItemListFilter.
//
//   ItemListDialog list(books, ItemListFilter::ofWaybill(books, ladingNo), this);
//   list.exec();
//   list.SelectedItemNo(); list.ItemListAnswer();
class ItemListDialog final : public QDialog {
    Q_OBJECT
public:
    ItemListDialog(db::Books books, ItemListFilter ItemListFilter = {}, QWidget* parent = nullptr);

    // The chosen item's number; empty when the list was closed without a choice.
    const QString& SelectedItemNo() const { return m_selectedItemNo; }
    // A number the caller still holds from an earlier showing (cleared by a close without choice).
    void setSelectedItemNo(const QString& itemNo) { m_selectedItemNo = itemNo; }
    // 1 when the user, closing without a choice, answered Yes to "no item?"; 0 otherwise.
    int ItemListAnswer() const { return m_itemListAnswer; }
    // The item the item dialog added or renamed last.
    int LastItemNo() const { return m_lastItemNo; }

    ui::AGrid* grid() const { return m_grid; }

public slots:
    // Esc and the window's close: no choice in this showing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    void chooseRow(int row);
    void openItemDialog(int mode);
    void deleteItem();

    db::Books m_books;
    Items m_items;
    ItemListFilter m_filter;
    QString m_selectedItemNo;
    int m_itemListAnswer = 0;
    int m_lastItemNo = 0;
    ui::AGrid* m_grid;
};

// One showing of the list: what it hands back.
struct ItemChoice {
    QString SelectedItemNo;
    int ItemListAnswer = 0;
};
ItemChoice ChooseItem(const db::Books& books, const ItemListFilter& filter, QWidget* parent,
                      const QString& selectedItemNo = {});

} // namespace master::forms
