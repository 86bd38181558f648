#include "report/report_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace report {

QString reportFontFamily()
{
    static const QString bundled = QStringLiteral("Vazirmatn");
    if (QFontDatabase::families().contains(bundled))
        return bundled;
    // The GUI registers the font at start; a program that has not done so (a test, the
    // command-line tools) still finds it in the resources linked into it.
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
