/*
 * Moves grid rows to and from a .xlsx or .csv file, in the direction chosen when it is made. The
 * user picks a file, maps grid columns to sheet columns on a fixed number of lines, and sets row
 * ranges; rangeChanged keeps the From, To and Count boxes in step. run requires a file and at
 * least one mapped line. An import is planned through the grid and its problems are listed; an
 * export asks before overwriting and writes through ExportGridRows. Only a successful export
 * closes the dialog.
 */
#include "ui/sheet_exchange_dialog.h"

#include "report/xlsx_reader.h"
#include "report/xlsx_sheet_update.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

QString columnTitle(const AGridColumn& column)
{
    // A column with no title is shown and matched by its name.
    return column.Title.isEmpty() ? column.Name : column.Title;
}

QSpinBox* rowBox(QWidget* parent, int minimum, const QString& zeroText = {})
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, 1'048'576);
    box->setValue(qMax(1, minimum));
    if (!zeroText.isEmpty()) {
        box->setSpecialValueText(zeroText);
        // With a zero text the minimum is 0, and 0 shows that text in place of a number, meaning
        // no end limit.
        box->setValue(0);
    }
    return box;
}

} // namespace

SheetExchangeDialog::SheetExchangeDialog(AGrid* grid, Direction direction, QWidget* parent)
    : QDialog(parent), m_grid(grid), m_direction(direction)
{
    const bool importing = direction == Direction::Import;
    setObjectName(importing ? u"ImportF"_s : u"ExportF"_s);
    setWindowTitle(importing ? u"Excel بازيابي اطلاعات از فرم"_s : u"Excel انتقال اطلاعات به فرم"_s);
    setLayoutDirection(Qt::RightToLeft);
    buildControls();
    // The leading blank makes index 0 of each sheet box mean no sheet column, so index i stands
    // for column i-1. The loop adds 26 × 27 = 702 letters: 26 single ones and 676 pairs.
    QStringList letters{QString()};
    for (int c = 0; c < 26 * 27; ++c)
        letters.append(report::ColumnLetters(c)); // "A".."ZZ"
    fillSheetEntries(letters);
    ConnectCommand(m_browse, &QPushButton::clicked, this, &SheetExchangeDialog::browse);
    ConnectCommand(m_firstRow, &QPushButton::clicked, this, &SheetExchangeDialog::loadFirstRow);
    ConnectCommand(m_allColumns, &QPushButton::clicked, this, &SheetExchangeDialog::mapAllColumns);
    ConnectCommand(m_run, &QPushButton::clicked, this, &SheetExchangeDialog::run);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the file line after typing a path lists the file's sheets, as Browse does.
    connect(m_file, &QLineEdit::editingFinished, this, &SheetExchangeDialog::fileChosen);
}

