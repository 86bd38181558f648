#pragma once

#include "report/sheet_table.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Workbook packages written part by part, as other spreadsheet programs lay them out; the parts
// of a written package and the texts of a sheet, read back.
namespace testsupport {

using ZipParts = QList<QPair<QString, QByteArray>>;

bool writeZip(const QString& path, const ZipParts& parts);

// Every entry of a zip file with its (unpacked) content, in the zip's order; nullopt when the
// file is no zip.
std::optional<ZipParts> readZip(const QString& path);

// The parts of a workbook as LibreOffice Calc saves one: two sheets, the second active and
// right to left; shared strings (one of them rich text with a phonetic hint), an inline string,
// numbers, dates under a custom and a built-in date format, a time, a number format with a
// quoted "d", a formula's cached value and a boolean.
ZipParts calcWorkbook(bool date1904 = false);

// Every cell's text, row by row, each row as wide as the widest.
QList<QStringList> sheetTexts(const report::SheetTable& sheet);

} // namespace testsupport
