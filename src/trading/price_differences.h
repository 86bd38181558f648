#pragma once

#include "accounting/statement_lines.h"
#include "accounting/statement_showing.h"

#include <QList>
#include <QString>

namespace db {
class Books;
}

// The statement of price differences "تفاوت فی بارنامه و فی فروش": every sale of a consignor's
// waybills that carries a waybill price, with the difference between that price and the sale
// price over the sale's weight, listed as the statement screen lists journal lines.
namespace trading {

// The sales of the open fiscal year of `books`, dated in the range, of the consignor's waybills
// with a waybill price (FiBarnameh > 0), by date and row: Bed = Weight × (FiBarnameh − Fi) when
// the waybill price is above the sale price, Bes the same the other way, Fi the difference; type
// 'F', the waybill as reference and the sale's row of the grid.
QList<accounting::StatementLine> priceDifferenceLines(const db::Books& books, const QString& accNo,
                                                      const QString& fromDate, const QString& toDate);

// The statement screen's showing of the price differences, fiscal year by fiscal year (a line of
// another year keeps its year, so it opens nothing), with the running balance over all of them;
// the screen's rows are written to `ac_t_nn$SooratHesab` for the operator. With "since the last
// settlement" the range starts after the consignor's account last stood at 0. An account the user
// may not see shows nothing.
accounting::PrintedShowing priceDifferenceStatement(const db::Books& books,
                                                    const accounting::StatementContext& context,
                                                    const accounting::StatementRequest& request);

} // namespace trading