void SheetExchangeDialog::buildControls()
{
    const bool importing = m_direction == Direction::Import;
    auto* form = new QFormLayout(this);
    m_file = new QLineEdit(this);
    m_browse = new QPushButton(u"Browse"_s, this);
    auto* fileLine = new QHBoxLayout;
    fileLine->addWidget(m_file);
    fileLine->addWidget(m_browse);
    form->addRow(u"فايل:"_s, fileLine);
    m_sheet = new QComboBox(this);
    // An export may name a sheet the workbook does not have yet: it is added.
    m_sheet->setEditable(!importing);
    form->addRow(u"Excel Worksheet:"_s, m_sheet);

    m_map = new QTableWidget(kMapLines, 2, this);
    m_map->setHorizontalHeaderLabels({u"فيلد فرم داخلي"_s, u"فرم Excel"_s});
    m_map->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The leading blank lets a line map nothing. System columns are left out, so each title names
    // a column the user works with.
    QStringList titles{QString()};
    for (const AGridColumn& column : m_grid->model()->columns())
        if (!column.SystemCol)
            titles.append(columnTitle(column));
    for (int line = 0; line < kMapLines; ++line) {
        auto* field = new QComboBox(m_map);
        field->addItems(titles);
        m_map->setCellWidget(line, 0, field);
        // The sheet-side boxes start empty; the constructor fills them through fillSheetEntries.
        m_map->setCellWidget(line, 1, new QComboBox(m_map));
    }
    form->addRow(m_map);
    m_firstRow = new QPushButton(u"Load First Row of Excel Sheet to Form"_s, this);
    m_allColumns = new QPushButton(u"همه ستونها"_s, this);
    auto* mapButtons = new QHBoxLayout;
    mapButtons->addWidget(m_firstRow);
    mapButtons->addWidget(m_allColumns);
    form->addRow(mapButtons);

    buildRanges(form);

    m_key = new QComboBox(this);
    m_markRows = new QCheckBox(u"انتخاب ركوردهاي انتقال يافته"_s, this);
    m_checkedOnly = new QCheckBox(u"ركورد هاي انتخابي"_s, this);
    m_withTitles = new QCheckBox(u"سر ستون جدول در فايل اکسل نشان داده شود"_s, this);
    m_key->addItems(titles);
    if (importing) {
        form->addRow(u"فيلد كليد:"_s, m_key);
        form->addRow(m_markRows);
    } else {
        form->addRow(m_checkedOnly);
        form->addRow(m_withTitles);
    }
    // The controls of the other direction are children of the dialog even though they are not in
    // the form, so they would show unless hidden.
    m_key->setVisible(importing);
    m_markRows->setVisible(importing);
    m_checkedOnly->setVisible(!importing);
    m_withTitles->setVisible(!importing);
    m_run = new QPushButton(importing ? u"Import"_s : u"Export"_s, this);
    m_close = new QPushButton(u"(Esc)"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_close);
    form->addRow(buttons);
    resize(560, 640);
}

