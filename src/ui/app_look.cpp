#include "ui/app_look.h"

#include "ui/toolkit_style.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

static void initKelvaranResources()
{
    // The resources live in a static library; make sure they are registered.
    Q_INIT_RESOURCE(kelvaran);
}

namespace ui {

void applyApplicationLook(QApplication& app)
{
    initKelvaranResources();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    if (!qobject_cast<ToolkitStyle*>(QApplication::style()))
        QApplication::setStyle(new ToolkitStyle(QApplication::style()->name()));
    QString family;
    for (const auto& file :
         {QStringLiteral(":/fonts/Vazirmatn-Regular.ttf"), QStringLiteral(":/fonts/Vazirmatn-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    QFont font(family.isEmpty() ? QStringLiteral("Noto Sans Arabic") : family);
    font.setPointSize(10);
    app.setFont(font);
}

} // namespace ui
