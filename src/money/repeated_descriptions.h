#pragma once

#include "db/books.h"
#include "master/user_message.h"

#include <QList>
#include <QString>

namespace money {

struct RepeatedDescription {
    int shId = 0;
    QString sharh;
};

// The descriptions the receipts-and-payments grid offers for an empty description cell
// (`ac_t_nn$DPSharh`, shared by every fiscal year), each text once.
class RepeatedDescriptions {
public:
    explicit RepeatedDescriptions(db::Books books);

    QList<RepeatedDescription> list() const;
    bool contains(const QString& sharh) const;

    // "تاييد" of "شرح جديد": refuses an empty text and one the list already has ("اين شرح
    // تکراري است"); otherwise stores it. An empty message means it was stored.
    master::UserMessage add(const QString& sharh);
    // "ويرايش (F7)": the row's new text, with the same refusals (its own old text excepted).
    master::UserMessage edit(int shId, const QString& sharh);
    void remove(int shId);

    static QString duplicateMessage();    // "اين شرح تکراري است"
    static QString emptyMessage();        // "شرح را وارد نماييد"
    static QString deleteQuestion();      // "آيا مايل به حذف اين شرح هستيد"
    static QString deleteQuestionTitle(); // "کلواران"

private:
    master::UserMessage refusal(const QString& sharh, int exceptShId) const;

    db::Books m_books;
};

} // namespace money
