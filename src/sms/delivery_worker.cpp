/*
 * Runs one delivery on the worker's own thread. start hands run to the WorkerThread, which emits
 * finished once run returns. run opens a connection of its own to the books, makes the channel
 * from the settings and gives deliverQueue the shared stop flag.
 */
#include "sms/delivery_worker.h"

#include "db/error.h"

namespace sms {

using namespace Qt::StringLiterals;

DeliveryWorker::DeliveryWorker(const db::Books& books, SmsSettings settings, QObject* parent)
    : QObject(parent), m_books(books), m_settings(std::move(settings))
{
}

DeliveryWorker::~DeliveryWorker()
{
    // The flag is set before finish, so the run ends at the next message boundary rather than
    // working through the whole queue.
    m_stop = true;
    m_run.finish();
}

void DeliveryWorker::start()
{
    m_run.start([this] { run(); }, this, [this] { emit finished(); });
}

void DeliveryWorker::run()
{
    const auto report = [this](Progress kind, const QString& text) { emit progress(int(kind), text); };
    try {
        const db::Books books = m_books.open();
        const std::unique_ptr<Channel> channel = makeChannel(m_settings);
        m_summary = deliverQueue(books, *channel, m_stop, report);
    } catch (const db::Error& e) {
        // A failed connection still reports Start, Error and Finished, in the order the progress
        // window expects.
        report(Progress::Start, {});
        report(Progress::Error, u"خطا در اتصال به بانک اطلاعاتي :"_s + u'\r' + e.message());
        report(Progress::Finished, {});
    }
}

} // namespace sms
