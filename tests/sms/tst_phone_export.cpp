// The file for the phone application: its layout against a checked-in file, the field rules, and
// a stopped export leaving nothing behind.
#include "sms_fixture.h"

#include "sms/phone_export.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPhoneExport : public QObject {
    Q_OBJECT

private slots:
    void fileEqualsTheCheckedInOne();
    void fields_data();
    void fields();
    void stoppedExportLeavesNoFile();
    void defaultPath();
};

void TestPhoneExport::fileEqualsTheCheckedInOne()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Android/KelvaranAND.hinfo"_s);
    int maximum = -1;
    int steps = 0;
    // The run is given false as its stop flag, so it is never asked to stop. The first callback
    // receives the maximum and the second is called once for each record.
    const sms::PhoneExportResult r = sms::writePhoneExport(
        temp.books(), path, false, [&](int m) { maximum = m; }, [&](int) { ++steps; });
    QVERIFY(r.written);
    // 8 journal lines, 40 accounts (the fixed ones a new company gets and the fixture's four), the
    // settled waybill 7 (8 is still open) and its 2 sales lines grouped by item and price.
    QCOMPARE(maximum, 51);
    // Each record written triggers one step, so the step count, the maximum and the reported
    // record count all agree.
    QCOMPARE(steps, maximum);
    QCOMPARE(r.records, maximum);

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray actual = written.readAll();
    const QString expectedPath = QFINDTESTDATA("tst_phone_export_expected.hinfo");
    QVERIFY2(!expectedPath.isEmpty(), "tst_phone_export_expected.hinfo is missing");
    QFile expected(expectedPath);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray wanted = expected.readAll();
    // The line-by-line comparison runs only when the files differ. The final size check catches
    // extra lines after the shared part.
    if (actual != wanted) {
        // Line by line, so a difference is readable.
        const QList<QByteArray> a = actual.split('\n');
        const QList<QByteArray> e = wanted.split('\n');
        for (qsizetype i = 0; i < qMin(a.size(), e.size()); ++i)
            QCOMPARE(QString::fromUtf8(a.at(i)), QString::fromUtf8(e.at(i)));
        QCOMPARE(a.size(), e.size());
    }
    // The file starts with the record count on its own CRLF-ended line, followed directly by the
    // [Sanads] section header.
    QVERIFY(actual.startsWith(QByteArray(QByteArray::number(maximum) + "\r\n[Sanads]\r\n")));
}

void TestPhoneExport::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<QString>("asNumber");
    // hinfoText trims the text and maps the Arabic letter forms to the Persian ones. A blank field
    // becomes "-". A non-numeric text gives "0" from hinfoNumber.
    QTest::newRow("arabic yeh and kaf") << u" كيك "_s << u"کیک"_s << u"0"_s;
    QTest::newRow("empty") << u"  "_s << u"-"_s << u"0"_s;
    QTest::newRow("whole number") << u"300002"_s << u"300002"_s << u"300002"_s;
    // hinfoNumber drops the trailing zero, so 400.50 becomes 400.5. A comma is not read as a
    // decimal point, so 400,5 is not a number and gives "0".
    QTest::newRow("fraction") << u"400.50"_s << u"400.50"_s << u"400.5"_s;
    QTest::newRow("comma is no decimal point") << u"400,5"_s << u"400,5"_s << u"0"_s;
}

void TestPhoneExport::fields()
{
    QFETCH(QString, text);
    QFETCH(QString, asText);
    QFETCH(QString, asNumber);
    QCOMPARE(sms::hinfoText(text), asText);
    QCOMPARE(sms::hinfoNumber(text), asNumber);
}

void TestPhoneExport::stoppedExportLeavesNoFile()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"KelvaranAND.hinfo"_s);
    std::atomic_bool stop = false;
    // The progress callback raises the stop flag once 3 records have been written. The run
    // therefore reports 3 records and writes nothing.
    const sms::PhoneExportResult r = sms::writePhoneExport(
        temp.books(), path, stop, [](int) {}, [&](int written) { stop = written >= 3; });
    QVERIFY(!r.written);
    QCOMPARE(r.records, 3);
    // The directory must hold no file at all, so no partial or temporary file is left behind
    // either.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestPhoneExport::defaultPath()
{
    // The export path is the given folder followed by Android/ and the file name.
    QCOMPARE(sms::defaultPhoneExportPath(u"/data"_s), u"/data/Android/KelvaranAND.hinfo"_s);
}

QTEST_GUILESS_MAIN(TestPhoneExport)
#include "tst_phone_export.moc"
