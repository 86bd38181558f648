#include "ui/app_look.h"

#include "report/report_font.h"
#include "ui/focus_return.h"
#include "ui/toolkit_style.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

static void initKelvaranResources()
{
    // The resources live in static libraries; make sure they are registered.
    Q_INIT_RESOURCE(kelvaran);
    Q_INIT_RESOURCE(fonts);
}

namespace ui {

namespace {

// Qt's own dialogs and standard buttons (OK/Cancel of an input dialog, the file dialog) speak
// Persian with the translation Debian ships; without it they stay in English.
void installQtTranslation(QApplication& app)
{
    static QTranslator* installed = nullptr;
    if (installed)
        return;
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QApplication::installTranslator(translator)) {
        installed = translator;
        return;
    }
    delete translator;
}

} // namespace

void applyApplicationLook(QApplication& app)
{
    initKelvaranResources();
    installQtTranslation(app);
    FocusReturn::install();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelvaran.png")));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    if (!qobject_cast<ToolkitStyle*>(QApplication::style()))
        QApplication::setStyle(new ToolkitStyle(QApplication::style()->name()));
    QFont font(report::reportFontFamily()); // registers the bundled font
    font.setPointSize(10);
    app.setFont(font);
}

} // namespace ui
