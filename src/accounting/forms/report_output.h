#pragma once

#include "report/report.h"

#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace accounting::forms {

// Where a finished report goes: the preview (with printing, PDF and spreadsheet), or straight to
// a printer.
enum class ReportOutput { Preview, Print };

// Shows or prints one report; `fileName` is offered for PDF and spreadsheet files. Screens keep
// one of these so tests can catch the reports instead of opening windows.
using ReportSink = std::function<void(const report::Report&, ReportOutput, const QString& fileName)>;

// The preview dialog, or the default printer without a dialog.
ReportSink defaultReportSink(QWidget* parent);

// The dialog "گزارش" ("لطفاً نحوه گزارش را مشخص نمائيد:"): "پيش نمايش (F7)", "پرينت مستقيم (F9)"
// or "خروج (Esc)" (nothing).
std::optional<ReportOutput> askReportOutput(QWidget* parent);

// Chooses the printer once for a run of reports printed without preview; false when cancelled.
bool choosePrinter(QPrinter& printer, QWidget* parent);

} // namespace accounting::forms
