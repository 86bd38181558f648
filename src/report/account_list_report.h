#pragma once

#include "report/report.h"

namespace db {
class Books;
}

namespace report {

// "ليست کد حسابها" (the account list of the main menu's "ليست و مشخصات حسابها"): every account of
// the year that can carry postings, by number, with its code printed serial first ("0002  50"),
// its name and its mobile number.
Report accountListReport(const db::Books& books, const QString& companyName, const QString& address = {});

// The printed code of an account: its four-digit serial, two blanks, its two-digit group.
QString printedAccountCode(const QString& accNo);

} // namespace report
