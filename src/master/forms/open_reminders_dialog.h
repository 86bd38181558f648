#pragma once

#include "db/books.h"

#include <QDialog>

namespace ui {
class AGrid;
}

namespace master::forms {

// "ليست کارهاي انجام نشده": the reminders not yet done, by date, read only; Escape closes. Shown at
// start-up when there are any, and from the main menu.
class OpenRemindersDialog final : public QDialog {
    Q_OBJECT
public:
    explicit OpenRemindersDialog(const db::Books& books, QWidget* parent = nullptr);

    ui::AGrid* grid() const { return m_grid; }

    // Shows the list when some reminder is not done; false when there was none to show.
    static bool showWhenAny(const db::Books& books, QWidget* parent);

private:
    ui::AGrid* m_grid;
};

} // namespace master::forms
