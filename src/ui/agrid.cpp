/*
 * Shows a table over its own AGridModel and delegate, with a check-box row header and a footer of
 * total lines drawn in the margin below the rows. Column settings live in the model: applyColumns
 * mirrors them in the view whenever the model signals columnsChanged, and a header drag writes the
 * new width back, with m_applyingColumns keeping the two directions from feeding each other.
 * Sorting, check marking, positioning and clicks go through model calls that convert between view
 * rows and stored row numbers, and are reported outward through the On… signals. Layouts are saved
 * through an optional GridLayoutStore, keyed by the enclosing form's name and the grid's tag.
 */
#include "ui/agrid.h"

#include "ui/agrid_delegate.h"
#include "ui/agrid_footer.h"
#include "ui/agrid_row_header.h"
#include "ui/grid_layout_store.h"
#include "ui/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace ui {

using namespace Qt::StringLiterals;

AGrid::AGrid(QWidget* parent)
    : QTableView(parent), m_model(new AGridModel(this)), m_delegate(new AGridDelegate(this)),
      m_footer(nullptr), m_rowHeader(nullptr)
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    m_rowHeader = new AGridRowHeader(this);
    // The row header replaces the default vertical header and stays hidden until setHasChecked
    // turns it on.
    setVerticalHeader(m_rowHeader);
    m_rowHeader->hide();
    m_footer = new AGridFooter(this);

    setSelectionMode(QAbstractItemView::NoSelection);
    // Any cell that becomes current opens for editing, and nothing is ever selected.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);

    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setDefaultSectionSize(64);
    header->setSortIndicatorShown(false);
    // Mouse releases on the header viewport are watched so that a dragged column width is stored.
    header->viewport()->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(8);
    // m_footer already exists here; setRowHeight lays the footer out with the new row height.
    setRowHeight(24);

    connect(header, &QHeaderView::sectionClicked, this, [this](int col) { sort(col); });
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // Every resize repaints the footer so its totals follow the columns.
        m_footer->update();
        // Resizes caused by applyColumns are ignored. A user's resize is written into the model
        // with the guard raised, so the columnsChanged that follows makes applyColumns return
        // early during the drag.
        if (m_applyingColumns)
            return;
        m_resizedByUser = true;
        m_applyingColumns = true;
        m_model->changeColumn(col, [size](AGridColumn& c) { c.Width = size; });
        m_applyingColumns = false;
    });
    // The footer is redrawn when the table scrolls sideways, keeping it aligned with the columns.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &AGridModel::columnsChanged, this, &AGrid::applyColumns);
    connect(m_model, &AGridModel::totalsChanged, this, [this] {
        layoutFooter();
        m_footer->update();
    });
    connect(m_model, &AGridModel::checkChanged, m_rowHeader, [this] { m_rowHeader->viewport()->update(); });

    // The corner above the check boxes opens the check menu instead of selecting everything.
    if (auto* corner = findChild<QAbstractButton*>()) {
        // The first button child found is taken to be the corner button; its select-all connection
        // is removed first.
        corner->disconnect();
        connect(corner, &QAbstractButton::clicked, this, &AGrid::showCheckMenu);
    }
    applyLook();
}

AGrid::~AGrid() = default;

void AGrid::setColumns(const QList<AGridColumn>& columns)
{
    m_model->setColumns(columns);
}

void AGrid::setRowHeight(int height)
{
    // Heights below 8 are raised to 8, matching the header's minimum section size. Example:
    // setRowHeight(4) gives 8.
    m_rowHeight = qMax(8, height);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    layoutFooter();
}

void AGrid::setHasChecked(bool on)
{
    m_hasChecked = on;
    m_rowHeader->setVisible(on);
    // The row header's width changes the viewport's layout, and updateGeometries also re-lays the
    // footer.
    updateGeometries();
}

void AGrid::setAreaColor(const QColor& colour)
{
    // An invalid colour lets applyLook fall back to the look's grid back colour.
    m_areaColor = colour;
    applyLook();
}

bool AGrid::isReadOnly() const
{
    for (const AGridColumn& c : m_model->columns()) {
        // A grid is read-only unless some column is editable, shown, not a Radif column and
        // without an expression. A grid with no columns counts as read-only.
        if (c.Editable && !c.Hidden && !c.Radif && !c.hasExpression())
            return false;
    }
    return true;
}

QString AGrid::columnName(int col) const
{
    // Out-of-range columns, such as -1 from an invalid current index, give an empty name.
    return (col >= 0 && col < m_model->ColCount()) ? m_model->column(col).Name : QString();
}

