#include "report/report_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace report {

QString reportFontFamily()
{
    static const QString bundled = QStringLiteral("Vazirmatn");
    if (QFontDatabase::families().contains(bundled))
        return bundled;
    // The font is registered from the core's resources (resources/fonts.qrc) once a program has
    // initialised them, as the GUI does at start; otherwise the system's Persian font serves.
    QString family;
    for (const auto& file :
         {QStringLiteral(":/fonts/Vazirmatn-Regular.ttf"), QStringLiteral(":/fonts/Vazirmatn-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family.isEmpty() ? QStringLiteral("Noto Sans Arabic") : family;
}

} // namespace report
