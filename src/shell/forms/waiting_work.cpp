/*
 * Shows the please-wait window and runs the work on a QThread. A local event loop turns on the
 * calling thread until the thread finishes, so the window keeps being painted. Progress reports
 * from the worker reach the window as queued calls, and any exception becomes the returned
 * message.
 */
#include "shell/forms/waiting_work.h"

#include "db/error.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>

namespace shell {

QString WaitingWork::run(QWidget* parent, PleaseWaitWindow::Face face, const Work& work)
{
    PleaseWaitWindow window(face, parent);
    window.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    QString error;
    // The window lives on this stack; the guard inside each queued call skips it once the window
    // is gone.
    QPointer<PleaseWaitWindow> shown(&window);
    // Shared so every copy of the callback sees the same last value; -1 makes sure the first
    // report, even 0, is posted.
    auto lastPercent = std::make_shared<std::atomic<int>>(-1);
    const db::CopyProgress progress = [shown, lastPercent](int done, int total) {
        // Only a change of a whole percent is posted: the copy reports thousands of steps.
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
        if (lastPercent->exchange(percent) == percent)
            return;
        QMetaObject::invokeMethod(
            shown.data(),
            [shown, percent] {
                if (shown)
                    shown->setProgress(percent, 100);
            },
            Qt::QueuedConnection);
    };
    // `error` is written only on the worker thread and read only after wait() below.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(progress);
        } catch (const db::Error& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
    }));
    QEventLoop loop;
    // Connected before start(), so the finish of a short work cannot be missed and leave the loop
    // running forever.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // wait() makes sure the thread has fully ended before the QThread is destroyed and `error` is
    // read.
    worker->wait();

    QApplication::restoreOverrideCursor();
    window.m_closable = true;
    window.close();
    return error;
}

} // namespace shell
