/*
 * Runs the item table: lookups by number, adding and renaming with name checks, deletion that is
 * refused while any fiscal year's receipts or sales use the item, and the list query. Names are
 * compared after lower and PersianLetters, so names that differ only in those respects count as
 * duplicates. A new item gets the smallest free positive number, so gaps left by deletions are
 * filled. The ItemListFilter factories build SQL tails that openList appends after the table alias
 * I.
 */
#include "master/items.h"

#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/typed_text.h"

namespace master {

using namespace Qt::StringLiterals;

namespace {

// The same limit as the 250-character maximum set on the item dialog's name edit.
constexpr int ItemNameWidth = 250;

QString duplicateName()
{
    return u"کالايي با اين نام موجوداست"_s;
}

UserMessage nameTooLong()
{
    return UserMessage::notice(u"طول نام کالا بيش از "_s + QString::number(ItemNameWidth) +
                               u" حرف مجاز نمي باشد"_s);
}

} // namespace

ItemListFilter ItemListFilter::ofWaybill(const db::Books& books, qint64 ladingNo)
{
    // The waybill's number goes in as a bound parameter, not as part of the text.
    return {u" where I.ItemNo in (select distinct ItemNo from "_s + books.yearTable(db::tables::Kherid) +
                u" where LadingNo = ?) order by I.ItemNo"_s,
            {ladingNo}};
}

ItemListFilter ItemListFilter::ofOpenWaybills(const db::Books& books)
{
    // Joins this year's waybills to this year's receipts on LadingNo; the filter needs no
    // parameters.
    return {u" where I.ItemNo in (select K.ItemNo from "_s + books.yearTable(db::tables::BarNameh) +
                u" AB inner join "_s + books.yearTable(db::tables::Kherid) +
                u" K on AB.LadingNo = K.LadingNo where AB.Status = 0) order by I.ItemNo"_s,
            {}};
}

ItemListFilter ItemListFilter::bySoldWeight(const db::Books& books)
{
    // Ordered by the joined total itself: the list's own "0 FWght" column would shadow the name.
    return {u" left join (select ItemNo, sum(Weight) FWght from "_s + books.yearTable(db::tables::Foroosh) +
                u" group by ItemNo) F on I.ItemNo = F.ItemNo order by coalesce(F.FWght, 0) desc, I.ItemNo"_s,
            {}};
}

Items::Items(db::Books books) : m_books(std::move(books)) {}

QString Items::table()
{
    return db::tables::Items;
}

bool Items::exists(qint64 itemNo) const
{
    // Any count above zero means the number is in use.
    return db::ScalarInt(m_books, u"select count(*) from "_s + table() + u" where ItemNo = ?"_s, {itemNo}) >
           0;
}

QString Items::name(qint64 itemNo) const
{
    return db::ScalarText(m_books, u"select ItemName from "_s + table() + u" where ItemNo = ?"_s, {itemNo});
}

int Items::maxNumber() const
{
    return int(db::ScalarInt(m_books, u"select max(ItemNo) from "_s + table()));
}

int Items::smallestFreeNumber() const
{
    // The first positive number whose successor chain breaks: 1 when 1 is free, else the
    // smallest n + 1 that no item has.
    if (!exists(1))
        return 1;
    // Example: with items 1, 2, 3 and 5, the numbers lacking a successor are 3 and 5, so the
    // result is 3 + 1 = 4.
    return int(db::ScalarInt(m_books, u"select min(I.ItemNo) + 1 from "_s + table() +
                                          u" I where I.ItemNo > 0 and not exists"
                                          u" (select 1 from "_s +
                                          table() + u" J where J.ItemNo = I.ItemNo + 1)"_s));
}

bool Items::nameTaken(const QString& name, int exceptItemNo) const
{
    // The item with exceptItemNo is left out, so a rename is not reported as clashing with its own
    // name. add passes 0.
    return db::ScalarInt(
               m_books,
               u"select count(*) from "_s + table() +
                   u" where lower(PersianLetters(ItemName)) = lower(PersianLetters(?)) and ItemNo <> ?"_s,
               {name, exceptItemNo}) > 0;
}

ItemSaveResult Items::add(const QString& typed)
{
    // The cleaned text is what gets checked, sized and stored.
    const QString name = foundation::CleanTypedText(typed);
    ItemSaveResult r;
    // The duplicate check, the choice of number and the insert share one transaction, which is
    // committed only after the insert.
    db::Transaction t(m_books);
    if (nameTaken(name, 0)) {
        r.message = UserMessage::notice(duplicateName());
        return r;
    }
    // A name of blanks only saves nothing; the dialog stays open.
    if (name.trimmed().isEmpty())
        return r;
    // The size counts QString (UTF-16) units of the cleaned name.
    if (name.size() > ItemNameWidth) {
        r.message = nameTooLong();
        return r;
    }
    // The number is chosen only after every check has passed, within the same transaction as the
    // insert.
    const int itemNo = smallestFreeNumber();
    db::ExecSQL(m_books, u"insert into "_s + table() + u" (ItemNo, ItemName) values (?, ?)"_s,
                {itemNo, name});
    t.commit();
    r.saved = r.closes = true;
    r.itemNo = itemNo;
    return r;
}

ItemSaveResult Items::rename(int itemNo, const QString& typed)
{
    const QString newName = foundation::CleanTypedText(typed);
    ItemSaveResult r;
    // An unchanged name closes the dialog with saved still false, and nothing is written.
    if (newName == name(itemNo)) {
        r.closes = true;
        return r;
    }
    if (nameTaken(newName, itemNo)) {
        r.message = UserMessage::notice(duplicateName());
        return r;
    }
    if (newName.trimmed().isEmpty()) {
        // Unlike add, a blank name in a rename gets a one-second warning box instead of a silent
        // stay.
        r.message = UserMessage::box(u"کالاي بدون اسم قابل تعريف نمي باشد"_s, 1);
        return r;
    }
    if (newName.size() > ItemNameWidth) {
        r.message = nameTooLong();
        return r;
    }
    // Unlike add, the checks and this update run without a transaction.
    db::ExecSQL(m_books, u"update "_s + table() + u" set ItemName = ? where ItemNo = ?"_s, {newName, itemNo});
    r.saved = r.closes = true;
    r.itemNo = itemNo;
    return r;
}

UserMessage Items::deleteRefusal(int itemNo) const
{
    // The receipts and sales of every fiscal year keep the number: an item any of them uses stays,
    // or that year's rows would name an item that no longer exists.
    const QStringList years = m_books.yearSuffix().isEmpty() ? QStringList() : db::existingYears(m_books);
    for (const QString& year : years) {
        db::Books yearBooks = m_books;
        yearBooks.setYearSuffix(year);
        for (const QString& t : {db::tables::Kherid, db::tables::Foroosh}) {
            // The query runs on m_books and takes only the table name from yearBooks. The "limit
            // 1" inner select makes the count 0 or 1, however many rows use the item.
            const qint64 used = db::ScalarInt(m_books,
                                              u"select count(*) from (select 1 from "_s +
                                                  yearBooks.yearTable(t) + u" where ItemNo = ? limit 1) x"_s,
                                              {itemNo});
            if (used > 0)
                return UserMessage::box(
                    u"اين کالا داراي گردش مي باشد"_s + u'\n' + u"و شما قادر به حذف آن نيستيد"_s, 2);
        }
    }
    return {};
}

QString Items::deleteQuestion()
{
    return u"آيا مايل به حذف اين کالا هستيد"_s;
}

bool Items::remove(int itemNo)
{
    // The refusal is checked again inside the transaction, so remove itself refuses an item that
    // is in use.
    db::Transaction t(m_books);
    if (!deleteRefusal(itemNo).isEmpty())
        return false;
    db::ExecSQL(m_books, u"delete from "_s + table() + u" where ItemNo = ?"_s, {itemNo});
    t.commit();
    return true;
}

std::unique_ptr<db::RowSource> Items::openList(const ItemListFilter& filter) const
{
    // The unfiltered list carries a constant FQty column, while filtered lists carry FWght
    // instead; the bySoldWeight tail relies on that name.
    if (filter.isEmpty())
        return std::make_unique<db::QueryRows>(m_books, u"select I.*, 0 FQty from "_s + table() +
                                                            u" I order by I.ItemNo"_s);
    return std::make_unique<db::QueryRows>(
        m_books, u"select I.*, 0 FWght from "_s + table() + u" I "_s + filter.sql, filter.params);
}

} // namespace master
