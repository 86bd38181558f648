#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace ui {

// The icon of a button from the function-key mark in its caption: "(F2)" or "ذخيره" a save
// icon, "(F9)" or "پرينت" a printer, "(Esc)", "خروج" or "لغو" a door out, and so on; the first
// mark found decides. A null icon when the caption carries none.
QIcon IconForCaption(const QString& caption, const QWidget* widget);
// Gives every push button of the form whose caption carries a mark its icon.
void SetButtonIcons(QWidget* form);

} // namespace ui
