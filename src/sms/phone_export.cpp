/*
 * Writes the phone export file from the company's year tables. Five prepared queries feed the
 * sections in a fixed order. Every field passes through hinfoText or hinfoNumber, and every record
 * passes through HinfoWriter, which counts it, reports progress and checks the stop flag. The
 * record total is counted first by running count(*) over the same SQL, and it is written as the
 * first line. The output is a QSaveFile, so a stopped export is cancelled and only a completed one
 * is committed. The waybill and sales sections cover only open waybills.
 */
#include "sms/phone_export.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

enum class Field { Text, Number };
// Each column is looked up in the query's result under this name and written either as trimmed
// text or as a number.
struct Column {
    const char16_t* name;
    Field kind;
};

// The list order is the field order of each line in the file; the statement section adds two more
// fields after these.
const QList<Column> sanadColumns{
    {u"SID", Field::Number},      {u"AccNo", Field::Number},  {u"Ind", Field::Text},
    {u"ResidNo", Field::Number},  {u"Tarikh", Field::Text},   {u"Sharh", Field::Text},
    {u"Quantity", Field::Number}, {u"Weight", Field::Number}, {u"Fi", Field::Number},
    {u"Bed", Field::Number},      {u"Bes", Field::Number}};
// Here AccNo is written as text, so leading zeros and non-digits survive, whereas the statement
// section writes AccNo through hinfoNumber.
const QList<Column> accountColumns{
    {u"AccNo", Field::Text}, {u"AccOnvan", Field::Text}, {u"MobileNo", Field::Text}};
const QList<Column> waybillColumns{{u"LadingNo", Field::Number},  {u"SahebNo", Field::Text},
                                   {u"Tarikh", Field::Text},      {u"ResidNo", Field::Number},
                                   {u"CarNo", Field::Text},       {u"InCount", Field::Number},
                                   {u"InWeight", Field::Number},  {u"Weight", Field::Number},
                                   {u"EndWeight", Field::Number}, {u"Sood", Field::Number},
                                   {u"Safi", Field::Number},      {u"Keraye", Field::Number},
                                   {u"P_Takhlie", Field::Number}, {u"PeyBari", Field::Number},
                                   {u"P_Dasti", Field::Number},   {u"CostMotafarreghe", Field::Number},
                                   {u"Tozihat", Field::Text},     {u"Ravesh", Field::Number},
                                   {u"FWeight", Field::Number}};
const QList<Column> saleColumns{{u"LadingNo", Field::Number}, {u"ItemNo", Field::Number},
                                {u"ItemName", Field::Text},   {u"Quantity", Field::Number},
                                {u"Weight", Field::Number},   {u"Fi", Field::Number},
                                {u"SumFi", Field::Number}};
// Read from the first Config row only, because its SQL has LIMIT 1.
const QList<Column> configColumns{{u"T1", Field::Text}, {u"T2", Field::Text}, {u"T4", Field::Text}};

QStringList fields(const db::AQuery& q, const QList<Column>& columns)
{
    QStringList out;
    for (const Column& c : columns) {
        const QString name = QString::fromUtf16(c.name);
        out.append(c.kind == Field::Text ? hinfoText(q.AsString(name)) : hinfoNumber(q.value(name)));
    }
    return out;
}

// The open waybills: settled rows of BarNameh without a priced purchase line.
QString openWaybills(const db::Books& b)
{
    // Both waybillSql and salesSql use this as an IN subquery, so the two sections cover the same
    // set of waybills.
    return u"SELECT B.LadingNo FROM "_s + b.yearTable(db::tables::BarNameh) +
           u" B WHERE B.Status = 1 AND NOT EXISTS (SELECT 1 FROM "_s + b.yearTable(db::tables::Kherid) +
           u" K WHERE K.LadingNo = B.LadingNo AND coalesce(K.Fi, 0) <> 0)"_s;
}

// Ordered by account first so that writeStatement can reset its running balance at each change of
// AccNo; the inner JOIN drops lines whose document has no SanadDate row.
QString statementSql(const db::Books& b)
{
    // AccNo is written as a number: hinfoNumber gives 0 for one that is not.
    return u"SELECT S.SID, S.AccNo, S.Ind, S.LadingNo AS ResidNo, D.Tarikh,"
           " S.Sharh, S.Quantity, S.Weight, S.Fi, coalesce(S.Bed, 0) AS Bed, coalesce(S.Bes, 0) AS Bes FROM "_s +
           b.yearTable(db::tables::Sanads) + u" S JOIN "_s + b.yearTable(db::tables::SanadDate) +
           u" D ON D.SanadNo = S.SanadNo ORDER BY S.AccNo, D.Tarikh, S.LadingNo, S.SID"_s;
}

