/*
 * Lists the items that match m_filter and lets the user choose one, or add, rename or delete
 * items. Choosing a row sets m_selectedItemNo with answer 0. Rejecting with no selection asks a
 * yes/no question and records 1 for Yes in m_itemListAnswer. ChooseItem returns that answer beside
 * the number, so a caller such as ItemCell can decide to show the list again.
 */
#include "master/forms/item_list_dialog.h"

#include "master/forms/item_dialog.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QPushButton>

namespace master::forms {

using namespace Qt::StringLiterals;

ItemListDialog::ItemListDialog(db::Books books, ItemListFilter ItemListFilter, QWidget* parent)
    : QDialog(parent), m_books(books), m_items(std::move(books)), m_filter(std::move(ItemListFilter))
{
    setObjectName(u"FItemList"_s);
    setWindowTitle(u"ليست کالاها"_s);
    resize(400, 460);

    auto* add = ui::KeyButton(this, u"BtnNew"_s, u"جديد (F6)"_s);
    auto* edit = ui::KeyButton(this, u"BtnEdit"_s, u"ويرايش (F7)"_s);
    auto* del = ui::KeyButton(this, u"BtnDelete"_s, u"حذف (F5)"_s);
    m_grid = ui::LayOutList(
        this,
        {ui::ListColumn(u"ItemNo"_s, u"کد کالا"_s, 70, 0), ui::ListColumn(u"ItemName"_s, u"نام کالا"_s, 250)},
        u"ItemName"_s, {add, edit, del});
    // Escape and the cancel path go through the overridden reject, so its question is asked there.
    ui::OnChoice(
        m_grid, this, [this](int row) { chooseRow(row); }, [this] { reject(); });
    connect(add, &QPushButton::clicked, this, [this] { openItemDialog(ItemDialog::Add); });
    connect(edit, &QPushButton::clicked, this, [this] { openItemDialog(ItemDialog::Rename); });
    ui::ConnectCommand(del, &QPushButton::clicked, this, &ItemListDialog::deleteItem);
    ui::BindFunctionKeys(this);
    reload();
}

void ItemListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void ItemListDialog::reload()
{
    ui::ShowRows(m_grid, m_items.openList(m_filter));
}

void ItemListDialog::chooseRow(int row)
{
    const QString itemNo = row > 0 ? m_grid->model()->GetText(row, u"ItemNo"_s) : QString();
    if (itemNo.isEmpty())
        return;
    m_selectedItemNo = itemNo;
    m_itemListAnswer = 0;
    accept();
}

void ItemListDialog::reject()
{
    // This branch closes without the question and leaves m_itemListAnswer unchanged.
    if (!m_selectedItemNo.isEmpty()) {
        // A number left from an earlier showing is no choice of this one.
        m_selectedItemNo.clear();
    } else {
        const ui::Prompt::Answer a =
            ui::Prompt::current().ask(u" آیا شما هيچ کالايي را انتخاب نمي کنيد؟"_s,
                                      ui::Prompt::Buttons::YesNo, ui::Prompt::systemTitle());
        m_itemListAnswer = a == ui::Prompt::Answer::Yes ? 1 : 0;
    }
    QDialog::reject();
}

void ItemListDialog::openItemDialog(int mode)
{
    const int row = m_grid->vFocusedRow();
    // The current row's number and name are passed in both modes; ItemDialog uses them only for a
    // rename.
    const int itemNo = row > 0 ? int(m_grid->model()->GetInt(row, u"ItemNo"_s)) : 0;
    if (mode == ItemDialog::Rename && itemNo == 0)
        return;
    ItemDialog dialog(m_books, mode, itemNo,
                      row > 0 ? m_grid->model()->GetText(row, u"ItemName"_s) : QString(), this);
    dialog.exec();
    // m_lastItemNo keeps the last added or renamed item across dialogs, so a cancelled dialog
    // still reselects the earlier one after reload.
    if (dialog.LastItemNo() != 0)
        m_lastItemNo = dialog.LastItemNo();
    reload();
    if (m_lastItemNo != 0)
        m_grid->gotoVal(u"ItemNo"_s, QString::number(m_lastItemNo));
}

void ItemListDialog::deleteItem()
{
    const int row = m_grid->vFocusedRow();
    // Both the row and its number are checked, so an empty grid or a blank row is ignored.
    if (row <= 0 || m_grid->model()->GetText(row, u"ItemNo"_s).isEmpty())
        return;
    const int itemNo = int(m_grid->model()->GetInt(row, u"ItemNo"_s));
    const UserMessage refusal = m_items.deleteRefusal(itemNo);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    if (ui::Prompt::current().ask(Items::deleteQuestion(), ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle(),
                                  ui::Prompt::Answer::No) != ui::Prompt::Answer::Yes)
        return;
    // The position is taken before removal and clamped after reload; deleting row 5 of 5 moves the
    // cursor to row 4.
    const int position = m_grid->model()->Radif(row);
    m_items.remove(itemNo);
    reload();
    m_grid->goToRadif(qMin(position, m_grid->model()->rowCount()));
}

ItemChoice ChooseItem(const db::Books& books, const ItemListFilter& filter, QWidget* parent,
                      const QString& selectedItemNo)
{
    // Each call builds a fresh list, so nothing from an earlier showing carries over except
    // selectedItemNo.
    ItemListDialog list(books, filter, parent);
    list.setSelectedItemNo(selectedItemNo);
    list.exec();
    return {list.SelectedItemNo(), list.ItemListAnswer()};
}

} // namespace master::forms
