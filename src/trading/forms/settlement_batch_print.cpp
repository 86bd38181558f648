/*
 * Runs one batch-print command from start to finish. It asks for the range, lists the waybills
 * through batchPrintWaybills, asks for confirmation, picks a printer once and prints each sheet
 * through printSettlementSheets. The dialogs and the printer choice are std::function members set
 * in the constructor, so they can be swapped; the ReportParams are shared by reference with the
 * caller. A db::Error from listing or printing ends the run with an error prompt and an empty
 * result.
 */
#include "trading/forms/settlement_batch_print.h"

#include "db/error.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "report/report_layout.h"
#include "trading/forms/trade_screens.h"
#include "trading/settlement.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>


namespace trading::forms {

using namespace Qt::StringLiterals;

SettlementBatchPrint::SettlementBatchPrint(db::Books books, SettlementConfig config,
                                           foundation::ReportParams& params, int managerFlag, QWidget* parent)
    : QObject(parent), m_books(std::move(books)), m_config(std::move(config)), m_params(params),
      m_parent(parent)
{
    askDates = [this](foundation::ReportParams& p) {
        return report::forms::DateRangeDialog::ask(p, m_parent);
    };
    // managerFlag is captured by value because the object keeps no copy of it.
    askConsignorAndDates = [this, managerFlag](foundation::ReportParams& p) {
        report::forms::AccountDateRangeDialog::Options options;
        options.managerFlag = managerFlag;
        return report::forms::AccountDateRangeDialog::ask(m_books, p, options, m_parent);
    };
    choosePrinter = [this] { return ChoosePrinter(m_parent); };
}

BatchPrintResult SettlementBatchPrint::run(BatchPrintKind kind)
{
    // Only the unprinted-of-days command asks for dates alone; the other two also ask for a
    // consignor.
    const bool chosen =
        kind == BatchPrintKind::UnprintedOfDays ? askDates(m_params) : askConsignorAndDates(m_params);
    if (!chosen)
        return {};
    try {
        const QList<int> ladingNos = batchPrintWaybills(m_books, kind, m_params);
        if (ladingNos.isEmpty()) {
            ui::Prompt::current().notice(nothingToPrintMessage());
            return {};
        }
        // The consignor's batch prints without the question; the others ask it with the number of
        // waybills, and any answer other than Yes stops the run.
        if (kind != BatchPrintKind::OfConsignor &&
            ui::Prompt::current().ask(batchPrintQuestion(int(ladingNos.size())), ui::Prompt::Buttons::YesNo,
                                      batchPrintTitle()) != ui::Prompt::Answer::Yes)
            return {};
        // An empty function means the printer dialog was cancelled, so nothing is printed.
        const std::function<bool(const report::Report&)> print = choosePrinter();
        if (!print)
            return {};
        Settlement settlement(m_books, m_config);
        // Copied into a local so that the lambda captures a plain number rather than this.
        const int pause = pauseMs;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The lambda runs between sheets and spins a local event loop for pause milliseconds, e.g.
        // 100 by default.
        const BatchPrintResult result = printSettlementSheets(settlement, ladingNos, print, [pause] {
            // The window keeps painting while the printer takes the sheet.
            QEventLoop loop;
            QTimer::singleShot(pause, &loop, &QEventLoop::quit);
            loop.exec();
        });
        QApplication::restoreOverrideCursor();
        return result;
    } catch (const db::Error& e) {
        // The wait cursor set above is restored here as well as after a normal run.
        QApplication::restoreOverrideCursor();
        ui::Prompt::current().error(e.message());
        return {};
    }
}

} // namespace trading::forms
