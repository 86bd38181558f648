/*
 * Converts a grid's look and its columns to and from the field buffers and records that
 * session::LayoutStore saves and reads. save writes one buffer of look fields plus one buffer per
 * column, numbered by the column's current position. load reads them back, laying stored values
 * over the model's current look and reordering the columns by stored name. Each call opens a new
 * session::LayoutStore from the context's books and operatorNo, so nothing is kept between calls.
 * fillLists separately loads the item lists of table-backed columns, and does nothing while the
 * context is not open.
 */
#include "ui/grid_layout_store.h"

#include "db/value_lists.h"
#include "session/layout_store.h"
#include "ui/agrid_model.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// Flags kept as text are written as the words true or false; storedFlag reads them back.
QString flagText(bool on)
{
    return on ? u"true"_s : u"false"_s;
}

// Trimmed and lower-cased, only "true" or "1" count as on: " TRUE " is on, while "yes", "0" and
// empty text are off. Accepting "1" lets flagOr also read the 1/0 integer switch columns that
// lookFields writes.
bool storedFlag(const QVariant& value)
{
    const QString t = value.toString().trimmed().toLower();
    return t == u"true" || t == u"1";
}

// Colours are written unquoted, as the integer that BgrFromColor gives.
void addColour(db::FieldBuffer& f, const QString& name, const QColor& colour)
{
    f.add(name, BgrFromColor(colour), db::FieldBuffer::Unquoted);
}

// A null column keeps the current colour, and so does a stored value that converts to an invalid
// colour.
QColor colourOr(const db::Record& r, const QString& name, const QColor& fallback)
{
    if (r.isNull(name))
        return fallback;
    const QColor c = ColorFromBgr(int(r.integer(name)));
    return c.isValid() ? c : fallback;
}

// A null column keeps the fallback; any other value goes through storedFlag.
bool flagOr(const db::Record& r, const QString& name, bool fallback)
{
    return r.isNull(name) ? fallback : storedFlag(r.value(name));
}

// Unlike colourOr there is no fallback: a null column gives an invalid QColor, which the column
// then carries (the state ColourSwatch draws crossed out).
QColor storedColour(const db::Record& r, const QString& name)
{
    return r.isNull(name) ? QColor() : ColorFromBgr(int(r.integer(name)));
}

// The form row holds twelve colours and eight switches, then the two fonts only when the look has
// them, then the search settings.
db::FieldBuffer lookFields(const AGridLook& look)
{
    db::FieldBuffer f;
    addColour(f, u"FixedForeColor"_s, look.FixedForeColor);
    addColour(f, u"FixedBackColor"_s, look.FixedBackColor);
    addColour(f, u"GridBackColor"_s, look.GridBackColor);
    addColour(f, u"GridForeColor"_s, look.GridForeColor);
    addColour(f, u"FocusedBackColor"_s, look.FocusedBackColor);
    addColour(f, u"FocusedForeColor"_s, look.FocusedForeColor);
    addColour(f, u"SelectedForeColor"_s, look.SelectedForeColor);
    addColour(f, u"SelectedBackColor"_s, look.SelectedBackColor);
    addColour(f, u"NecessaryForeColor"_s, look.NecessaryForeColor);
    addColour(f, u"NecessaryBackColor"_s, look.NecessaryBackColor);
    addColour(f, u"ExtraForeColor"_s, look.ExtraForeColor);
    addColour(f, u"ExtraBackColor"_s, look.ExtraBackColor);
    // The switches are integer columns in the schema: 1 on, 0 off.
    const auto sw = [&f](const QString& name, bool on) {
        f.add(name, on ? 1 : 0, db::FieldBuffer::Unquoted);
    };
    sw(u"ActiveSelectedBackColor"_s, look.ActiveSelectedBackColor);
    sw(u"ActiveSelectedForeColor"_s, look.ActiveSelectedForeColor);
    sw(u"ActiveFocusedBackColor"_s, look.ActiveFocusedBackColor);
    sw(u"ActiveFocusedForeColor"_s, look.ActiveFocusedForeColor);
    sw(u"ActiveNecessaryBackColor"_s, look.ActiveNecessaryBackColor);
    sw(u"ActiveNecessaryForeColor"_s, look.ActiveNecessaryForeColor);
    sw(u"ActiveExtraBackColor"_s, look.ActiveExtraBackColor);
    sw(u"ActiveExtraForeColor"_s, look.ActiveExtraForeColor);
    // Each font is saved as family, style letters and point size; storedLook rebuilds it from the
    // same three columns.
    if (look.hasFixFont) {
        f.add(u"FixFontName"_s, look.FixFont.family());
        f.add(u"FixFontStyle"_s, FontStyleLetters(look.FixFont));
        f.add(u"FixFontSize"_s, look.FixFont.pointSize(), db::FieldBuffer::Unquoted);
    }
    if (look.hasFont) {
        f.add(u"GridFontName"_s, look.Font.family());
        f.add(u"GridFontStyle"_s, FontStyleLetters(look.Font));
        f.add(u"GridFontSize"_s, look.Font.pointSize(), db::FieldBuffer::Unquoted);
    }
    f.add(u"SearchField"_s, look.SearchField);
    // SearchFieldState is stored as true/false text, unlike the integer switches above; flagOr
    // reads either form.
    f.add(u"SearchFieldState"_s, flagText(look.SearchFieldState));
    f.add(u"SearchTimeInTenthOfSecond"_s, look.SearchTimeInTenthOfSecond, db::FieldBuffer::Unquoted);
    return f;
}

