#pragma once

#include "db/company_backup.h"
#include "shell/forms/please_wait_window.h"

#include <QString>

#include <functional>

class QWidget;

namespace shell {

// Long work (a backup, a restore) on a worker thread while the please-wait window shows how far it
// is: the window's events keep being handled, so the program never freezes. The work opens its own
// database handles; it must not touch the connection of the user-interface thread.
class WaitingWork {
public:
    using Work = std::function<void(const db::CopyProgress& progress)>;

    // Runs `work` to its end and returns the message of a db::Error it threw (empty on success).
    static QString run(QWidget* parent, PleaseWaitWindow::Face face, const Work& work);
};

} // namespace shell
