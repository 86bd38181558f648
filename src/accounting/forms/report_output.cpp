/*
 * Provides the default way a report leaves a screen and the small dialogs that choose that way.
 * defaultReportSink returns a callable that captures only the parent widget. askReportOutput and
 * choosePrinter each run a modal dialog and hand back the user's choice.
 */
#include "accounting/forms/report_output.h"

#include "ui/screen_parts.h"
#include "report/forms/report_preview.h"
#include "ui/prompt.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

ReportSink defaultReportSink(QWidget* parent)
{
    return [parent](const report::Report& r, ReportOutput output, const QString& fileName) {
        // Printing uses a QPrinter with default settings and no dialog, and `fileName` is not used
        // on this path.
        if (output == ReportOutput::Print) {
            QPrinter printer;
            if (!report::printReport(r, printer))
                ui::Prompt::current().error(u"چاپ گزارش انجام نشد"_s);
            return;
        }
        // The preview is modal; a file name is suggested only when one is given.
        report::ReportPreview preview(r, parent);
        if (!fileName.isEmpty())
            preview.setSuggestedFileName(fileName);
        preview.exec();
    };
}

std::optional<ReportOutput> askReportOutput(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"FRPChoose"_s);
    dialog.setWindowTitle(u"گزارش"_s);
    // `choice` stays empty unless a button sets it, so Esc or closing the window returns nullopt.
    // The lambdas capture by reference, and both variables live until exec() returns.
    std::optional<ReportOutput> choice;
    auto* preview = new QPushButton(u"پيش نمايش (F7)"_s, &dialog);
    auto* print = new QPushButton(u"پرينت مستقيم (F9)"_s, &dialog);
    auto* close = new QPushButton(u"خروج (Esc)"_s, &dialog);
    QObject::connect(preview, &QPushButton::clicked, &dialog, [&] {
        choice = ReportOutput::Preview;
        dialog.accept();
    });
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        choice = ReportOutput::Print;
        dialog.accept();
    });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {preview, print, close}) {
        // With autoDefault off none of the buttons becomes the default, so Return alone does not
        // choose an output.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(u"لطفاً نحوه گزارش را مشخص نمائيد:"_s, &dialog));
    layout->addLayout(buttons);
    ui::BindFunctionKeys(&dialog);
    preview->setFocus();
    dialog.exec();
    return choice;
}

bool choosePrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // On acceptance the printer keeps the settings chosen, ready for the run of reports.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace accounting::forms