void AGrid::applyColumns()
{
    // Also guards against re-entry through the sectionResized handler while widths are being
    // applied.
    if (m_applyingColumns)
        return;
    m_applyingColumns = true;
    for (int c = 0; c < m_model->ColCount(); ++c) {
        const AGridColumn& column = m_model->column(c);
        setColumnHidden(c, column.Hidden);
        // Widths are set only for shown columns and only when different, avoiding needless resize
        // signals.
        if (!column.Hidden && columnWidth(c) != column.Width)
            setColumnWidth(c, column.Width);
    }
    m_applyingColumns = false;
    int sorted = -1;
    for (int c = 0; c < m_model->ColCount(); ++c) {
        // If several columns are flagged, the last one wins the indicator.
        if (m_model->column(c).TitleIsDown)
            sorted = c;
    }
    horizontalHeader()->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        horizontalHeader()->setSortIndicator(sorted, m_sortOrder);
    // An editor never stays on a column that was just hidden.
    const QModelIndex current = currentIndex();
    // The current cell moves to the first shown column of the same row. If every column is hidden,
    // it stays where it is.
    if (current.isValid() && isColumnHidden(current.column())) {
        for (int c = 0; c < m_model->ColCount(); ++c) {
            if (!isColumnHidden(c)) {
                setCurrentIndex(m_model->index(current.row(), c));
                break;
            }
        }
    }
    layoutFooter();
}

void AGrid::applyLook()
{
    const AGridLook& look = m_model->look();
    QPalette p = palette();
    // A valid area colour set by the form overrides the look's background.
    p.setColor(QPalette::Base, m_areaColor.isValid() ? m_areaColor : look.GridBackColor);
    p.setColor(QPalette::Text, look.GridForeColor);
    setPalette(p);
    if (look.hasFont)
        setFont(look.Font);
    if (look.hasFixFont)
        horizontalHeader()->setFont(look.FixFont);
    m_footer->update();
}

void AGrid::layoutFooter()
{
    // updateGeometries can run during construction, before the footer exists.
    if (!m_footer)
        return;
    // Example: two total lines at a row height of 24 reserve 48 pixels below the rows.
    const int height = int(m_footer->lines().size()) * m_rowHeight;
    const QMargins margins = viewportMargins();
    // Margins are set only when they differ, since this runs on every geometry update.
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect area = viewport()->geometry();
    // The footer sits just under the viewport, in the bottom margin reserved above.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
    m_footer->setVisible(height > 0);
    m_footer->update();
}

void AGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The table resets the margins it knows of; the footer keeps its room below the rows.
    layoutFooter();
}

// ---------------------------------------------------------------- position

int AGrid::vFocusedRow() const
{
    // Converts the current model index to the stored row number.
    return m_model->storedRow(currentIndex());
}

QString AGrid::focusedColumnName() const
{
    return columnName(currentIndex().column());
}

bool AGrid::goToRadif(int position)
{
    // Positions are 1-based: position 3 is model row 2.
    if (position < 1 || position > m_model->rowCount())
        return false;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    // The current column is kept, or column 0 when there is none.
    return moveTo(position - 1, col, PositionAtCenter);
}

bool AGrid::gotoVal(const QString& col, const QString& value)
{
    const int c = m_model->getColNo(col);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // vRow maps a 1-based view position to a stored row. The first matching row wins, and the
        // current column is kept if there is one.
        if (m_model->cellText(m_model->vRow(r + 1), c) == value)
            return moveTo(r, currentIndex().isValid() ? currentIndex().column() : c, PositionAtCenter);
    }
    return false;
}

bool AGrid::goToCell(int row, const QString& col)
{
    const int r = m_model->modelRow(row);
    // A negative model row means the stored row is not shown, so nothing moves.
    return r >= 0 && moveTo(r, m_model->getColNo(col));
}

// ---------------------------------------------------------------- operations

