#include "report/xlsx_sheet_update.h"

#include "report/report.h"
#include "report/xlsx_export.h"
#include "report/xlsx_reader.h"
#include "report/xlsx_sheet_part.h"
#include "report/xml_spans.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace report {

namespace {

const QString kRelationships = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s;
const QString kWorksheetContent =
    u"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"_s;
const QString kWorkbookPart = u"xl/workbook.xml"_s;
const QString kWorkbookRels = u"xl/_rels/workbook.xml.rels"_s;
const QString kContentTypes = u"[Content_Types].xml"_s;
const QString kStylesPart = u"xl/styles.xml"_s;
const QString kAppPart = u"docProps/app.xml"_s;
constexpr qint64 kMaxTextPart = qint64(256) * 1024 * 1024;

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString lockedMessage(const QString& path)
{
    return u"فايل «%1» رمز دارد يا به قالب قديمي اکسل (xls) است و برنامه نمي تواند در آن بنويسد. "
           u"آن را بدون رمز و به قالب xlsx ذخيره کنيد يا فايل ديگري نام ببريد."_s.arg(fileName(path));
}

QString layoutMessage(const QString& path)
{
    return u"فايل «%1» به شکلي ذخيره شده که برنامه نمي تواند برگه اي در آن بنويسد؛ فايل دست نخورد."_s.arg(
        fileName(path));
}

// Encrypted workbooks and the old .xls are compound files, not zip packages.
bool isCompoundFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) &&
           file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

// The zip's entry names in their order, and the text parts the update edits.
struct Package {
    QStringList entries;
    QHash<QString, QString> entryOf; // lower-case name → name as stored
    QString workbook, rels, contentTypes, styles, app;
    bool hasStyles = false;

    QString entry(const QString& name) const { return entryOf.value(name.toLower()); }
};

std::optional<QString> readText(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return std::nullopt;
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || qint64(info.uncompressedSize) > kMaxTextPart)
        return std::nullopt;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    if (file.getZipError() != UNZ_OK || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt; // a UTF-16 part is not edited
    return QString::fromUtf8(bytes);
}

std::optional<Package> readPackage(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return std::nullopt;
    Package package;
    package.entries = zip.getFileNameList();
    for (const QString& name : std::as_const(package.entries))
        package.entryOf.insert(name.toLower(), name);
    const std::optional<QString> workbook = readText(zip, kWorkbookPart);
    const std::optional<QString> rels = readText(zip, kWorkbookRels);
    const std::optional<QString> types = readText(zip, kContentTypes);
    if (!workbook || !rels || !types)
        return std::nullopt;
    package.workbook = *workbook;
    package.rels = *rels;
    package.contentTypes = *types;
    if (!package.entry(kStylesPart).isEmpty()) {
        const std::optional<QString> styles = readText(zip, kStylesPart);
        if (!styles)
            return std::nullopt;
        package.styles = *styles;
        package.hasStyles = true;
    }
    if (!package.entry(kAppPart).isEmpty())
        package.app = readText(zip, kAppPart).value_or(QString());
    return package;
}

// The part a relationship of the workbook points to, as the reader resolves it.
QString workbookTarget(const QString& target)
{
    return target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
}

// The relationships part of a part: xl/worksheets/sheet1.xml → xl/worksheets/_rels/sheet1.xml.rels.
QString relsOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + u"_rels/"_s + part.mid(slash + 1) + u".rels"_s;
}

// The prefix the root element's start tag binds to `uri`, when it binds one.
std::optional<QString> rootPrefixOf(const QString& text, const XmlElement& root, const QString& uri)
{
    static const QRegularExpression declaration(uR"(\sxmlns:([\w.-]+)\s*=\s*["']([^"']*)["'])"_s);
    const QString tag = text.mid(root.start, root.contentStart - root.start);
    for (const QRegularExpressionMatch& m : declaration.globalMatch(tag))
        if (m.captured(2) == uri)
            return m.captured(1);
    return std::nullopt;
}

