/*
 * Holds helpers shared by the cheque screens. They build named edits and read-only name boxes, and
 * lay out label-and-widget rows. They also step between cheques, saving typed changes first, and
 * ask whether to save when a screen closes. Saving and finding neighbours are passed in as
 * functions, so each screen keeps its own storage.
 */
#include "money/forms/cheque_screen_parts.h"

#include "money/cheque_journal.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

namespace money::forms {

using namespace Qt::StringLiterals;

ui::AEdit* ChequeEdit(QWidget* parent, const QString& name, ui::AEdit::Style style, int maxLength)
{
    auto* e = new ui::AEdit(style, parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit* ChequeNameBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Read-only and never focused, so Tab passes over the box.
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void AddLabelledRows(QGridLayout* grid, const QList<std::pair<QString, QWidget*>>& rows, int first)
{
    for (int i = 0; i < rows.size(); ++i) {
        // Each label has the same parent as its widget, in column 0 of the same row.
        grid->addWidget(new QLabel(rows[i].first, rows[i].second->parentWidget()), first + i, 0);
        grid->addWidget(rows[i].second, first + i, 1);
    }
}

void BrowseCheques(int current, bool typed, const std::function<bool()>& store,
                   const std::function<int(int)>& neighbour, const std::function<void(int)>& show)
{
    // A failed store keeps the current cheque; nothing is shown.
    if (typed && !store())
        return;
    const int next = neighbour(current);
    // A neighbour of 0 means there is none, and the current cheque is shown again.
    show(next != 0 ? next : current);
}

bool MayCloseChequeScreen(QCloseEvent* event, const std::function<bool()>& store)
{
    const ui::Prompt::Answer answer =
        ui::Prompt::current().ask(SaveOnCloseQuestion(), ui::Prompt::Buttons::YesNo);
    // Any answer but Yes lets the close go on without saving.
    if (answer != ui::Prompt::Answer::Yes)
        return true;
    bool saved = false;
    // If store fails through the guard or returns false, the close is refused and the screen stays
    // open.
    if (!ui::Guarded([&] { saved = store(); }) || !saved) {
        event->ignore();
        return false;
    }
    return true;
}

} // namespace money::forms
