#pragma once

namespace foundation {

// Fixes the process's number and date formats (C locale for Qt's own conversions) so that
// the user's regional settings never change how numbers and dates are read or written.
void FixFormatSettings();

} // namespace foundation
