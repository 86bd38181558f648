/*
 * A single-selection list with a check mark per line. The focused line's colours come from the
 * palette highlight. Keyboard moves (moveCursor) and presses on another line both ask
 * allowedToLeave first, which lets OnBeforeChangePosition refuse to leave the current row. When
 * the current row does change, currentChanged reports the new row. Item changes are forwarded as
 * OnCheckChanged, except while setLines fills the list.
 */
#include "ui/alistbox.h"

#include <QMouseEvent>

namespace ui {

AListBox::AListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The colours are copied once, at construction; later changes to FocusedBackColor or
    // FocusedForeColor are not applied.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, FocusedBackColor);
    p.setColor(QPalette::HighlightedText, FocusedForeColor);
    setPalette(p);
    // itemChanged fires on any change of an item, and each time OnCheckChanged is emitted with the
    // row's present check state.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        emit OnCheckChanged(row(item), item->checkState() == Qt::Checked);
    });
}

void AListBox::setLines(const QStringList& lines, bool checked)
{
    // Blocking signals keeps setCheckState on the new items from emitting OnCheckChanged for each
    // line.
    const QSignalBlocker block(this);
    clear();
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

bool AListBox::GetCheck(int row) const
{
    const QListWidgetItem* line = item(row);
    // A row outside the list has no item and reads as unchecked.
    return line && line->checkState() == Qt::Checked;
}

void AListBox::SetCheck(int row, bool checked)
{
    if (QListWidgetItem* line = item(row))
        line->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList AListBox::checkedLines() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        if (GetCheck(i))
            out << item(i)->text();
    }
    return out;
}

QStringList AListBox::uncheckedLines() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        if (!GetCheck(i))
            out << item(i)->text();
    }
    return out;
}

bool AListBox::allowedToLeave(int row)
{
    bool ok = true;
    // With no handler, leaving is always allowed; the handler refuses by setting ok to false.
    if (OnBeforeChangePosition)
        OnBeforeChangePosition(row, ok);
    return ok;
}

QModelIndex AListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QListWidget::moveCursor(cursorAction, modifiers);
    // When leaving is refused, returning the current index keeps the cursor where it is.
    if (target != currentIndex() && !allowedToLeave(currentRow()))
        return currentIndex();
    return target;
}

void AListBox::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex target = indexAt(e->position().toPoint());
    // A press on empty space or on the current line passes through. A refused move swallows the
    // whole press, so it does not toggle the mark either.
    if (target.isValid() && target != currentIndex() && !allowedToLeave(currentRow())) {
        e->accept();
        return;
    }
    QListWidget::mousePressEvent(e);
}

void AListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListWidget::currentChanged(current, previous);
    // Reported after the base class has updated; an invalid current index, as after clearing, is
    // not reported.
    if (current.isValid() && current != previous)
        emit OnAfterChangePosition(current.row());
}

} // namespace ui
