/*
 * Writes report rows as comma-separated text: each field is quoted when needed and each row ends
 * with CRLF. Files are written through QSaveFile, with a UTF-8 byte-order mark before the text.
 */
#include "report/csv_export.h"

#include "report/export_rows.h"

#include <QSaveFile>

namespace report {

static QString csvField(const QString& text)
{
    // Only fields holding a comma, a quote or a line break are quoted, with inner quotes doubled:
    // a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvText(const Report& report)
{
    return csvRowsText(exportRows(report));
}

QString csvRowsText(const QList<ExportRow>& rows)
{
    QString text;
    for (const ExportRow& row : rows) {
        QStringList fields;
        fields.reserve(row.cells.size());
        for (const ExportCell& cell : row.cells)
            fields.append(csvField(cell.text));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text;
}

bool exportCsv(const Report& report, const QString& path, QString* error)
{
    return exportCsvRows(exportRows(report), path, error);
}

bool exportCsvRows(const QList<ExportRow>& rows, const QString& path, QString* error)
{
    QSaveFile file(path);
    const QByteArray bom("\xEF\xBB\xBF");
    // The steps stop at the first failure; QSaveFile replaces the target only on commit, so a
    // failed write leaves the old file in place.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bom) == bom.size() &&
                         file.write(csvRowsText(rows).toUtf8()) >= 0 && file.commit();
    if (!written && error)
        *error = fileNotWrittenMessage(path);
    return written;
}

} // namespace report
