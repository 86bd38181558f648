#pragma once

// A company after a small market day, built through the services as the screens would have
// stored it, for runs that walk every screen over books holding a little of everything:
//
//   1403/05/10  waybill 1 of consignor 500003 (apples, oranges) received with its costs and
//               sold in part to buyer 300002 and to cash
//   1403/05/11  the rest of waybill 1 sold to 300002 and 300003, waybill 1 settled at 10 %;
//               waybill 2 of consignor 500002 (bananas, pomegranates) received and sold in part
//               (left open); 300003 pays 2,000,000 in cash; 300002 pays by cheque 3,000,000
//   1403/05/12  500003 paid 15,000,000 and 300002 pays 8,700,000 through the cash box; the
//               cheque of 300002 spent to 500003; 300003 pays by cheque 5,000,000 (kept in
//               hand); our cheques on bank 120001: 2,000,000 to 500003 passed the same day,
//               4,000,000 to 500002 due 1403/06/20
#include "db/books.h"

#include <QString>

namespace testsupport {

namespace marketday {
inline const QString Day1 = QStringLiteral("1403/05/10");
inline const QString Day2 = QStringLiteral("1403/05/11");
inline const QString Day3 = QStringLiteral("1403/05/12"); // the working date of the runs
inline const QString Bank = QStringLiteral("120001");
} // namespace marketday

// Writes the market day into fresh books (those of a new TempBooks); throws std::runtime_error
// naming the step a service refused.
void buildMarketDay(const db::Books& books);

} // namespace testsupport
