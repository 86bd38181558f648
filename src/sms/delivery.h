#pragma once

#include "sms/channel.h"

#include "db/books.h"

#include <QString>

#include <atomic>
#include <functional>

namespace sms {

// What a delivery run reports, in order: Start, then Connected (or one Error and Finished), a
// Done or an Error per message, and Finished.
enum class Progress : int { Start = 1, Connected = 2, Done = 3, Error = 4, Finished = 5 };

// The progress window's log line and status line for a report.
QString progressLogText(Progress kind, const QString& text);
QString progressStatusText(Progress kind); // empty: the status stays

struct DeliverySummary {
    int sent = 0;
    int refused = 0;
    int uncertain = 0;    // of this run
    int interrupted = 0;  // left Sending by an earlier run that stopped; never sent again
    bool opened = false;  // the channel was ready
    bool stopped = false; // by the user
};

using ProgressSink = std::function<void(Progress kind, const QString& text)>;

// Hands the queued messages of `books` to `channel` one by one. Each message is claimed in the
// database before it goes and finished after, so a run that dies in between never sends it again.
// `stop` is read between messages.
DeliverySummary deliverQueue(const db::Books& books, Channel& channel, const std::atomic_bool& stop,
                             const ProgressSink& report);

} // namespace sms