// What the new package holds in place of the old one's parts.
struct SheetPlan {
    QString part;                        // the sheet's entry
    int index = 0;                       // its place in the sheet list
    int activeSheet = 0;                 // the sheet shown when the workbook opens
    QStringList sheetNames;              // the sheet list afterwards
    QHash<QString, QByteArray> replaced; // lower-case entry → new content (new entries too)
    QSet<QString> dropped;               // lower-case entries left out
    QString refusal;                     // why the sheet cannot be written, for the user
};

// The package's three parts that list what it holds, scanned, with their edits.
struct PackageLists {
    QList<XmlElement> book, rels, types;
    XmlEdits bookEdits, relsEdits, typeEdits;

    PackageLists(const Package& package, QList<XmlElement> b, QList<XmlElement> r, QList<XmlElement> t)
        : book(std::move(b)), rels(std::move(r)), types(std::move(t)), bookEdits(package.workbook),
          relsEdits(package.rels), typeEdits(package.contentTypes)
    {
    }
};

struct SheetEntry {
    QString name;
    QString part;
    bool worksheet; // not a chart or dialog sheet
};

// The document properties with the sheet's name among the worksheet titles. File managers show
// them; spreadsheet programs make them anew on saving. Changed only where laid out as Excel
// writes them: the worksheets the first group of titles, as many as the workbook's sheets.
std::optional<QString> withSheetTitle(const QString& app, int sheetsBefore, const QString& name)
{
    const auto elements = ScanXmlElements(app);
    if (!elements || elements->first().name != u"Properties")
        return std::nullopt;
    const QList<int> pairs = XmlChildren(*elements, 0, u"HeadingPairs"_s);
    const QList<int> titles = XmlChildren(*elements, 0, u"TitlesOfParts"_s);
    const QList<int> pairVector =
        pairs.isEmpty() ? QList<int>() : XmlChildren(*elements, pairs.first(), u"vector"_s);
    const QList<int> titleVector =
        titles.isEmpty() ? QList<int>() : XmlChildren(*elements, titles.first(), u"vector"_s);
    if (pairVector.isEmpty() || titleVector.isEmpty())
        return std::nullopt;
    const QList<int> variants = XmlChildren(*elements, pairVector.first(), u"variant"_s);
    const QList<int> names = XmlChildren(*elements, titleVector.first(), u"lpstr"_s);
    const QList<int> count =
        variants.size() < 2 ? QList<int>() : XmlChildren(*elements, variants.at(1), u"i4"_s);
    if (count.isEmpty() || names.size() < sheetsBefore || sheetsBefore < 1)
        return std::nullopt;
    const XmlElement& countElement = elements->at(count.first());
    const QString shown = app.mid(countElement.contentStart, countElement.end - countElement.contentStart);
    if (countElement.selfClosing || !shown.startsWith(QString::number(sheetsBefore) + u'<'))
        return std::nullopt;
    XmlEdits edits(app);
    edits.setContent(countElement, QString::number(sheetsBefore + 1));
    const XmlElement& last = elements->at(names.at(sheetsBefore - 1));
    const QString lpstr = last.prefix.isEmpty() ? last.name : last.prefix + u':' + last.name;
    edits.insertAfter(last, u'<' + lpstr + u'>' + XmlEscaped(name) + u"</"_s + lpstr + u'>');
    edits.setAttribute(elements->at(titleVector.first()), u"size"_s, QString::number(names.size() + 1));
    return edits.applied();
}

// The workbook's sheets in their order, with the parts their relationships point to.
QList<SheetEntry> sheetEntries(const PackageLists& lists, int sheetList, int* largestId)
{
    QHash<QString, const XmlElement*> relationOf;
    for (const int r : XmlChildren(lists.rels, 0, u"Relationship"_s))
        relationOf.insert(lists.rels.at(r).attribute(u"Id"), &lists.rels.at(r));
    QList<SheetEntry> sheets;
    for (const int s : XmlChildren(lists.book, sheetList, u"sheet"_s)) {
        const XmlElement& sheet = lists.book.at(s);
        *largestId = qMax(*largestId, sheet.attribute(u"sheetId").toInt());
        if (const XmlElement* relation = relationOf.value(sheet.attribute(u"id")))
            sheets.append({sheet.attribute(u"name"), workbookTarget(relation->attribute(u"Target")),
                           relation->attribute(u"Type") == kRelationships + u"/worksheet"_s});
    }
    return sheets;
}

