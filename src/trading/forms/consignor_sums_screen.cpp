/*
 * Shows a list of per-consignor waybill sums in a grid and offers two outputs: a printed preview
 * and an xlsx export. The constructor builds the buttons and columns, connects the buttons through
 * command guards, and puts default preview and save-dialog functions into the replaceable members.
 * It then fills the grid. The sums list copied in at construction is the only source for the grid,
 * the report and the sheet, and nothing reads it again afterwards.
 */
#include "trading/forms/consignor_sums_screen.h"

#include "db/row_source.h"
#include "report/forms/report_preview.h"
#include "report/xlsx_export.h"
#include "trading/forms/waybill_reports.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

namespace trading::forms {

using namespace Qt::StringLiterals;

ConsignorSumsScreen::ConsignorSumsScreen(QList<ConsignorSum> sums, ConsignorSumsParams params,
                                         QString businessName, QWidget* parent)
    : QDialog(parent), m_sums(std::move(sums)), m_params(std::move(params)),
      m_businessName(std::move(businessName))
{
    setObjectName(u"FRExprtSarjamBarnamehToExcel"_s);
    setWindowTitle(u"انتقال به اکسل بارنامه"_s);
    resize(1100, 520);
    m_report = ui::KeyButton(this, u"BtnReport"_s, u"گزارش (F9)"_s);
    m_export = ui::KeyButton(this, u"BtnExcel"_s, u"انتقال به اکسل (F2)"_s);
    auto* exit = ui::KeyButton(this, u"BtnExit"_s, u"خروج (Esc)"_s);
    // Every money column shares the same width, zero decimals and final flag, so the eight amount
    // columns stay identical.
    const auto amount = [](const QString& name, const QString& title) {
        return ui::NumberColumn(name, title, 100, 0, true);
    };
    m_grid = ui::LayOutList(this,
                            {ui::ListColumn(u"AccOnvan"_s, u"نام صاحب بار"_s, 180),
                             ui::ListColumn(u"MelliCode"_s, u"کد ملی"_s, 95, 0),
                             ui::NumberColumn(u"Weight"_s, u"وزن کل فروش"_s, 90, 1, true),
                             amount(u"Foroosh"_s, u"مبلغ کل فروش"_s), amount(u"Sood"_s, u"حق العمل/ سود"_s),
                             amount(u"Other"_s, u"هزینه بار"_s), amount(u"Keraye"_s, u"کرایه بار"_s),
                             amount(u"Takhlie"_s, u"تخلیه"_s), amount(u"Dasti"_s, u"دستی"_s),
                             amount(u"Jam"_s, u"جمع مخارج"_s), amount(u"Mandeh"_s, u"طلب صاحب بار"_s)},
                            u"AccOnvan"_s, {m_report, m_export, exit});
    // Choosing a row does nothing; the second callback closes the dialog through reject().
    ui::OnChoice(
        m_grid, this, [](int) {}, [this] { reject(); });
    ui::ConnectCommand(m_report, &QPushButton::clicked, this, &ConsignorSumsScreen::showPrintedSums);
    ui::ConnectCommand(m_export, &QPushButton::clicked, this, &ConsignorSumsScreen::exportSheet);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);

    // The defaults are installed after the buttons are connected, but the slots call through these
    // members, so a replacement made after construction still takes effect.
    showReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, this);
        preview.exec();
    };
    chooseSpreadsheetPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, u"انتقال به اکسل"_s, suggested, u"Excel (*.xlsx)"_s);
    };
    fillGrid();
}

void ConsignorSumsScreen::fillGrid()
{
    // Each field name matches a column name given to LayOutList above, which is how a value
    // reaches its column.
    QList<db::Record> records;
    for (const ConsignorSum& s : std::as_const(m_sums)) {
        db::Record r;
        r.append(u"AccOnvan"_s, s.name);
        r.append(u"MelliCode"_s, s.melliCode);
        r.append(u"Weight"_s, s.weight);
        r.append(u"Foroosh"_s, s.foroosh);
        r.append(u"Sood"_s, s.sood);
        r.append(u"Other"_s, s.other);
        r.append(u"Keraye"_s, s.keraye);
        r.append(u"Takhlie"_s, s.takhlie);
        r.append(u"Dasti"_s, s.dasti);
        r.append(u"Jam"_s, s.jam);
        r.append(u"Mandeh"_s, s.mandeh);
        records.append(r);
    }
    ui::ShowRows(m_grid, std::make_unique<db::RecordRows>(records));
}

void ConsignorSumsScreen::showPrintedSums()
{
    // With no sums the user gets a notice instead of an empty report.
    if (m_sums.isEmpty()) {
        ui::Prompt::current().notice(WaybillReports::noSumsMessage());
        return;
    }
    showReport(consignorSumsReport(m_sums, m_params, m_businessName));
}

void ConsignorSumsScreen::exportSheet()
{
    // An empty path means the file choice was cancelled, so nothing is written.
    const QString path = chooseSpreadsheetPath(u"Sheet1.xlsx"_s);
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = report::exportXlsxRows(consignorSumsSheet(m_sums), u"Sheet1"_s, path, &error);
    // The wait cursor is restored before any error box appears, so the message is never shown
    // under a busy cursor.
    QApplication::restoreOverrideCursor();
    if (!written)
        ui::Prompt::current().error(error);
}

} // namespace trading::forms
