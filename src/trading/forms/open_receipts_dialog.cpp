/*
 * Shows a list of receipt rows in a grid and lets the user take one with the keyboard or mouse.
 * The constructor fills the grid from the given row source. It connects Enter and double click to
 * chooseRow and Esc to reject. chooseRow records the lading number and consignor name of the row,
 * sets the chosen flag and accepts. Callers read chosen(), CurrentLadingNo() and
 * PickedConsignorName() after exec returns; with Esc, chosen() stays false.
 */
#include "trading/forms/open_receipts_dialog.h"

#include "ui/column_kinds.h"
#include "ui/agrid.h"

#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

OpenReceiptsDialog::OpenReceiptsDialog(const GoodsReceipt& receipt, std::unique_ptr<db::RowSource> receipts,
                                       QWidget* parent)
    : QDialog(parent), m_receipt(receipt)
{
    setObjectName(u"FListResid"_s);
    setWindowTitle(u"ليست رسيدهای باز"_s);
    resize(900, 420);
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    m_grid->setColumns({
        ui::RowNumberColumn(),
        ui::DateColumn(u"Tarikh"_s, u"تاريخ"_s, 80),
        ui::NumberColumn(u"LadingNo"_s, u"ش بارنامه"_s, 65, 0, false, false, false),
        ui::TextColumn(u"AccOnvan"_s, u"نام صاحب بار"_s, 150),
        ui::TextColumn(u"Kala"_s, u"کالاهاي مانده"_s, 200),
        ui::TextColumn(u"CarNo"_s, u"ش ماشين"_s, 80),
        ui::NumberColumn(u"ResidNo"_s, u"شماره رسید"_s, 65, 0, false, false, false),
        ui::NumberColumn(u"IQ"_s, u"مانده تعداد"_s, 70, 1, false),
        ui::NumberColumn(u"IW"_s, u"مانده وزن"_s, 75, 1, false),
        ui::TextColumn(u"Fi"_s, u"فی"_s, 40),
    });
    // The look is copied, changed and set back, so the grid's search works on the Kala column.
    ui::AGridLook look = m_grid->model()->look();
    look.SearchField = u"Kala"_s;
    m_grid->model()->setLook(look);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);

    // The row source is moved into the grid, so the dialog keeps no hold on it after this call.
    m_grid->InitialForUseQuery(std::move(receipts), false);
    connect(m_grid, &ui::AGrid::OnAEnter, this,
            [this](ui::AGrid*, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnADblClick, this,
            [this](ui::AGrid*, ui::tMouseActionType, int row, const QString&) { chooseRow(row); });
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
}

void OpenReceiptsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus moves to the grid after the base show, so Enter works at once without a click.
    m_grid->setFocus();
}

void OpenReceiptsDialog::chooseRow(int row)
{
    // Rows are counted from 1. Row 0, and any row past the last filled one, is ignored, which
    // leaves the dialog open and chosen() false.
    if (row < 1 || row > m_grid->model()->LastAffectedRow())
        return;
    m_ladingNo = m_grid->model()->GetInt(row, u"LadingNo"_s);
    // A row without a number stands for a new receipt.
    if (m_ladingNo == 0)
        m_ladingNo = m_receipt.proposedNumber();
    m_consignorName = m_grid->model()->GetText(row, u"AccOnvan"_s);
    m_chosen = true;
    accept();
}

} // namespace trading::forms
