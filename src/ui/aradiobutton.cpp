/*
 * A radio button that lets HandleEnterKey take a key first and passes the key to QRadioButton only
 * when HandleEnterKey returns false.
 */
#include "ui/aradiobutton.h"

#include "ui/focus_chain.h"

namespace ui {

ARadioButton::ARadioButton(QWidget* parent) : QRadioButton(parent) {}

ARadioButton::ARadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void ARadioButton::keyPressEvent(QKeyEvent* e)
{
    if (!HandleEnterKey(this, e))
        QRadioButton::keyPressEvent(e);
}

} // namespace ui
