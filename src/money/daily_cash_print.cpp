/*
 * Builds the printed forms of the daily cash screen. makeVoucher turns one grid row into a receipt
 * or payment voucher: the party's name, the date, the amount in digits and in words, and, where
 * allowed, the party's balance over all dates. voucherReport lays out a voucher made by
 * makeVoucher as an A5 landscape report. dayListReport builds the day's table from the rows
 * directly. A voucher with an empty title, from a row with neither amount, still yields a report
 * with no voucher lines, so callers check isEmpty first.
 */
#include "money/daily_cash_print.h"

#include "accounting/statement_columns.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "foundation/persian_number.h"
#include "master/account_number.h"
#include "master/accounts.h"

namespace money {

using namespace Qt::StringLiterals;
using accounting::reportColumn;

namespace {

// Drops the sign, so -1500000 and 1500000 print the same grouped digits; the side of a balance is
// given in words instead.
QString grouped(qint64 value)
{
    return foundation::GroupThousands(QString::number(value < 0 ? -value : value));
}

} // namespace

Voucher makeVoucher(const db::Books& books, const DailyCashRow& row, const QString& date,
                    const accounting::StatementContext& context)
{
    Voucher v;
    const QString accNo = row.accNo.trimmed();
    const QString name = master::Accounts(books).name(accNo);
    const QString business = context.businessName;
    qint64 amount = 0;
    // Bed is tested first, so a row with both amounts set gets a payment voucher for its Bed
    // amount only.
    if (row.bed != 0) {
        amount = row.bed;
        v.title = u"قبض پرداخت"_s;
        v.lines = {u"به   "_s + name, u"توسط  "_s + business + u"  پرداخت گرديد"_s};
    } else if (row.bes != 0) {
        amount = row.bes;
        v.title = u"قبض دريافت وجه"_s;
        v.lines = {u"توسط "_s + name, u"به  "_s + business + u"  پرداخت گرديد"_s};
    } else {
        // Leaves the title empty, so isEmpty() is true, and no balance query is run.
        return v;
    }
    v.lines.append(foundation::LongJalaliDate(date));
    v.lines.append(u"مبلغ   ***"_s + grouped(amount) + u"("_s + foundation::NumberToPersian(amount) +
                   u") ***  "_s + context.currencyUnit);
    v.lines.append(u"بابت   "_s + row.sharh);

    // The party's whole balance, all dates; an income account's stays hidden from a user who may
    // not see income balances.
    if (master::IsAccountNumber(accNo) && !context.hidesAccount(accNo)) {
        // The sum covers every row of the account in the year table, whatever its date; coalesce
        // makes an account with no rows give 0. For example, Bed 500 and Bes 800 give -300, which
        // prints as 300 with "بستانکار هستيد".
        const qint64 b = db::ScalarInt(books,
                                       u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                                           books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                                       {accNo});
        // A settled account leaves balanceText empty, and voucherReport then adds no balance line.
        if (b != 0) {
            v.balanceText = u"\""_s + name + u" مبلغ "_s + grouped(b) + u" "_s + context.currencyUnit +
                            (b < 0 ? u" بستانکار هستيد"_s : u" بدهکار هستيد"_s) + u"\""_s;
        }
    }
    return v;
}

report::Report voucherReport(const Voucher& voucher, const accounting::StatementContext& context)
{
    report::Report r;
    r.pageSize = report::PageSize::A5;
    r.orientation = report::Orientation::Landscape;
    r.companyName = context.businessName;
    r.title = voucher.title;
    // The voucher lines keep the order makeVoucher appended them in: party, business, date,
    // amount, purpose.
    for (const QString& line : voucher.lines)
        r.footerTexts.append({line, false, QColor(), report::Align::Start});
    r.footerTexts.append({u"امضاء دريافت کننده"_s, true, QColor(), report::Align::End});
    r.footerTexts.append({u"____________________"_s, false, QColor(), report::Align::End});
    // The balance line comes after the signature line and is added only when there is one.
    if (!voucher.balanceText.isEmpty())
        r.footerTexts.append({voucher.balanceText, false, QColor(), report::Align::Start});
    return r;
}

report::Report dayListReport(const QString& date, const QList<DailyCashRow>& rows,
                             const accounting::StatementContext& context)
{
    report::Report r;
    r.companyName = context.businessName;
    r.title = u"صورت دريافت و پرداخت تاريخ : "_s + date;
    report::Table t;
    t.columns = {reportColumn(u"کدحساب"_s, report::CellKind::Text, 6),
                 reportColumn(u"عنوان حساب"_s, report::CellKind::Text, 16),
                 reportColumn(u"شرح"_s, report::CellKind::Text, 22),
                 reportColumn(u"بدهکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"بستانکار"_s, report::CellKind::Integer, 10, true)};
    for (const DailyCashRow& row : rows) {
        // Blank rows are left out, so they add neither a line nor anything to the sums.
        if (!row.isBlank())
            t.rows.append({row.accNo, row.accOnvan, row.sharh, row.bed, row.bes});
    }
    t.totalsLabel = u"مجموع:"_s;
    r.tables.append(t);
    return r;
}

} // namespace money
