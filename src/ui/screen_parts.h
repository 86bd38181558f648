#pragma once

#include "db/row_source.h"
#include "master/user_message.h"
#include "ui/agrid_column.h"
#include "ui/column_kinds.h"

#include <functional>

class QDialog;
class QPushButton;
class QWidget;

// What the screens share: their function keys, the way they show a service's message, and the
// parts their lists and one-box dialogs are made of.
class QKeySequence;

namespace ui {

class AGrid;

// Every button of the dialog `form` whose caption carries a function-key mark ("(F2)", "(Esc)",
// "(Ins)", … see ui/function_keys.h) is pressed by that key while the dialog is active, when it is
// visible and enabled. F12 starts the desktop's calculator. The buttons get the icons of their
// marks, as on every screen.
void BindFunctionKeys(QWidget* form);

// F12: the desktop's calculator, or a word why there is none.
void StartCalculator();
// A key of a screen's own (not a button caption): `command` runs when it is pressed anywhere in
// `screen`.
void BindScreenKey(QWidget* screen, const QKeySequence& key, const std::function<void()>& command);

// Shows a service's message through the current prompt (nothing for an empty one).
void ShowMessage(const master::UserMessage& message);
// A store or a delete refused because another workstation changed what the screen shows since it
// was read: `question` asks whether to read it again (No by default); Yes reads it through
// `readAgain` (what was typed is lost), No keeps the screen as typed.
void OfferToReadAgain(const QString& question, const std::function<void()>& readAgain);

// A button pressed by the key in its caption; the lists keep the keyboard in their grid.
QPushButton* KeyButton(QWidget* parent, const QString& name, const QString& caption);
QPushButton* KeyButton(QWidget* parent, const QString& caption);
// The grid shows the rows of `query`, the first row current.
void ShowRows(AGrid* grid, std::unique_ptr<db::RowSource> rows);
// The layout of a list: its grid (named "AGrid1", with the columns and the search column), the
// row of buttons under it and, when given, one more widget at the bottom (a progress bar).
AGrid* LayOutList(QDialog* dialog, const QList<AGridColumn>& columns, const QString& searchField,
                  const QList<QPushButton*>& buttons, QWidget* bottom = nullptr);
// Enter or a double click on a row calls `choose` with its stored row; Esc calls `escape`.
void OnChoice(AGrid* grid, QObject* receiver, const std::function<void(int row)>& choose,
              const std::function<void()>& escape);
// The layout of a one-box dialog: the label and the box, then "تاييد (F2)" and "لغو (Esc)"
// (returned in this order; they still have to be connected).
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel LayOutOneBox(QDialog* dialog, const QString& label, QWidget* box);

} // namespace ui
