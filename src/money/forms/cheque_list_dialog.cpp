/*
 * Shows a modal list of cheques and returns the chosen one's radif, read from the Radif1 cell of
 * the chosen row, not the row's position in the grid. Each line becomes one record; leaving the
 * list returns 0.
 */
#include "money/forms/cheque_list_dialog.h"

#include "db/row_source.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/screen_parts.h"

#include <QDialog>
#include <QPushButton>

namespace money::forms {

using namespace Qt::StringLiterals;

int ChooseCheque(const QString& title, const QString& partyTitle, bool showAccount,
                 const QList<ChequeListLine>& lines, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"TFListCheckMandeh"_s);
    dialog.setWindowTitle(title);
    dialog.resize(820, 460);
    auto* exit = ui::KeyButton(&dialog, u"BtnExit"_s, u"خروج (Esc)"_s);
    ui::AGrid* grid = ui::LayOutList(
        &dialog,
        {ui::ListColumn(u"Radif1"_s, u"رديف"_s, 50, 0), ui::ListColumn(u"CheckDate"_s, u"تاريخ چک"_s, 90, 0),
         ui::ListColumn(u"CheckNo"_s, u"شماره چک"_s, 90, 0),
         ui::ListColumn(u"BankName"_s, u"نام بانک"_s, 150), ui::ListColumn(u"CustName"_s, partyTitle, 170),
         ui::ListColumn(u"Account"_s, u"شماره حساب"_s, 100, 0, !showAccount),
         ui::ScreenColumn(u"Amount"_s, u"مبلغ چک"_s, 120, true, true)},
        u"CustName"_s, {exit});
    // Stays 0 when the dialog is left with Esc or the exit button.
    int chosen = 0;
    ui::OnChoice(
        grid, &dialog,
        [&](int row) {
            // A line whose radif is 0 cannot be told apart from leaving the list.
            chosen = row > 0 ? grid->model()->GetText(row, u"Radif1"_s).toInt() : 0;
            dialog.accept();
        },
        [&dialog] { dialog.reject(); });
    QObject::connect(exit, &QPushButton::clicked, &dialog, &QDialog::reject);
    QList<db::Record> records;
    for (const ChequeListLine& l : lines) {
        db::Record r;
        r.append(u"Radif1"_s, l.radif);
        r.append(u"CheckDate"_s, l.checkDate);
        r.append(u"CheckNo"_s, l.checkNo);
        r.append(u"BankName"_s, l.bank);
        r.append(u"CustName"_s, l.party);
        r.append(u"Account"_s, l.account);
        r.append(u"Amount"_s, l.amount);
        records.append(r);
    }
    // Records are appended in the order of lines; the grid's own ordering is left to LayOutList
    // and ShowRows.
    ui::ShowRows(grid, std::make_unique<db::RecordRows>(records));
    ui::BindFunctionKeys(&dialog);
    grid->setFocus(); // Enter chooses the current row from the start
    // The choice lambdas capture locals by reference, which is sound because exec() does not
    // return until the dialog is done.
    dialog.exec();
    return chosen;
}

} // namespace money::forms
