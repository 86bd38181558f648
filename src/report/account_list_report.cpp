/*
 * Builds the account list report: one table of code, name and mobile number for each six-character
 * account number of the year, with the code printed serial first.
 */
#include "report/account_list_report.h"

#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"

namespace report {

using namespace Qt::StringLiterals;

QString printedAccountCode(const QString& accNo)
{
    // Last four characters, two spaces, then the first two: "500002" prints as "0002  50".
    return accNo.right(4) + u"  "_s + accNo.left(2);
}

Report accountListReport(const db::Books& books, const QString& companyName, const QString& address)
{
    Report r;
    r.companyName = companyName;
    r.address = address;
    r.title = u"ليست کد حسابها"_s;
    Table t;
    // Widths are relative shares: 2, 5 and 3 for code, name and mobile.
    const auto column = [&t](const QString& title, int width) {
        Column c;
        c.title = title;
        c.width = width;
        t.columns.append(c);
    };
    column(u"کد حساب"_s, 2);
    column(u"نام حساب"_s, 5);
    column(u"شماره موبايل"_s, 3);
    db::AQuery q(books);
    // Only six-character numbers are listed, in number order.
    q.prepare(u"select Accno, AccOnvan, MobileNo from "_s + books.yearTable(db::tables::Accounts) +
              u" where length(Accno) = 6 order by Accno"_s);
    for (q.open(); !q.Eof(); q.Next())
        t.rows.append({printedAccountCode(q.AsString(u"Accno"_s)), q.AsString(u"AccOnvan"_s),
                       q.AsString(u"MobileNo"_s)});
    r.tables = {t};
    return r;
}

} // namespace report
