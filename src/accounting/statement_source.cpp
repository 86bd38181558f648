#include "accounting/statement_source.h"

namespace accounting {

using namespace Qt::StringLiterals;

StatementSource sourceOf(const StatementRow& row, int currentYear)
{
    using Kind = StatementSource::Kind;
    StatementSource source;
    if (row.year != currentYear) {
        source.refusal = u"عمليات انتخاب شده مربوط به سال جاري نميباشد و امکان نمايش وجود ندارد"_s;
        return source;
    }
    const QString type = row.sanadType.trimmed();
    if (type.isEmpty())
        return source; // the brought-forward row was written by nobody
    source.key = row.shakhes;
    source.date = row.tarikh;
    source.row = row.rowInForm;
    source.ladingNo = row.ladingNo;
    if (type == u"K"_s)
        source.kind = Kind::GoodsReceipt;
    else if (type == u"F"_s)
        source.kind = Kind::SalesGrid;
    else if (type == u"BB"_s)
        source.kind = Kind::Settlement;
    else if (type == u"D"_s || type == u"DD"_s)
        source.kind = Kind::DailyCash;
    else if (type == u"S"_s)
        source.kind = Kind::OpeningCapital;
    else if (type == u"CS"_s)
        source.kind = Kind::IssuedCheque;
    else if (type == u"FD"_s) {
        source.kind = Kind::LadingOfSale;
        source.key = QString::number(row.ladingNo);
    } else if (type == u"FF"_s)
        source.kind = Kind::CashInvoice;
    else if (type == u"CD"_s)
        source.kind = Kind::ReceivedCheque;
    else {
        source.kind = Kind::OutOfTownInvoice;
        // "F" + the invoice number: the type names the invoice whichever line of it was chosen
        // (the goods lines carry their waybill in the reference).
        bool numbered = false;
        const int invoice = type.mid(1).toInt(&numbered);
        if (type.startsWith(u'F') && numbered && invoice > 0)
            source.key = QString::number(invoice);
    }
    return source;
}

} // namespace accounting