// ColNo is the position the column has in the model now, so the stored order follows the grid as
// it is shown. Farsi is written as text and read back with toInt.
db::FieldBuffer columnFields(int position, const AGridColumn& column)
{
    db::FieldBuffer s;
    s.add(u"ColNo"_s, position, db::FieldBuffer::Unquoted);
    s.add(u"IsHidden"_s, flagText(column.Hidden));
    s.add(u"ColWidth"_s, column.Width, db::FieldBuffer::Unquoted);
    s.add(u"ColName"_s, column.Name);
    s.add(u"ColTitle"_s, column.Title);
    s.add(u"ColDef"_s, column.ColDef);
    addColour(s, u"ColForeColor"_s, column.ColForeColor);
    addColour(s, u"ColBackColor"_s, column.ColBackColor);
    s.add(u"Farsi"_s, QString::number(column.Farsi));
    s.add(u"Align"_s, int(column.Align), db::FieldBuffer::Unquoted);
    s.add(u"Enter"_s, flagText(column.Enter));
    s.add(u"Tab"_s, flagText(column.Tab));
    return s;
}

// Starts from the model's current look and overwrites only what the row supplies: null colours,
// null switches and a null search time keep their current values, and a font is replaced only when
// a name is stored. SearchField and SearchFieldState are always taken from the row, and a null
// state reads as false.
AGridLook storedLook(const db::Record& form, AGridLook look)
{
    look.FixedForeColor = colourOr(form, u"FixedForeColor"_s, look.FixedForeColor);
    look.FixedBackColor = colourOr(form, u"FixedBackColor"_s, look.FixedBackColor);
    look.GridBackColor = colourOr(form, u"GridBackColor"_s, look.GridBackColor);
    look.GridForeColor = colourOr(form, u"GridForeColor"_s, look.GridForeColor);
    look.FocusedBackColor = colourOr(form, u"FocusedBackColor"_s, look.FocusedBackColor);
    look.FocusedForeColor = colourOr(form, u"FocusedForeColor"_s, look.FocusedForeColor);
    look.SelectedForeColor = colourOr(form, u"SelectedForeColor"_s, look.SelectedForeColor);
    look.SelectedBackColor = colourOr(form, u"SelectedBackColor"_s, look.SelectedBackColor);
    look.NecessaryForeColor = colourOr(form, u"NecessaryForeColor"_s, look.NecessaryForeColor);
    look.NecessaryBackColor = colourOr(form, u"NecessaryBackColor"_s, look.NecessaryBackColor);
    look.ExtraForeColor = colourOr(form, u"ExtraForeColor"_s, look.ExtraForeColor);
    look.ExtraBackColor = colourOr(form, u"ExtraBackColor"_s, look.ExtraBackColor);
    look.ActiveSelectedBackColor = flagOr(form, u"ActiveSelectedBackColor"_s, look.ActiveSelectedBackColor);
    look.ActiveSelectedForeColor = flagOr(form, u"ActiveSelectedForeColor"_s, look.ActiveSelectedForeColor);
    look.ActiveFocusedBackColor = flagOr(form, u"ActiveFocusedBackColor"_s, look.ActiveFocusedBackColor);
    look.ActiveFocusedForeColor = flagOr(form, u"ActiveFocusedForeColor"_s, look.ActiveFocusedForeColor);
    look.ActiveNecessaryBackColor =
        flagOr(form, u"ActiveNecessaryBackColor"_s, look.ActiveNecessaryBackColor);
    look.ActiveNecessaryForeColor =
        flagOr(form, u"ActiveNecessaryForeColor"_s, look.ActiveNecessaryForeColor);
    look.ActiveExtraBackColor = flagOr(form, u"ActiveExtraBackColor"_s, look.ActiveExtraBackColor);
    look.ActiveExtraForeColor = flagOr(form, u"ActiveExtraForeColor"_s, look.ActiveExtraForeColor);
    // An empty name means no font was saved, so the current FixFont and hasFixFont stay as they
    // were.
    if (!form.text(u"FixFontName"_s).isEmpty()) {
        look.FixFont = StyledFont(form.text(u"FixFontName"_s), form.text(u"FixFontStyle"_s),
                                  int(form.integer(u"FixFontSize"_s)));
        look.hasFixFont = true;
    }
    if (!form.text(u"GridFontName"_s).isEmpty()) {
        look.Font = StyledFont(form.text(u"GridFontName"_s), form.text(u"GridFontStyle"_s),
                               int(form.integer(u"GridFontSize"_s)));
        look.hasFont = true;
    }
    look.SearchField = form.text(u"SearchField"_s);
    look.SearchFieldState = flagOr(form, u"SearchFieldState"_s, false);
    if (!form.isNull(u"SearchTimeInTenthOfSecond"_s))
        look.SearchTimeInTenthOfSecond = int(form.integer(u"SearchTimeInTenthOfSecond"_s));
    return look;
}

