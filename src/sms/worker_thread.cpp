/*
 * Wraps a single QThread that runs one function; the destructor waits for the thread to end before
 * deleting it, so the work never outlives this object.
 */
#include "sms/worker_thread.h"

#include <QThread>

namespace sms {

WorkerThread::~WorkerThread()
{
    finish();
    delete m_thread;
}

void WorkerThread::start(std::function<void()> work, QObject* context, std::function<void()> ended)
{
    // A second start is ignored even after the first run has ended, so each object runs its work
    // at most once.
    if (m_thread)
        return; // one run
    m_thread = QThread::create(std::move(work));
    // The context object is the receiver, so ended runs in context's thread, and the connection is
    // dropped if context is destroyed first.
    if (context && ended)
        QObject::connect(m_thread, &QThread::finished, context, std::move(ended));
    m_thread->start();
}

bool WorkerThread::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

bool WorkerThread::wait(int ms)
{
    // A negative ms makes QDeadlineTimer wait forever.
    return !m_thread || m_thread->wait(QDeadlineTimer(ms));
}

void WorkerThread::finish()
{
    if (m_thread)
        m_thread->wait();
}

} // namespace sms