void SheetExchangeDialog::buildRanges(QFormLayout* form)
{
    m_sheetFrom = rowBox(this, 1);
    m_sheetTo = rowBox(this, 0, u"تا آخر"_s);
    m_sheetCount = rowBox(this, 0, u"تا آخر"_s);
    m_gridFrom = rowBox(this, 1);
    m_gridTo = rowBox(this, 0, u"تا آخر"_s);
    m_gridCount = rowBox(this, 0, u"تا آخر"_s);
    // The counts are results, never typed, so they are read-only with no arrows.
    for (QSpinBox* count : {m_sheetCount, m_gridCount}) {
        count->setReadOnly(true);
        count->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    auto* ranges = new QFormLayout;
    ranges->addRow(u"Excel From Row:"_s, m_sheetFrom);
    ranges->addRow(u"Excel To Row:"_s, m_sheetTo);
    ranges->addRow(u"Excel Count:"_s, m_sheetCount);
    ranges->addRow(u"Form From Row:"_s, m_gridFrom);
    ranges->addRow(u"Form To Row:"_s, m_gridTo);
    ranges->addRow(u"Form Count:"_s, m_gridCount);
    form->addRow(ranges);
    for (QSpinBox* box : {m_sheetFrom, m_sheetTo, m_gridFrom, m_gridTo})
        connect(box, &QSpinBox::valueChanged, this, [this, box] { rangeChanged(box); });
}

// Both sides count alike: a changed "From Row:" moves its own "To Row:" and keeps the count; a
// changed "To Row:" gives the count, and the other side's "To Row:" follows.
void SheetExchangeDialog::rangeChanged(QSpinBox* changed)
{
    // m_syncing stops the setValue calls below from re-entering through valueChanged.
    if (m_syncing)
        return;
    m_syncing = true;
    const bool sheetSide = changed == m_sheetFrom || changed == m_sheetTo;
    QSpinBox* from = sheetSide ? m_sheetFrom : m_gridFrom;
    QSpinBox* to = sheetSide ? m_sheetTo : m_gridTo;
    QSpinBox* otherFrom = sheetSide ? m_gridFrom : m_sheetFrom;
    QSpinBox* otherTo = sheetSide ? m_gridTo : m_sheetTo;
    // The count comes from the grid side, but every pass leaves both counts equal.
    int count = m_gridCount->value();
    if (changed == from) {
        // Example: with a count of 10, From set to 5 gives To 14; with a count of 0 (to the end),
        // To stays 0.
        to->setValue(count == 0 ? 0 : from->value() + count - 1);
    } else {
        // A To below its From is raised to From, giving a count of 1.
        if (to->value() != 0 && to->value() < from->value())
            to->setValue(from->value());
        // Example: sheet From 2 and To 11 give a count of 10; with grid From 5, grid To becomes
        // 14.
        count = to->value() == 0 ? 0 : to->value() - from->value() + 1;
        otherTo->setValue(count == 0 ? 0 : otherFrom->value() + count - 1);
    }
    m_sheetCount->setValue(count);
    m_gridCount->setValue(count);
    m_syncing = false;
}

QComboBox* SheetExchangeDialog::mapBox(int line, int column) const
{
    // Null if the cell holds no combo box; buildControls gives every line two.
    return qobject_cast<QComboBox*>(m_map->cellWidget(line, column));
}

void SheetExchangeDialog::fillSheetEntries(const QStringList& entries)
{
    m_sheetEntries = entries;
    for (int line = 0; line < kMapLines; ++line) {
        QComboBox* box = mapBox(line, 1);
        // A line keeps its choice by text when the new list still has it; otherwise indexOf gives
        // -1, lifted to the blank at 0.
        const QString kept = box->currentText();
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(qMax(0, int(entries.indexOf(kept))));
    }
}

void SheetExchangeDialog::browse()
{
    // An import must open an existing file; an export may name a new one.
    const QString path =
        m_direction == Direction::Import
            ? QFileDialog::getOpenFileName(this, windowTitle(), {}, u"Excel (*.xlsx *.csv)"_s)
            : QFileDialog::getSaveFileName(this, windowTitle(), {}, u"Excel (*.xlsx *.csv)"_s);
    // A cancelled file dialog gives an empty path and changes nothing.
    if (path.isEmpty())
        return;
    m_file->setText(path);
    fileChosen();
}

// An existing workbook lists its sheets, the active one chosen; a file that cannot be read is
// cleared for an import (an export says so again when it is run).
void SheetExchangeDialog::fileChosen()
{
    // Clearing first means a missing, new or .csv path leaves the list empty; an export then
    // writes the sheet named after the file.
    m_sheet->clear();
    const QString path = m_file->text().trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path) || path.endsWith(u".csv"_s, Qt::CaseInsensitive))
        return;
    report::XlsxReader book;
    QString error;
    if (!book.open(path, &error)) {
        if (m_direction == Direction::Import)
            m_file->clear();
        Prompt::current().error(error);
        return;
    }
    m_sheet->addItems(book.sheetNames());
    m_sheet->setCurrentIndex(book.activeSheet());
}

void SheetExchangeDialog::loadFirstRow()
{
    QString error;
    // The sheet is taken by its index in the list fileChosen filled; for a .csv that list is empty
    // and the index is -1.
    const std::optional<report::SheetTable> sheet =
        ReadSheetFile(m_file->text().trimmed(), m_sheet->currentIndex(), &error);
    if (!sheet) {
        Prompt::current().error(error);
        return;
    }
    QStringList entries{QString()};
    // Only the first 26 columns (A to Z) are offered by title.
    for (int c = 0; c < 26; ++c) {
        const QString title = sheet->text(0, c).trimmed();
        // An empty title still stands for its column: the letter keeps the place.
        entries.append(title.isEmpty() || entries.contains(title) ? report::ColumnLetters(c) : title);
    }
    fillSheetEntries(entries);
}

