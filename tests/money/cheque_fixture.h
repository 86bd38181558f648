#pragma once

// The company of the cheque tests: a customer who pays by cheque, two consignors, two banks, and
// the cheque lines of the journal read back as "date acc bed bes" texts.

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "money/journal_fixture.h"
#include "support/temp_books.h"

#include <QStringList>

namespace chequefixture {

using namespace Qt::StringLiterals;

inline const QString Customer = u"300010"_s;
inline const QString Consignor = u"500010"_s;
inline const QString OtherConsignor = u"500011"_s;
inline const QString Bank = u"120001"_s;
inline const QString OtherBank = u"120002"_s;

inline void addParties(const db::Books& books)
{
    using journalfixture::addAccount;
    addAccount(books, Customer, u"خريدار"_s, {}, u"0499370899"_s);
    addAccount(books, Consignor, u"صاحب بار يک"_s);
    addAccount(books, OtherConsignor, u"صاحب بار دو"_s);
    addAccount(books, Bank, u"بانک ملي"_s);
    addAccount(books, OtherBank, u"بانک صادرات"_s);
}

// The lines of one type, ordered by date, account and amounts: "1403/03/01 110001 5000000 0".
inline QStringList linesOf(const db::Books& books, const QString& type)
{
    db::AQuery q(books);
    q.prepare(u"select D.Tarikh, S.AccNo, S.Bed, S.Bes from "_s + books.yearTable(db::tables::Sanads) +
              u" S inner join "_s + books.yearTable(db::tables::SanadDate) +
              u" D on S.SanadNo = D.SanadNo where S.Type = ? order by D.Tarikh, S.AccNo, S.Bed, S.Bes"_s);
    q.addBind(type);
    QStringList lines;
    for (q.open(); !q.Eof(); q.Next())
        lines.append(q.AsString(u"Tarikh"_s) + u' ' + q.AsString(u"AccNo"_s) + u' ' +
                     QString::number(q.AsCurrency(u"Bed"_s)) + u' ' +
                     QString::number(q.AsCurrency(u"Bes"_s)));
    return lines;
}

inline qint64 balanceOf(const db::Books& books, const QString& accNo)
{
    return db::ScalarInt(books,
                         u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                             books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                         {accNo});
}

} // namespace chequefixture
