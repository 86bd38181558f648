#pragma once

#include "db/books.h"
#include "db/params.h"
#include "db/query.h"
#include "db/row_source.h"
#include "master/user_message.h"

#include <QString>

#include <memory>

namespace master {

// What a goods grid passes to the item list (`ItemListFilter`): a tail appended to the list's
// statement, with its values as bound parameters.
struct ItemListFilter {
    QString sql;
    db::Params params;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }

    // Only the goods of one waybill's receipt.
    static ItemListFilter ofWaybill(const db::Books& books, qint64 ladingNo);
    // Only the goods of waybills still open (not settled).
    static ItemListFilter ofOpenWaybills(const db::Books& books);
    // Every item, the most sold (by weight) first.
    static ItemListFilter bySoldWeight(const db::Books& books);
};

// The outcome of the item dialog's save.
struct ItemSaveResult {
    bool saved = false;  // a row was written
    bool closes = false; // the dialog closes
    UserMessage message;
    int itemNo = 0; // LastItemNo: the item added or renamed
};

// The company's item list `ac_t_nn$Items`, shared by every fiscal year.
class Items {
public:
    explicit Items(db::Books books);

    static QString table(); // "ac_t_nn$Items"

    bool exists(qint64 itemNo) const;
    QString name(qint64 itemNo) const; // empty when there is no such item
    int maxNumber() const;             // 0 for an empty list
    // The smallest positive number no item has: a deleted item's number is given again.
    int smallestFreeNumber() const;

    // "جديد (F6)": adds an item under the smallest free number. The name is stored as typed.
    ItemSaveResult add(const QString& name);
    // "ويرايش (F7)": gives an item a new name; the number never changes.
    ItemSaveResult rename(int itemNo, const QString& newName);

    // "حذف (F5)": the refusal for an item the goods receipts use, else an empty message.
    UserMessage deleteRefusal(int itemNo) const;
    static QString deleteQuestion(); // "آيا مايل به حذف اين کالا هستيد"
    // Deletes after deleteRefusal came back empty (and checks again); false when refused.
    bool remove(int itemNo);

    // The list: "I.*" of every item, restricted and ordered by the filter when one is given.
    std::unique_ptr<db::RowSource> openList(const ItemListFilter& filter = {}) const;

private:
    bool nameTaken(const QString& name, int exceptItemNo) const;

    db::Books m_books;
};

} // namespace master
