#include "ui/app_look.h"

#include "report/report_font.h"
#include "ui/toolkit_style.h"

#include <QApplication>
#include <QFont>

static void initKelvaranResources()
{
    // The resources live in static libraries; make sure they are registered.
    Q_INIT_RESOURCE(kelvaran);
    Q_INIT_RESOURCE(fonts);
}

namespace ui {

void applyApplicationLook(QApplication& app)
{
    initKelvaranResources();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    if (!qobject_cast<ToolkitStyle*>(QApplication::style()))
        QApplication::setStyle(new ToolkitStyle(QApplication::style()->name()));
    QFont font(report::reportFontFamily()); // registers the bundled font
    font.setPointSize(10);
    app.setFont(font);
}

} // namespace ui
