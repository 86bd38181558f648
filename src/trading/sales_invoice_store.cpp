// The store of a sales invoice: the checks, the payment of a cash invoice, the numbering, then in
// one transaction the header, the goods lines with their shares of the payment, the customer's
// and the cash box's journal lines and the pending copy.
#include "foundation/number_text.h"
#include "trading/sales_invoice.h"

#include "accounting/journal.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "master/items.h"
#include "trading/waybill_choice.h"

namespace trading {

using namespace Qt::StringLiterals;

namespace {

// Drops only the trailing lines that are not filled, so a blank line between filled ones stays.
// Example: filled, blank, filled, blank, blank gives the first three lines; an empty list, or one
// with only blank lines, gives an empty list.
QList<InvoiceLine> usedLines(const QList<InvoiceLine>& lines)
{
    qsizetype last = lines.size();
    while (last > 0 && !lines[last - 1].isFilled())
        --last;
    return lines.first(last);
}

// A line counts as written only when it has an item and a non-zero weight. writeInvoice writes
// sale rows for these lines alone, and settledLinesChanged compares only these among the screen's
// lines.
bool written(const InvoiceLine& l)
{
    return l.hasItem() && l.weight != 0;
}

// Item code, quantity, weight, fi and sumFi joined by '|'. The lading number is not included here;
// settledLinesChanged puts it in front.
QString lineSignature(const InvoiceLine& l)
{
    return QStringList{QString::number(l.code()), QString::number(l.quantity), QString::number(l.weight),
                       QString::number(l.fi), QString::number(l.sumFi)}
        .join(u'|');
}

} // namespace

// Header fields come first, then one entry per used line, joined by newlines. store compares this
// text with the one the screen read to spot an invoice changed elsewhere, so a field left out here
// is a change that check cannot see.
QString SalesInvoices::signature(const SalesInvoice& invoice)
{
    const InvoiceHeader& h = invoice.header;
    const auto real = foundation::FloatText;
    // A cash invoice pays its whole total, whatever its payment box says.
    QStringList fields{h.tarikh.trimmed(),
                       h.accNo.trimmed(),
                       QString::number(h.cash),
                       QString::number(h.cash ? total(invoice) : h.payment),
                       QString::number(h.cost),
                       h.costTitle,
                       h.dsc};
    // Blank lines kept between filled ones by usedLines enter the text too, so moving a line to
    // another row changes the signature.
    for (const InvoiceLine& l : usedLines(invoice.lines))
        fields << QString::number(l.ladingNo) + u'|' + QString::number(l.code()) + u'|' + real(l.quantity) +
                      u'|' + real(l.jamWeight) + u'|' + real(l.weight) + u'|' + real(l.fi) + u'|' +
                      QString::number(l.sumFi) + u'|' + QString::number(l.fCityNo);
    return fields.join(u'\n');
}

// An invoice with no stored row under ind gives an empty signature.
QString SalesInvoices::storedSignature(const QString& ind) const
{
    return exists(ind) ? signature(load(ind)) : QString();
}

// The checks run in this order, and the first one that fails gives the message returned. An empty
// message means the invoice may be stored. Line positions shown to the user count from 1 over the
// used lines.
master::UserMessage SalesInvoices::storeRefusal(const SalesInvoice& invoice) const
{
    const InvoiceHeader& h = invoice.header;
    const WaybillChoice choice(m_books);
    const QList<InvoiceLine> lines = usedLines(invoice.lines);
    for (int index = 0; index < lines.size(); ++index) {
        // Every line with an item must name an item that WaybillChoice holds on that line's
        // waybill.
        if (lines[index].hasItem() && !choice.holdsItem(lines[index].ladingNo, lines[index].code()))
            return master::UserMessage::notice(notOnWaybill(index + 1));
    }
    // A customer code shorter than six characters, after trimming, is refused.
    if (h.accNo.trimmed().size() < 6)
        return master::UserMessage::notice(shortCustomer());
    if (h.ind.trimmed().isEmpty())
        return master::UserMessage::notice(noNumber());
    QString date = h.tarikh.trimmed();
    if (date.isEmpty())
        return master::UserMessage::notice(noDate());
    if (!foundation::IsDate(date))
        return master::UserMessage::box(incomplete(), 2);
    // Each line must have both an item and a weight, or neither. The invoice date is compared as
    // text against the date WaybillChoice gives for the line's waybill.
    for (int index = 0; index < lines.size(); ++index) {
        const InvoiceLine& l = lines[index];
        if (l.hasItem() != (l.weight != 0))
            return master::UserMessage::box(incomplete(), 2);
        if (l.hasItem() && date < choice.date(l.ladingNo))
            return master::UserMessage::notice(saleBeforeReceipt(index + 1));
    }
    // Only a credit invoice can be overpaid; store replaces a cash invoice's payment with its
    // total.
    if (!h.cash && h.payment > total(invoice))
        return master::UserMessage::notice(overpaid());
    if (settledLinesChanged(invoice))
        return master::UserMessage::box(WaybillChoice::settledWaybillEdit(), 2);
    return {};
}

// Compares the lines on waybills that are not open, before and after the edit. Both lists are
// sorted, so reordering those lines passes. Example: swapping two settled lines gives equal lists;
// changing a settled line's weight does not.
bool SalesInvoices::settledLinesChanged(const SalesInvoice& invoice) const
{
    // The settlement counted these sales: a settled waybill's lines are stored as they are.
    const WaybillChoice choice(m_books);
    QStringList before;
    QStringList after;
    // Only an invoice with a non-empty tmpInd has stored lines to load. For any other the before
    // list stays empty, so adding any written line on a waybill that is not open is refused.
    if (!invoice.header.tmpInd.trimmed().isEmpty()) {
        for (const InvoiceLine& l : load(invoice.header.ind).lines) {
            if (!choice.isOpen(l.ladingNo))
                before.append(QString::number(l.ladingNo) + lineSignature(l));
        }
    }
    for (const InvoiceLine& l : usedLines(invoice.lines)) {
        if (written(l) && !choice.isOpen(l.ladingNo))
            after.append(QString::number(l.ladingNo) + lineSignature(l));
    }
    before.sort();
    after.sort();
    return before != after;
}

// Refusal checks run first, then a working copy is numbered or checked against what the screen
// read. Within one transaction the stored invoice is replaced and its signature read back.
InvoiceStoreResult SalesInvoices::store(const SalesInvoice& input, const std::optional<QString>& loaded)
{
    InvoiceStoreResult result;
    result.message = storeRefusal(input);
    if (!result.message.isEmpty())
        return result;
    // The copy is the one written; input stays as the screen sent it, for the comparison with the
    // loaded signature.
    SalesInvoice invoice = input;
    invoice.lines = usedLines(input.lines);
    InvoiceHeader& h = invoice.header;
    // The date already passed storeRefusal and the result is ignored, so the call runs only for
    // what it does to h.tarikh.
    foundation::IsDate(h.tarikh);
    if (h.cash)
        h.payment = total(invoice);
    // A tmpInd that is empty or "0" marks an invoice never stored.
    const bool isNew = h.tmpInd.trimmed().isEmpty() || h.tmpInd.trimmed() == u"0";
    try {
        db::Transaction transaction(m_books);
        // A new invoice is numbered under the write lock: two workstations storing new invoices
        // at once get two numbers, and neither replaces the other's invoice.
        if (isNew) {
            // renumbered tells the caller that the number shown was already taken. Either way, a
            // new invoice takes proposedNumber.
            result.renumbered = exists(h.ind);
            h.ind = proposedNumber();
        } else if (loaded) {
            // An equal signature means nothing else stored this invoice since the screen read it.
            const QString now = storedSignature(h.ind);
            if (now != *loaded) {
                // An invoice left as it was read has nothing to add to what the other one stored.
                result.ok = signature(input) == *loaded;
                result.changedElsewhere = !result.ok;
                if (result.changedElsewhere)
                    result.message = master::UserMessage::notice(changedElsewhereQuestion(h.ind));
                result.ind = h.ind.trimmed();
                result.payment = h.payment;
                // What the screen read stays its reading: a change made to it later is still refused.
                result.signature = *loaded;
                return result;
            }
        }
        // tmpInd is set to the number, so once stored the invoice loads as an existing one and is
        // not renumbered on its next store.
        h.ind = h.ind.trimmed();
        h.tmpInd = h.ind;
        // Storing replaces: the stored invoice is removed first. When no used lines remain, it is
        // only removed.
        deleteStored(h.ind);
        if (!invoice.lines.isEmpty()) {
            writeInvoice(invoice);
            writePendingRows(invoice);
        }
        // The signature is read back inside the transaction, so the screen's next store compares
        // against exactly what was written.
        result.signature = storedSignature(h.ind);
        transaction.commit();
    } catch (const db::Error& error) {
        // On a database error, ok stays false and the message carries the error's text.
        result.message = master::UserMessage::notice(error.message());
        return result;
    }
    result.ok = true;
    result.ind = h.ind;
    result.payment = h.payment;
    return result;
}

// Writes the header row, then a sale row and journal lines for each written line, then the
// cash-box lines. All journal lines go to the document of the invoice date.
void SalesInvoices::writeInvoice(const SalesInvoice& invoice)
{
    const InvoiceHeader& h = invoice.header;
    const QString customer = h.accNo.trimmed();
    db::ExecSQL(m_books,
                u"insert into "_s + table(db::tables::MasterForoosh) +
                    u" (Ind, TMPInd, Tarikh, AccNo, SaleKind, Payment, Dsc, Cost, CostTitle) "_s
                    u"values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {h.ind, h.tmpInd, h.tarikh, customer, h.cash ? 1 : 0, h.payment, h.dsc, h.cost, h.costTitle});
    const int sanadNo = accounting::Journal(m_books).ensureDocument(h.tarikh);
    const WaybillChoice choice(m_books);
    const master::Items items(m_books);
    db::AQuery sale(m_books);
    sale.prepare(
        u"insert into "_s + table(db::tables::Foroosh) +
        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, FCityNo, Type, Ind, Row, Tarikh, "_s
        u"NesiehNo, JamWeight) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    db::AQuery line(m_books);
    line.prepare(
        u"insert into "_s + table(db::tables::Sanads) +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, Fi) "_s
        u"values (?, ?, ?, ?, ?, ?, 'FF', ?, 0, ?, ?, ?, ?)"_s);
    // addLine takes the lading number, receipt number, quantity, weight and fi from last. The
    // header-level lines after the loop therefore carry the last written line's values.
    const InvoiceLine* last = nullptr;
    const auto addLine = [&](const QString& accNo, const QString& sharh, qint64 bed, qint64 bes) {
        line.bindAll({sanadNo, accNo, sharh, bed, bes, last->ladingNo, choice.receiptNumber(last->ladingNo),
                      h.ind, last->quantity, last->weight, last->fi});
        line.ExecSQL();
    };
    // amounts sums sumFi over every used line, written or not, and is passed to share as the
    // total.
    qint64 amounts = 0;
    for (const InvoiceLine& l : invoice.lines)
        amounts += l.sumFi;
    // The shares add up to the payment: the rounding remainder goes to the last line written.
    QList<const InvoiceLine*> toWrite;
    for (const InvoiceLine& l : invoice.lines) {
        if (written(l))
            toWrite.append(&l);
    }
    qint64 shared = 0;
    int row = 0;
    for (const InvoiceLine* l : toWrite) {
        last = l;
        const bool lastLine = l == toWrite.last();
        // Example: with a payment of 1000 and earlier parts summing to 650, the last line gets
        // 350. When amounts is zero, the last line also uses share.
        const qint64 part =
            lastLine && amounts != 0 ? h.payment - shared : share(h.payment, l->sumFi, amounts);
        shared += part;
        // A fully paid line is stored with payment 0 and no NesiehNo.
        const bool paidInFull = l->sumFi == part; // a fully paid line counts as a cash sale
        sale.bindAll({l->ladingNo, l->code(), l->quantity, l->weight, l->fi, double(l->sumFi),
                      double(paidInFull ? 0 : part), l->fCityNo != 0 ? QVariant(l->fCityNo) : QVariant(),
                      l->type.isEmpty() ? u"FF"_s : l->type, h.ind, ++row, h.tarikh,
                      paidInFull ? QVariant() : QVariant(customer), l->jamWeight});
        sale.ExecSQL();
        // Only a line with a positive sumFi gets journal lines: the customer is debited with sumFi
        // and credited with the line's part when that part is non-zero.
        if (l->sumFi > 0) {
            const QString name = items.name(l->code());
            addLine(customer, name, l->sumFi, 0);
            if (part != 0)
                addLine(customer, name, 0, part);
        }
    }
    // With no written line, no header-level lines are written; addLine would have no line to read.
    if (last == nullptr)
        return;
    const QString number = h.ind;
    // Cash box 100001 is debited with the whole payment, which the lines' parts add up to.
    if (h.payment != 0)
        addLine(u"100001"_s, u"دريافت وجه بابت فاکتور فروش "_s + number, h.payment, 0);
    // The cost is debited to the customer and credited to the cash box, for the same amount under
    // one description.
    if (h.cost != 0) {
        const QString sharh = u"پرداخت بابت "_s + h.costTitle + u" فاکتور شماره "_s + number;
        // The cost is on the invoice's total: the customer is charged what the cash box paid.
        addLine(customer, sharh, h.cost, 0);
        addLine(u"100001"_s, sharh, 0, h.cost);
    }
}

} // namespace trading