// The sheet's cells go; what the old sheet pointed to (pictures, comments, tables) goes with them,
// and so does the calculation chain, which lists formula cells by sheet (Excel makes a new one).
void planReplacedSheet(const Package& package, const SheetEntry& sheet, PackageLists& lists, SheetPlan& plan)
{
    plan.part = package.entry(sheet.part);
    plan.dropped.insert(relsOf(plan.part).toLower());
    for (const int r : XmlChildren(lists.rels, 0, u"Relationship"_s))
        if (lists.rels.at(r).attribute(u"Type") == kRelationships + u"/calcChain"_s) {
            plan.dropped.insert(workbookTarget(lists.rels.at(r).attribute(u"Target")).toLower());
            lists.relsEdits.remove(lists.rels.at(r));
        }
    for (const int o : XmlChildren(lists.types, 0, u"Override"_s))
        if (plan.dropped.contains(lists.types.at(o).attribute(u"PartName").mid(1).toLower()))
            lists.typeEdits.remove(lists.types.at(o));
}

// A new worksheet part after the others: its entry in the sheet list, its relationship and its
// content type, under a part name, relationship id and sheet id nothing else uses.
void planAddedSheet(const Package& package, const QString& name, int sheetList, int largestId,
                    PackageLists& lists, SheetPlan& plan)
{
    int n = int(plan.sheetNames.size()) + 1;
    while (!package.entry(u"xl/worksheets/sheet%1.xml"_s.arg(n)).isEmpty())
        ++n;
    plan.part = u"xl/worksheets/sheet%1.xml"_s.arg(n);
    QSet<QString> ids;
    for (const int r : XmlChildren(lists.rels, 0, u"Relationship"_s))
        ids.insert(lists.rels.at(r).attribute(u"Id"));
    int r = int(ids.size()) + 1;
    while (ids.contains(u"rId%1"_s.arg(r)))
        ++r;
    const QString id = u"rId%1"_s.arg(r);
    const XmlElement& list = lists.book.at(sheetList);
    const std::optional<QString> bound = rootPrefixOf(package.workbook, lists.book.first(), kRelationships);
    lists.bookEdits.appendChildren(
        list, u"<%1 %2name=\"%3\" sheetId=\"%4\" %5:id=\"%6\"/>"_s.arg(
                  list.childName(u"sheet"_s), bound ? QString() : u"xmlns:r=\"%1\" "_s.arg(kRelationships),
                  XmlEscaped(name), QString::number(largestId + 1), bound.value_or(u"r"_s), id));
    lists.relsEdits.appendChildren(
        lists.rels.first(),
        u"<%1 Id=\"%2\" Type=\"%3/worksheet\" Target=\"worksheets/sheet%4.xml\"/>"_s.arg(
            lists.rels.first().childName(u"Relationship"_s), id, kRelationships, QString::number(n)));
    lists.typeEdits.appendChildren(
        lists.types.first(), u"<%1 PartName=\"/%2\" ContentType=\"%3\"/>"_s.arg(
                                 lists.types.first().childName(u"Override"_s), plan.part, kWorksheetContent));
    plan.replaced.insert(kWorkbookPart, lists.bookEdits.applied().toUtf8());
    if (const std::optional<QString> app = withSheetTitle(package.app, int(plan.sheetNames.size()), name))
        plan.replaced.insert(package.entry(kAppPart).toLower(), app->toUtf8());
    plan.sheetNames.append(name);
}

