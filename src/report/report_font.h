#pragma once

#include <QString>

namespace report {

// The font family reports are printed in: the bundled Vazirmatn when the program's resources
// (or the font itself) are available, otherwise Noto Sans Arabic. Needs a QGuiApplication.
QString reportFontFamily();

} // namespace report
