#pragma once

#include "sms/delivery.h"
#include "sms/sms_settings.h"
#include "sms/worker_books.h"
#include "sms/worker_thread.h"

#include <QObject>
#include <QString>

#include <atomic>

namespace sms {

// Runs deliverQueue on a thread of its own with its own connection to the company's books, so the
// screen that started it stays free. Reports arrive as signals on the thread that owns the worker.
class DeliveryWorker final : public QObject {
    Q_OBJECT

public:
    DeliveryWorker(const db::Books& books, SmsSettings settings, QObject* parent = nullptr);
    ~DeliveryWorker() override; // stops the run and waits for it

    void start();
    void requestStop() { m_stop = true; }
    bool isRunning() const { return m_run.isRunning(); }
    bool wait(int ms) { return m_run.wait(ms); }          // true when the run has ended
    DeliverySummary summary() const { return m_summary; } // once finished

signals:
    void progress(int kind, const QString& text); // a sms::Progress and its text
    void finished();

private:
    void run();

    WorkerBooks m_books;
    SmsSettings m_settings;
    std::atomic_bool m_stop = false;
    DeliverySummary m_summary;
    WorkerThread m_run;
};

} // namespace sms
