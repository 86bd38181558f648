#include "ui/combo_list.h"

#include "db/error.h"
#include "db/query_routines.h"
#include "ui/acombobox.h"
#include "ui/grid_layout_store.h"

namespace ui {

using namespace Qt::StringLiterals;

ComboList LoadComboList(const db::Books& books, const QString& table, const QString& field,
                        const QString& filter, const QString& lookup)
{
    if (!db::isValidName(field) || (!lookup.isEmpty() && !db::isValidName(lookup)))
        throw db::Error(u"Invalid field name: "_s + field + u' ' + lookup);
    QString sql = u"select distinct "_s + field + u" fld"_s;
    if (!lookup.isEmpty())
        sql += u", "_s + lookup;
    sql += u" from "_s + ListTableName(books, table);
    QString condition = filter.trimmed();
    if (!condition.isEmpty()) {
        if (filter.size() > 3 && (filter.startsWith(u" And"_s, Qt::CaseInsensitive) ||
                                  filter.startsWith(u"And"_s, Qt::CaseInsensitive)))
            condition = u"1=1 "_s + filter;
        sql += u" where "_s + condition;
    }
    sql += u" order by "_s + field;

    ComboList list;
    db::AQuery q = db::OpenQuery(books, sql);
    for (q.First(); !q.Eof(); q.Next()) {
        list.items << q.AsString(u"fld"_s).trimmed();
        if (!lookup.isEmpty())
            list.codes << q.AsString(lookup).trimmed();
    }
    return list;
}

void Load(AComboBox& combo, const db::Books& books)
{
    if (!books.isOpen() || combo.TableName.isEmpty() || combo.FieldName.isEmpty())
        return;
    const ComboList list =
        LoadComboList(books, combo.TableName, combo.FieldName, combo.TableFilter, combo.Lookup);
    combo.setList(list.items, list.codes);
}

} // namespace ui
