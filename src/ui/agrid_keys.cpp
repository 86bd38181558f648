// The grid's moves: keys in an editor, keys of a read-only grid, and its search list.
#include "ui/agrid.h"

#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid_delegate.h"
#include "ui/focus_chain.h"
#include "ui/grid_search_list.h"
#include "ui/prompt.h"

#include "foundation/date_text.h"
#include "foundation/number_parse.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

int AGrid::pageRows() const
{
    return qMax(1, viewport()->height() / m_rowHeight);
}

int AGrid::nextEditableColumn(int modelRow, int fromCol, int step) const
{
    const int row = m_model->vRow(modelRow + 1);
    for (int c = fromCol + step; c >= 0 && c < m_model->ColCount(); c += step) {
        if (!isColumnHidden(c) && m_model->cellEditable(row, c))
            return c;
    }
    return -1;
}

bool AGrid::leaveAllowed()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return true;
    const int row = m_model->storedRow(current);
    const int col = current.column();
    const AGridColumn& column = m_model->column(col);
    // A message shown here takes the focus from the cell editor, and the view closes and frees the
    // editor while the message is up: after it, only what the guard still holds is touched.
    QPointer<QWidget> editor = indexWidget(current);
    // A date or time is written in its full form before the focus leaves it; one that cannot
    // be read keeps the focus, as the edit control does.
    if (auto* edit = qobject_cast<AEdit*>(editor)) {
        const QString before = edit->text();
        bool ok = true;
        if (column.BoxStyle == EditDate && !edit->IsDate()) {
            Prompt::current().error(foundation::DateEntryMessage(), foundation::DateEntryCaption());
            ok = false;
        } else if (column.BoxStyle == EditTime && !edit->IsTime()) {
            Prompt::current().error(AEdit::TimeMessage(), AEdit::TimeCaption());
            ok = false;
        } else if (column.isNumeric() && !edit->text().trimmed().isEmpty() && !edit->IsNumeric()) {
            // A malformed number or one beyond the books' range is refused, never cut short.
            Prompt::current().error(
                foundation::NumberCheckMessage(foundation::ParseNumber(edit->text()).check),
                foundation::NumberCheckCaption());
            ok = false;
        }
        if (!ok) {
            resumeEditing(editor);
            return false;
        }
        if (edit->text() != before) {
            m_model->setTypedText(row, col, edit->text());
            editorChanged(current, edit->text());
        }
    }
    bool ok = true;
    if (OnBeforeChangePosition) {
        const QString text = editor ? AGridDelegate::editorText(editor) : m_model->displayText(row, col);
        OnBeforeChangePosition(row, column.Name, text, m_model->cellFarsi(row, col), ok);
    }
    if (!ok)
        resumeEditing(editor);
    return ok;
}

void AGrid::resumeEditing(const QPointer<QWidget>& editor)
{
    if (editor) {
        editor->setFocus();
        return;
    }
    // The editor went while a message or a dialog was up: the cell is edited anew, the focus going
    // straight into the new editor (through the grid, the screen would take it for a new entry).
    if (!isVisible())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable) && !indexWidget(current))
        edit(current);
    if (QWidget* fresh = current.isValid() ? indexWidget(current) : nullptr)
        fresh->setFocus();
    else
        setFocus();
}

bool AGrid::moveTo(int modelRow, int col, QAbstractItemView::ScrollHint hint)
{
    const QModelIndex target = m_model->index(modelRow, col);
    if (!target.isValid())
        return false;
    if (target == currentIndex()) {
        scrollTo(target, hint);
        return true;
    }
    if (!leaveAllowed())
        return false;
    m_moving = true;
    setCurrentIndex(target);
    m_moving = false;
    scrollTo(target, hint);
    return true;
}

void AGrid::moveEnter()
{
    const QModelIndex current = currentIndex();
    const int col = nextEditableColumn(current.row(), current.column(), 1);
    if (col >= 0) {
        moveTo(current.row(), col);
        return;
    }
    if (current.row() + 1 >= m_model->rowCount())
        return; // the last row: the focus stays
    const int first = nextEditableColumn(current.row() + 1, -1, 1);
    if (first >= 0)
        moveTo(current.row() + 1, first);
}

void AGrid::moveHome()
{
    const QModelIndex current = currentIndex();
    const int col = nextEditableColumn(current.row(), current.column(), -1);
    if (col >= 0) {
        moveTo(current.row(), col);
        return;
    }
    if (current.row() > 0) {
        const int last = nextEditableColumn(current.row() - 1, m_model->ColCount(), -1);
        if (last >= 0)
            moveTo(current.row() - 1, last);
        return;
    }
    // From the first cell, Home leaves the grid for the control before it.
    if (leaveAllowed())
        FocusPastContainer(this, false);
}