// The edits of the sheet list, the relationships and the content types; false when the parts are
// not laid out as a workbook's are.
bool planParts(const Package& package, const QString& sheetName, SheetPlan& plan)
{
    auto book = ScanXmlElements(package.workbook);
    auto rels = ScanXmlElements(package.rels);
    auto types = ScanXmlElements(package.contentTypes);
    if (!book || !rels || !types || book->first().name != u"workbook" ||
        book->first().namespaceUri != SpreadsheetNamespace())
        return false;
    const QList<int> sheetList = XmlChildren(*book, 0, u"sheets"_s);
    if (sheetList.isEmpty())
        return false;
    for (const int views : XmlChildren(*book, 0, u"bookViews"_s))
        for (const int view : XmlChildren(*book, views, u"workbookView"_s).mid(0, 1))
            plan.activeSheet = book->at(view).attribute(u"activeTab").toInt();
    PackageLists lists(package, std::move(*book), std::move(*rels), std::move(*types));
    int largestId = 0;
    const QList<SheetEntry> sheets = sheetEntries(lists, sheetList.first(), &largestId);
    plan.index = int(sheets.size());
    for (int i = 0; i < sheets.size(); ++i) {
        plan.sheetNames.append(sheets.at(i).name);
        if (sheets.at(i).name.compare(sheetName, Qt::CaseInsensitive) == 0)
            plan.index = i;
    }
    if (plan.index < sheets.size()) {
        const SheetEntry& sheet = sheets.at(plan.index);
        if (!sheet.worksheet || package.entry(sheet.part).isEmpty()) {
            plan.refusal =
                u"برگه «%1» جدول خانه ها نيست (نمودار يا برگه ديگري است) و خانه اي در آن نوشته نمي شود؛ "
                u"نام برگه ديگري بدهيد."_s.arg(sheet.name);
            return true;
        }
        planReplacedSheet(package, sheet, lists, plan);
    } else {
        planAddedSheet(package, sheetName, sheetList.first(), largestId, lists, plan);
    }
    plan.replaced.insert(kWorkbookRels, lists.relsEdits.applied().toUtf8());
    plan.replaced.insert(kContentTypes.toLower(), lists.typeEdits.applied().toUtf8());
    return true;
}

bool copyRaw(QuaZip& from, QuaZip& to)
{
    QuaZipFileInfo64 info;
    if (!from.getCurrentFileInfo(&info))
        return false;
    QuaZipFile in(&from);
    int method = 0, level = 0;
    if (!in.open(QIODevice::ReadOnly, &method, &level, true))
        return false;
    const QByteArray data = in.readAll();
    in.close();
    QuaZipNewInfo newInfo(info);
    newInfo.extraLocal.clear(); // minizip writes its own sizes
    newInfo.extraGlobal.clear();
    newInfo.uncompressedSize = ulong(info.uncompressedSize);
    QuaZipFile out(&to);
    if (in.getZipError() != UNZ_OK ||
        !out.open(QIODevice::WriteOnly, newInfo, nullptr, info.crc, method, level, true))
        return false;
    const bool written = out.write(data) == data.size();
    out.close();
    return written && out.getZipError() == ZIP_OK;
}

bool writeEntry(QuaZip& to, const QString& name, const QByteArray& content)
{
    QuaZipFile out(&to);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const bool written = out.write(content) == content.size();
    out.close();
    return written && out.getZipError() == ZIP_OK;
}

// The package at `source` with the plan's parts replaced, dropped and added, into `target`.
bool writePackage(const QString& source, const QString& target, const SheetPlan& plan)
{
    QuaZip from(source), to(target);
    if (!from.open(QuaZip::mdUnzip) || !to.open(QuaZip::mdCreate))
        return false;
    QSet<QString> written;
    for (bool more = from.goToFirstFile(); more; more = from.goToNextFile()) {
        const QString name = from.getCurrentFileName();
        const QString key = name.toLower();
        if (plan.dropped.contains(key))
            continue;
        const bool ok =
            plan.replaced.contains(key) ? writeEntry(to, name, plan.replaced.value(key)) : copyRaw(from, to);
        if (!ok)
            return false;
        written.insert(key);
    }
    if (from.getZipError() != UNZ_OK)
        return false;
    const QString added = plan.part.toLower();
    if (!written.contains(added) && !writeEntry(to, plan.part, plan.replaced.value(added)))
        return false;
    to.close();
    return to.getZipError() == ZIP_OK;
}

