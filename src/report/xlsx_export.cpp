/*
 * Turns report rows into an .xlsx file through the libxlsxwriter functions reached via
 * XlsxWriterLibrary. writeRows builds the workbook in a scratch folder with writeWorkbook, which
 * writes every cell with a cached format and sets the page setup and column widths. It then copies
 * the finished file over the target through QSaveFile. exportXlsx and exportXlsxRows differ only
 * in where the rows and the sheet's setup come from.
 */
#include "report/xlsx_export.h"

#include "report/export_rows.h"
#include "report/xlsxwriter_library.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

namespace report {

namespace {

constexpr uint8_t kPaperA4 = 9;
constexpr uint8_t kPaperA5 = 11;
// The workbook's cell formats, made once per kind of cell.
class Formats {
public:
    Formats(const XlsxWriterLibrary& library, lxw_workbook* workbook) : x(library), m_workbook(workbook) {}

    // Formats are looked up by the key of the wanted CellFormat, so cells that want the same bold,
    // header and decimals share one format object, made on first use; the workbook owns every
    // format made.
    lxw_format* cell(const ExportRow& row, const ExportCell& cell)
    {
        const CellFormat wanted = cellFormat(row, cell);
        if (lxw_format* made = m_cells.value(wanted.key()))
            return made;
        lxw_format* format = x.workbook_add_format(m_workbook);
        if (wanted.bold)
            x.format_set_bold(format);
        if (wanted.header) {
            x.format_set_align(format, LXW_ALIGN_CENTER);
            x.format_set_bg_color(format, 0xE6E6E6);
            x.format_set_border(format, LXW_BORDER_THIN);
        }
        // A negative decimals count leaves the number format unset; 2 gives "#,##0.00" and 0 gives
        // "#,##0".
        if (wanted.decimals >= 0) {
            const QByteArray pattern =
                "#,##0" + (wanted.decimals > 0 ? "." + QByteArray(wanted.decimals, '0') : QByteArray());
            x.format_set_num_format(format, pattern.constData());
        }
        m_cells.insert(wanted.key(), format);
        return format;
    }

private:
    const XlsxWriterLibrary& x;
    lxw_workbook* m_workbook;
    QHash<int, lxw_format*> m_cells;
};

struct SheetSetup {
    QString name;
    PageSize pageSize = PageSize::A4;
    Orientation orientation = Orientation::Portrait;
};

bool writeWorkbook(const XlsxWriterLibrary& x, const QList<ExportRow>& rows, const SheetSetup& setup,
                   const QString& path)
{
    lxw_workbook* workbook = x.workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = x.workbook_add_worksheet(workbook, sheetNameFor(setup.name).toUtf8().constData());
    // The workbook already exists at this point, so it is closed before failing rather than left
    // open.
    if (!sheet) {
        x.workbook_close(workbook);
        return false;
    }
    x.worksheet_right_to_left(sheet);
    x.worksheet_set_paper(sheet, setup.pageSize == PageSize::A5 ? kPaperA5 : kPaperA4);
    if (setup.orientation == Orientation::Landscape)
        x.worksheet_set_landscape(sheet);

    Formats formats(x, workbook);
    for (int r = 0; r < rows.size(); ++r) {
        const ExportRow& row = rows.at(r);
        for (lxw_col_t c = 0; c < row.cells.size(); ++c) {
            const ExportCell& cell = row.cells.at(c);
            lxw_format* format = formats.cell(row, cell);
            // A cell with neither a number nor text is not written and stays blank, although a
            // format is still looked up for it.
            if (cell.number)
                x.worksheet_write_number(sheet, r, c, *cell.number, format);
            else if (!cell.text.isEmpty())
                x.worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format);
        }
    }
    const QList<double> widths = sheetColumnWidths(rows);
    for (lxw_col_t c = 0; c < widths.size(); ++c)
        x.worksheet_set_column(sheet, c, c, widths.at(c), nullptr);
    // Closing the workbook is what writes the file, so its result decides success.
    return x.workbook_close(workbook) == LXW_NO_ERROR;
}

bool writeRows(const QList<ExportRow>& rows, const SheetSetup& setup, const QString& path, QString* error)
{
    // libxlsxwriter writes to a path of its own; it writes into a scratch folder first so an
    // existing file is replaced only by a complete workbook.
    const XlsxWriterLibrary* library = xlsxWriterLibrary();
    QTemporaryDir scratch;
    const QString scratchPath = scratch.filePath(QStringLiteral("report.xlsx"));
    // A missing library or an unusable scratch folder fails the same way as a failed write.
    bool written = library && scratch.isValid() && writeWorkbook(*library, rows, setup, scratchPath);
    if (written) {
        QFile made(scratchPath);
        QSaveFile file(path);
        // QSaveFile replaces `path` only on commit, and this happens only after every byte of the
        // scratch workbook was written; the scratch folder is removed when `scratch` goes out of
        // scope.
        written = made.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly) &&
                  file.write(made.readAll()) == made.size() && file.commit();
    }
    if (!written && error)
        *error = fileNotWrittenMessage(path);
    return written;
}

} // namespace

QString sheetNameFor(const QString& title)
{
    QString name;
    for (const QChar c : title)
        if (!QStringLiteral("[]:*?/\\'").contains(c))
            name += c;
    // Trimmed again after cutting to 31 characters, since the cut can leave a trailing blank; for
    // example "Q1: Sales" becomes "Q1 Sales".
    name = name.trimmed().left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

bool exportXlsx(const Report& report, const QString& path, QString* error)
{
    return writeRows(exportRows(report), SheetSetup{report.title, report.pageSize, report.orientation}, path,
                     error);
}

bool exportXlsxRows(const QList<ExportRow>& rows, const QString& sheetName, const QString& path,
                    QString* error)
{
    // A sheet made from caller rows prints with the SheetSetup defaults, A4 portrait.
    return writeRows(rows, SheetSetup{sheetName}, path, error);
}

} // namespace report
