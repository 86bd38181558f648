/*
 * Writes chart accounts, journal lines and waybills straight into the year tables of the given
 * books, for tests that need ledger data without going through the screens. addLine first gets the
 * date's document number from accounting::Journal, then inserts the line under it and returns the
 * new row id. Fields a test leaves out of a Line take the defaults of the struct.
 */
#pragma once

// Small writers of chart rows and journal lines for the money and statement tests: the lines are
// written the way the entry screens write them, under the document of their date.

#include "accounting/journal.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

#include <QString>

namespace journalfixture {

using namespace Qt::StringLiterals;

// The parent account is the first two characters of the number, for example 300010 under 30. An
// empty national code is stored as NULL.
inline void addAccount(const db::Books& books, const QString& accNo, const QString& name,
                       const QString& pic = {}, const QString& melliCode = {})
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Accounts) +
                    u" (Accno, PAccno, AccOnvan, Pic, MelliCode) values (?, ?, ?, ?, ?)"_s,
                {accNo, accNo.left(2), name, pic, melliCode.isEmpty() ? QVariant() : QVariant(melliCode)});
}

// Meant for designated initializers such as {.date = d, .accNo = a, .bed = 500}. Type defaults to
// "S".
struct Line {
    QString date = {};
    QString accNo = {};
    qint64 bed = 0;
    qint64 bes = 0;
    QString type = u"S"_s;
    qint64 ladingNo = 0;
    QString sharh = {};
    QString ind = {};
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    int row = 0;
    qint64 ladingNo1 = 0;
};

// Writes the line and returns its SID.
inline qint64 addLine(const db::Books& books, const Line& l)
{
    // The document number that this date's lines are filed under.
    const int sanadNo = accounting::Journal(books).ensureDocument(l.date);
    db::AQuery q(books);
    q.prepare(
        u"insert into "_s + books.yearTable(db::tables::Sanads) +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo, ResidNo, Status, Ind, Quantity, Weight, Fi, "
        u"Row, LadingNo1) values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?)"_s);
    // ResidNo and Status are always written as 0. An empty Ind is stored as NULL.
    q.bindAll({sanadNo, l.accNo, l.sharh, l.bed, l.bes, l.type, l.ladingNo,
               l.ind.isEmpty() ? QVariant() : l.ind, l.quantity, l.weight, l.fi, l.row, l.ladingNo1});
    q.ExecSQL();
    return q.lastInsertId().toLongLong();
}

inline void addWaybill(const db::Books& books, int ladingNo, const QString& sahebNo, const QString& date)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status) values (?, ?, ?, 0, 0)"_s,
                {ladingNo, sahebNo, date});
}

} // namespace journalfixture
