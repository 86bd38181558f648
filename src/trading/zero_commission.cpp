#include "trading/zero_commission.h"

#include "db/books.h"

namespace trading {

using namespace Qt::StringLiterals;

QString zeroCommissionStatement(const db::Books& books)
{
    return u"select AB.Tarikh, AB.LadingNo, AB.SahebNo AccNo, A.AccOnvan, K.Kala, F.FSumFi from "_s +
           books.yearTable(u"Barnameh"_s) + u" AB inner join "_s + books.yearTable(u"Accounts"_s) +
           u" A on AB.SahebNo = A.Accno left join (select LadingNo, min(Kala) Kala from "_s +
           books.yearTable(u"Kalas"_s) +
           u" group by LadingNo) K on AB.LadingNo = K.LadingNo left join (select LadingNo, sum(SumFi) FSumFi from "_s +
           books.yearTable(u"Foroosh"_s) +
           u" group by LadingNo) F on AB.LadingNo = F.LadingNo where AB.PH = 0 order by AB.Tarikh, AB.LadingNo"_s;
}

} // namespace trading
