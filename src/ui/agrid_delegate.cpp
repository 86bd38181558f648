#include "ui/agrid_delegate.h"

#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QKeyEvent>
#include <QPointer>

namespace ui {

AGridDelegate::AGridDelegate(AGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QString AGridDelegate::editorText(const QWidget* editor)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    return {};
}

QWidget* AGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    const AGridModel* model = m_grid->model();
    const AGridColumn& column = model->column(index.column());
    const int farsi = index.data(AGridModel::FarsiRole).toInt();
    QWidget* editor = nullptr;
    if (column.isCombo()) {
        auto* combo = new AComboBox(parent);
        combo->setComboStyle(column.BoxStyle == ComboDropDownList ? AComboBox::DropDownList
                             : column.BoxStyle == ComboSimple     ? AComboBox::Simple
                                                                  : AComboBox::DropDown);
        combo->setMovesFocus(false);
        // Lists read from a table start with their blank item already.
        const bool blankFirst = !column.Items.isEmpty() && column.Items.first().isEmpty();
        combo->setList(blankFirst ? column.Items.mid(1) : column.Items);
        combo->SetFarsi(farsi);
        connect(combo, &AComboBox::text2Changed, this, [this, combo] {
            if (!m_committing)
                emit const_cast<AGridDelegate*>(this)->commitData(combo);
        });
        editor = combo;
    } else {
        auto* edit = new AEdit(column.editStyle(), parent);
        edit->setFrame(false);
        edit->setCheckOnExit(false); // the grid checks dates and times when the focus leaves
        edit->setMovesFocus(false);
        edit->setDecimal(column.Decimal);
        if (column.MaxLength > 0)
            edit->setMaxLength(column.MaxLength);
        edit->SetFarsi(farsi);
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit] { emit const_cast<AGridDelegate*>(this)->commitData(edit); });
        editor = edit;
    }
    // The editor has the cells' colours, not those of the grid's area around them.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, model->look().GridBackColor);
    palette.setColor(QPalette::Text, model->look().GridForeColor);
    editor->setPalette(palette);
    editor->installEventFilter(const_cast<AGridDelegate*>(this));
    editor->setProperty("freshEditor", true);
    m_lastIndex = index;
    m_lastText = index.data(Qt::EditRole).toString();
    return editor;
}

void AGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_committing)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // A new editor starts with the cell's text selected; later, the text of an open editor is
    // replaced (and selected) only when code wrote a different value into its very cell.
    const bool fresh = editor->property("freshEditor").toBool();
    editor->setProperty("freshEditor", false);
    if (!fresh && editorText(editor) == text)
        return;
    m_lastIndex = index;
    m_lastText = text;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
    } else if (auto* combo = qobject_cast<AComboBox*>(editor)) {
        m_committing = true; // not a change by the user
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        m_committing = false;
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
}

void AGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = editorText(editor);
    // Closing the editor commits once more: nothing new then.
    if (m_lastIndex == index && m_lastText == text)
        return;
    m_lastIndex = index;
    m_lastText = text;
    m_committing = true;
    model->setData(index, text, Qt::EditRole);
    m_committing = false;
    m_grid->editorChanged(index, text);
}

void AGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    option->state &= ~QStyle::State_Selected;
    const AGridModel* model = m_grid->model();
    const AGridColumn& column = model->column(index.column());
    // Numbers, dates and times read left to right; text as its Farsi setting asks.
    if (column.isNumeric() || column.BoxStyle == EditDate || column.BoxStyle == EditTime || column.Radif)
        option->direction = Qt::LeftToRight;
    else
        option->direction =
            index.data(AGridModel::FarsiRole).toInt() >= 2 ? Qt::RightToLeft : Qt::LeftToRight;
    if (index.row() == m_grid->currentIndex().row()) {
        const AGridLook& look = model->look();
        if (look.ActiveFocusedBackColor)
            option->backgroundBrush = look.FocusedBackColor;
        if (look.ActiveFocusedForeColor)
            option->palette.setColor(QPalette::Text, look.FocusedForeColor);
    }
}

bool AGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key may show a message or open a dialog, and the editor (or the whole screen) may be
        // gone when it returns: then the key has been dealt with.
        const QPointer<QWidget> alive = editor;
        if (m_grid->editorKey(editor, key) || !alive)
            return true;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return m_grid->leaveByTab(key->key() == Qt::Key_Tab);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true; // the grid has handled them
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the grid altogether: a date or time is still written in its full form.
        if (auto* edit = qobject_cast<AEdit*>(editor)) {
            const QString before = edit->text();
            if (edit->editStyle() == EditStyle::Date)
                edit->IsDate();
            else if (edit->editStyle() == EditStyle::Time)
                edit->IsTime();
            if (edit->text() != before)
                emit commitData(edit);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace ui
