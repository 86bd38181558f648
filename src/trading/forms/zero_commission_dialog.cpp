/*
 * Shows the zero-commission waybills in a grid with two buttons and turns a choice into the
 * openReceipt signal. The constructor sets up the columns and wiring and then loads the rows.
 * reload refills the grid from zeroCommissionRows. openCurrent reads the focused row through
 * currentLadingNo and emits the signal only for a nonzero number.
 */
#include "trading/forms/zero_commission_dialog.h"

#include "db/error.h"
#include "ui/screen_parts.h"
#include "trading/zero_commission.h"
#include "ui/agrid.h"
#include "ui/prompt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

ZeroCommissionDialog::ZeroCommissionDialog(ui::FormContext context, QWidget* parent)
    : ui::AForm(u"FZeroCommission"_s, parent, std::move(context))
{
    setWindowTitle(u"حق العمل صفر"_s);
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    ui::AGridColumn radif = ui::ListColumn(u"Radif"_s, u"رديف"_s, 45, 0);
    radif.Radif = true;
    ui::AGridColumn total = ui::ListColumn(u"FSumFi"_s, u"جمع فروش"_s, 120, 0);
    total.BoxStyle = ui::EditCommaNumeric;
    total.Value = ui::ANumber;
    total.hasJam = true;
    ui::AGridColumn ladingNo = ui::ListColumn(u"LadingNo"_s, u"ش بارنامه"_s, 80, 0);
    ladingNo.Value = ui::ANumber;
    m_grid->setColumns({radif, ui::ListColumn(u"Tarikh"_s, u"تاريخ"_s, 90, 0), ladingNo,
                        ui::ListColumn(u"AccNo"_s, u"کد صاحب بار"_s, 85, 0),
                        ui::ListColumn(u"AccOnvan"_s, u"نام صاحب بار"_s, 200),
                        ui::ListColumn(u"Kala"_s, u"کالاها"_s, 250), total});

    m_open = ui::KeyButton(this, u"BitBtn1"_s, u"ديدن بارنامه (F2)"_s);
    auto* exit = ui::KeyButton(this, u"BitBtn2"_s, u"خروج (Esc)"_s);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_open);
    bar->addWidget(exit);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bar);
    resize(900, 500);

    connect(m_open, &QPushButton::clicked, this, &ZeroCommissionDialog::openCurrent);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Enter, a double click whose action is ExistRow, and the open button all end in openCurrent;
    // a double click with any other action does nothing.
    connect(m_grid, &ui::AGrid::OnAEnter, this, [this] { openCurrent(); });
    connect(m_grid, &ui::AGrid::OnADblClick, this, [this](ui::AGrid*, ui::tMouseActionType action) {
        if (action == ui::ExistRow)
            openCurrent();
    });
    // The first load runs once the grid and its wiring exist.
    reload();
}

void ZeroCommissionDialog::reload()
{
    // With the books closed, no query runs and the grid keeps whatever it already holds.
    if (!context().isOpen())
        return;
    try {
        m_grid->InitialForUseQuery(zeroCommissionRows(context().books), false);
    } catch (const db::Error& e) {
        ui::Prompt::current().error(e.message());
    }
}

int ZeroCommissionDialog::currentLadingNo() const
{
    const int row = m_grid->vFocusedRow();
    // Only a focused row above 0 is read; otherwise the result is 0, which openCurrent treats as
    // nothing to open. The 64-bit number is narrowed to int.
    return row > 0 ? int(m_grid->model()->GetInt(row, u"LadingNo"_s)) : 0;
}

void ZeroCommissionDialog::openCurrent()
{
    const int ladingNo = currentLadingNo();
    if (ladingNo != 0)
        emit openReceipt(ladingNo);
}

} // namespace trading::forms
