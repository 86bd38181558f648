#include "ui/form_config_store.h"

#include "db/field_buffer.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "ui/agrid_column.h"
#include "ui/prompt.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {
const QString FormConfig = db::tables::FormConfig;
}

std::optional<PageSettings> LoadFormConfig(const FormContext& context, const QString& formName)
{
    if (!context.isOpen())
        return std::nullopt;
    db::AQuery q = db::OpenQuery(
        context.books, u"select * from "_s + FormConfig + u" where FormName = ? and OperatorNo = ?"_s,
        {formName, context.operatorNo});
    if (q.RecordCount() == 0)
        return std::nullopt;
    PageSettings s;
    s.isBkColor = q.AsString(u"isBkColor"_s).trimmed().compare(u"false"_s, Qt::CaseInsensitive) != 0;
    if (!q.isNull(u"bkColor"_s)) {
        const QColor c = ColorFromBgr(int(q.AsInteger(u"bkColor"_s)));
        if (c.isValid())
            s.bkColor = c;
    }
    s.Bkgnd = q.AsString(u"Bkgnd"_s);
    return s;
}

void SaveFormConfig(const FormContext& context, const QString& formName, const PageSettings& settings)
{
    if (!context.isOpen())
        return;
    db::Transaction transaction(context.books);
    db::ExecSQL(context.books, u"delete from "_s + FormConfig + u" where FormName = ? and OperatorNo = ?"_s,
                {formName, context.operatorNo});
    db::FieldBuffer f;
    f.add(u"OperatorNo"_s, context.operatorNo, db::FieldBuffer::Unquoted);
    f.add(u"FormName"_s, formName);
    f.add(u"isBkColor"_s, settings.isBkColor ? u"true"_s : u"false"_s);
    f.add(u"bkColor"_s, BgrFromColor(settings.bkColor), db::FieldBuffer::Unquoted);
    f.add(u"Bkgnd"_s, settings.Bkgnd);
    db::InsertRow(context.books, FormConfig, f);
    transaction.commit();
}

bool ResetAllLayouts(const db::Books& books)
{
    const auto answer = Prompt::current().ask(
        u"بعداز انجام این کار تمام فرمها به تنظیمات اولیه باز می گردد، ادامه می دهید؟"_s,
        Prompt::Buttons::YesNo, u"هشدار!!!"_s, Prompt::Answer::No);
    if (answer != Prompt::Answer::Yes)
        return false;
    db::Transaction transaction(books);
    db::ExecSQL(books, u"delete from "_s + db::tables::GridForms);
    db::ExecSQL(books, u"delete from "_s + db::tables::GridShapes);
    db::ExecSQL(books, u"delete from "_s + db::tables::FormConfig);
    transaction.commit();
    return true;
}

} // namespace ui