void AGrid::sort(int col)
{
    if (col < 0 || col >= m_model->ColCount())
        return;
    // The header flips its own indicator on a click; the grid keeps its order itself.
    const bool again = m_model->column(col).TitleIsDown;
    // A repeated click on the sorted column flips ascending to descending; every other click sorts
    // ascending. Example: A gives ascending, A again gives descending, A a third time gives
    // ascending, and B gives ascending.
    const Qt::SortOrder order =
        (again && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    // When the model refuses to sort, m_sortOrder stays as it was.
    if (!m_model->sortRows(col, order)) {
        applyColumns(); // puts the indicator back as it was
        return;
    }
    m_sortOrder = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(col, order);
    viewport()->update();
}

void AGrid::InitialForUseQuery(std::unique_ptr<db::RowSource> rows, bool Editable)
{
    // The model takes ownership of the row source.
    m_model->InitialForUseQuery(std::move(rows), Editable);
    // New rows are in no known order, so the indicator is hidden.
    horizontalHeader()->setSortIndicatorShown(false);
    if (m_model->rowCount() > 0) {
        // nextEditableColumn may return -1, so qMax falls back to column 0. Read-only grids keep
        // the current column.
        const int col = Editable ? qMax(0, nextEditableColumn(0, -1, 1)) : qMax(0, currentIndex().column());
        setCurrentIndex(m_model->index(0, col));
    }
    scrollToTop();
}

void AGrid::SetSelectedJam()
{
    m_model->SetSelectedJam();
}

AGrid::CheckedList AGrid::GetCheckedList(bool RetCurIfNothingChecked, const QString& col) const
{
    const int c = m_model->getColNo(col);
    const QStringList texts = m_model->checkedTexts(c);
    CheckedList out;
    if (texts.isEmpty()) {
        // Stored rows start at 1. Nothing checked gives count 0 and empty text unless the focused
        // row is asked for.
        if (RetCurIfNothingChecked && vFocusedRow() > 0) {
            out.count = 1;
            out.text = m_model->cellText(vFocusedRow(), c);
        }
        return out;
    }
    out.count = int(texts.size());
    // Example: checked texts "A" and "B" give count 2 and "A, B".
    out.text = texts.join(QStringLiteral(", "));
    return out;
}

void AGrid::editorChanged(const QModelIndex& index, const QString& text)
{
    // The row reported is the stored row, not the view position.
    emit OnEditChange(this, m_model->storedRow(index), columnName(index.column()), text);
    // Recounted after the handler, so that cells it wrote are counted too.
    m_model->SetSelectedJam();
}

void AGrid::typeIntoCell(int row, int col, const QString& text)
{
    // Unlike editorChanged, no recount follows here.
    m_model->setTypedText(row, col, text);
    emit OnEditChange(this, row, columnName(col), text);
}

void AGrid::checkClicked(int row)
{
    // Stored rows start at 1; zero or less is ignored.
    if (row < 1)
        return;
    m_model->ClickCheck(row);
    // The state reported is the one after the toggle.
    emit OnCheckChanged(this, row, m_model->GetCheck(row));
}

QMenu* AGrid::makeCheckMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(u"CheckMenu"_s);
    const auto act = [this](int how) {
        // 0 all, 1 none, 2 the other way round; on the visible rows that hold data.
        for (int p = 1; p <= m_model->rowCount(); ++p) {
            const int row = m_model->vRow(p);
            // Rows past the last affected row hold no data and are skipped.
            if (row > m_model->LastAffectedRow())
                continue;
            const bool checked = how == 0 ? true : how == 1 ? false : !m_model->GetCheck(row);
            // Rows already in the wanted state are skipped, so the signal fires only for real
            // changes.
            if (checked == m_model->GetCheck(row))
                continue;
            m_model->SetCheck(row, checked);
            emit OnCheckChanged(this, row, checked);
        }
        // A single recount after all rows, rather than one per row.
        m_model->SetSelectedJam();
    };
    connect(menu->addAction(u"انتخاب همه"_s), &QAction::triggered, this, [act] { act(0); });
    connect(menu->addAction(u"انتخاب هيچكدام"_s), &QAction::triggered, this, [act] { act(1); });
    connect(menu->addAction(u"انتخاب معكوس"_s), &QAction::triggered, this, [act] { act(2); });
    // The last action has no connection; choosing it only closes the menu.
    menu->addAction(u"انصراف"_s);
    return menu;
}

void AGrid::showCheckMenu()
{
    if (!m_hasChecked)
        return;
    // The menu is deleted after exec returns, which also drops the lambdas connected to it.
    std::unique_ptr<QMenu> menu(makeCheckMenu());
    menu->exec(QCursor::pos());
}

// ---------------------------------------------------------------- layout

QString AGrid::layoutKey() const
{
    for (const QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        // The first AForm ancestor names the key. Example: form "Sales" and tag 2 give "Sales_2".
        // Without such a form, the window's name is used, and grids sharing a tag there share one
        // layout.
        if (p->inherits("ui::AForm"))
            return p->objectName() + QLatin1Char('_') + QString::number(m_tag);
    }
    return window()->objectName() + QLatin1Char('_') + QString::number(m_tag);
}

void AGrid::SaveGridInfo()
{
    // Without a store attached, layouts are neither saved nor removed.
    if (m_store)
        m_store->save(layoutKey(), *m_model);
}

void AGrid::DelGridInfo()
{
    if (m_store)
        m_store->remove(layoutKey());
}

void AGrid::LoadCombo()
{
    if (!m_store)
        return;
    m_store->load(layoutKey(), *m_model);
    m_store->fillLists(*m_model);
    // Look and columns are reapplied so the view matches the layout just loaded into the model.
    applyLook();
    applyColumns();
}

