#pragma once

#include "db/row_source.h"

#include <memory>

namespace trading {

// The waybills whose commission percentage is 0 ("حق العمل صفر"): date, number, consignor's code
// and name, goods, and the total of their sales (Tarikh, LadingNo, AccNo, AccOnvan, Kala, FSumFi),
// by date and number.
std::unique_ptr<db::RowSource> zeroCommissionRows(const db::Books& books);

} // namespace trading
