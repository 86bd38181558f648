/*
 * Runs one pass over the SMS queue on the delivery thread and reports each step through the
 * progress sink. Messages left half-sent by an earlier run are counted and reported first. Then
 * the channel is opened, and each waiting message is claimed, sent and finished with the status
 * its outcome gives. Finished is reported on both return paths.
 */
#include "sms/delivery.h"

#include <QThread>

namespace sms {

using namespace Qt::StringLiterals;

QString progressLogText(Progress kind, const QString& text)
{
    switch (kind) {
    case Progress::Start:
        return u"شروع عمليات ارسال"_s;
    case Progress::Connected:
        return u"اتصال به وب سرويس برقرار شد"_s;
    case Progress::Done:
        return u"ارسال به وب سرويس انجام شد : "_s + text;
    case Progress::Error:
        return u"خطا : "_s + text;
    case Progress::Finished:
        return u"عمليات به پايان رسيد"_s;
    }
    // Reached only for a value outside the enum.
    return text;
}

QString progressStatusText(Progress kind)
{
    switch (kind) {
    case Progress::Start:
        return u"در حال دريافت اطلاعات ..."_s;
    case Progress::Connected:
        return u"در حال ارسال اطلاعات ..."_s;
    case Progress::Finished:
        return u"پايان عمليات"_s;
    default:
        return {};
    }
}

namespace {

void pause(int ms, const std::atomic_bool& stop)
{
    // Sleeps in 50 ms steps, so a stop is noticed within one step. The wait rounds up, so 120 ms
    // sleeps 150 ms, and 0 or less does not sleep at all.
    for (int waited = 0; waited < ms && !stop; waited += 50)
        QThread::msleep(50);
}

} // namespace

DeliverySummary deliverQueue(const db::Books& books, Channel& channel, const std::atomic_bool& stop,
                             const ProgressSink& report)
{
    DeliverySummary summary;
    report(Progress::Start, {});
    SmsQueue queue(books);
    summary.interrupted = queue.reconcileInterrupted();
    if (summary.interrupted > 0)
        report(Progress::Error, QString::number(summary.interrupted) +
                                    u" پيامک در ارسال قبلي نيمه کاره ماند و دوباره فرستاده نمي شود"_s);
    if (const std::optional<QString> failure = channel.open()) {
        report(Progress::Error, *failure);
        report(Progress::Finished, {});
        return summary;
    }
    summary.opened = true;
    report(Progress::Connected, {});
    bool first = true;
    for (const QueuedMessage& m : queue.waiting()) {
        // Stop is checked before each message, never during a send.
        if (stop) {
            summary.stopped = true;
            break;
        }
        // Every message but the first is preceded by the pause, including one that another run
        // then claims.
        if (!first)
            pause(channel.pauseMs(), stop);
        first = false;
        if (!queue.claim(m.ind))
            continue; // another run took it
        const SendOutcome outcome = channel.send(m);
        switch (outcome.kind) {
        case SendOutcome::Kind::Sent:
            queue.finish(m.ind, status::Sent, outcome.text);
            ++summary.sent;
            // When the channel gives no answer, the mobile number is logged instead.
            report(Progress::Done, outcome.text.isEmpty() ? m.mobile : outcome.text);
            break;
        case SendOutcome::Kind::Refused:
            queue.finish(m.ind, status::Failed, outcome.text);
            ++summary.refused;
            report(Progress::Error, outcome.text);
            break;
        case SendOutcome::Kind::Uncertain:
            queue.finish(m.ind, status::Uncertain, outcome.text);
            ++summary.uncertain;
            report(Progress::Error, outcome.text);
            break;
        }
        // The outcome is already recorded before the run stops.
        if (outcome.stopRun)
            break;
    }
    report(Progress::Finished, {});
    return summary;
}

} // namespace sms