void AGrid::setColumnShown(int col, bool shown)
{
    if (col < 0 || col >= m_model->ColCount())
        return;
    // A shown or hidden column is stored at once.
    m_model->changeColumn(col, [shown](AGridColumn& c) { c.Hidden = !shown; });
    SaveGridInfo();
}

QMenu* AGrid::makePopup()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(u"ColumnMenu"_s);
    for (int c = 0; c < m_model->ColCount(); ++c) {
        const AGridColumn& column = m_model->column(c);
        // System columns are never listed, so the user cannot hide them.
        if (column.SystemCol)
            continue;
        // Columns are listed by title, or by name when the title is empty.
        QAction* item = menu->addAction(column.Title.isEmpty() ? column.Name : column.Title);
        item->setCheckable(true);
        item->setChecked(!column.Hidden);
        connect(item, &QAction::toggled, this, [this, c](bool on) { setColumnShown(c, on); });
    }
    menu->addSeparator();
    QAction* defaults = menu->addAction(u"پيش فرض..."_s);
    connect(defaults, &QAction::triggered, this, [this] {
        // Only the stored layout is removed; the open grid keeps its columns until the form is
        // opened again.
        DelGridInfo();
        Prompt::current().notice(u"براي انجام تغييرات لطفا فرم را بسته و دوباره باز كنيد."_s);
    });
    addDialogItems(menu);
    return menu;
}

void AGrid::showColumnMenu(const QPoint& globalPos)
{
    std::unique_ptr<QMenu> menu(makePopup());
    menu->exec(globalPos);
}

bool AGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A column dragged wider or narrower is stored when the button is let go.
    if (watched == horizontalHeader()->viewport() &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave) && m_resizedByUser) {
        // The flag is cleared first, so each drag is saved once.
        m_resizedByUser = false;
        SaveGridInfo();
    }
    return QTableView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- mouse and focus

tMouseActionType AGrid::actionAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return NoAction;
    // Rows up to the last affected row hold data; any row below is an empty row.
    return m_model->storedRow(index) <= m_model->LastAffectedRow() ? ExistRow : EmptyRow;
}

void AGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A left click on another cell is swallowed when leaveAllowed() refuses, so the current cell
    // stays.
    if (event->button() == Qt::LeftButton && index.isValid() && index != currentIndex() && !leaveAllowed()) {
        event->accept();
        return;
    }
    // Other buttons never reach the table, so a right press does not move the current cell.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // m_moving is true only while the base class handles the press.
    m_moving = true;
    QTableView::mousePressEvent(event);
    m_moving = false;
}

void AGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = m_model->storedRow(index);
    const QString col = columnName(index.column());
    if (event->button() == Qt::RightButton) {
        // The column menu needs Ctrl and popUpAllow equal to 1. Otherwise a right click on a cell
        // is reported, and a right click outside any cell does nothing.
        if ((event->modifiers() & Qt::ControlModifier) && popUpAllow == 1)
            showColumnMenu(event->globalPosition().toPoint());
        else if (index.isValid())
            emit OnARClick(this, actionAt(index), row, col);
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
    // Reported after the base handling, so the current cell has already moved.
    if (event->button() == Qt::LeftButton && index.isValid())
        emit OnAClick(this, actionAt(index), row, col);
}

void AGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (index.isValid())
        emit OnADblClick(this, actionAt(index), m_model->storedRow(index), columnName(index.column()));
}

void AGrid::reset()
{
    // Rows read anew free the cell editor; the keyboard stays with the grid instead of going nowhere.
    QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == this || isAncestorOf(focused));
    QTableView::reset();
    // Focus is restored only if the grid is still visible and has lost it.
    if (hadFocus && isVisible() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void AGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Entering the grid with no current cell starts at row 0's first editable column. Otherwise an
    // editable current cell without an open editor is opened.
    if (!currentIndex().isValid() && m_model->rowCount() > 0) {
        const int col = qMax(0, nextEditableColumn(0, -1, 1));
        setCurrentIndex(m_model->index(0, col));
    } else if (currentIndex().isValid() && (m_model->flags(currentIndex()) & Qt::ItemIsEditable) &&
               !indexWidget(currentIndex())) {
        edit(currentIndex());
    }
}

void AGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update(); // the focused row is drawn in its own colours
    // No signal is sent for an invalid or unchanged position.
    if (!current.isValid() || current == previous)
        return;
    const int row = m_model->storedRow(current);
    // The row is the stored row; text and flag come from the model for that row and column.
    emit OnAfterChangePosition(row, columnName(current.column()), m_model->displayText(row, current.column()),
                               m_model->cellFarsi(row, current.column()));
}

} // namespace ui
