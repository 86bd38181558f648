/*
 * Runs the search list a grid opens for typing. The constructor copies each data row of the grid
 * (its number, stored row and the search column's display text) into a three-column list grid
 * once. After that, every change of the edit's text only hides the list rows that don't match.
 * Moving in the list moves the grid through followList, and pick closes the dialog before firing
 * the grid's OnAEnter. Each key pressed in the edit or list restarts a single-shot idle timer that
 * rejects the dialog when it runs out.
 */
#include "ui/grid_search_list.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"

#include "foundation/number_text.h"
#include "foundation/typed_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// The form both sides are compared in.
QString searchForm(const QString& text, bool grouped)
{
    // Both the row text and the typed text go through this form, so they are compared alike. With
    // grouped, separators are dropped before case and letters are unified; "1,250" and "1250" then
    // meet.
    return foundation::PersianLetters((grouped ? foundation::UngroupNumber(text) : text).toUpper());
}

bool formMatches(const QString& form, const QString& wanted, bool fromStart)
{
    // An empty wanted text passes both startsWith and contains, so it keeps every row.
    return fromStart ? form.startsWith(wanted) : form.contains(wanted);
}

} // namespace

bool SearchListMatches(const QString& rowText, const QString& typed, bool grouped, bool fromStart)
{
    return formMatches(searchForm(rowText, grouped), searchForm(typed, grouped), fromStart);
}

GridSearchList::GridSearchList(AGrid* grid, int column) : QDialog(grid), m_grid(grid), m_column(column)
{
    setObjectName(u"GridSearchF"_s);
    setWindowTitle(u"جستجوي اطلاعات"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The dialog deletes itself when closed, so a caller must not use its pointer after it
    // finishes.
    setAttribute(Qt::WA_DeleteOnClose);
    const AGridColumn& searched = grid->model()->column(column);
    const QString title = searched.Title.isEmpty() ? searched.Name : searched.Title;
    // Only a comma-numeric column is matched with its separators removed.
    m_grouped = searched.BoxStyle == EditCommaNumeric;

    m_caption = new QLabel(title + u":"_s, this);
    m_edit = new AEdit(this);
    m_edit->setObjectName(u"AEdit1"_s);
    m_edit->SetFarsi(searched.Farsi);
    m_edit->setMovesFocus(false);
    m_edit->installEventFilter(this);
    m_list = new AGrid(this);
    m_list->setObjectName(u"AGrid1"_s);
    m_list->popUpAllow = 0;
    // The list's text column is at least 220 wide, whatever the grid column's width.
    AGridColumn text = ListColumn(u"Sharh"_s, title, qMax(searched.Width, 220), searched.Farsi);
    text.BoxStyle = searched.BoxStyle == EditCommaNumeric ? EditNormal : searched.BoxStyle;
    m_list->setColumns({NumberColumn(u"grdRadif"_s, u"کــــــد"_s, 50, 0, false, false, false),
                        NumberColumn(u"grdRow"_s, u"آدرس رديف"_s, 70, 0, false, false, false), text});
    // Click-only focus keeps the keys in the edit; the list is moved by the keys the edit passes
    // on.
    m_list->setFocusPolicy(Qt::ClickFocus);
    m_list->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_caption);
    top->addWidget(m_edit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    // For example, a text column 300 wide gives a 450-wide dialog; anything narrower than 210
    // gives the 360 minimum.
    resize(qMax(360, text.Width + 150), 360);

    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    // The look gives tenths of a second and the timer wants milliseconds: 30 becomes 3000 ms; zero
    // or less becomes 100 ms.
    m_idle->setInterval(qMax(1, grid->model()->look().SearchTimeInTenthOfSecond) * 100);
    connect(m_idle, &QTimer::timeout, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &GridSearchList::refilter);
    connect(m_list, &AGrid::OnAfterChangePosition, this, &GridSearchList::followList);
    connect(m_list, &AGrid::OnAEnter, this, &GridSearchList::pick);
    connect(m_list, &AGrid::OnAEscape, this, &QDialog::reject);
    // The grid takes the keyboard back when the list goes.
    connect(this, &QDialog::finished, grid, [grid] {
        grid->window()->activateWindow();
        grid->setFocus();
    });
    fillRows();
}

void GridSearchList::start(const QString& typed)
{
    m_edit->setText(typed);
    // textChanged does not fire when setText leaves the text as it was, hence the direct call.
    refilter(); // also when the text was already this
    // Over the grid, at its right edge: the side a right-to-left grid starts from.
    const QPoint corner = m_grid->mapToGlobal(QPoint(m_grid->width(), 0));
    // qMax keeps the left edge from going left of the screen's zero.
    move(qMax(0, corner.x() - width()), corner.y());
    show();
    activateWindow();
    m_edit->setFocus();
    m_edit->end(false);
    m_idle->start();
}

void GridSearchList::fillRows()
{
    const AGridModel& grid = *m_grid->model();
    AGridModel& list = *m_list->model();
    QList<int> rows;
    // Walks the grid's visible positions and keeps only stored rows from 1 to LastAffectedRow, in
    // the order shown.
    for (int p = 1; p <= grid.rowCount(); ++p) {
        const int row = grid.vRow(p);
        if (row >= 1 && row <= grid.LastAffectedRow())
            rows.append(row);
    }
    // One more row than the data; LastAffectedRow is set to the data count, so refilter always
    // hides that extra row. Five data rows give six list rows.
    list.setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const int row = rows.at(i);
        list.SetRowCells(i + 1, {{NumberCol, qint64(grid.Radif(row))},
                                 {RowCol, qint64(row)},
                                 {TextCol, grid.displayText(row, m_column)}});
    }
    list.setLastAffectedRow(int(rows.size()));
}

