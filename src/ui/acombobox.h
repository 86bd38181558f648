#pragma once

#include <QComboBox>

#include <functional>

namespace db {
class Books;
}

namespace ui {

class FarsiKeeper;

// The combo box of the screens. Its list comes from a table (distinct values of a field, see
// combo_list.h) or from code; with `Lookup` each item has a code (a number the user may type
// instead of the item). Keys: Insert turns a typed code into its item; releasing Ctrl turns a
// typed code into its item or, on an item, steps to the next item; Enter moves to the next
// control of the same container; Up/Down go to the controls named by UpOrder/DownOrder.
class AComboBox : public QComboBox {
    Q_OBJECT
public:
    enum ComboStyle { DropDown, DropDownList, Simple };

    explicit AComboBox(QWidget* parent = nullptr);

    ComboStyle comboStyle() const { return m_comboStyle; }
    void setComboStyle(ComboStyle style);

    // Source of the list (Load in combo_list.h): table, field, extra condition, code field.
    QString TableName, FieldName, TableFilter, Lookup;

    // Fills the list from TableName/FieldName/TableFilter/Lookup (see combo_list.h).
    void Load(const db::Books& books);
    // Replaces the list: a blank item first, then the items; `codes` runs parallel to `items`
    // (empty when the list has no codes). A drop-down list selects its first item.
    void setList(const QStringList& items, const QStringList& codes = {});
    QStringList codes() const { return m_codes; }
    // The code of the current item ("" when none).
    QString currentCode() const;
    // Index of the item whose code is `code`, -1 when none.
    int indexOfCode(const QString& code) const;

    int Farsi() const;
    void SetFarsi(int farsi);

    QString Text2() const { return currentText(); }
    // Sets the text (selecting the matching item) and fires the change.
    void setText2(const QString& text);

    void setUpOrder(const QString& name) { m_upOrder = name; }
    void setDownOrder(const QString& name) { m_downOrder = name; }
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnPressTab;

    // The grid handles Enter and the arrows itself for its cell editors.
    void setMovesFocus(bool moves) { m_movesFocus = moves; }

signals:
    void text2Changed(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool codeToItem();
    void setCurrentText2(const QString& text);

    ComboStyle m_comboStyle = DropDown;
    FarsiKeeper* m_farsi;
    QStringList m_codes; // parallel to the items, the blank first item included
    QString m_upOrder;
    QString m_downOrder;
    bool m_movesFocus = true;
};

} // namespace ui
