#pragma once

#include "foundation/date_text.h"
#include "report/report.h"

#include <QList>
#include <QString>

#include <functional>

namespace db {
class Books;
}

// Printing the settlement sheets of many waybills at once from the main window.
namespace trading {

class Settlement;

enum class BatchPrintKind {
    UnprintedOfDays, // "چاپ صافی بارنامه هاي روز" (N67, tool button BB6): never printed, in the range
    OfConsignor, // "چاپ صافی بارنامه هاي صاحب بار" (N73): the consignor's, in the range
    UnprintedOfConsignor, // "چاپ صافی بارنامه هاي چاپ نشده" (N155): the consignor's never printed
};

// The settled, printable consignments of the kind in the range of `params` (and of its account
// for the consignor's kinds), by date and number.
QList<int> batchPrintWaybills(const db::Books& books, BatchPrintKind kind,
                              const foundation::ReportParams& params);

// "تعداد " + count + " بارنامه چاپ نشده در این بازه تاریخی، به چاپگر ارسال خواهد شد، ادامه می دهید"
QString batchPrintQuestion(int count);
QString batchPrintTitle();       // "نرم افزار کلواران"
QString nothingToPrintMessage(); // "اطلاعاتی برای نمایش وجود ندارد"

struct BatchPrintResult {
    int printed = 0;
    int skipped = 0; // not printable, or without rows
};

// Prepares the plain sheet of every waybill and hands it to `print` (true: printed, the print is
// counted); sheets without rows are skipped. `between` runs after each sheet sent but the last
// (the pause the printer gets).
BatchPrintResult printSettlementSheets(Settlement& settlement, const QList<int>& ladingNos,
                                       const std::function<bool(const report::Report&)>& print,
                                       const std::function<void()>& between = {});

} // namespace trading
