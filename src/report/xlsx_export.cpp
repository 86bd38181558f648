#include "report/xlsx_export.h"

#include "report/export_rows.h"
#include "report/xlsxwriter_library.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>

namespace report {

namespace {

constexpr int kPaperA4 = 9;
constexpr int kPaperA5 = 11;
constexpr double kMinColumnWidth = 8;
constexpr double kMaxColumnWidth = 50;

QString sheetName(const QString& title)
{
    QString name;
    for (const QChar c : title)
        if (!QStringLiteral("[]:*?/\\'").contains(c))
            name += c;
    name = name.trimmed().left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

// The workbook's cell formats, made once per kind of cell.
class Formats {
public:
    Formats(const XlsxWriterLibrary& library, lxw_workbook* workbook) : x(library), m_workbook(workbook) {}

    lxw_format* cell(const ExportRow& row, const ExportCell& cell)
    {
        if (row.header)
            return header();
        const int decimals = cell.number ? cell.decimals : -1;
        const int key = (decimals + 1) * 2 + (row.bold ? 1 : 0);
        if (lxw_format* made = m_cells.value(key))
            return made;
        lxw_format* format = x.workbook_add_format(m_workbook);
        if (row.bold)
            x.format_set_bold(format);
        if (decimals >= 0) {
            const QByteArray pattern =
                "#,##0" + (decimals > 0 ? "." + QByteArray(decimals, '0') : QByteArray());
            x.format_set_num_format(format, pattern.constData());
        }
        m_cells.insert(key, format);
        return format;
    }

private:
    lxw_format* header()
    {
        if (!m_header) {
            m_header = x.workbook_add_format(m_workbook);
            x.format_set_bold(m_header);
            x.format_set_align(m_header, LXW_ALIGN_CENTER);
            x.format_set_bg_color(m_header, 0xE6E6E6);
            x.format_set_border(m_header, LXW_BORDER_THIN);
        }
        return m_header;
    }

    const XlsxWriterLibrary& x;
    lxw_workbook* m_workbook;
    lxw_format* m_header = nullptr;
    QHash<int, lxw_format*> m_cells;
};

// Display width of a cell in character units, with the grouping the sheet adds to numbers.
double shownLength(const ExportCell& cell)
{
    const double length = double(cell.text.size());
    return cell.number ? length + std::floor(length / 3) : length;
}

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
    lxw_worksheet* sheet = x.workbook_add_worksheet(workbook, sheetName(setup.name).toUtf8().constData());
    if (!sheet) {
        x.workbook_close(workbook);
        return false;
    }
    x.worksheet_right_to_left(sheet);
    x.worksheet_set_paper(sheet, setup.pageSize == PageSize::A5 ? kPaperA5 : kPaperA4);
    if (setup.orientation == Orientation::Landscape)
        x.worksheet_set_landscape(sheet);

    Formats formats(x, workbook);
    QList<double> widths;
    for (int r = 0; r < rows.size(); ++r) {
        const ExportRow& row = rows.at(r);
        for (lxw_col_t c = 0; c < row.cells.size(); ++c) {
            const ExportCell& cell = row.cells.at(c);
            lxw_format* format = formats.cell(row, cell);
            if (cell.number)
                x.worksheet_write_number(sheet, r, c, *cell.number, format);
            else if (!cell.text.isEmpty())
                x.worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format);
            // Single-cell lines (titles, closing texts) may run over their neighbours.
            if (row.cells.size() > 1) {
                if (widths.size() <= c)
                    widths.resize(c + 1, kMinColumnWidth);
                widths[c] = qMin(kMaxColumnWidth, qMax(widths.at(c), shownLength(cell) + 2));
            }
        }
    }
    for (lxw_col_t c = 0; c < widths.size(); ++c)
        x.worksheet_set_column(sheet, c, c, widths.at(c), nullptr);
    return x.workbook_close(workbook) == LXW_NO_ERROR;
}

bool writeRows(const QList<ExportRow>& rows, const SheetSetup& setup, const QString& path, QString* error)
{
    // libxlsxwriter writes to a path of its own; it writes into a scratch folder first so an
    // existing file is replaced only by a complete workbook.
    const XlsxWriterLibrary* library = xlsxWriterLibrary();
    QTemporaryDir scratch;
    const QString scratchPath = scratch.filePath(QStringLiteral("report.xlsx"));
    bool written = library && scratch.isValid() && writeWorkbook(*library, rows, setup, scratchPath);
    if (written) {
        QFile made(scratchPath);
        QSaveFile file(path);
        written = made.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly) &&
                  file.write(made.readAll()) == made.size() && file.commit();
    }
    if (!written && error)
        *error = fileNotWrittenMessage(path);
    return written;
}

} // namespace

bool exportXlsx(const Report& report, const QString& path, QString* error)
{
    return writeRows(exportRows(report), SheetSetup{report.title, report.pageSize, report.orientation}, path,
                     error);
}

bool exportXlsxRows(const QList<ExportRow>& rows, const QString& sheetName, const QString& path,
                    QString* error)
{
    return writeRows(rows, SheetSetup{sheetName}, path, error);
}

} // namespace report
