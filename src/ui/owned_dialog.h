#pragma once

#include <QDialog>

namespace ui {

// Runs a modal dialog made on the heap and frees it afterwards. The window it belongs to may be
// closed and freed while the dialog is up (it frees its children then): a dialog on the stack
// would be freed twice. Returns what exec() returned, or `whenFreed` when the dialog was freed.
int ExecOwned(QDialog* dialog, int whenFreed = QDialog::Rejected);

} // namespace ui
