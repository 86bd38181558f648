/*
 * Stores each operator's page settings for a form and column layouts for a grid in three tables,
 * keyed by form or grid name plus the operator number given at construction. Every save deletes
 * the key's existing rows and inserts fresh ones inside a transaction, so saves replace rather
 * than add. When isOpen() is false, reads return empty results and writes do nothing.
 * ResetAllLayouts clears all three tables for every operator.
 */
#include "session/layout_store.h"

#include "db/query_routines.h"
#include "db/row_source.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

namespace session {

using namespace Qt::StringLiterals;

namespace {

const QString& FormConfig = db::tables::FormConfig;
const QString& GridForms = db::tables::GridForms;
const QString& GridShapes = db::tables::GridShapes;

QList<db::Record> recordsOf(db::QueryRows& rows)
{
    QList<db::Record> records;
    // Seeks row 0, 1, 2 … until a seek fails, keeping the records in query order.
    for (int r = 0; rows.seek(r); ++r)
        records.append(rows.record());
    return records;
}

} // namespace

LayoutStore::LayoutStore(db::Books books, int operatorNo)
    : m_books(std::move(books)), m_operatorNo(operatorNo)
{
}

std::optional<StoredPageSettings> LayoutStore::pageSettings(const QString& formName) const
{
    if (!isOpen())
        return std::nullopt;
    db::QueryRows rows(m_books,
                       u"select * from "_s + FormConfig + u" where FormName = ? and OperatorNo = ?"_s,
                       {formName, m_operatorNo});
    if (!rows.seek(0))
        return std::nullopt;
    StoredPageSettings s;
    // Only a stored value that trims to "false", in any case, gives false: " FALSE " is false,
    // while an empty or null value gives true.
    s.isBkColor =
        rows.value(u"isBkColor"_s).toString().trimmed().compare(u"false"_s, Qt::CaseInsensitive) != 0;
    const QVariant colour = rows.value(u"bkColor"_s);
    // A null colour leaves the optional empty. savePageSettings writes an empty optional back as a
    // null value.
    if (!colour.isNull())
        s.bkColor = colour.toInt();
    s.Bkgnd = rows.value(u"Bkgnd"_s).toString();
    return s;
}

void LayoutStore::savePageSettings(const QString& formName, const StoredPageSettings& settings) const
{
    if (!isOpen())
        return;
    db::Transaction transaction(m_books);
    // Deleting first means at most one settings row per form and operator after the insert.
    db::ExecSQL(m_books, u"delete from "_s + FormConfig + u" where FormName = ? and OperatorNo = ?"_s,
                {formName, m_operatorNo});
    db::FieldBuffer f;
    f.add(u"OperatorNo"_s, m_operatorNo, db::FieldBuffer::Unquoted);
    f.add(u"FormName"_s, formName);
    f.add(u"isBkColor"_s, settings.isBkColor ? u"true"_s : u"false"_s);
    f.add(u"bkColor"_s, settings.bkColor ? QVariant(*settings.bkColor) : QVariant(),
          db::FieldBuffer::Unquoted);
    f.add(u"Bkgnd"_s, settings.Bkgnd);
    db::InsertRow(m_books, FormConfig, f);
    transaction.commit();
}

StoredGridLayout LayoutStore::gridLayout(const QString& key) const
{
    StoredGridLayout layout;
    if (!isOpen())
        return layout;
    const db::Params who{key, m_operatorNo};
    db::QueryRows look(m_books, u"select * from "_s + GridForms + u" where GridName = ? and OperatorNo = ?"_s,
                       who);
    // Without a look row, `look` stays default. Columns come back ordered by ColNo, or as an empty
    // list.
    if (look.seek(0))
        layout.look = look.record();
    db::QueryRows columns(
        m_books,
        u"select * from "_s + GridShapes + u" where GridName = ? and OperatorNo = ? order by ColNo"_s, who);
    layout.columns = recordsOf(columns);
    return layout;
}

void LayoutStore::saveGridLayout(const QString& key, db::FieldBuffer look,
                                 const QList<db::FieldBuffer>& columns) const
{
    if (!isOpen())
        return;
    db::Transaction transaction(m_books);
    // Clearing both tables first drops columns that the new list no longer has.
    removeGridLayout(key);
    // The key and operator number are added to the caller's buffers, which is why `look` and each
    // column are taken by value.
    look.add(u"GridName"_s, key);
    look.add(u"OperatorNo"_s, m_operatorNo, db::FieldBuffer::Unquoted);
    db::InsertRow(m_books, GridForms, look);
    for (db::FieldBuffer column : columns) {
        column.add(u"GridName"_s, key);
        column.add(u"OperatorNo"_s, m_operatorNo, db::FieldBuffer::Unquoted);
        db::InsertRow(m_books, GridShapes, column);
    }
    transaction.commit();
}

void LayoutStore::removeGridLayout(const QString& key) const
{
    if (!isOpen())
        return;
    db::Transaction transaction(m_books);
    // Only the rows of this grid and operator go; other operators keep their layouts.
    for (const QString& table : {GridForms, GridShapes})
        db::ExecSQL(m_books, u"delete from "_s + table + u" where GridName = ? and OperatorNo = ?"_s,
                    {key, m_operatorNo});
    transaction.commit();
}

void ResetAllLayouts(const db::Books& books)
{
    db::Transaction transaction(books);
    // These deletes have no condition, so every operator's grid layouts and page settings are
    // removed.
    for (const QString& table : {GridForms, GridShapes, FormConfig})
        db::ExecSQL(books, u"delete from "_s + table);
    transaction.commit();
}

} // namespace session
