#pragma once

#include "accounting/statement.h"

#include <QString>

namespace accounting {

// The operation a statement line came from (" عمليات ورودی (F7)").
struct StatementSource {
    enum class Kind {
        None,            // a row of another fiscal year, or the brought-forward row
        GoodsReceipt,    // 'K': the goods receipt of `key` (a waybill)
        SalesGrid,       // 'F': that goods receipt and its sales grid at `row`
        Settlement,      // 'BB': that goods receipt and its waybill settlement
        DailyCash,       // 'D', 'DD': the receipts and payments of `date`
        OpeningCapital,  // 'S': the opening capital of `date`
        IssuedCheque,    // 'CS': the issued cheque numbered `key`
        LadingOfSale,    // 'FD': the goods receipt of the line's waybill
        CashInvoice,     // 'FF': the cash-sale invoice `key`
        ReceivedCheque,  // 'CD': the received cheque numbered `key`
        OutOfTownInvoice // any other type: the out-of-town invoice `key` (FCityNo)
    };
    Kind kind = Kind::None;
    QString key;
    QString date;
    int row = 0;
    qint64 ladingNo = 0; // the line's LadingNo: a cheque line's cheque row number
    QString refusal;     // the message when nothing may be opened
};

// Where a row of the statement screen leads. A row of another fiscal year is refused with
// "عمليات انتخاب شده مربوط به سال جاري نميباشد و امکان نمايش وجود ندارد".
StatementSource sourceOf(const StatementRow& row, int currentYear);

} // namespace accounting