// The stored shape overwrites the design column's settings, but Name and the other design
// properties stay. Farsi is clamped to 0..3 and Align to 0..4, so a stored 7 becomes 3 or 4, and a
// non-numeric Farsi text reads as 0.
void applyStoredColumn(const db::Record& shape, AGridColumn& column)
{
    column.Title = shape.text(u"ColTitle"_s);
    column.Farsi = qBound(0, shape.text(u"Farsi"_s).toInt(), 3);
    column.Align = AlignType(qBound(0, int(shape.integer(u"Align"_s)), 4));
    column.Hidden = storedFlag(shape.value(u"IsHidden"_s));
    column.Tab = storedFlag(shape.value(u"Tab"_s));
    column.Enter = storedFlag(shape.value(u"Enter"_s));
    column.ColDef = shape.text(u"ColDef"_s);
    column.ColForeColor = storedColour(shape, u"ColForeColor"_s);
    column.ColBackColor = storedColour(shape, u"ColBackColor"_s);
    // A stored width of zero or less keeps the design width.
    if (shape.integer(u"ColWidth"_s) > 0)
        column.Width = int(shape.integer(u"ColWidth"_s));
}

} // namespace

GridLayoutStore::GridLayoutStore(FormContext context) : m_context(std::move(context)) {}

// Columns are numbered 0..ColCount()-1 in the order the model shows them now.
void GridLayoutStore::save(const QString& key, const AGridModel& model) const
{
    QList<db::FieldBuffer> columns;
    for (int c = 0; c < model.ColCount(); ++c)
        columns << columnFields(c, model.column(c));
    store().saveGridLayout(key, lookFields(model.look()), columns);
}

void GridLayoutStore::remove(const QString& key) const
{
    store().removeGridLayout(key);
}

void GridLayoutStore::load(const QString& key, AGridModel& model) const
{
    // The stored look is applied even when no column rows are stored; in that case the columns are
    // left untouched.
    const session::StoredGridLayout stored = store().gridLayout(key);
    if (stored.look)
        model.setLook(storedLook(*stored.look, model.look()));
    if (stored.columns.isEmpty())
        return;
    QList<AGridColumn> design = model.columns();
    QList<AGridColumn> arranged;
    // Each stored row is matched only against design columns not yet taken, because a match is
    // erased from design. A second stored row with the same name therefore finds nothing unless
    // the design has two columns of that name.
    for (const db::Record& shape : stored.columns) {
        const QString name = shape.text(u"ColName"_s);
        auto found = std::find_if(design.begin(), design.end(), [&](const AGridColumn& c) {
            return c.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == design.end())
            continue; // a column the form no longer has
        AGridColumn column = *found;
        design.erase(found);
        applyStoredColumn(shape, column);
        arranged << column;
    }
    // For example, design A,B,C with stored rows c then a is arranged as C, A, B, with C and A
    // carrying their stored shapes.
    model.arrangeColumns(arranged + design);
}

// Each column with a tblName gets a list that starts with one empty string, followed by what
// db::LoadColumnList returns for its fldName and tblFlt.
void GridLayoutStore::fillLists(AGridModel& model) const
{
    if (!isOpen())
        return;
    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        if (column.tblName.isEmpty())
            continue;
        QStringList items{QString()};
        items << db::LoadColumnList(m_context.books, column.tblName, column.fldName, column.tblFlt);
        // The list goes in through changeColumn, because column() only hands out a const
        // reference.
        model.changeColumn(c, [&items](AGridColumn& col) { col.Items = items; });
    }
}

// A new LayoutStore is built for each call from the context's books and operator number.
session::LayoutStore GridLayoutStore::store() const
{
    return session::LayoutStore(m_context.books, m_context.operatorNo);
}

} // namespace ui
