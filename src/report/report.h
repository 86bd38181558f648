#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One report of the program, as plain data: what it says, not how it is drawn. Every printed
// list, statement and sheet fills one of these; the renderers (preview, printer, PDF, xlsx, csv)
// lay it out right to left.
namespace report {

enum class PageSize { A4, A5 };
enum class Orientation { Portrait, Landscape };

// Start is the right edge (the text starts there on a right-to-left page), End the left one.
// Numbers are right aligned too, so their units stand under each other.
enum class Align { Start, Center, End };

// How a column's values are shown: text as given, whole numbers grouped by ",", or decimal
// numbers with a fixed count of places.
enum class CellKind { Text, Integer, Decimal };

struct Column {
    QString title;
    QString key; // field name the value comes from in a query row; empty: the column's position
    CellKind kind = CellKind::Text;
    int decimals = 0; // places of a Decimal column
    Align align = Align::Start;
    int width = 1;          // share of the table width, relative to the other columns
    bool summed = false;    // the totals row shows the column's sum
    bool blankZero = false; // a zero is printed as an empty cell
};

// A heading over a run of neighbouring columns ("مانده" over its debit and credit), in a band
// above the column titles; a column no span covers has its title over both bands.
struct HeaderSpan {
    QString title;
    int firstColumn = 0;
    int columnCount = 2;
};

struct Field {
    QString label;
    QString value;
};

struct Table {
    QString caption; // a line above the table, may be empty
    QList<Column> columns;
    QList<HeaderSpan> headerSpans; // in column order, not overlapping; empty: one band of titles
    QList<QVariantList> rows;      // one value per column; a missing or null value is an empty cell
    // A non-empty label adds the totals row: the label fills the first run of columns without
    // a sum, every summed column shows its sum.
    QString totalsLabel;
    // Totals given by the caller (one per column, null where none) replace the computed sums,
    // for reports whose totals cover more than the rows shown.
    QVariantList totals;
    int minRows = 0;     // printed tables with fewer rows are padded with empty rows up to this count
    QList<int> ruleRows; // rows printed as a thin rule across the table, their texts hidden

    // A table printed as a block of its own (one waybill of a list, one customer's invoice): centred
    // lines (the first bold) and fields above it, fields and a closing line under its totals.
    QStringList headingLines;
    QList<Field> fields;
    int fieldsPerRow = 3;
    QList<Field> footerFields;
    int footerFieldsPerRow = 2;
    QString footerLine;
    bool keepTogether = false; // the block starts a new page when it does not fit the rest of one
};

struct Paragraph {
    QString text;
    bool bold = false;
    QColor color; // invalid: the normal text colour
    Align align = Align::Start;
};

struct Report {
    PageSize pageSize = PageSize::A4;
    Orientation orientation = Orientation::Portrait;
    QString companyName; // business name of the configuration
    QString address;     // see addressLine()
    QString title;
    QString rangeCaption;
    QList<Field> fields; // heading fields under the title
    int fieldsPerRow = 3;
    QList<Table> tables;
    QList<Field> summaryFields; // after the tables
    int summaryFieldsPerRow = 2;
    QList<Paragraph> footerTexts; // closing lines after everything else
    QString picturePath;          // printed in the heading when the file exists
    // False: the title names the preview and the files only, nothing heads the first page (a
    // report of blocks that head themselves).
    bool printHeading = true;
};

// The address line of a report heading: the address and the telephone joined by " - "; a part
// that is empty leaves the separator out.
QString addressLine(const QString& address, const QString& telephone);

// The totals row of `table`: the given totals when there are any, otherwise the sum of every
// summed column over the rows that are not rules (an integer for Integer columns); null for the
// other columns.
QVariantList totalsRow(const Table& table);

// The column that carries the totals label: the first column that is not summed, -1 when
// every column is.
int totalsLabelColumn(const Table& table);

// The header spans of `table` that stand on its columns, in order and apart; any other is left
// out.
QList<HeaderSpan> validHeaderSpans(const Table& table);

// The message shown when a report file cannot be written.
QString fileNotWrittenMessage(const QString& path);

} // namespace report