QString waybillSql(const db::Books& b)
{
    const QString kherid = b.yearTable(db::tables::Kherid);
    // InCount and InWeight sum the waybill's purchase lines, and FWeight sums its sale weights.
    // The LEFT JOIN keeps waybills without a Safi row. Ravesh is 1 when the trimmed Revesh equals
    // the literal in the CASE, and 2 otherwise.
    return u"SELECT B.LadingNo, B.SahebNo, B.Tarikh, B.ResidNo, B.CarNo,"
           " (SELECT sum(Quantity) FROM "_s +
           kherid + u" K WHERE K.LadingNo = B.LadingNo) AS InCount, (SELECT sum(Weight) FROM "_s + kherid +
           u" K WHERE K.LadingNo = B.LadingNo) AS InWeight, B.Weight, B.EndWeight, S.Sood,"
           " S.Safi + coalesce(S.SafiRndVal, 0) AS Safi, B.Keraye, B.P_Takhlie, B.PeyBari, B.P_Dasti,"
           " B.CostMotafarreghe, B.Tozihat, CASE WHEN trim(B.Revesh) = 'ميانگين' THEN 1 ELSE 2 END AS Ravesh,"
           " (SELECT sum(Weight) FROM "_s +
           b.yearTable(db::tables::Foroosh) + u" F WHERE F.LadingNo = B.LadingNo) AS FWeight FROM "_s +
           b.yearTable(db::tables::BarNameh) + u" B LEFT JOIN "_s + b.yearTable(db::tables::Safi) +
           u" S ON S.LadingNo = B.LadingNo WHERE B.LadingNo IN ("_s + openWaybills(b) +
           u") ORDER BY B.LadingNo"_s;
}

QString salesSql(const db::Books& b)
{
    // Sale lines with the same waybill, item and unit price merge into one record with summed
    // quantity, weight and total; the LEFT JOIN keeps lines whose item is missing from Items.
    return u"SELECT F.LadingNo, F.ItemNo, I.ItemName, sum(F.Quantity) AS Quantity, sum(F.Weight) AS Weight,"
           " F.Fi, sum(F.SumFi) AS SumFi FROM "_s +
           b.yearTable(db::tables::Foroosh) + u" F LEFT JOIN "_s + db::tables::Items +
           u" I ON I.ItemNo = F.ItemNo WHERE F.LadingNo IN ("_s + openWaybills(b) +
           u") GROUP BY F.LadingNo, F.ItemNo, I.ItemName, F.Fi ORDER BY F.LadingNo, F.ItemNo, F.Fi"_s;
}

// Holds references to the file, the stop flag and the step callback, so it must not outlive the
// objects passed to its constructor.
class HinfoWriter {
public:
    HinfoWriter(QSaveFile& file, const std::atomic_bool& stop, const std::function<void(int)>& step)
        : m_file(file), m_stop(stop), m_step(step)
    {
    }

    void line(const QString& text) { m_file.write(text.toUtf8() + "\r\n"); }
    // False once the user asked to stop.
    bool record(const QStringList& fields)
    {
        // The record is written and counted before the flag is read, so a stop takes effect after
        // the current record and written() includes that record.
        line(fields.join(HinfoSeparator));
        m_step(++m_written);
        return !m_stop;
    }
    int written() const { return m_written; }

private:
    QSaveFile& m_file;
    const std::atomic_bool& m_stop;
    const std::function<void(int)>& m_step;
    int m_written = 0;
};

bool writeSection(HinfoWriter& w, db::AQuery& q, const QList<Column>& columns)
{
    // Returns false as soon as a record sees the stop flag, leaving the remaining rows unread.
    for (q.open(); !q.Eof(); q.Next())
        if (!w.record(fields(q, columns)))
            return false;
    return true;
}

