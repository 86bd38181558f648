/*
 * Colours the label named by ALabel with FocusedColor while the check box holds the focus, then
 * restores the label's saved palette on leaving. Keys go first to HandleEnterKey, and only the
 * ones it leaves reach QCheckBox.
 */
#include "ui/acheckbox.h"

#include "ui/focus_chain.h"

#include <QKeyEvent>
#include <QLabel>

namespace ui {

ACheckBox::ACheckBox(QWidget* parent) : QCheckBox(parent) {}

ACheckBox::ACheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QWidget* ACheckBox::label() const
{
    // The label is looked up on every call by a case-insensitive object-name match over all the
    // window's QLabels. An empty ALabel or no match gives null, and nothing is coloured.
    if (ALabel.isEmpty())
        return nullptr;
    const auto labels = window()->findChildren<QLabel*>();
    for (QLabel* l : labels) {
        if (l->objectName().compare(ALabel, Qt::CaseInsensitive) == 0)
            return l;
    }
    return nullptr;
}

void ACheckBox::keyPressEvent(QKeyEvent* e)
{
    if (!HandleEnterKey(this, e))
        QCheckBox::keyPressEvent(e);
}

void ACheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    // m_coloured stops a second focus-in from saving the already coloured palette as the original
    // one.
    if (QWidget* l = label(); l && !m_coloured) {
        m_labelPalette = l->palette();
        QPalette p = m_labelPalette;
        p.setColor(QPalette::WindowText, FocusedColor);
        l->setPalette(p);
        m_coloured = true;
    }
}

void ACheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (QWidget* l = label(); l && m_coloured) {
        l->setPalette(m_labelPalette);
        m_coloured = false;
    }
}

} // namespace ui
