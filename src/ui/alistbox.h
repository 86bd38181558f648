#pragma once

#include <QListWidget>

#include <functional>

namespace ui {

// A list with a check mark per line (the filter dialog's value list). The focused line is drawn
// in the focused colours; moving the focus asks OnBeforeChangePosition first (clearing
// OKToChange keeps it) and reports OnAfterChangePosition. Space and a click on the mark toggle it.
class AListBox : public QListWidget {
    Q_OBJECT
public:
    explicit AListBox(QWidget* parent = nullptr);

    // Replaces the lines; every line starts checked when `checked` is true.
    void setLines(const QStringList& lines, bool checked);
    bool GetCheck(int row) const;
    void SetCheck(int row, bool checked);
    QStringList checkedLines() const;
    QStringList uncheckedLines() const;

    QColor FocusedForeColor = Qt::white;
    QColor FocusedBackColor = Qt::black;

    std::function<void(int row, bool& OKToChange)> OnBeforeChangePosition;

signals:
    void OnAfterChangePosition(int row);
    void OnCheckChanged(int row, bool checked);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool allowedToLeave(int row);
};

} // namespace ui
