/*
 * Runs writePhoneExport on the worker's own thread with its own opened books, holding a
 * process-wide mutex for the whole run. It turns the export's callbacks into the maximumKnown and
 * stepped signals, and its db::Error and runtime_error exceptions into failed. finished follows
 * every run.
 */
#include "sms/phone_export_worker.h"

#include "sms/phone_export.h"

#include "db/error.h"

#include <QMutex>

#include <stdexcept>

namespace sms {

namespace {

// Only one export writes at a time.
QMutex exportLock;

} // namespace

PhoneExportWorker::PhoneExportWorker(const db::Books& books, QString path, QObject* parent)
    : QObject(parent), m_books(books), m_path(std::move(path))
{
}

PhoneExportWorker::~PhoneExportWorker()
{
    // The stop flag is set before waiting, so a running export ends after its current record
    // instead of running to the end.
    m_stop = true;
    m_run.finish();
}

void PhoneExportWorker::start()
{
    m_run.start([this] { run(); });
}

void PhoneExportWorker::run()
{
    QMutexLocker lock(&exportLock);
    emit started();
    bool stopped = false;
    try {
        const db::Books books = m_books.open();
        // A step for every record would flood the window: one every half percent, and the last.
        int total = 0;
        int reported = 0;
        const PhoneExportResult r = writePhoneExport(
            books, m_path, m_stop,
            [&](int max) {
                total = max;
                emit maximumKnown(max);
            },
            [&](int written) {
                // With a total of 1000 the step is 5, so reports come at 5, 10 and so on; below
                // 200 records every record is reported. The last record is always reported.
                if (written == total || written - reported >= qMax(1, total / 200)) {
                    reported = written;
                    emit stepped(written);
                }
            });
        // A failure leaves stopped false, so finished(false) follows failed.
        stopped = !r.written;
    } catch (const db::Error& e) {
        emit failed(e.message());
    } catch (const std::runtime_error& e) {
        emit failed(QString::fromStdString(e.what()));
    }
    emit finished(stopped);
}

} // namespace sms