void SheetExchangeDialog::mapAllColumns()
{
    const QList<SheetColumnMap> all = AllColumnsMap(*m_grid->model());
    for (int line = 0; line < kMapLines; ++line) {
        // Line n maps to sheet entry n+1, which is column n. A line is filled only while grid
        // columns remain and the sheet list has that entry; the rest are cleared.
        const bool used = line < all.size() && line + 1 < m_sheetEntries.size();
        const QString title =
            used ? columnTitle(m_grid->model()->column(m_grid->model()->getColNo(all.at(line).column)))
                 : QString();
        setMapLine(line, title, used ? m_sheetEntries.at(line + 1) : QString());
    }
}

void SheetExchangeDialog::setMapLine(int line, const QString& title, const QString& sheetEntry)
{
    // findText gives -1 for a text that is not listed; qMax turns that into the blank.
    mapBox(line, 0)->setCurrentIndex(qMax(0, mapBox(line, 0)->findText(title)));
    mapBox(line, 1)->setCurrentIndex(qMax(0, mapBox(line, 1)->findText(sheetEntry)));
}

QList<SheetColumnMap> SheetExchangeDialog::mapping() const
{
    QList<SheetColumnMap> map;
    const AGridModel& model = *m_grid->model();
    for (int line = 0; line < kMapLines; ++line) {
        const QString title = mapBox(line, 0)->currentText();
        const int entry = mapBox(line, 1)->currentIndex(); // 0 is the blank
        // A line missing either its field or its sheet column is skipped; with letter entries,
        // entry 3 maps to sheet column 2, "C".
        if (title.isEmpty() || entry < 1)
            continue;
        for (const AGridColumn& column : model.columns())
            if (!column.SystemCol && columnTitle(column) == title) {
                map.append({column.Name, entry - 1});
                break;
            }
    }
    return map;
}

void SheetExchangeDialog::run()
{
    if (m_file->text().trimmed().isEmpty()) {
        Prompt::current().notice(u"نام فايل را وارد کنيد."_s);
        return;
    }
    if (mapping().isEmpty()) {
        Prompt::current().notice(u"هيچ ستوني براي انتقال تعيين نشده است."_s);
        return;
    }
    const bool done = m_direction == Direction::Import ? runImport() : runExport();
    if (done && m_direction == Direction::Export)
        accept();
}

bool SheetExchangeDialog::runImport()
{
    QString error;
    const std::optional<report::SheetTable> sheet =
        ReadSheetFile(m_file->text().trimmed(), m_sheet->currentIndex(), &error);
    if (!sheet) {
        Prompt::current().error(error);
        return false;
    }
    SheetImportOptions options;
    options.map = mapping();
    options.sheetFromRow = m_sheetFrom->value();
    options.sheetToRow = m_sheetTo->value();
    options.gridFromRow = m_gridFrom->value();
    options.gridToRow = m_gridTo->value();
    options.checkImported = m_markRows->isChecked();
    for (const AGridColumn& column : m_grid->model()->columns())
        if (m_key->currentIndex() > 0 && columnTitle(column) == m_key->currentText())
            options.keyColumn = column.Name;
    QProgressDialog progress(u"بازيابي از فرم Excel"_s, u"انصراف"_s, 0, 100, this);
    progress.setWindowTitle(u"در حال اجرا، لطفا صبر كنيد..."_s);
    // The progress window appears only after half a second, so short runs show none.
    progress.setMinimumDuration(500);
    // The callback reports the percent and returns false once Cancel is pressed, which stops the
    // plan.
    const SheetImportPlan plan = m_grid->importSheet(*sheet, options, [&progress](int percent) {
        progress.setValue(percent);
        return !progress.wasCanceled();
    });
    // reset hides the progress window before any message box opens.
    progress.reset();
    if (plan.cancelled)
        return false;
    // A plan with any problem counts as a failure; the list comes from problemText, and the dialog
    // stays open for another try.
    if (!plan.problems.isEmpty()) {
        Prompt::current().error(u"هيچ رديفي وارد نشد. رديفهاي زير اشکال دارند:\n"_s + plan.problemText());
        return false;
    }
    // rows counts the grid rows written; skipped counts sheet rows whose key matched no grid row.
    QString text = QString::number(plan.rows.size()) + u" رديف وارد شد."_s;
    if (plan.skipped > 0)
        text += u"\n"_s + QString::number(plan.skipped) + u" رديف کليد همتا نداشت."_s;
    Prompt::current().notice(text);
    return true;
}

