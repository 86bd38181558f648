/*
 * Puts a prepared report either into the program's report preview or, after the user picks a
 * printer, straight onto paper. Both paths return whether the sheet ended up printed, so the
 * caller can act on a real print only.
 */
#include "trading/forms/settlement_sheet_preview.h"

#include "report/forms/report_preview.h"
#include "report/report_layout.h"

#include <QPrintDialog>
#include <QPrinter>

namespace trading::forms {

using namespace Qt::StringLiterals;

QString SettlementSheetPreview::caption()
{
    return u"صافی"_s;
}

bool SettlementSheetPreview::preview(const report::Report& sheet, int ladingNo, QWidget* parent)
{
    // The dialog lives on the stack, so exec blocks until the user closes it.
    report::ReportPreview dialog(sheet, parent);
    dialog.setObjectName(u"FRPBarNameh"_s);
    dialog.setWindowTitle(caption());
    // The saved files are named after the waybill.
    dialog.setSuggestedFileName(caption() + u' ' + QString::number(ladingNo));
    // The preview closes itself with Accepted once it has printed.
    return dialog.exec() == QDialog::Accepted;
}

bool SettlementSheetPreview::print(const report::Report& sheet, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The page layout comes from the report, so the printer dialog opens with the sheet's paper
    // settings already set.
    printer.setPageLayout(report::pageLayout(sheet));
    QPrintDialog dialog(&printer, parent);
    // Cancelling the printer dialog counts as not printed.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return report::printReport(sheet, printer);
}

} // namespace trading::forms
