/*
 * Reads a waybill's sales and turns them into settlement rows, plus two sums over the same sales.
 * readSettlementSales produces the SettlementSale list that groupSettlementRows,
 * waybillPriceDifference and waybillSalesTotal each take, and none of those three touches the
 * database. Grouping goes through RowGroups, which hands out one accumulating row per key and
 * keeps the order in which keys first appear. addSale then adds a sale's quantity, weights and
 * waybill amount into that row.
 */
#include "trading/settlement_rows.h"

#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "trading/settlement_lines.h"

#include <QHash>

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfAwayFromZero;

// Sales come back in Radif order, and because RowGroups keeps first-appearance order, the grouped
// rows follow that order too.
QList<SettlementSale> readSettlementSales(const db::Books& books, int ladingNo)
{
    db::AQuery q(books);
    q.prepare(u"select ItemNo, Quantity, Weight, JamWeight, Fi, SumFi, FiBarnameh from "_s +
              books.yearTable(db::tables::Foroosh) + u" where LadingNo = ? order by Radif"_s);
    q.addBind(ladingNo);
    QList<SettlementSale> sales;
    for (q.open(); !q.Eof(); q.Next()) {
        SettlementSale s;
        s.itemNo = int(q.AsInteger(u"ItemNo"_s));
        s.quantity = q.AsFloat(u"Quantity"_s);
        s.weight = q.AsFloat(u"Weight"_s);
        s.grossWeight = q.AsFloat(u"JamWeight"_s);
        s.salePrice = q.AsFloat(u"Fi"_s);
        s.saleAmount = q.AsFloat(u"SumFi"_s);
        s.typedWaybillPrice = q.AsFloat(u"FiBarnameh"_s);
        sales.append(s);
    }
    return sales;
}

namespace {

// Rows keyed by item and shown price, kept in the order they first appear.
class RowGroups {
public:
    // Creates the row with its item and price on the first use of a key. The reference points into
    // m_rows, so use it before the next call, whose append may move the list. kind keeps the
    // average method's priced rows (2) apart from its unpriced ones (1), although both use price
    // 0.
    SettlementRow& row(int itemNo, double price, int kind = 0)
    {
        const Key key{itemNo, price, kind};
        const auto it = m_index.constFind(key);
        if (it != m_index.cend())
            return m_rows[*it];
        m_index.insert(key, int(m_rows.size()));
        SettlementRow r;
        r.itemNo = itemNo;
        r.waybillPrice = price;
        m_rows.append(r);
        return m_rows.last();
    }
    QList<SettlementRow>& rows() { return m_rows; }

private:
    struct Key {
        int itemNo;
        double price;
        int kind;
        bool operator==(const Key& o) const
        {
            return itemNo == o.itemNo && price == o.price && kind == o.kind;
        }
    };
    // Hashes the same three fields that operator== compares. Prices are matched exactly, so they
    // must be rounded before they reach row().
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.itemNo, k.price, k.kind); }

    QHash<Key, int> m_index;
    QList<SettlementRow> m_rows;
};

void addSale(SettlementRow& row, const SettlementSale& sale)
{
    row.quantity += sale.quantity;
    row.weight += sale.weight;
    row.grossWeight += sale.grossWeight;
    row.waybillAmount += sale.waybillAmount();
}

} // namespace

QList<SettlementRow> groupSettlementRows(const QList<SettlementSale>& sales, const QString& method)
{
    RowGroups groups;
    const QString known = SettlementMethod::recognised(method);
    if (known == SettlementMethod::separate()) {
        for (const SettlementSale& sale : sales)
            addSale(groups.row(sale.itemNo, double(roundHalfAwayFromZero(sale.waybillPrice()))), sale);
    } else if (known == SettlementMethod::hundreds()) {
        for (const SettlementSale& sale : sales) {
            // For example, 12345 becomes 123.45, then 123, then 12300; 12350 becomes 123.5, then
            // 124, then 12400.
            const double price = double(roundHalfAwayFromZero(sale.waybillPrice() / 100) * 100);
            addSale(groups.row(sale.itemNo, price), sale);
        }
    } else if (known == SettlementMethod::average()) {
        // Priced sales first, one row per item, priced once the item's totals are in; then the
        // sales without a waybill price (returned goods), one row per item. A sale whose Fi is 0
        // but which carries a waybill price is a priced sale: it enters once, not in both sets.
        for (const SettlementSale& sale : sales) {
            if (sale.waybillPrice() == 0)
                continue;
            addSale(groups.row(sale.itemNo, 0, 2), sale);
        }
        // Weighted average example: 10 kg at 1000 and 30 kg at 1200 give 46000 / 40 = 1150. The
        // key keeps price 0, so setting waybillPrice here neither splits nor moves the row.
        for (SettlementRow& row : groups.rows())
            row.waybillPrice =
                row.weight != 0 ? double(roundHalfAwayFromZero(row.waybillAmount / row.weight)) : 0;
        // Unpriced rows are created after every priced row, so they come last and keep a waybill
        // price of 0.
        for (const SettlementSale& sale : sales) {
            if (sale.waybillPrice() == 0)
                addSale(groups.row(sale.itemNo, 0, 1), sale);
        }
    }
    // An unrecognised method falls through every branch and returns an empty list.
    return groups.rows();
}

qint64 waybillPriceDifference(const QList<SettlementSale>& sales)
{
    qint64 paid = 0;
    qint64 atWaybillPrice = 0;
    for (const SettlementSale& sale : sales) {
        if (!sale.hasWaybillPrice())
            continue;
        // Each sale is truncated before summing. For example, SumFi 10500.7 against 10 × 1000.04 =
        // 10000.4 gives 10500 − 10000 = 500. Sales without a typed waybill price are skipped,
        // since their waybill amount is their own SumFi.
        paid += wholePart(sale.saleAmount);
        atWaybillPrice += wholePart(sale.weight * sale.typedWaybillPrice);
    }
    return paid - atWaybillPrice;
}

double waybillSalesTotal(const QList<SettlementSale>& sales)
{
    double total = 0;
    // Unlike waybillPriceDifference, this sum keeps each sale's fraction.
    for (const SettlementSale& sale : sales)
        total += sale.waybillAmount();
    return total;
}

} // namespace trading
