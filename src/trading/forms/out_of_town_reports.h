#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "trading/trading_state.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace report {
struct Report;
}

namespace trading::forms {

// The main window's out-of-town reports: "کليه فروشهاي شهرستانها" (and "وضعيت باربارکني کل
// شهرستانها"), the invoice list of every buyer in a date range; "فروش شهرستان هر مشتری" (and
// "وضعيت باربارکني يک شهرستان"), that of one buyer; "چاپ بارنامه های شهرستان", every truck sheet
// of a buyer in a range sent to the printer without preview.
class OutOfTownReports final : public QObject {
    Q_OBJECT
public:
    OutOfTownReports(db::Books books, TradingState state, foundation::ReportParams& params, int managerFlag,
                     QWidget* parent = nullptr);

    void allBuyers();
    void oneBuyer();
    // The number of sheets printed.
    int printTruckSheets();

    // Replaceable (tests): the range dialogs, the preview and the printer dialog.
    std::function<bool(foundation::ReportParams&)> askDates;
    std::function<bool(foundation::ReportParams&)> askBuyerAndDates;
    std::function<void(const report::Report&)> showReport;
    std::function<std::function<bool(const report::Report&)>()> choosePrinter;

private:
    db::Books m_books;
    TradingState m_state;
    foundation::ReportParams& m_params;
    QPointer<QWidget> m_parent;
};

} // namespace trading::forms
