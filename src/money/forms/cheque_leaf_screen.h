#pragma once

#include "db/books.h"
#include "money/cheque_leaf.h"
#include "ui/aform.h"

#include <QPoint>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRubberBand;

namespace money::forms {

// "چاپ چک" (menu "چاپ چك"): the cheque leaf with its five boxes, placed by the user and saved as
// a named layout (usually a bank's name), then printed where they stand. The leaf and the boxes
// are dragged with the mouse; the arrow keys make the focused one narrower, wider, lower or
// taller by a millimetre, Ctrl with an arrow moves it by a millimetre. A locked layout keeps
// everything in place.
class ChequeLeafScreen final : public ui::AForm {
    Q_OBJECT
public:
    // Screen pixels per millimetre of the drawn leaf.
    static constexpr double PixelsPerMm = 4.0;

    explicit ChequeLeafScreen(db::Books books, QWidget* parent = nullptr);

    // The layout as the screen shows it, in millimetres.
    ChequeLayout layout() const;
    // Loads a stored layout (as choosing its name does).
    void loadLayout(qint64 id);
    // "ذخيره": stores the layout under the name in "نام بانک:"; false when refused.
    bool saveLayout();
    // The texts of the boxes (the placeholders print nothing).
    ChequeLeafTexts texts() const;
    // Draws the filled boxes on a printer whose page is the whole sheet.
    void printOn(QPrinter& printer) const;
    // "F9   پرينت": asks for the printer, then prints.
    void print();

    // The printer dialog; false when it was cancelled.
    std::function<bool(QPrinter& printer, QWidget* parent)> choosePrinter;

    QFrame* leafPanel() const { return m_leaf; }
    QLineEdit* box(LeafBox which) const { return m_boxes[size_t(which)]; }
    QComboBox* nameBox() const { return m_name; }
    QCheckBox* lockBox() const { return m_lock; }
    QPushButton* saveButton() const { return m_saveButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectBoxes();
    void placeAll();
    void place(QWidget* element);
    QRectF& rectOf(QWidget* element);
    bool arrowKey(QWidget* element, int key, Qt::KeyboardModifiers modifiers);
    void dragged(QWidget* element, QPoint globalFrom, QPoint globalTo);
    void dateLeft();
    void amountLeft();
    void chooseName(int index);
    void fillNames(qint64 current);

    ChequeLayouts m_layouts;
    ChequeLayout m_layout;
    QWidget* m_paper;
    QFrame* m_leaf;
    std::array<QLineEdit*, LeafBoxCount> m_boxes;
    QComboBox* m_name;
    QCheckBox* m_lock;
    QPushButton* m_saveButton;
    QPushButton* m_printButton;
    QPushButton* m_cancelButton;
    QRubberBand* m_band;
    QWidget* m_dragging = nullptr;
    QPoint m_dragStart;
};

} // namespace money::forms
