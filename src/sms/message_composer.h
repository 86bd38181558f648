#pragma once

#include "sms/message_texts.h"
#include "sms/sms_queue.h"

#include "db/books.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sms {

// What composing needs of the configuration.
struct ComposeOptions {
    MessageHeader header;                // T1, T4 and the working date
    bool patternMode = false;            // KindSend 3: templates instead of texts
    bool fareInSettlement = false;       // IsCarfareInSMS
    bool commissionInSettlement = false; // IsBrokeragerInSMS
};

// The accounts chosen on the account-selection screen (`pb_t_nn$SendSMSStatus`): replaced as a
// whole, in one transaction.
void chooseRecipients(const db::Books& books, const QStringList& accNos);
QStringList chosenRecipients(const db::Books& books);

// One more settlement notice went to the consignor of waybill `ladingNo` (`SMSCount`).
void countSettlementNotice(const db::Books& books, int ladingNo);

enum class SettlementOutcome { Composed, WaybillOpen, NoMobile, NoWaybill };

// Reads the books and fills the SMS queue with one composition: the queue is emptied first, so
// what it holds afterwards is exactly the messages of this call. This is the door the screens
// (the balance and daily selections, the settlement, the daily credit statement) use before
// they start delivery.
class MessageComposer {
public:
    MessageComposer(const db::Books& books, ComposeOptions options);

    // Chosen accounts with a mobile number whose debit and credit in [fromDate, toDate] differ.
    QList<BalanceFigures> balanceFigures(const QString& fromDate, const QString& toDate) const;
    std::optional<SettlementFigures> settlementFigures(int ladingNo) const;
    // Chosen accounts with a mobile number, with their credit purchases of `date`.
    QList<DailyFigures> dailyFigures(const QString& date) const;

    // Each returns the number of messages queued.
    int composeBalances(const QString& fromDate, const QString& toDate, bool summaryOnly);
    SettlementOutcome composeSettlement(int ladingNo);
    int composeDaily(const QString& date);

    const QList<QueuedMessage>& composed() const { return m_composed; }

private:
    int store(QList<QueuedMessage> messages);

    db::Books m_books;
    ComposeOptions m_options;
    QList<QueuedMessage> m_composed;
};

} // namespace sms
