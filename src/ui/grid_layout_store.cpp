#include "ui/grid_layout_store.h"

#include "db/error.h"
#include "db/field_buffer.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "ui/agrid_model.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

const QString GridForms = db::tables::GridForms;
const QString GridShapes = db::tables::GridShapes;

QString flagText(bool on)
{
    return on ? u"true"_s : u"false"_s;
}

bool storedFlag(const QVariant& value)
{
    const QString t = value.toString().trimmed().toLower();
    return t == u"true" || t == u"1";
}

// Font styles are kept as letters: B bold, I italic, U underline, S strike-out.
QString styleLetters(const QFont& font)
{
    QString s;
    if (font.bold())
        s += u'B';
    if (font.italic())
        s += u'I';
    if (font.underline())
        s += u'U';
    if (font.strikeOut())
        s += u'S';
    return s;
}

QFont storedFont(const QString& family, const QString& letters, int size)
{
    QFont font(family);
    if (size > 0)
        font.setPointSize(size);
    font.setBold(letters.contains(u'B'));
    font.setItalic(letters.contains(u'I'));
    font.setUnderline(letters.contains(u'U'));
    font.setStrikeOut(letters.contains(u'S'));
    return font;
}

void addColour(db::FieldBuffer& f, const QString& name, const QColor& colour)
{
    f.add(name, BgrFromColor(colour), db::FieldBuffer::Unquoted);
}

QColor colourOr(const db::AQuery& q, const QString& name, const QColor& fallback)
{
    if (q.fieldIndex(name) < 0 || q.isNull(name))
        return fallback;
    const QColor c = ColorFromBgr(int(q.AsInteger(name)));
    return c.isValid() ? c : fallback;
}

bool flagOr(const db::AQuery& q, const QString& name, bool fallback)
{
    if (q.fieldIndex(name) < 0 || q.isNull(name))
        return fallback;
    return storedFlag(q.value(name));
}

} // namespace

QString ListTableName(const db::Books& books, const QString& table)
{
    if (!table.contains(u'$'))
        return db::YearTable(books, table);
    return db::ResolveTableName(books, table);
}

GridLayoutStore::GridLayoutStore(FormContext context) : m_context(std::move(context)) {}

void GridLayoutStore::save(const QString& key, const AGridModel& model) const
{
    if (!isOpen())
        return;
    const db::Books& books = m_context.books;
    const int op = m_context.operatorNo;
    db::Transaction transaction(books);
    db::ExecSQL(books, u"delete from "_s + GridForms + u" where GridName = ? and OperatorNo = ?"_s,
                {key, op});
    db::ExecSQL(books, u"delete from "_s + GridShapes + u" where GridName = ? and OperatorNo = ?"_s,
                {key, op});

    const AGridLook& look = model.look();
    db::FieldBuffer f;
    f.add(u"GridName"_s, key);
    f.add(u"OperatorNo"_s, op, db::FieldBuffer::Unquoted);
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
    if (look.hasFixFont) {
        f.add(u"FixFontName"_s, look.FixFont.family());
        f.add(u"FixFontStyle"_s, styleLetters(look.FixFont));
        f.add(u"FixFontSize"_s, look.FixFont.pointSize(), db::FieldBuffer::Unquoted);
    }
    if (look.hasFont) {
        f.add(u"GridFontName"_s, look.Font.family());
        f.add(u"GridFontStyle"_s, styleLetters(look.Font));
        f.add(u"GridFontSize"_s, look.Font.pointSize(), db::FieldBuffer::Unquoted);
    }
    f.add(u"SearchField"_s, look.SearchField);
    f.add(u"SearchFieldState"_s, flagText(look.SearchFieldState));
    f.add(u"SearchTimeInTenthOfSecond"_s, look.SearchTimeInTenthOfSecond, db::FieldBuffer::Unquoted);
    db::InsertRow(books, GridForms, f);

    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        db::FieldBuffer s;
        s.add(u"GridName"_s, key);
        s.add(u"ColNo"_s, c, db::FieldBuffer::Unquoted);
        s.add(u"IsHidden"_s, flagText(column.Hidden));
        s.add(u"ColWidth"_s, column.Width, db::FieldBuffer::Unquoted);
        s.add(u"OperatorNo"_s, op, db::FieldBuffer::Unquoted);
        s.add(u"ColName"_s, column.Name);
        s.add(u"ColTitle"_s, column.Title);
        s.add(u"ColDef"_s, column.ColDef);
        addColour(s, u"ColForeColor"_s, column.ColForeColor);
        addColour(s, u"ColBackColor"_s, column.ColBackColor);
        s.add(u"Farsi"_s, QString::number(column.Farsi));
        s.add(u"Align"_s, int(column.Align), db::FieldBuffer::Unquoted);
        s.add(u"Enter"_s, flagText(column.Enter));
        s.add(u"Tab"_s, flagText(column.Tab));
        db::InsertRow(books, GridShapes, s);
    }
    transaction.commit();
}

void GridLayoutStore::remove(const QString& key) const
{
    if (!isOpen())
        return;
    const db::Books& books = m_context.books;
    db::Transaction transaction(books);
    db::ExecSQL(books, u"delete from "_s + GridForms + u" where GridName = ? and OperatorNo = ?"_s,
                {key, m_context.operatorNo});
    db::ExecSQL(books, u"delete from "_s + GridShapes + u" where GridName = ? and OperatorNo = ?"_s,
                {key, m_context.operatorNo});
    transaction.commit();
}

