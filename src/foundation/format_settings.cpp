#include "foundation/format_settings.h"

#include <QLocale>

#include <clocale>

namespace foundation {

void FixFormatSettings()
{
    // Qt's own conversions: "." decimal point, "," group separator, no digits of other scripts.
    QLocale::setDefault(QLocale::c());
    // The C library's (used by anything below Qt that prints or reads numbers): QCoreApplication
    // adopts the environment's locale when it starts, so this must run after it is created.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
}

} // namespace foundation
