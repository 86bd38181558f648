#pragma once

#include "ui/form_context.h"

#include <QColor>
#include <QString>

#include <optional>

namespace ui {

// A form's page settings per user (pb_t_nn$FormConfig): a plain colour or a tiled picture.
struct PageSettings {
    bool isBkColor = true;
    QColor bkColor = QColor(0xBE, 0xBE, 0xBE);
    QString Bkgnd; // picture file
};

// The stored settings of a form for the context's user, if any.
std::optional<PageSettings> LoadFormConfig(const FormContext& context, const QString& formName);
// Replaces them.
void SaveFormConfig(const FormContext& context, const QString& formName, const PageSettings& settings);

// The main menu's "پیش فرض کلیه فرم ها": asks "بعداز انجام این کار تمام فرمها به تنظیمات اولیه
// باز می گردد، ادامه می دهید؟" (caption "هشدار!!!", Yes/No) and on Yes deletes every stored grid
// layout and page setting of every user and form. True when they were deleted.
bool ResetAllLayouts(const db::Books& books);

} // namespace ui
