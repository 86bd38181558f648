/*
 * Converts a form's per-user page settings between the toolkit's PageSettings and
 * session::LayoutStore, which is opened for the context's books and operator. It also asks for
 * confirmation before session::ResetAllLayouts clears the stored layouts.
 */
#include "ui/form_config_store.h"

#include "session/layout_store.h"
#include "ui/agrid_column.h"
#include "ui/prompt.h"

namespace ui {

using namespace Qt::StringLiterals;

std::optional<PageSettings> LoadFormConfig(const FormContext& context, const QString& formName)
{
    const auto stored = session::LayoutStore(context.books, context.operatorNo).pageSettings(formName);
    if (!stored)
        return std::nullopt;
    PageSettings s;
    s.isBkColor = stored->isBkColor;
    // Colours are stored as BGR values. A missing or invalid stored colour leaves the default grey
    // of PageSettings.
    if (stored->bkColor) {
        const QColor c = ColorFromBgr(*stored->bkColor);
        if (c.isValid())
            s.bkColor = c;
    }
    s.Bkgnd = stored->Bkgnd;
    return s;
}

void SaveFormConfig(const FormContext& context, const QString& formName, const PageSettings& settings)
{
    session::StoredPageSettings s;
    s.isBkColor = settings.isBkColor;
    // The colour is written even when a picture is chosen, so switching back keeps it.
    s.bkColor = BgrFromColor(settings.bkColor);
    s.Bkgnd = settings.Bkgnd;
    session::LayoutStore(context.books, context.operatorNo).savePageSettings(formName, s);
}

bool ResetAllLayouts(const db::Books& books)
{
    // The default answer is No, so pressing Enter alone does not reset.
    const auto answer = Prompt::current().ask(
        u"بعداز انجام این کار تمام فرمها به تنظیمات اولیه باز می گردد، ادامه می دهید؟"_s,
        Prompt::Buttons::YesNo, u"هشدار!!!"_s, Prompt::Answer::No);
    if (answer != Prompt::Answer::Yes)
        return false;
    session::ResetAllLayouts(books);
    return true;
}

} // namespace ui
