// The printed sales invoice: the seller and the buyer, the lines of the same item and price
// merged, the totals, the payment and, when the configuration asks, the customer's whole balance.
#include "trading/sales_invoice.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "report/report.h"
#include "trading/settlement_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using report::Align;
using report::CellKind;

report::Report SalesInvoices::print(const QString& ind, bool showBalance) const
{
    // The invoice is reloaded from the books, so only stored lines print, never the screen's
    // unsaved edits.
    const SalesInvoice invoice = load(ind);
    const InvoiceHeader& h = invoice.header;
    report::Report r;
    r.title = u" فاکتور فروش "_s;
    // The seller's name, address and economic code come from the first Config row. When that table
    // is empty, the three fields print blank.
    db::AQuery config = db::OpenQuery(m_books, u"select T1, T2, T3 from "_s + db::tables::Config);
    r.fields = {{u"فروشنده:"_s, config.Eof() ? QString() : config.AsString(u"T1"_s).trimmed()},
                {u"نشاني:"_s, config.Eof() ? QString() : config.AsString(u"T2"_s).trimmed()},
                {u"کد اقتصادي: "_s, config.Eof() ? QString() : config.AsString(u"T3"_s).trimmed()},
                {u"شماره فاکتور:"_s, h.ind},
                {u"تاريخ فاکتور:"_s, h.tarikh},
                {u"خريدار:"_s, h.accOnvan},
                {u"نشاني:"_s, QString()},
                {u"تلفن:"_s, QString()}};
    r.fieldsPerRow = 3;
    report::Table t;
    t.columns = {{u"رديف"_s, {}, CellKind::Integer, 0, Align::End, 1},
                 {u"کد کالا"_s, {}, CellKind::Integer, 0, Align::End, 1},
                 {u"نام کالا"_s, {}, CellKind::Text, 0, Align::Start, 3},
                 {u"تعداد "_s, {}, CellKind::Integer, 0, Align::End, 1},
                 {u"وزن"_s, {}, CellKind::Decimal, 1, Align::End, 1},
                 {u"قيمت واحد"_s, {}, CellKind::Integer, 0, Align::End, 2},
                 {u"جمع قيمت"_s, {}, CellKind::Integer, 0, Align::End, 2, true},
                 {u"ملاحظات"_s, {}, CellKind::Text, 0, Align::Start, 2}};
    // Lines are grouped by item, name and unit price. Two lines of item 12 at Fi 50000 with
    // weights 10 and 5 print as one row of weight 15, placed where the earlier Radif was, while
    // the same item at another price stays a separate row.
    db::AQuery lines = db::OpenQuery(
        m_books,
        u"select AF.ItemNo, AI.ItemName, AF.Fi, sum(AF.Quantity) Q, sum(AF.Weight) W, sum(AF.SumFi) S from "_s +
            table(db::tables::Foroosh) + u" AF left join "_s + db::tables::Items +
            u" AI on AF.ItemNo = AI.ItemNo where AF.Ind = ? group by AF.ItemNo, AI.ItemName, AF.Fi "_s
            u"order by min(AF.Radif)"_s,
        {h.ind});
    qint64 amounts = 0;
    // Rows are numbered from 1 in print order, not by the stored Radif.
    for (int number = 1; !lines.Eof(); lines.Next(), ++number) {
        // Each row's summed amount is rounded half to even before it is added, so "جمع:" equals
        // the sum of the printed amounts.
        const qint64 amount = foundation::roundHalfEven(lines.AsFloat(u"S"_s));
        amounts += amount;
        t.rows.append({number, lines.AsInteger(u"ItemNo"_s), lines.AsString(u"ItemName"_s),
                       foundation::roundHalfEven(lines.AsFloat(u"Q"_s)), lines.AsFloat(u"W"_s),
                       foundation::roundHalfEven(lines.AsFloat(u"Fi"_s)), amount, QString()});
    }
    r.tables.append(t);
    r.summaryFields = {{u"جمع:"_s, groupedAmount(amounts)}};
    // The cost row appears only for a nonzero cost and is titled with the invoice's own cost
    // title.
    if (h.cost != 0)
        r.summaryFields.append({h.costTitle, groupedAmount(h.cost)});
    r.summaryFields.append({u"تخفيف خريد:"_s, QString()});
    r.summaryFields.append({u"تخفيف کل تعلق گرفته به شما:                            ريال"_s, QString()});
    // The printed amounts plus the cost.
    r.summaryFields.append({u"جمع کل فاکتور:"_s, groupedAmount(amounts + h.cost)});
    r.summaryFields.append({u"مبلغ پرداختي :"_s, groupedAmount(h.payment)});
    if (!h.dsc.trimmed().isEmpty())
        r.summaryFields.append({u"توضيحات:"_s, h.dsc});
    if (showBalance) {
        // This sums Bed − Bes over every journal line of the customer's account in the year's
        // Sanads, including this invoice's own lines once they are stored.
        const qint64 balance = db::ScalarInt(m_books,
                                             u"select coalesce(sum(Bed - Bes), 0) from "_s +
                                                 table(db::tables::Sanads) + u" where AccNo = ?"_s,
                                             {h.accNo});
        r.summaryFields.append({u"کل بدهي شما با احتساب اين فاکتور:"_s, groupedAmount(balance)});
    }
    report::Paragraph buyer;
    buyer.text = u"مهر و امضا خريدار"_s;
    report::Paragraph seller;
    seller.text = u"مهر و امضافروشنده"_s;
    // The buyer's paragraph keeps the default alignment, and the seller's is set to the end side.
    seller.align = Align::End;
    r.footerTexts = {buyer, seller};
    return r;
}

} // namespace trading