void AGrid::copyFromRowAbove()
{
    const QModelIndex current = currentIndex();
    if (current.row() < 1 || !m_model->cellEditable(m_model->storedRow(current), current.column()))
        return;
    const int above = m_model->vRow(current.row());
    const QString text = m_model->editorText(above, current.column());
    m_model->setTypedText(m_model->storedRow(current), current.column(), text);
    editorChanged(current, text);
}

bool AGrid::leaveByTab(bool forward)
{
    if (!leaveAllowed())
        return true;
    FocusPastContainer(this, forward);
    return true;
}

bool AGrid::editorKey(QWidget* editor, QKeyEvent* event)
{
    // Up, Down and the page keys belong to an open drop-down list.
    if (auto* combo = qobject_cast<AComboBox*>(editor); combo && combo->view()->isVisible())
        return false;
    return navigate(event);
}

bool AGrid::navigate(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    const int r = current.row();
    const int c = current.column();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_PageUp:
            moveTo(0, c, PositionAtTop);
            return true;
        case Qt::Key_PageDown: {
            const int last = m_model->modelRow(m_model->LastAffectedRow());
            moveTo(qMax(0, last), c, PositionAtBottom);
            return true;
        }
        case Qt::Key_Insert:
            copyFromRowAbove();
            return true;
        default:
            return false;
        }
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        if (r > 0)
            moveTo(r - 1, c);
        return true;
    case Qt::Key_Down: {
        auto* combo = qobject_cast<AComboBox*>(indexWidget(current));
        if (combo && m_model->column(c).isCombo()) {
            combo->showPopup(); // Down opens a closed list instead of moving
            return true;
        }
        if (r + 1 < m_model->rowCount())
            moveTo(r + 1, c);
        return true;
    }
    case Qt::Key_PageUp:
        moveTo(qMax(0, r - pageRows()), c);
        return true;
    case Qt::Key_PageDown:
        moveTo(qMin(m_model->rowCount() - 1, r + pageRows()), c);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit OnAEnter(this, m_model->storedRow(current), columnName(c));
        moveEnter();
        return true;
    case Qt::Key_Home:
        moveHome();
        return true;
    case Qt::Key_Escape:
        emit OnAEscape(this);
        return true;
    default:
        return false;
    }
}

bool AGrid::readOnlyKey(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const int r = current.isValid() ? current.row() : -1;
    const int c = current.isValid() ? current.column() : 0;
    const int last = m_model->rowCount() - 1;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        moveTo(qMax(0, r - 1), c);
        return true;
    case Qt::Key_Down:
        moveTo(qMin(last, r + 1), c);
        return true;
    case Qt::Key_PageUp:
        moveTo(qMax(0, r - pageRows()), c);
        return true;
    case Qt::Key_PageDown:
        moveTo(qMin(last, r + pageRows()), c);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit OnAEnter(this, m_model->storedRow(current), columnName(c));
        return true;
    case Qt::Key_Escape:
        emit OnAEscape(this);
        return true;
    case Qt::Key_Space: {
        const int row = m_model->storedRow(current);
        emit OnASpace(this, row);
        if (SpaceAsCheck && row > 0) {
            checkClicked(row);
            moveTo(qMin(last, r + 1), c);
        }
        return true;
    }
    default:
        break;
    }
    // A character typed (not "+", which the screens use) opens the search list with it.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && text != QStringLiteral("+") &&
        !m_model->look().SearchField.isEmpty()) {
        if (const int col = searchColumn(); col >= 0)
            openSearchList(col, text);
        return true;
    }
    return false;
}

int AGrid::searchColumn() const
{
    const QString field = m_model->look().SearchField;
    if (field == QStringLiteral("Sorted Field")) { // the column the rows are sorted by
        for (int c = 0; c < m_model->ColCount(); ++c)
            if (m_model->column(c).TitleIsDown)
                return c;
        return -1;
    }
    return m_model->findColumn(field);
}

GridSearchList* AGrid::searchList() const
{
    return m_searchList;
}

void AGrid::openSearchList(int col, const QString& typed)
{
    m_searchList = new GridSearchList(this, col);
    m_searchList->start(typed);
}

void AGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys typed faster than the window system hands the keyboard to the search list belong to it.
    if (m_searchList && m_searchList->isVisible()) {
        QApplication::sendEvent(m_searchList->edit(), event);
        return;
    }
    if (isReadOnly()) {
        if (!readOnlyKey(event))
            QTableView::keyPressEvent(event);
        return;
    }
    if (navigate(event))
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // Left goes to the column drawn on the left: the next one in a right-to-left grid.
        const bool towardsLeft = event->key() == Qt::Key_Left;
        const int step = (towardsLeft == isRightToLeft()) ? 1 : -1;
        for (int c = current.column() + step; c >= 0 && c < m_model->ColCount(); c += step) {
            if (!isColumnHidden(c)) {
                moveTo(current.row(), c);
                break;
            }
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui
