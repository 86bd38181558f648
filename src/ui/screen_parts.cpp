/*
 * Helpers shared by the screens and their dialogs: key bindings that press captioned buttons, the
 * calculator, showing messages through the current prompt, and the building blocks of list and
 * one-box dialogs. A chooser list is made by LayOutList, which places the grid and its button bar,
 * followed by OnChoice, which connects the grid's Enter, double click and Esc to the caller.
 */
#include "ui/screen_parts.h"

#include "foundation/host_tools.h"
#include "ui/agrid.h"
#include "ui/button_icons.h"
#include "ui/function_keys.h"
#include "ui/prompt.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

using namespace Qt::StringLiterals;

void BindFunctionKeys(QWidget* form)
{
    // A dialog is no AForm, so the application's dispatcher leaves its keys alone: the dialog
    // answers them itself, by the same caption marks.
    static const int keys[] = {Qt::Key_Escape, Qt::Key_Insert, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F1,
                               Qt::Key_F2,     Qt::Key_F3,     Qt::Key_F4,     Qt::Key_F5,       Qt::Key_F6,
                               Qt::Key_F7,     Qt::Key_F8,     Qt::Key_F9,     Qt::Key_F10,      Qt::Key_F11};
    for (const int key : keys) {
        // Only keys whose caption mark appears on some button get a shortcut, so every other key
        // stays with the focused widget.
        if (!FindShortcutButton(form, key))
            continue;
        auto* shortcut = new QShortcut(QKeySequence(key), form);
        // A window shortcut fires wherever the focus is inside the dialog.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, form,
                         [form, key] { PressShortcutButton(form, key); });
    }
    SetButtonIcons(form);
    // F12 is bound whatever the buttons are, unlike the keys above, because the calculator is its
    // fallback.
    auto* calculator = new QShortcut(QKeySequence(Qt::Key_F12), form);
    calculator->setContext(Qt::WindowShortcut);
    // F12 is the calculator unless the dialog has a button of its own for it (the filter's apply).
    QObject::connect(calculator, &QShortcut::activated, form, [form] {
        if (!PressShortcutButton(form, Qt::Key_F12))
            StartCalculator();
    });
}

void StartCalculator()
{
    const foundation::HostResult r = foundation::OpenCalculator();
    // A failed start with an empty message stays silent.
    if (!r.started && !r.message.isEmpty())
        Prompt::current().notice(r.message);
}

void BindScreenKey(QWidget* screen, const QKeySequence& key, const std::function<void()>& command)
{
    auto* shortcut = new QShortcut(key, screen);
    // The key fires only while the focus is in this screen or its children, so screens sharing a
    // window do not answer each other's keys.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, screen, command);
}

void OfferToReadAgain(const QString& question, const std::function<void()>& readAgain)
{
    // No is the default answer, so a plain Enter keeps what was typed.
    if (Prompt::current().ask(question, Prompt::Buttons::YesNo, Prompt::systemTitle(), Prompt::Answer::No) ==
        Prompt::Answer::Yes)
        readAgain();
}

void ShowMessage(const master::UserMessage& message)
{
    switch (message.kind) {
    // None shows nothing; Box goes to the self-closing warning, which closes after the message's
    // own seconds.
    case master::UserMessage::Kind::None:
        break;
    case master::UserMessage::Kind::Notice:
        Prompt::current().notice(message.text, message.title);
        break;
    case master::UserMessage::Kind::Box:
        Prompt::current().showWarning(message.text, message.seconds);
        break;
    }
}

QPushButton* KeyButton(QWidget* parent, const QString& name, const QString& caption)
{
    QPushButton* b = KeyButton(parent, caption);
    b->setObjectName(name);
    return b;
}

QPushButton* KeyButton(QWidget* parent, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    // With autoDefault off, the button never becomes the dialog's default, so Enter is not taken
    // by it and stays with the grid or box.
    b->setAutoDefault(false);
    // Tab focus only: a mouse click on the button leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void ShowRows(AGrid* grid, std::unique_ptr<db::RowSource> rows)
{
    grid->model()->InitialForUseQuery(std::move(rows), false);
    grid->goToRadif(1);
}

AGrid* LayOutList(QDialog* dialog, const QList<AGridColumn>& columns, const QString& searchField,
                  const QList<QPushButton*>& buttons, QWidget* bottom)
{
    auto* grid = new AGrid(dialog);
    grid->setObjectName(u"AGrid1"_s);
    grid->setColumns(columns);
    AGridLook look = grid->model()->look();
    look.SearchField = searchField;
    grid->model()->setLook(look);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : buttons) {
        bar->addWidget(b);
        // A pressed button hands the keyboard back to the rows (its dialogs return it there).
        QObject::connect(b, &QPushButton::clicked, grid, [grid] { grid->setFocus(); });
    }
    auto* layout = new QVBoxLayout(dialog);
    // Stretch factor 1 gives the grid all the spare height; the button bar and the bottom widget
    // keep their own size.
    layout->addWidget(grid, 1);
    layout->addLayout(bar);
    if (bottom)
        layout->addWidget(bottom);
    return grid;
}

void OnChoice(AGrid* grid, QObject* receiver, const std::function<void(int row)>& choose,
              const std::function<void()>& escape)
{
    // Enter and double click both end in choose with the row; the grid pointer, mouse action and
    // text they carry are dropped.
    QObject::connect(grid, &AGrid::OnAEnter, receiver,
                     [choose](AGrid*, int row, const QString&) { choose(row); });
    QObject::connect(grid, &AGrid::OnADblClick, receiver,
                     [choose](AGrid*, tMouseActionType, int row, const QString&) { choose(row); });
    QObject::connect(grid, &AGrid::OnAEscape, receiver, [escape](AGrid*) { escape(); });
}

OkCancel LayOutOneBox(QDialog* dialog, const QString& label, QWidget* box)
{
    OkCancel buttons{KeyButton(dialog, u"BitBtn1"_s, u"تاييد (F2)"_s),
                     KeyButton(dialog, u"BitBtn2"_s, u"لغو (Esc)"_s)};
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, dialog));
    row->addWidget(box);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(buttons.ok);
    bar->addWidget(buttons.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(row);
    layout->addLayout(bar);
    // A fixed size constraint sizes the dialog to its contents and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The box takes the focus so typing goes there at once.
    box->setFocus();
    return buttons;
}

} // namespace ui