// The last row that holds a cell, 1-based; 0 when none.
int lastFilledRow(const QList<ExportRow>& rows)
{
    for (qsizetype r = rows.size(); r > 0; --r)
        for (const ExportCell& cell : rows.at(r - 1).cells)
            if (cell.filled())
                return int(r);
    return 0;
}

// The written package opens, lists the sheets expected and gives the sheet back whole.
bool readsBack(const QString& path, const SheetPlan& plan, int rows)
{
    XlsxReader book;
    if (!book.open(path) || book.sheetNames() != plan.sheetNames)
        return false;
    const std::optional<SheetTable> sheet = book.readSheet(plan.index);
    return sheet && sheet->rowCount() == rows;
}

// The new file's bytes on the disk before it takes the old one's name, so a power cut after the
// rename cannot leave an empty workbook.
bool syncedToDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

bool updateWorkbook(const QList<ExportRow>& rows, const QString& sheetName, const QString& path,
                    QString* error, const std::function<bool(int)>& progress)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const std::optional<Package> package = readPackage(path);
    if (!package)
        return fail(layoutMessage(path));
    SheetPlan plan;
    if (!planParts(*package, sheetName, plan))
        return fail(layoutMessage(path));
    if (!plan.refusal.isEmpty())
        return fail(plan.refusal);
    SheetFormats formats;
    if (package->hasStyles)
        if (const std::optional<QString> styles = withSheetFormats(package->styles, rows, formats))
            plan.replaced.insert(package->entry(kStylesPart).toLower(), styles->toUtf8());
    const std::optional<QByteArray> sheet =
        worksheetPart(rows, formats, plan.index == plan.activeSheet, progress);
    if (!sheet)
        return false;
    plan.replaced.insert(plan.part.toLower(), *sheet);

    const QFileInfo info(path);
    QTemporaryFile temp(info.absoluteDir().filePath(u".%1.XXXXXX"_s.arg(info.fileName())));
    if (!temp.open())
        return fail(fileNotWrittenMessage(path));
    temp.close();
    if (!writePackage(path, temp.fileName(), plan) ||
        !readsBack(temp.fileName(), plan, lastFilledRow(rows)) || !syncedToDisk(temp.fileName()))
        return fail(fileNotWrittenMessage(path));
    if (progress && !progress(100))
        return false;
    QFile::setPermissions(temp.fileName(), QFile::permissions(path));
    // rename() replaces the old file in one step: a reader sees the old workbook or the new one.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(fileNotWrittenMessage(path));
    temp.setAutoRemove(false);
    return true;
}

} // namespace

WorkbookAtPath inspectWorkbook(const QString& path)
{
    WorkbookAtPath found;
    found.exists = QFileInfo::exists(path);
    if (!found.exists)
        return found;
    if (isCompoundFile(path)) {
        found.error = lockedMessage(path);
        return found;
    }
    XlsxReader book;
    if (!book.open(path, &found.error))
        return found;
    found.writable = true;
    found.sheetNames = book.sheetNames();
    // LibreOffice's lock file, and Excel's (a workbook on a shared folder opened from Windows).
    const QFileInfo info(path);
    found.openElsewhere = QFileInfo::exists(info.dir().filePath(u".~lock."_s + info.fileName() + u'#')) ||
                          QFileInfo::exists(info.dir().filePath(u"~$"_s + info.fileName()));
    return found;
}

bool writeXlsxSheet(const QList<ExportRow>& rows, const QString& sheetName, const QString& path,
                    QString* error, const std::function<bool(int)>& progress)
{
    if (error)
        error->clear();
    const WorkbookAtPath there = inspectWorkbook(path);
    if (!there.exists)
        return exportXlsxRows(rows, sheetNameFor(sheetName), path, error);
    if (!there.writable) {
        if (error)
            *error = there.error;
        return false;
    }
    return updateWorkbook(rows, sheetNameFor(sheetName), path, error, progress);
}

} // namespace report
