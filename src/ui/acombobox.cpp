/*
 * Implements the screens' combo box. Its list has a blank first item and an optional list of codes
 * kept index for index beside the items, which currentCode and indexOfCode rely on. Insert, or
 * releasing Ctrl, turns a typed code into its item. Tab goes first to OnPressTab, and the move
 * keys go to the focus chain.
 */
#include "ui/acombobox.h"

#include "ui/combo_list.h"
#include "ui/farsi_mode.h"
#include "ui/focus_chain.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

// Only '0' to '9' count, and an empty text is false, so a blank box never looks up a code.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

AComboBox::AComboBox(QWidget* parent) : QComboBox(parent), m_farsi(new FarsiKeeper(this, 3, true))
{
    setComboStyle(DropDown);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, &AComboBox::text2Changed);
}

void AComboBox::setComboStyle(ComboStyle style)
{
    m_comboStyle = style;
    setEditable(style != DropDownList);
}

void AComboBox::setList(const QStringList& items, const QStringList& codes)
{
    // The text is kept before clearing, and signals stay blocked during the refill, so
    // text2Changed does not fire for the intermediate texts.
    const QString keep = currentText();
    blockSignals(true);
    clear();
    addItem(QString());
    for (const QString& item : items)
        addItem(item.trimmed());
    m_codes.clear();
    // The codes get a blank first entry for the blank item; codes.value pads a short list with
    // empty strings. For example, 3 items with 2 codes give m_codes "", c0, c1, "".
    if (!codes.isEmpty()) {
        m_codes << QString();
        for (int i = 0; i < items.size(); ++i)
            m_codes << codes.value(i).trimmed();
    }
    blockSignals(false);
    if (m_comboStyle == DropDownList)
        setCurrentIndex(0);
    else
        setEditText(keep);
}

void AComboBox::Load(const db::Books& books)
{
    ui::Load(*this, books);
}

QString AComboBox::currentCode() const
{
    // value gives an empty code for index -1 or when the list has no codes.
    return m_codes.value(currentIndex());
}

int AComboBox::indexOfCode(const QString& code) const
{
    // An empty code is refused because the blank item's empty code would otherwise match index 0.
    if (code.isEmpty())
        return -1;
    return int(m_codes.indexOf(code));
}

int AComboBox::Farsi() const
{
    return m_farsi->farsi();
}

void AComboBox::SetFarsi(int farsi)
{
    m_farsi->setFarsi(farsi);
}

void AComboBox::setText2(const QString& text)
{
    setCurrentText2(text);
    emit text2Changed(currentText());
}

void AComboBox::setCurrentText2(const QString& text)
{
    // When no item matches, an editable box shows the text as typed, while a drop-down list keeps
    // its current item.
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(text);
}

bool AComboBox::codeToItem()
{
    // For example, with codes "", "12", "7", a typed "7" selects index 2 and the edit text becomes
    // that item's text.
    const QString typed = currentText().trimmed();
    if (!allDigits(typed))
        return false;
    const int index = indexOfCode(typed);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    if (isEditable())
        setEditText(itemText(index));
    return true;
}

bool AComboBox::event(QEvent* e)
{
    if (HandlePressTab(OnPressTab, e))
        return true;
    return QComboBox::event(e);
}

void AComboBox::keyPressEvent(QKeyEvent* e)
{
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (plain && e->key() == Qt::Key_Insert) {
        if (codeToItem() && lineEdit())
            lineEdit()->selectAll();
        // The key is accepted even when no code matched, so Insert never reaches QComboBox.
        e->accept();
        return;
    }
    if (m_movesFocus && HandleMoveKeys(this, e, m_upOrder, m_downOrder))
        return;
    QComboBox::keyPressEvent(e);
}

void AComboBox::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Control && count() > 0) {
        // A typed code becomes its item; on an item, Ctrl steps through the list.
        if (!codeToItem()) {
            const int index = findText(currentText());
            // The step wraps: in a list of 4 (the blank item plus 3), the item at index 3 steps to
            // (3+1)%4 = 0, the blank item.
            if (index >= 0)
                setCurrentIndex((index + 1) % count());
        }
        e->accept();
        return;
    }
    QComboBox::keyReleaseEvent(e);
}

} // namespace ui
