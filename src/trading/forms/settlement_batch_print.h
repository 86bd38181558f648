#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "trading/batch_print.h"
#include "trading/settlement_state.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace trading::forms {

// The main window's batch printing of settlement sheets: "چاپ صافی بارنامه هاي روز" (N67 and the
// tool button BB6), "چاپ صافی بارنامه هاي صاحب بار" (N73) and "چاپ صافی بارنامه هاي چاپ نشده"
// (N155). Each asks for its range (and consignor), lists the waybills, asks before printing the
// unprinted ones, opens the printer dialog once and prints the plain sheet of every waybill,
// pausing between sheets.
class SettlementBatchPrint final : public QObject {
    Q_OBJECT
public:
    SettlementBatchPrint(db::Books books, SettlementConfig config, foundation::ReportParams& params,
                         int managerFlag, QWidget* parent = nullptr);

    // Runs one of the three commands; the result of the printing (nothing when it stopped).
    BatchPrintResult run(BatchPrintKind kind);

    // The range dialogs: DateRangeDialog and AccountDateRangeDialog. Replaceable (tests).
    std::function<bool(foundation::ReportParams&)> askDates;
    std::function<bool(foundation::ReportParams&)> askConsignorAndDates;
    // The printer dialog: what prints one sheet on the chosen printer, or nothing when cancelled.
    std::function<std::function<bool(const report::Report&)>()> choosePrinter;
    int pauseMs = 100; // between two sheets, so the printer keeps up

private:
    db::Books m_books;
    SettlementConfig m_config;
    foundation::ReportParams& m_params;
    QPointer<QWidget> m_parent;
};

} // namespace trading::forms
