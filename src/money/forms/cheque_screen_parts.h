#pragma once

#include "ui/aedit.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QCloseEvent;
class QGridLayout;
class QLineEdit;
class QWidget;

// What the received and the issued cheque screens are both made of.
namespace money::forms {

// A box of a cheque screen, named as the field it holds (a refusal names the box to focus).
ui::AEdit* ChequeEdit(QWidget* parent, const QString& name, ui::AEdit::Style style, int maxLength);
// A read-only box the focus skips: an account's name, the balance line.
QLineEdit* ChequeNameBox(QWidget* parent, const QString& name);
// Puts "label: box" rows into `grid`, from row `first` on.
void AddLabelledRows(QGridLayout* grid, const QList<std::pair<QString, QWidget*>>& rows, int first = 0);

// F3/F4: a typed cheque is stored first (a refused one stays on the screen), then the stored
// neighbour of `current` is shown, or the current cheque again at either end.
void BrowseCheques(int current, bool typed, const std::function<bool()>& store,
                   const std::function<int(int)>& neighbour, const std::function<void(int)>& show);

// Closing a cheque screen with a typed cheque: "آيا اطلاعات جديد ذخيره گردد؟"; No closes without
// storing, Yes stores through `store` (true when stored, the refusal told otherwise). A refused or
// failed store keeps the window open with the cheque as typed: leaving it unstored is the No.
// False when the window stays open (the event is then ignored).
bool MayCloseChequeScreen(QCloseEvent* event, const std::function<bool()>& store);

} // namespace money::forms
