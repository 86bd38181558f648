#pragma once

#include "report/report.h"

#include <QString>

class QWidget;

namespace trading::forms {

// The settlement sheet on screen and on paper (A4 portrait): the program's report preview with
// its print, PDF and spreadsheet buttons, or the printer dialog followed by the printer.
class SettlementSheetPreview {
public:
    // Shows the preview; true when the sheet was printed from it.
    static bool preview(const report::Report& sheet, int ladingNo, QWidget* parent);
    // The printer dialog, then the sheet on the chosen printer; true when printed.
    static bool print(const report::Report& sheet, QWidget* parent);

    static QString caption(); // "صافی"
};

} // namespace trading::forms
