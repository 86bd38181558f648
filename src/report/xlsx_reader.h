#pragma once

#include "report/sheet_table.h"

#include <QStringList>

#include <optional>

namespace report {

// Reads the worksheets of an .xlsx workbook (Office Open XML, as Excel, LibreOffice Calc and the
// program's own export write it): shared and inline strings, numbers, booleans, dates and times
// stored as serial numbers under a date format (given back as solar hijri dates), and the
// right-to-left mark of a sheet. Formulas give their last computed value.
//
//   XlsxReader book;
//   if (!book.open(path, &error)) …
//   std::optional<SheetTable> sheet = book.readSheet(book.activeSheet(), &error);
class XlsxReader {
public:
    // Reads the workbook's list of sheets, its shared strings and its cell formats. On failure
    // returns false and, when `error` is given, a message for the user.
    bool open(const QString& path, QString* error = nullptr);

    QStringList sheetNames() const;
    int activeSheet() const { return m_activeSheet; }
    std::optional<SheetTable> readSheet(int index, QString* error = nullptr) const;

private:
    struct Sheet {
        QString name;
        QString part; // the sheet's file inside the package
    };
    bool readWorkbook(QString* error);
    bool readSharedStrings(QString* error);
    bool readStyles(QString* error);
    SheetCell cellFromValue(const QString& type, const QString& value, int formatKind) const;

    QString m_path;
    QList<Sheet> m_sheets;
    int m_activeSheet = 0;
    bool m_date1904 = false;
    QStringList m_sharedStrings;
    QList<int> m_formatKinds; // per cell format: 0 other, 1 date, 2 time of day
};

// The solar hijri "yyyy/mm/dd" of a spreadsheet date serial (the 1900 system with its phantom
// 29 February, or the 1904 one); empty outside the calendar.
QString JalaliFromSerial(double serial, bool date1904 = false);

} // namespace report
