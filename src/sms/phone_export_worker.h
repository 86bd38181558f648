#pragma once

#include "sms/worker_books.h"
#include "sms/worker_thread.h"

#include <QObject>
#include <QString>

#include <atomic>

namespace sms {

// Writes the phone export (writePhoneExport) on a thread of its own with its own connection to
// the company's books; reports arrive as signals on the thread that owns the worker. One export
// writes at a time in the whole program: a second one waits for the first.
class PhoneExportWorker final : public QObject {
    Q_OBJECT

public:
    PhoneExportWorker(const db::Books& books, QString path, QObject* parent = nullptr);
    ~PhoneExportWorker() override; // stops the run and waits for it

    void start();
    void requestStop() { m_stop = true; }
    bool isRunning() const { return m_run.isRunning(); }
    bool wait(int ms) { return m_run.wait(ms); } // true when the run has ended
    QString path() const { return m_path; }

signals:
    void started();             // reading the books
    void maximumKnown(int max); // records to write
    void stepped(int written);  // now and then while writing, and at the end
    void failed(const QString& message);
    void finished(bool stopped); // after every run, stopped or failed ones too

private:
    void run();

    WorkerBooks m_books;
    QString m_path;
    std::atomic_bool m_stop = false;
    WorkerThread m_run;
};

} // namespace sms