void GridLayoutStore::load(const QString& key, AGridModel& model) const
{
    if (!isOpen())
        return;
    const db::Books& books = m_context.books;
    const db::Params who{key, m_context.operatorNo};

    db::AQuery form = db::OpenQuery(
        books, u"select * from "_s + GridForms + u" where GridName = ? and OperatorNo = ?"_s, who);
    if (form.RecordCount() > 0) {
        AGridLook look = model.look();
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
        look.ActiveSelectedBackColor =
            flagOr(form, u"ActiveSelectedBackColor"_s, look.ActiveSelectedBackColor);
        look.ActiveSelectedForeColor =
            flagOr(form, u"ActiveSelectedForeColor"_s, look.ActiveSelectedForeColor);
        look.ActiveFocusedBackColor = flagOr(form, u"ActiveFocusedBackColor"_s, look.ActiveFocusedBackColor);
        look.ActiveFocusedForeColor = flagOr(form, u"ActiveFocusedForeColor"_s, look.ActiveFocusedForeColor);
        look.ActiveNecessaryBackColor =
            flagOr(form, u"ActiveNecessaryBackColor"_s, look.ActiveNecessaryBackColor);
        look.ActiveNecessaryForeColor =
            flagOr(form, u"ActiveNecessaryForeColor"_s, look.ActiveNecessaryForeColor);
        look.ActiveExtraBackColor = flagOr(form, u"ActiveExtraBackColor"_s, look.ActiveExtraBackColor);
        look.ActiveExtraForeColor = flagOr(form, u"ActiveExtraForeColor"_s, look.ActiveExtraForeColor);
        if (!form.AsString(u"FixFontName"_s).isEmpty()) {
            look.FixFont = storedFont(form.AsString(u"FixFontName"_s), form.AsString(u"FixFontStyle"_s),
                                      int(form.AsInteger(u"FixFontSize"_s)));
            look.hasFixFont = true;
        }
        if (!form.AsString(u"GridFontName"_s).isEmpty()) {
            look.Font = storedFont(form.AsString(u"GridFontName"_s), form.AsString(u"GridFontStyle"_s),
                                   int(form.AsInteger(u"GridFontSize"_s)));
            look.hasFont = true;
        }
        look.SearchField = form.AsString(u"SearchField"_s);
        look.SearchFieldState = flagOr(form, u"SearchFieldState"_s, false);
        if (!form.isNull(u"SearchTimeInTenthOfSecond"_s))
            look.SearchTimeInTenthOfSecond = int(form.AsInteger(u"SearchTimeInTenthOfSecond"_s));
        model.setLook(look);
    }

    db::AQuery shapes = db::OpenQuery(
        books, u"select * from "_s + GridShapes + u" where GridName = ? and OperatorNo = ? order by ColNo"_s,
        who);
    if (shapes.RecordCount() == 0)
        return;
    QList<AGridColumn> design = model.columns();
    QList<AGridColumn> arranged;
    for (shapes.First(); !shapes.Eof(); shapes.Next()) {
        const QString name = shapes.AsString(u"ColName"_s);
        auto found = std::find_if(design.begin(), design.end(), [&](const AGridColumn& c) {
            return c.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == design.end())
            continue; // a column the form no longer has
        AGridColumn column = *found;
        design.erase(found);
        column.Title = shapes.AsString(u"ColTitle"_s);
        column.Farsi = qBound(0, shapes.AsString(u"Farsi"_s).toInt(), 3);
        column.Align = AlignType(qBound(0, int(shapes.AsInteger(u"Align"_s)), 4));
        column.Hidden = storedFlag(shapes.value(u"IsHidden"_s));
        column.Tab = storedFlag(shapes.value(u"Tab"_s));
        column.Enter = storedFlag(shapes.value(u"Enter"_s));
        column.ColDef = shapes.AsString(u"ColDef"_s);
        column.ColForeColor = shapes.isNull(u"ColForeColor"_s)
                                  ? QColor()
                                  : ColorFromBgr(int(shapes.AsInteger(u"ColForeColor"_s)));
        column.ColBackColor = shapes.isNull(u"ColBackColor"_s)
                                  ? QColor()
                                  : ColorFromBgr(int(shapes.AsInteger(u"ColBackColor"_s)));
        if (shapes.AsInteger(u"ColWidth"_s) > 0)
            column.Width = int(shapes.AsInteger(u"ColWidth"_s));
        arranged << column;
    }
    model.arrangeColumns(arranged + design);
}

void GridLayoutStore::fillLists(AGridModel& model) const
{
    if (!isOpen())
        return;
    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        if (column.tblName.isEmpty())
            continue;
        if (!db::isValidName(column.fldName))
            throw db::Error(u"Invalid field name: "_s + column.fldName);
        const QString table = ListTableName(m_context.books, column.tblName);
        QString sql = u"select distinct "_s + column.fldName + u" fld from "_s + table;
        if (!column.tblFlt.trimmed().isEmpty())
            sql += u' ' + column.tblFlt; // the form's own condition, written at design time
        sql += u" order by "_s + column.fldName;
        db::AQuery q = db::OpenQuery(m_context.books, sql);
        QStringList items{QString()};
        for (q.First(); !q.Eof(); q.Next())
            items << q.AsString(u"fld"_s).trimmed();
        model.changeColumn(c, [&items](AGridColumn& col) { col.Items = items; });
    }
}

} // namespace ui
