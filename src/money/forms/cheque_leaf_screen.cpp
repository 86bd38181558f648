/*
 * Edits and prints a cheque layout. m_layout keeps a millimetre rectangle for the leaf and for
 * each box. Every change goes through rectOf, which edits that rectangle in place, then through
 * place, which turns it into pixels at PixelsPerMm. The event filter on the leaf and the boxes
 * turns mouse drags and arrow keys into such changes unless the layout is locked. The name combo
 * lists the layouts in ChequeLayouts; choosing a name loads it, and saving stores the current
 * layout under the typed name. Printing paints m_layout with the box texts at the printer's
 * resolution, so screen pixels play no part in it.
 */
#include "money/forms/cheque_leaf_screen.h"

#include "foundation/number_parse.h"
#include "foundation/number_text.h"
#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRubberBand>
#include <QVBoxLayout>

#include <cmath>

namespace money::forms {

using namespace Qt::StringLiterals;

namespace {

// The part of the sheet the screen shows: an A4 page's width and the top of it, in millimetres.
constexpr double PaperWidthMm = 210;
// At 4 pixels per millimetre the shown paper is 840 by 480 pixels.
constexpr double PaperHeightMm = 120;

// Each value is rounded separately, e.g. (10.4, 5, 50, 8) mm gives (42, 20, 200, 32) pixels.
QRect toPixels(const QRectF& mm)
{
    const double s = ChequeLeafScreen::PixelsPerMm;
    return QRect(int(std::lround(mm.x() * s)), int(std::lround(mm.y() * s)), int(std::lround(mm.width() * s)),
                 int(std::lround(mm.height() * s)));
}

// Any letter, in any script, counts, so an amount typed in words is left alone by amountLeft.
bool hasLetter(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

} // namespace

ChequeLeafScreen::ChequeLeafScreen(db::Books books, QWidget* parent)
    : ui::AForm(u"TFCheckChap"_s, parent, ui::FormContext{books, 0}), m_layouts(books),
      m_layout(ChequeLayout::standard())
{
    setWindowTitle(u"چاپ چک"_s);
    build();
    connectBoxes();
    choosePrinter = [](QPrinter& printer, QWidget* owner) {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    };
    ui::BindFunctionKeys(this);
    // With stored layouts, the first one is loaded. With none, the standard layout stays and the
    // combo is filled empty.
    const auto stored = m_layouts.names();
    if (!stored.isEmpty())
        loadLayout(stored.first().first);
    else
        fillNames(0);
    // loadLayout places the elements only when the load succeeds, and the empty branch never does;
    // this call covers both cases.
    placeAll();
}

void ChequeLeafScreen::build()
{
    m_paper = new QWidget(this);
    m_paper->setObjectName(u"Paper"_s);
    // The paper's x-axis always runs from the left, whatever the application's direction, so
    // rectangle x values match the printed sheet.
    m_paper->setLayoutDirection(Qt::LeftToRight); // the boxes stand where their millimetres say
    m_paper->setFixedSize(toPixels(QRectF(0, 0, PaperWidthMm, PaperHeightMm)).size());
    m_leaf = new QFrame(m_paper);
    m_leaf->setObjectName(u"Panel1"_s);
    m_leaf->setAutoFillBackground(true);
    m_leaf->setPalette(QPalette(QColor(0xFF, 0xF8, 0xDC)));
    m_leaf->setFrameShape(QFrame::Box);
    m_leaf->setFocusPolicy(Qt::ClickFocus);
    // Box i is LeafBox(i), so m_boxes[i] and m_layout.boxes[i] always pair up; rectOf relies on
    // this.
    for (int i = 0; i < LeafBoxCount; ++i) {
        auto* edit = new QLineEdit(m_leaf);
        edit->setObjectName(ChequeLayout::elementName(LeafBox(i)));
        edit->setPlaceholderText(ChequeLayout::placeholder(LeafBox(i)));
        edit->setFrame(false);
        edit->setLayoutDirection(Qt::RightToLeft);
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        m_boxes[size_t(i)] = edit;
    }
    // The band is a child of the paper, so its geometry is in paper coordinates, as eventFilter
    // computes it.
    m_band = new QRubberBand(QRubberBand::Rectangle, m_paper);

    m_name = new QComboBox(this);
    m_name->setObjectName(u"CheckOnvan"_s);
    m_name->setEditable(true);
    m_name->setMinimumWidth(200);
    m_lock = new QCheckBox(u"فرم قفل شود"_s, this);
    m_saveButton = ui::KeyButton(this, u"ذخيره"_s);
    m_printButton = ui::KeyButton(this, u"F9   پرينت"_s);
    m_cancelButton = ui::KeyButton(this, u"لغو"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(u"نام بانک:"_s, this));
    buttons->addWidget(m_name);
    buttons->addWidget(m_lock);
    buttons->addStretch();
    for (QPushButton* b : {m_saveButton, m_printButton, m_cancelButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paper, 1);
    layout->addLayout(buttons);
}

void ChequeLeafScreen::connectBoxes()
{
    // One filter serves the leaf and every box; eventFilter tells them apart by the watched
    // widget.
    m_leaf->installEventFilter(this);
    for (QLineEdit* edit : m_boxes)
        edit->installEventFilter(this);
    connect(box(LeafBox::DateDigits), &QLineEdit::editingFinished, this, &ChequeLeafScreen::dateLeft);
    connect(box(LeafBox::AmountDigits), &QLineEdit::editingFinished, this, &ChequeLeafScreen::amountLeft);
    connect(m_name, &QComboBox::activated, this, &ChequeLeafScreen::chooseName);
    // Locking takes effect at once: eventFilter reads m_layout.locked on every event.
    connect(m_lock, &QCheckBox::toggled, this, [this](bool on) { m_layout.locked = on; });
    ui::ConnectCommand(m_saveButton, &QPushButton::clicked, this, &ChequeLeafScreen::saveLayout);
    ui::ConnectCommand(m_printButton, &QPushButton::clicked, this, &ChequeLeafScreen::print);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

ChequeLayout ChequeLeafScreen::layout() const
{
    ChequeLayout l = m_layout;
    // The name lives only in the combo's text until taken here.
    l.name = m_name->currentText().trimmed();
    return l;
}

void ChequeLeafScreen::placeAll()
{
    // The boxes are children of the leaf, so their rectangles count from the leaf's corner, and
    // moving the leaf carries them along.
    place(m_leaf);
    for (QLineEdit* edit : m_boxes)
        place(edit);
}

void ChequeLeafScreen::place(QWidget* element)
{
    element->setGeometry(toPixels(rectOf(element)));
}

// Returns a reference into m_layout, so callers change the layout directly. Any widget that is not
// a box gets the leaf's rectangle.
QRectF& ChequeLeafScreen::rectOf(QWidget* element)
{
    for (int i = 0; i < LeafBoxCount; ++i) {
        if (element == m_boxes[size_t(i)])
            return m_layout.boxes[size_t(i)];
    }
    return m_layout.leaf;
}

bool ChequeLeafScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* element = qobject_cast<QWidget*>(watched);
    // While locked, keys and mouse events reach the widgets as usual.
    if (!element || m_layout.locked)
        return ui::AForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (arrowKey(element, key->key(), key->modifiers()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The start is kept in global coordinates, so the delta stays correct while the
            // pointer leaves the element.
            m_dragging = element;
            m_dragStart = mouse->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging == element) {
            // The focus rectangle follows the pointer; the element moves on release.
            const QPoint delta = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragStart;
            // The band starts at the element's current place on the paper, shifted by the
            // pointer's travel.
            const QRect now(element->mapTo(m_paper, QPoint(0, 0)), element->size());
            m_band->setGeometry(now.translated(delta));
            m_band->show();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging == element) {
            m_dragging = nullptr;
            m_band->hide();
            // Only the press and release points count, not the path in between.
            dragged(element, m_dragStart, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
        break;
    default:
        break;
    }
    return ui::AForm::eventFilter(watched, event);
}

// Without Ctrl, an arrow changes the size: Left makes the element one millimetre narrower, Right
// wider, Up shorter, Down taller, and no side goes below 1 mm. A width of 40 becomes 39 with Left,
// and a width of 1 stays 1. With Ctrl, the arrow moves the element instead.
bool ChequeLeafScreen::arrowKey(QWidget* element, int key, Qt::KeyboardModifiers modifiers)
{
    QPointF step;
    switch (key) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    default:
        return false;
    }
    QRectF& r = rectOf(element);
    if (modifiers.testFlag(Qt::ControlModifier)) {
        r.translate(step);
    } else {
        r.setWidth(std::max(1.0, r.width() + step.x()));
        r.setHeight(std::max(1.0, r.height() + step.y()));
    }
    place(element);
    return true;
}

void ChequeLeafScreen::dragged(QWidget* element, QPoint globalFrom, QPoint globalTo)
{
    // Layouts are kept in whole millimetres.
    const QPoint delta = globalTo - globalFrom;
    // At 4 pixels per millimetre, a 10-pixel drag is 2.5 mm and rounds to 3. A 1-pixel drag rounds
    // to 0, so the element does not move.
    const QPointF mm(std::round(delta.x() / PixelsPerMm), std::round(delta.y() / PixelsPerMm));
    if (mm.isNull())
        return;
    rectOf(element).translate(mm);
    place(element);
}

void ChequeLeafScreen::dateLeft()
{
    // An empty result leaves the words box as it was.
    const QString words = DateInWords(box(LeafBox::DateDigits)->text());
    if (!words.isEmpty())
        box(LeafBox::DateWords)->setText(words);
}

void ChequeLeafScreen::amountLeft()
{
    QLineEdit* digits = box(LeafBox::AmountDigits);
    const QString text = digits->text().trimmed();
    // An empty box, or one holding words, is left for the user to finish.
    if (text.isEmpty() || hasLetter(text))
        return;
    // For example, "1,250,000" becomes 1250000, then goes back into the box grouped and into the
    // words box spelled out.
    const QString plain = foundation::LatinDigits(text).remove(u',');
    bool ok = false;
    const qint64 amount = plain.toLongLong(&ok);
    // Text that does not parse, or an amount outside the allowed range, leaves both boxes
    // unchanged.
    if (!ok || !foundation::AmountInRange(amount))
        return;
    digits->setText(foundation::GroupThousands(QString::number(amount)));
    box(LeafBox::AmountWords)->setText(AmountInWords(amount, {}));
}

void ChequeLeafScreen::fillNames(qint64 current)
{
    // Kept because clear() also drops the text being typed.
    const QString typed = m_name->currentText();
    m_name->clear();
    for (const auto& [id, name] : m_layouts.names()) {
        m_name->addItem(name, id);
        if (id == current)
            m_name->setCurrentIndex(m_name->count() - 1);
    }
    // An id of 0 selects no stored layout, so the name typed but not yet saved is put back.
    if (current == 0)
        m_name->setEditText(typed);
}

void ChequeLeafScreen::chooseName(int index)
{
    // -1, which means no item, is ignored.
    if (index >= 0)
        loadLayout(m_name->itemData(index).toLongLong());
}

void ChequeLeafScreen::loadLayout(qint64 id)
{
    const std::optional<ChequeLayout> stored = m_layouts.load(id);
    // An unknown id keeps the current layout and the names list unchanged.
    if (!stored)
        return;
    m_layout = *stored;
    {
        // Blocked so that showing the loaded value does not run the toggled handler.
        const QSignalBlocker quiet(m_lock);
        m_lock->setChecked(m_layout.locked);
    }
    fillNames(id);
    placeAll();
}

bool ChequeLeafScreen::saveLayout()
{
    ChequeLayout l = layout();
    // findText matches exactly and case-sensitively by default. A name already in the list
    // overwrites that layout, and a new name is saved with id 0 as a new one.
    const int existing = m_name->findText(l.name);
    l.id = existing >= 0 ? m_name->itemData(existing).toLongLong() : 0;
    master::UserMessage refusal;
    const qint64 id = m_layouts.save(l, &refusal);
    // save returns 0 when it refuses and fills refusal with the message to show.
    if (id == 0) {
        ui::ShowMessage(refusal);
        return false;
    }
    // Only the id is copied back; the name stays in the combo, which fillNames refreshes with the
    // saved entry selected.
    m_layout.id = id;
    fillNames(id);
    return true;
}

ChequeLeafTexts ChequeLeafScreen::texts() const
{
    ChequeLeafTexts t;
    for (int i = 0; i < LeafBoxCount; ++i)
        t.text[size_t(i)] = m_boxes[size_t(i)]->text();
    return t;
}

void ChequeLeafScreen::printOn(QPrinter& printer) const
{
    printer.setFullPage(true); // the leaf's millimetres count from the sheet's corner
    QPainter painter(&printer);
    // Printer dots per millimetre, e.g. 1200 dpi gives about 47.24.
    paintChequeLeaf(painter, m_layout, texts(), printer.resolution() / 25.4);
}

void ChequeLeafScreen::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // With choosePrinter cleared, printing goes straight to the default printer setup, without a
    // dialog.
    if (choosePrinter && !choosePrinter(printer, this))
        return;
    printOn(printer);
}

} // namespace money::forms
