/*
 * Holds the program's ordered feature notes and copies into a company's Changes table those it
 * lacks; each note's ID is its position in the list. addChangeNotes compares the highest stored ID
 * with the list length and inserts the rest under one date in one transaction. The readers list
 * the stored dates and return the notes of a date in ID order.
 */
#include "db/change_notes.h"

#include "db/books.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

namespace db {

using namespace Qt::StringLiterals;

const QStringList& programChangeNotes()
{
    // Append only: a note's number is its place in this list, and companies store the numbers.
    static const QStringList notes = {
        u"ثبت رسيد بار و فروش بار با محاسبه کرايه، تخليه و باربري"_s,
        u"فروش بار در جدول فروش با محاسبه وزن، في و مبلغ"_s,
        u"بستن صافي بارنامه با کسر کمسيون و هزينه ها و چاپ صافي"_s,
        u"ثبت دريافتها و پرداختهاي روزانه و گزارش صندوق"_s,
        u"صورتحساب اشخاص با مانده هر سطر و چاپ صورتحساب"_s,
        u"تعريف حسابها و کالاها و بنه ها"_s,
        u"تعريف کاربران و سطح دسترسي به منوها"_s,
        u"تهيه پشتيبان اطلاعات در فايل دلخواه و در پوشه پشتيبان برنامه"_s,
        u"پشتيبان خودکار روزانه پس از ورود به برنامه"_s,
        u"بازيابي اطلاعات از فايل پشتيبان با بررسي سالم بودن فايل و نگهداري اطلاعات قبلي"_s,
        u"به روز رساني خودکار ساختار اطلاعات دفتر در هر بار اجرا"_s,
        u"اصلاح اسناد با بدهکار و بستانکار صفر و اسناد نوع صفر"_s,
    };
    return notes;
}

NotesAdded addChangeNotes(const Books& books, const QString& workingDate)
{
    const QStringList& notes = programChangeNotes();
    Transaction t(books);
    // coalesce makes an empty table read as 0, so every note is then added from ID 1.
    const qint64 newest = ScalarInt(books, u"SELECT coalesce(max(ID), 0) FROM "_s + tables::Changes);
    NotesAdded result;
    // Example: with 9 stored and 12 notes, newFeatures is true and IDs 10 to 12 are inserted. With
    // 12 or more stored, nothing is added.
    result.newFeatures = newest < notes.size();
    for (qint64 id = newest + 1; id <= notes.size(); ++id) {
        ExecSQL(books,
                u"INSERT INTO "_s + tables::Changes +
                    u" (ID, Tarikh, Sharh, IsLast, status) VALUES (?, ?, ?, 1, 1)"_s,
                {id, workingDate, notes.at(int(id - 1))});
        ++result.added;
    }
    // Commits even when nothing was inserted.
    t.commit();
    return result;
}

QStringList changeNoteDates(const Books& books)
{
    // Dates are sorted as stored text, so "oldest first" holds only where the dates sort as text
    // in date order.
    AQuery q = OpenQuery(books, u"SELECT DISTINCT Tarikh FROM "_s + tables::Changes + u" ORDER BY Tarikh"_s);
    QStringList dates;
    for (; !q.Eof(); q.Next())
        dates.append(q.AsString(u"Tarikh"_s));
    return dates;
}

QList<ChangeNote> changeNotesOf(const Books& books, const QString& date)
{
    AQuery q = OpenQuery(
        books, u"SELECT ID, Tarikh, Sharh FROM "_s + tables::Changes + u" WHERE Tarikh = ? ORDER BY ID"_s,
        {date});
    QList<ChangeNote> notes;
    for (; !q.Eof(); q.Next())
        notes.append({int(q.AsInteger(u"ID"_s)), q.AsString(u"Tarikh"_s), q.AsString(u"Sharh"_s)});
    return notes;
}

QString newestChangeNoteDate(const Books& books, const QString& fallback)
{
    const QString newest = ScalarText(books, u"SELECT max(Tarikh) FROM "_s + tables::Changes);
    // When the table has no dates the query gives no text, and `fallback` is returned.
    return newest.isEmpty() ? fallback : newest;
}

} // namespace db
