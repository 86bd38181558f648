/*
 * Holds a grid's cells as rows of typed cells, filled lazily from a query, and serves them to a Qt
 * table view. Stored rows start at 1, and m_visible maps each view row to a stored row. cell()
 * fills a row on its first read and computes expression columns on demand. Every write goes
 * through writableCell and then cellWritten, which records the last affected row, marks dependent
 * expressions stale and tells the view what to repaint. A cell's colours are its own when set, and
 * otherwise come from the look and the row's marks.
 */
#include "ui/agrid_model.h"

#include "foundation/number_text.h"
#include "ui/grid_expression.h"

#include <cmath>
#include <stdexcept>

namespace ui {

namespace {

// Only these integer meta types count; a double holding a whole number is handled separately by
// setNumber.
bool isIntegral(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

} // namespace

AGridModel::AGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.resize(2); // the header row and one data row, as a new grid has
    rebuildVisible();
}

AGridModel::~AGridModel() = default;

// ---------------------------------------------------------------- columns

void AGridModel::setColumns(const QList<AGridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    // Every row's cells are dropped, so each row is filled again from the defaults and the query
    // on its next read. The cached field positions are cleared because they are indexed by column.
    m_sourceFields.clear();
    for (Row& row : m_rows)
        row.cells.clear();
    m_totals = QList<AGridTotals>(m_columns.size());
    endResetModel();
    emit columnsChanged();
}

void AGridModel::arrangeColumns(const QList<AGridColumn>& columns)
{
    // Columns are matched by name, case-insensitively. Example: old A,B,C and new C,A give from =
    // [2,0]; B's cells and totals are dropped, and a column new to the list starts with an empty
    // cell and empty totals.
    QList<int> from; // new position → old position
    for (const AGridColumn& c : columns)
        from << findColumn(c.Name);
    beginResetModel();
    for (Row& row : m_rows) {
        // A row not filled for the current columns is not reordered; it is cleared and filled
        // again on its next read.
        if (row.cells.size() != m_columns.size()) {
            row.cells.clear();
            continue;
        }
        QList<Cell> cells;
        for (int c = 0; c < from.size(); ++c)
            cells << (from.at(c) >= 0 ? row.cells.at(from.at(c)) : Cell{});
        row.cells = cells;
    }
    QList<AGridTotals> totals;
    for (int c = 0; c < from.size(); ++c)
        totals << (from.at(c) >= 0 ? m_totals.value(from.at(c)) : AGridTotals{});
    m_totals = totals;
    m_columns = columns;
    m_sourceFields.clear();
    endResetModel();
    emit columnsChanged();
}

void AGridModel::changeColumn(int col, const std::function<void(AGridColumn&)>& change)
{
    // A column outside the range is ignored silently.
    if (col < 0 || col >= ColCount())
        return;
    change(m_columns[col]);
    // The field cache is cleared because the change may touch the name or JustExpNoQuery, which
    // decide where a column is read from.
    m_sourceFields.clear();
    emit headerDataChanged(Qt::Horizontal, col, col);
    // The whole column is repainted, since the change can alter how each of its cells is shown.
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
    emit columnsChanged();
}

int AGridModel::findColumn(const QString& name) const
{
    // The first match wins, case-insensitively; the result is -1 when no column matches.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).Name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int AGridModel::getColNo(const QString& name) const
{
    // An empty name means column 0; an unknown name throws std::out_of_range instead of returning
    // -1.
    if (name.isEmpty())
        return 0;
    const int c = findColumn(name);
    if (c < 0)
        throw std::out_of_range(QStringLiteral("Undefined Col Name %1").arg(name).toStdString());
    return c;
}

// ---------------------------------------------------------------- cells

AGridModel::Cell AGridModel::defaultCell(int col) const
{
    Cell cell;
    cell.text = m_columns.at(col).ColDef;
    return cell;
}

void AGridModel::setNumber(Cell& cell, const AGridColumn& column, const QVariant& value)
{
    // A whole number stays an integer in a column without decimals; a fraction is kept as it is
    // (the column shows it rounded to its decimals, its totals add the true amounts).
    if (column.Decimal <= 0 && isIntegral(value)) {
        cell.kind = Cell::Int;
        cell.integer = value.toLongLong();
        return;
    }
    const double real = value.toDouble();
    // Example: 12.0 in a column without decimals becomes Int 12, while 12.5 stays Real. Values of
    // 9e15 and above stay Real, below the size where a double stops holding every integer exactly.
    if (column.Decimal <= 0 && std::trunc(real) == real && std::fabs(real) < 9.0e15) {
        cell.kind = Cell::Int;
        cell.integer = qint64(real);
        return;
    }
    cell.kind = Cell::Real;
    cell.real = real;
}

void AGridModel::loadRow(int row) const
{
    Row& r = m_rows[row];
    // The row is marked loaded before it is filled, so a read of it from inside OnAQueryAccess
    // does not start a second load.
    r.loaded = true;
    // A row without cells for the current columns starts from every column's default. A row with
    // no source, or with no record (sourceRecord below 0), keeps just those defaults.
    if (r.cells.size() != m_columns.size()) {
        r.cells.clear();
        for (int c = 0; c < m_columns.size(); ++c)
            r.cells << defaultCell(c);
    }
    if (!m_source || r.sourceRecord < 0)
        return;
    // Field positions are rebuilt whenever the cache does not match the column count. A position
    // below 0 marks a column not read from the query, which then keeps its default.
    if (m_sourceFields.size() != m_columns.size()) {
        m_sourceFields.clear();
        for (const AGridColumn& column : m_columns)
            m_sourceFields.append(column.JustExpNoQuery ? -1 : m_source->fieldPosition(column.Name));
    }
    for (int c = 0; c < m_columns.size(); ++c) {
        const AGridColumn& column = m_columns.at(c);
        const int field = m_sourceFields.at(c);
        if (field < 0)
            continue;
        bool needLoad = true;
        // The handler may clear needLoad to keep the cell's default for this column.
        if (OnAQueryAccess)
            OnAQueryAccess(row, column.Name, needLoad);
        // The handler may have read other rows: position the query again for every field.
        if (!needLoad || !m_source->seek(r.sourceRecord))
            continue;
        const QVariant value = m_source->valueAt(field);
        Cell& cell = m_rows[row].cells[c];
        if (value.isNull()) {
            // keep the column's default
        } else if (column.isNumeric()) {
            setNumber(cell, column, value);
        } else {
            cell.kind = Cell::Text;
            cell.text = value.toString();
        }
        if (!column.DirectionField.isEmpty()) {
            const QString direction = m_source->value(column.DirectionField).toString();
            // Example: DirectionPos 2 on the text "0200" reads its '2' and gives farsi 2. Any
            // character outside '0'–'3' is clamped into the range 0–3.
            const int pos = column.DirectionPos - 1; // positions are counted from 1
            if (pos >= 0 && pos < direction.size())
                cell.farsi = qint8(qBound(0, direction.at(pos).unicode() - u'0', 3));
        }
    }
}

void AGridModel::evaluate(int row, int col) const
{
    // The key names the cell being computed. A cell already being computed returns at once, so an
    // expression that reaches itself through other columns ends instead of recursing, and the
    // inner read gets the cell's current value.
    const int key = row * 1024 + col;
    if (m_evaluating.contains(key))
        return;
    m_evaluating << key;
    const double value =
        GridExpression::Evaluate(m_columns.at(col).Exps, row, [this](const QString& name, int r) {
            const int c = findColumn(name);
            // An unknown column name reads as 0 in the expression.
            return c < 0 ? 0.0 : cellReal(r, c);
        });
    m_evaluating.removeOne(key);
    // The result is always stored as Real and marked calculated, so it is not computed again until
    // expressionsStale clears the mark.
    Cell& cell = m_rows[row].cells[col];
    cell.kind = Cell::Real;
    cell.real = value;
    cell.calculated = true;
}

const AGridModel::Cell& AGridModel::cell(int row, int col) const
{
    static const Cell empty;
    // Rows that validRow rejects and columns out of range return a shared empty cell instead of
    // failing.
    if (!validRow(row) || col < 0 || col >= m_columns.size())
        return empty;
    // A row is filled on its first read, or again when its cells no longer match the column count.
    if (!m_rows.at(row).loaded || m_rows.at(row).cells.size() != m_columns.size())
        loadRow(row);
    if (m_columns.at(col).hasExpression() && !m_rows.at(row).cells.at(col).calculated)
        evaluate(row, col);
    return m_rows.at(row).cells.at(col);
}

AGridModel::Cell& AGridModel::writableCell(int row, int col)
{
    // Writing past the end grows the rows first. Reading the cell then fills the row and marks it
    // loaded, so a later read does not load the query values over the write.
    if (row >= Rows())
        setRows(row + 1);
    cell(row, col); // loads the row
    return m_rows[row].cells[col];
}

void AGridModel::cellWritten(int row, int col)
{
    // m_lastAffectedRow is the highest row written. displayText and marks treat the rows past it
    // as empty.
    if (row > m_lastAffectedRow)
        m_lastAffectedRow = row;
    // The written cell alone first: an open editor on it shows the new text.
    emitCellChanged(row, col);
    expressionsStale(row, col);
    // Completeness may have changed the row's colours.
    if (m_look.ActiveNecessaryBackColor || m_look.ActiveNecessaryForeColor)
        emitRowChanged(row);
}

void AGridModel::expressionsStale(int row, int except)
{
    // Expression cells of the row are computed again when next read; a running total
    // depends on every row above, so its whole column is computed again too.
    for (int c = 0; c < m_columns.size(); ++c) {
        // except skips the column just written, so its new value is not replaced by a computation.
        if (c == except || !m_columns.at(c).hasExpression())
            continue;
        const bool running = GridExpression::HasRunningTotal(m_columns.at(c).Exps);
        // Example: a running-total column, after a write to row 3, is marked stale from row 3 to
        // the last row, and the whole column is repainted.
        for (int r = row; r < (running ? Rows() : row + 1); ++r) {
            // Rows not yet filled are skipped, since their cells are computed anyway when they are
            // first read.
            if (r < m_rows.size() && m_rows.at(r).cells.size() == m_columns.size())
                m_rows[r].cells[c].calculated = false;
        }
        if (running && rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c));
        else
            emitCellChanged(row, c);
    }
}

void AGridModel::emitCellChanged(int row, int col)
{
    // A stored row with no place in the view (modelRow below 0) sends no signal.
    const int r = modelRow(row);
    if (r >= 0)
        emit dataChanged(index(r, col), index(r, col));
}

void AGridModel::emitRowChanged(int row)
{
    const int r = modelRow(row);
    if (r >= 0 && !m_columns.isEmpty())
        emit dataChanged(index(r, 0), index(r, ColCount() - 1));
}

QString AGridModel::cellText(int row, int col) const
{
    const Cell& c = cell(row, col);
    switch (c.kind) {
    case Cell::Real:
        // This is the plain text of the value: a Real is rounded to the column's decimals, without
        // the grouping or sign handling that displayText adds.
        return foundation::DecimalText(m_columns.at(col).Decimal, c.real);
    case Cell::Int:
        return QString::number(c.integer);
    case Cell::Text:
        break;
    }
    return c.text;
}

QString AGridModel::cellText(int row, const QString& columnName) const
{
    const int c = findColumn(columnName);
    return c < 0 ? QString() : cellText(row, c);
}

double AGridModel::cellReal(int row, int col) const
{
    const Cell& c = cell(row, col);
    switch (c.kind) {
    case Cell::Real:
        return c.real;
    case Cell::Int:
        return double(c.integer);
    case Cell::Text:
        break;
    }
    // Text cells are parsed as numbers, so expressions can read text columns too.
    return edit_text::ReadRealVal(c.text, EditStyle::Numeric);
}

QString AGridModel::numberText(int col, double value, bool isInteger, qint64 integer) const
{
    const AGridColumn& column = m_columns.at(col);
    // Numbers are shown with their sign in front and read left to right (the view draws them
    // so), which is how the right-to-left grid of the old program looked too.
    QString text =
        isInteger ? QString::number(qAbs(integer)) : foundation::DecimalText(column.Decimal, qAbs(value));
    if (column.BoxStyle == EditCommaNumeric)
        text = foundation::GroupThousands(text);
    const bool negative = isInteger ? integer < 0 : value < 0;
    // A value whose text is exactly "0" gets no minus sign.
    if (negative && text != QStringLiteral("0"))
        text.prepend(QLatin1Char('-'));
    return text;
}

QString AGridModel::displayText(int row, int col) const
{
    const AGridColumn& column = m_columns.at(col);
    if (column.Radif) {
        // A Radif column shows the row's number from Radif(row), and stays blank when that number
        // is not above 0.
        const int number = Radif(row);
        return number > 0 ? QString::number(number) : QString();
    }
    if (column.hasExpression() && row > m_lastAffectedRow)
        return {}; // nothing to compute on a row without data
    const Cell& c = cell(row, col);
    switch (c.kind) {
    case Cell::Real:
        return numberText(col, c.real, false, 0);
    case Cell::Int:
        return numberText(col, 0, true, c.integer);
    case Cell::Text:
        break;
    }
    // Text in a comma column is regrouped for display: the separators are removed, a leading minus
    // is set aside, the digits are grouped, and the minus is put back.
    if (column.BoxStyle == EditCommaNumeric && !c.text.trimmed().isEmpty()) {
        QString plain = foundation::UngroupNumber(c.text.trimmed());
        const bool negative = plain.startsWith(QLatin1Char('-'));
        if (negative)
            plain.remove(0, 1);
        return (negative ? QStringLiteral("-") : QString()) + foundation::GroupThousands(plain);
    }
    return c.text;
}

QString AGridModel::editorText(int row, int col) const
{
    const AGridColumn& column = m_columns.at(col);
    const Cell& c = cell(row, col);
    switch (c.kind) {
    case Cell::Real:
        // The editor shows at least 4 decimals, so more precision is visible while editing than
        // the column displays.
        return edit_text::WriteRealText(c.real, qMax(4, column.Decimal), column.editStyle());
    case Cell::Int:
        return edit_text::WriteIntText(c.integer, column.editStyle());
    case Cell::Text:
        break;
    }
    // The comma text is regrouped with the caret placed at its end, and only the regrouped text is
    // kept.
    if (column.BoxStyle == EditCommaNumeric)
        return edit_text::RegroupKeepingCaret(c.text, int(c.text.size())).text;
    return c.text;
}

void AGridModel::setTypedText(int row, int col, const QString& text)
{
    // A row is refused only when validRow rejects it and it is below 1. A higher row past the end
    // is created by writableCell.
    if (!validRow(row) && row < 1)
        return;
    const AGridColumn& column = m_columns.at(col);
    Cell& c = writableCell(row, col);
    // Typed text in a numeric column is stored as Real, read with the column's edit style. Blank
    // text stays Text, so a cleared number shows blank.
    if (column.isNumeric() && !text.trimmed().isEmpty()) {
        c.kind = Cell::Real;
        c.real = edit_text::ReadRealVal(text, column.editStyle());
    } else {
        c.kind = Cell::Text;
        c.text = text;
    }
    // The cell is marked calculated so an expression does not compute over the value just typed.
    c.calculated = true;
    cellWritten(row, col);
}

bool AGridModel::cellEditable(int row, int col) const
{
    if (col < 0 || col >= m_columns.size())
        return false;
    const AGridColumn& column = m_columns.at(col);
    // Radif and expression columns are never editable, whatever the cell's own flag says.
    if (column.Radif || column.hasExpression())
        return false;
    if (validRow(row) && m_rows.at(row).cells.size() == m_columns.size()) {
        // A cell flag other than 2 decides for the cell: 1 is editable and any other value is not.
        // 2, or a row not yet filled, defers to the column's Editable.
        const qint8 e = m_rows.at(row).cells.at(col).editable;
        if (e != 2)
            return e == 1;
    }
    return column.Editable;
}

int AGridModel::cellFarsi(int row, int col) const
{
    if (validRow(row) && m_rows.at(row).cells.size() == m_columns.size()) {
        const qint8 f = m_rows.at(row).cells.at(col).farsi;
        // 4 in the cell defers to the column's Farsi, which is why setFarsi allows values up to 4.
        if (f != 4)
            return f;
    }
    return m_columns.at(col).Farsi;
}

QString AGridModel::GetText(int row, const QString& name) const
{
    return cellText(row, col(name));
}

void AGridModel::SetText(int row, const QString& name, const QString& text)
{
    const int c = col(name);
    // Rows below 1 are ignored by this and every other named setter.
    if (row < 1)
        return;
    Cell& cell = writableCell(row, c);
    cell.kind = Cell::Text;
    cell.text = text;
    cell.calculated = true;
    cellWritten(row, c);
}

void AGridModel::SetRowCells(int row, const QList<CellWrite>& cells)
{
    // Every column number is checked before anything is written, so an out-of-range column throws
    // without a partial write.
    for (const CellWrite& w : cells) {
        if (w.col < 0 || w.col >= m_columns.size())
            throw std::out_of_range(QStringLiteral("Undefined Col No %1").arg(w.col).toStdString());
    }
    // A row below 1 or an empty list writes nothing, and this check comes after the columns have
    // been checked.
    if (row < 1 || cells.isEmpty())
        return;
    for (const CellWrite& w : cells) {
        Cell& cell = writableCell(row, w.col);
        if (const auto* text = std::get_if<QString>(&w.value)) {
            cell.kind = Cell::Text;
            cell.text = *text;
        } else if (const auto* integer = std::get_if<qint64>(&w.value)) {
            cell.kind = Cell::Int;
            cell.integer = *integer;
        } else {
            cell.kind = Cell::Real;
            cell.real = std::get<double>(w.value);
        }
        cell.calculated = true;
    }
    m_lastAffectedRow = qMax(m_lastAffectedRow, row);
    // The row's other expressions are computed again; the written cells keep what was written.
    expressionsStale(row, -1);
    // The written cells are marked calculated again, so their written values are not replaced by a
    // computation.
    for (const CellWrite& w : cells)
        m_rows[row].cells[w.col].calculated = true;
    // The whole row is repainted with one signal, which also covers any change in its completeness
    // colour.
    emitRowChanged(row);
}

qint64 AGridModel::GetInt(int row, const QString& name) const
{
    const Cell& c = cell(row, col(name));
    switch (c.kind) {
    case Cell::Int:
        return c.integer;
    case Cell::Real:
        // A Real is rounded to the nearest integer: 2.6 gives 3.
        return qRound64(c.real);
    case Cell::Text:
        break;
    }
    return edit_text::ReadIntVal(c.text);
}

void AGridModel::SetInt(int row, const QString& name, qint64 value)
{
    const int c = col(name);
    if (row < 1)
        return;
    Cell& cell = writableCell(row, c);
    cell.kind = Cell::Int;
    cell.integer = value;
    cell.calculated = true;
    cellWritten(row, c);
}

double AGridModel::GetReal(int row, const QString& name) const
{
    return cellReal(row, col(name));
}

void AGridModel::SetReal(int row, const QString& name, double value)
{
    const int c = col(name);
    if (row < 1)
        return;
    Cell& cell = writableCell(row, c);
    cell.kind = Cell::Real;
    cell.real = value;
    cell.calculated = true;
    cellWritten(row, c);
}

QString AGridModel::GetHint(int row, const QString& name) const
{
    return cell(row, col(name)).hint;
}

void AGridModel::SetHint(int row, const QString& name, const QString& hint)
{
    const int c = col(name);
    // Hints are shown as tooltips through data(); no repaint is signalled here.
    if (row >= 1)
        writableCell(row, c).hint = hint;
}

int AGridModel::getFarsi(int row, const QString& name) const
{
    return cellFarsi(row, col(name));
}

void AGridModel::setFarsi(int row, const QString& name, int farsi)
{
    const int c = col(name);
    if (row < 1)
        return;
    // Clamped to 0–4; 4 hands the cell back to the column's Farsi.
    writableCell(row, c).farsi = qint8(qBound(0, farsi, 4));
    emitCellChanged(row, c);
}

void AGridModel::setAlign(int row, const QString& name, AlignType align)
{
    const int c = col(name);
    if (row < 1)
        return;
    // When data() reads the cell, its own alignment wins over the column's, unless it equals
    // Align_None.
    writableCell(row, c).align = qint8(align);
    emitCellChanged(row, c);
}

QColor AGridModel::getBColor(int row, const QString& name) const
{
    return cell(row, col(name)).back;
}

void AGridModel::setBColor(int row, const QString& name, const QColor& color)
{
    const int c = col(name);
    if (row < 1)
        return;
    // An invalid colour hands the cell back to the marked colours that backColor picks.
    writableCell(row, c).back = color;
    emitCellChanged(row, c);
}

QColor AGridModel::getFColor(int row, const QString& name) const
{
    return cell(row, col(name)).fore;
}

void AGridModel::setFColor(int row, const QString& name, const QColor& color)
{
    const int c = col(name);
    if (row < 1)
        return;
    writableCell(row, c).fore = color;
    emitCellChanged(row, c);
}

bool AGridModel::getEditable(int row, const QString& name) const
{
    return cellEditable(row, col(name));
}

void AGridModel::setEditable(int row, const QString& name, bool editable)
{
    const int c = col(name);
    if (row < 1)
        return;
    // Once set to 1 or 0, the flag overrides the column's Editable for this cell, and nothing here
    // sets it back to 2.
    writableCell(row, c).editable = editable ? 1 : 0;
    emitCellChanged(row, c);
}

// ---------------------------------------------------------------- look

void AGridModel::setLook(const AGridLook& look)
{
    m_look = look;
    // Every cell and header is repainted, since the colours and fonts of both come from the look.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QColor AGridModel::backColor(int row, int col) const
{
    const Cell& c = cell(row, col);
    // A cell's own valid colour wins over every mark and column colour.
    if (c.back.isValid())
        return c.back;
    return MarkedBackColor(m_look, marks(row), m_columns.at(col).ColBackColor);
}

QColor AGridModel::foreColor(int row, int col) const
{
    const Cell& c = cell(row, col);
    if (c.fore.isValid())
        return c.fore;
    return MarkedForeColor(m_look, marks(row), m_columns.at(col).ColForeColor);
}

RowMarks AGridModel::marks(int row) const
{
    const Row& r = m_rows.at(row);
    // Completeness reads the row's cells: only worked out when its colour is on.
    const bool asked = m_look.ActiveNecessaryBackColor || m_look.ActiveNecessaryForeColor;
    // Rows past m_lastAffectedRow are never marked incomplete, so the empty trailing rows keep
    // their normal colours.
    return {asked && row <= m_lastAffectedRow && !isComplete(row), r.checked, r.extra};
}

// ---------------------------------------------------------------- Qt model

int AGridModel::rowCount(const QModelIndex& parent) const
{
    // Only the rows in m_visible are counted, so the view's row numbers differ from stored row
    // numbers.
    return parent.isValid() ? 0 : int(m_visible.size());
}

int AGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount();
}

QVariant AGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // View rows are turned into stored rows here, and every helper below works on the stored row.
    const int row = m_visible.at(index.row());
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    case Qt::EditRole:
        return editorText(row, col);
    case Qt::TextAlignmentRole: {
        const qint8 own = cell(row, col).align;
        // Align_None on the cell defers to the column. Align_Farsi, or none at either level, is
        // decided by the cell's farsi value: 2 or more aligns right, otherwise left.
        AlignType align = own != Align_None ? AlignType(own) : m_columns.at(col).Align;
        if (align == Align_Farsi || align == Align_None)
            align = cellFarsi(row, col) >= 2 ? Align_Right : Align_Left;
        const Qt::Alignment h = align == Align_Left     ? Qt::AlignLeft
                                : align == Align_Center ? Qt::AlignHCenter
                                                        : Qt::AlignRight;
        // AlignAbsolute keeps left and right from being mirrored in a right-to-left view.
        return QVariant::fromValue(h | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole:
        return foreColor(row, col);
    case Qt::BackgroundRole:
        return backColor(row, col);
    case Qt::ToolTipRole: {
        const QString& hint = cell(row, col).hint;
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::FontRole:
        // Without a stored cell font, the view's own font is used.
        return m_look.hasFont ? QVariant(m_look.Font) : QVariant();
    case FarsiRole:
        return cellFarsi(row, col);
    case StoredRowRole:
        return row;
    case CellEditableRole:
        return cellEditable(row, col);
    default:
        return {};
    }
}

bool AGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const int row = m_visible.at(index.row());
    // Only editable cells accept an edit, and the value is stored the way typed text is.
    if (!cellEditable(row, index.column()))
        return false;
    setTypedText(row, index.column(), value.toString());
    return true;
}

Qt::ItemFlags AGridModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable in the view only when cellEditable allows it for the stored row.
    if (cellEditable(m_visible.at(index.row()), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant AGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_columns.at(section).Title;
        case Qt::ForegroundRole:
            return m_look.FixedForeColor;
        case Qt::BackgroundRole:
            return m_look.FixedBackColor;
        case Qt::FontRole:
            return m_look.hasFixFont ? QVariant(m_look.FixFont) : QVariant();
        case Qt::TextAlignmentRole:
            // Header titles are always centred, with the look's fixed colours and font.
            return QVariant::fromValue(Qt::AlignCenter);
        default:
            return {};
        }
    }
    if (section < 0 || section >= m_visible.size())
        return {};
    // The vertical header shows each row's check mark, with an empty label so the check box stands
    // alone.
    if (role == Qt::CheckStateRole)
        return m_rows.at(m_visible.at(section)).checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole)
        return QString();
    return {};
}

} // namespace ui
