/*
 * Builds a read-only modal list from Reminders::openList() and offers showWhenAny(), which opens
 * that list only when some reminder is still open.
 */
#include "master/forms/open_reminders_dialog.h"

#include "master/reminders.h"
#include "ui/agrid.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace master::forms {

OpenRemindersDialog::OpenRemindersDialog(const db::Books& books, QWidget* parent)
    : QDialog(parent), m_grid(new ui::AGrid(this))
{
    setObjectName(u"FReminderList"_s);
    setWindowTitle(u"ليست کارهاي انجام نشده"_s);
    setLayoutDirection(Qt::RightToLeft);
    const auto column = [](const QString& name, const QString& title, int width) {
        ui::AGridColumn c;
        c.Name = name;
        c.Title = title;
        c.Width = width;
        return c;
    };
    ui::AGridColumn radif = column(u"Radif"_s, u"رديف"_s, 50);
    radif.Radif = true;
    m_grid->setColumns({radif, column(u"Tarikh"_s, u"تاريخ"_s, 90), column(u"Sharh"_s, u"شرح"_s, 420)});
    // The query is handed to the grid once, at construction; nothing in this dialog loads it again
    // while it stays open.
    m_grid->InitialForUseQuery(Reminders(books).openList(), false);
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(640, 400);
}

bool OpenRemindersDialog::showWhenAny(const db::Books& books, QWidget* parent)
{
    // Counting first means a zero count returns false without building the dialog or its query.
    if (Reminders(books).openCount() == 0)
        return false;
    OpenRemindersDialog dialog(books, parent);
    dialog.exec();
    return true;
}

} // namespace master::forms
