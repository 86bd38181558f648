#pragma once

#include <QStyledItemDelegate>

namespace ui {

class AGrid;

// Draws the grid's cells (focused row colours, numbers read left to right) and puts the
// toolkit's editors over editable cells: an AEdit in the column's edit style or an AComboBox for
// the combo styles. Every change of the editor's text goes into the cell at once; the grid's own
// keys (Enter, Home, arrows, page keys, Ctrl keys, Escape) go to the grid.
class AGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit AGridDelegate(AGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // True while the editor itself is writing into its cell.
    bool committing() const { return m_committing; }
    // The text an editor shows.
    static QString editorText(const QWidget* editor);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    AGrid* m_grid;
    mutable bool m_committing = false;
    mutable QPersistentModelIndex m_lastIndex; // the cell and text last written by an editor
    mutable QString m_lastText;
};

} // namespace ui
