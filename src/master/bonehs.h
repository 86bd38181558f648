#pragma once

#include "db/books.h"
#include "db/query.h"
#include "db/row_source.h"
#include "master/user_message.h"

#include <QString>

#include <memory>

namespace master {

// The outcome of storing a recurring description.
struct BonehSaveResult {
    bool saved = false;
    UserMessage message;
    int bid = 0; // the row written
};

// The recurring descriptions of the goods receipt, "بنه ها" (`ac_t_nn$Boneh`), shared by every
// fiscal year; a waybill keeps the chosen one's BID.
class Bonehs {
public:
    explicit Bonehs(db::Books books);

    static QString table(); // "ac_t_nn$Boneh"

    // The BID of a description (trimmed), 0 when there is none.
    int bidOf(const QString& text) const;
    QString text(int bid) const;

    // "جديد (Ins)": a new description; blank and repeated texts are refused.
    BonehSaveResult add(const QString& text);
    // "ويرايش (F7)": a new text for a description; its BID stays, so the waybills follow.
    BonehSaveResult change(int bid, const QString& text);

    // The list, in the order the descriptions were made.
    std::unique_ptr<db::RowSource> openList() const;

private:
    UserMessage refusal(const QString& text, int exceptBid) const;

    db::Books m_books;
};

} // namespace master
