#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "db/books.h"

namespace sms {

// Where a queued message stands. A message is claimed (Sending) in its own committed statement
// before it is handed to a channel and finished after, so a run that dies in between leaves it
// Sending: the next run marks it Uncertain and never hands it over again.
namespace status {
inline constexpr int Sent = 0;      // handed over; the channel took it
inline constexpr int Queued = 1;    // waits for delivery
inline constexpr int Sending = 2;   // claimed by a delivery run that has not finished it
inline constexpr int Failed = 3;    // the channel refused it; a later run may try again
inline constexpr int Uncertain = 4; // a run stopped while handing it over: maybe sent, not retried
} // namespace status

using PatternValues = QList<QPair<QString, QString>>; // template parameters, in order

struct QueuedMessage {
    int ind = 0; // its number in the composition, from 1
    QString mobile;
    QString text;  // lines joined with CR LF
    QString accNo; // the party it was composed for
    QString patternCode;
    PatternValues patternValues;
    int status = status::Queued;
    QString result; // the channel's answer or the failure

    static QueuedMessage make(const QString& mobile, const QString& text, const QString& accNo = {})
    {
        QueuedMessage m;
        m.mobile = mobile;
        m.text = text;
        m.accNo = accNo;
        return m;
    }
};

// The queue table `SMS` of the company database.
class SmsQueue {
public:
    explicit SmsQueue(const db::Books& books);

    // A new composition: the old queue goes and `messages` are numbered from 1, all in one
    // transaction.
    void replace(const QList<QueuedMessage>& messages);
    QList<QueuedMessage> all() const;
    QList<QueuedMessage> waiting() const; // Queued, in order

    // Sending rows left by a run that did not finish become Uncertain; their count.
    int reconcileInterrupted();
    // Queued → Sending for one message; false when it is no longer queued (another run took it).
    bool claim(int ind);
    void finish(int ind, int newStatus, const QString& result);
    // Failed rows go back to Queued (a retry); their count.
    int requeueFailed();
    // Rows not handed over (any status but Sent).
    int notSentCount() const;

private:
    db::Books m_books;
};

QString patternValuesJson(const PatternValues& values);
PatternValues patternValuesFromJson(const QString& json);

} // namespace sms