bool writeStatement(HinfoWriter& w, db::AQuery& q)
{
    QString account;
    qint64 running = 0;
    for (q.open(); !q.Eof(); q.Next()) {
        // The running balance restarts whenever AccNo changes, which depends on statementSql
        // ordering rows by account.
        if (q.AsString(u"AccNo"_s) != account) {
            account = q.AsString(u"AccNo"_s);
            running = 0;
        }
        // Each line's credit minus debit is rounded before it is added. For example, Bed 100 gives
        // −100 (written "100", "بد"), and a following Bes 30 gives −70 (written "70", "بد").
        running += foundation::roundHalfAwayFromZero(q.AsFloat(u"Bes"_s) - q.AsFloat(u"Bed"_s));
        QStringList f = fields(q, sanadColumns);
        f << QString::number(qAbs(running)) << (running < 0 ? u"بد"_s : running > 0 ? u"بس"_s : u"-"_s);
        if (!w.record(f))
            return false;
    }
    return true;
}

} // namespace

QString defaultPhoneExportPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(u"Android/"_s + HinfoFileName);
}

QString hinfoText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QChar(0x064A), QChar(0x06CC)); // ي → ی
    t.replace(QChar(0x0643), QChar(0x06A9)); // ك → ک
    return t.isEmpty() ? u"-"_s : t;
}

QString hinfoNumber(const QVariant& value)
{
    bool ok = false;
    // The value is read through its text, so a numeric string such as " 12.5 " counts, while empty
    // or non-numeric text gives "0".
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok ? foundation::FloatText(d) : u"0"_s;
}

PhoneExportResult writePhoneExport(const db::Books& books, const QString& path, const std::atomic_bool& stop,
                                   const std::function<void(int)>& maximum,
                                   const std::function<void(int)>& step)
{
    db::AQuery statement(books), accounts(books), waybills(books), sales(books), config(books);
    statement.prepare(statementSql(books));
    accounts.prepare(u"SELECT Accno AS AccNo, AccOnvan, MobileNo FROM "_s +
                     books.yearTable(db::tables::Accounts) + u" ORDER BY Accno"_s);
    waybills.prepare(waybillSql(books));
    sales.prepare(salesSql(books));
    config.prepare(u"SELECT T1, T2, T4 FROM "_s + db::tables::Config + u" LIMIT 1"_s);
    // Each section is counted by wrapping its own SQL as a subquery, so the total matches the rows
    // written as long as the data does not change in between.
    const auto count = [&](const QString& sql) {
        return int(db::ScalarInt(books, u"SELECT count(*) FROM ("_s + sql + u") C"_s));
    };
    // The Config record is outside the total and is written without a step or a stop check.
    const int total = count(statementSql(books)) + count(accounts.getSQL()) + count(waybillSql(books)) +
                      count(salesSql(books));
    maximum(total);

    // The target folder is created first; if that fails, a runtime_error is thrown before any file
    // is opened.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error(
            QString(u"پوشه "_s + QFileInfo(path).absolutePath() + u" ساخته نشد"_s).toStdString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QString(u"فايل "_s + path + u" نوشته نشد: "_s + file.errorString()).toStdString());
    HinfoWriter w(file, stop, step);
    w.line(QString::number(total));
    w.line(u"[Sanads]"_s);
    // Each later section starts only while going is true, so a stop also leaves the remaining
    // section headers unwritten.
    bool going = writeStatement(w, statement);
    if (going) {
        w.line(u"[Accounts]"_s);
        going = writeSection(w, accounts, accountColumns);
    }
    if (going) {
        w.line(u"[Barnameh]"_s);
        going = writeSection(w, waybills, waybillColumns);
    }
    if (going) {
        w.line(u"[Foroosh]"_s);
        going = writeSection(w, sales, saleColumns);
    }
    if (!going) {
        // commit is never reached after cancelWriting, so the target path is not replaced; the
        // result reports the records written before the stop.
        file.cancelWriting();
        return {false, w.written()};
    }
    w.line(u"[Config]"_s);
    config.open();
    w.line(fields(config, configColumns).join(HinfoSeparator));
    // The temporary file replaces the target only here; a failed commit throws with the file's
    // error text.
    if (!file.commit())
        throw std::runtime_error(
            QString(u"فايل "_s + path + u" نوشته نشد: "_s + file.errorString()).toStdString());
    return {true, w.written()};
}

} // namespace sms
