#pragma once

// Rows the tests of accounts and the journal put into a fresh company.

#include "accounting/journal.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

#include <QString>

namespace testrows {

using namespace Qt::StringLiterals;

// An account of the year's chart under its group.
inline void addAccount(const db::Books& books, const QString& accNo, const QString& name)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Accounts) +
                    u" (Accno, PAccno, AccOnvan) values (?, ?, ?)"_s,
                {accNo, accNo.left(2), name});
}

// A journal line in the document of its date.
inline void addLine(const db::Books& books, const QString& date, const QString& accNo, qint64 bed, qint64 bes,
                    const QString& type = u"S"_s, qint64 ladingNo = 0)
{
    const int sanadNo = accounting::Journal(books).ensureDocument(date);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo) values (?, ?, ?, ?, ?, ?, ?)"_s,
                {sanadNo, accNo, u"شرح"_s, bed, bes, type, ladingNo});
}

} // namespace testrows