// A csv file holds one sheet: an existing one is replaced whole, after the user agrees. A workbook
// keeps its other sheets; only a sheet of the same name loses its cells, after the user agrees. A
// file the program cannot write a sheet into is named in a message and left as it is.
bool SheetExchangeDialog::mayWriteInto(const QString& path, const QString& sheetName) const
{
    // A file that is not there yet is written without a question.
    if (!QFileInfo::exists(path))
        return true;
    const auto agreed = [](const QString& question) {
        return Prompt::current().ask(question, Prompt::Buttons::YesNo, Prompt::warningTitle()) ==
               Prompt::Answer::Yes;
    };
    const QString file = QFileInfo(path).fileName();
    // A .csv holds one sheet and is replaced whole, so the only question is whether to replace it.
    if (path.endsWith(u".csv"_s, Qt::CaseInsensitive))
        return agreed(u"فايل «"_s + file + u"» وجود دارد. جايگزين شود؟"_s);
    const report::WorkbookAtPath book = report::inspectWorkbook(path);
    // The reason the workbook cannot take a sheet comes from inspectWorkbook's error.
    if (!book.writable) {
        Prompt::current().error(book.error);
        return false;
    }
    // A workbook open in another program is written only after the user agrees.
    if (book.openElsewhere &&
        !agreed(u"فايل «"_s + file +
                u"» در برنامه ديگري باز است؛ اگر آن برنامه فايل را ذخيره کند، آنچه اکنون نوشته مي شود از "
                u"بين مي رود. بهتر است اول آن را ببنديد. باز هم نوشته شود؟"_s))
        return false;
    for (const QString& name : book.sheetNames)
        if (name.compare(sheetName, Qt::CaseInsensitive) == 0)
            return agreed(
                u"برگه «"_s + name + u"» در فايل «"_s + file +
                u"» وجود دارد و همه خانه هاي آن پاک مي شوند؛ برگه هاي ديگر مي مانند. جايگزين شود؟"_s);
    // A new sheet name only adds a sheet, so no question is asked.
    return true;
}

bool SheetExchangeDialog::runExport()
{
    SheetExportOptions options;
    options.map = mapping();
    options.fromRow = m_gridFrom->value();
    options.toRow = m_gridTo->value();
    // The sheet's From box sets the sheet row the first line goes to; the grid's From and To pick
    // the rows.
    options.sheetStartRow = m_sheetFrom->value();
    options.checkedOnly = m_checkedOnly->isChecked();
    options.withTitles = m_withTitles->isChecked();
    options.sheetName = m_sheet->currentText();
    QString path = m_file->text().trimmed();
    // A path with no extension becomes a workbook: "rows" is written as "rows.xlsx".
    if (QFileInfo(path).suffix().isEmpty())
        path += u".xlsx"_s;
    // The sheet checked is the one the export will write, so an empty sheet box asks about the
    // sheet named after the file.
    if (!mayWriteInto(path, ExportSheetName(options, path)))
        return false;
    QProgressDialog progress(u"انتقال به فرم Excel"_s, u"انصراف"_s, 0, 100, this);
    progress.setWindowTitle(u"در حال اجرا، لطفا صبر كنيد..."_s);
    progress.setMinimumDuration(500);
    QString error;
    const bool written = ExportGridRows(*m_grid->model(), options, path, &error, [&progress](int percent) {
        progress.setValue(percent);
        return !progress.wasCanceled();
    });
    progress.reset();
    if (!written) {
        if (!error.isEmpty()) // else stopped by the user, the file as it was
            Prompt::current().error(error);
        return false;
    }
    m_withTitles->setChecked(false); // the titles are written once
    return true;
}

} // namespace ui