void GridSearchList::refilter()
{
    AGridModel& list = *m_list->model();
    const QString wanted = searchForm(m_edit->text(), m_grouped);
    const bool fromStart = m_grid->model()->look().SearchFieldState;
    // Hides rows beyond the data and rows whose text doesn't match; the matching mode comes from
    // the grid's SearchFieldState.
    list.SetHiddenRows([&](int row) {
        return row > list.LastAffectedRow() ||
               !formMatches(searchForm(list.cellText(row, TextCol), m_grouped), wanted, fromStart);
    });
    // The first shown row takes the focus and the grid follows it at once.
    m_list->goToRadif(1);
    followList();
}

QList<int> GridSearchList::shownRows() const
{
    const AGridModel& list = *m_list->model();
    QList<int> rows;
    for (int p = 1; p <= list.rowCount(); ++p)
        rows.append(int(list.GetInt(list.vRow(p), u"grdRow"_s)));
    return rows;
}

void GridSearchList::followList()
{
    const int listRow = m_list->vFocusedRow();
    // With no matching row, rowCount is 0 here and the grid stays where it was.
    if (listRow < 1 || m_list->model()->rowCount() == 0)
        return; // nothing matched: the grid stays where it was
    const int row = int(m_list->model()->GetInt(listRow, u"grdRow"_s));
    m_grid->goToRadif(m_grid->model()->Radif(row));
}

void GridSearchList::pick()
{
    const int listRow = m_list->vFocusedRow();
    const bool found = listRow >= 1 && m_list->model()->rowCount() > 0;
    // The grid pointer and the row are read before accept(), which closes the dialog; afterwards
    // only locals are used.
    const int row = found ? int(m_list->model()->GetInt(listRow, u"grdRow"_s)) : 0;
    AGrid* grid = m_grid;
    accept();
    if (found)
        emit grid->OnAEnter(grid, row, grid->focusedColumnName());
}

bool GridSearchList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Any key press in the edit or the list counts, before the filter decides where it goes.
    m_idle->start(); // the idle time counts from the last key
    if (watched != m_edit)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The list handles the move itself, and its OnAfterChangePosition makes the grid follow.
        QApplication::sendEvent(m_list, event);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace ui
