/*
 * Runs a heap dialog modally, then frees it unless its parent already did.
 */
#include "ui/owned_dialog.h"

#include <QPointer>

namespace ui {

int ExecOwned(QDialog* dialog, int whenFreed)
{
    const QPointer<QDialog> alive = dialog;
    const int result = dialog->exec();
    if (!alive)
        return whenFreed;
    delete dialog;
    return result;
}

} // namespace ui
