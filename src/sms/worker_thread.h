#pragma once

#include <QDeadlineTimer>

#include <functional>

class QObject;
class QThread;

namespace sms {

// One run of a piece of work on a thread of its own, for the workers of this folder (delivery,
// export to the phone). The owner asks its work to stop and waits (finish) before its own members
// go; the thread is deleted with this object.
class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread();

    // Starts `work` once; `ended` runs on `context`'s thread when the thread has finished.
    void start(std::function<void()> work, QObject* context = nullptr, std::function<void()> ended = {});
    bool isRunning() const;
    bool wait(int ms); // true when the run has ended (or never started)
    void finish();     // waits for the end, however long

private:
    QThread* m_thread = nullptr;
};

} // namespace sms
