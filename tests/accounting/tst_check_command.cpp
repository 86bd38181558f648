// `kelvaran-cli check COMPANY [YEAR]` run as a process on a temporary company.
#include "balance_rows.h"
#include "support/temp_books.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// status stays -1 when runCli gives up or the process crashes, so no expected exit code (0, 1 or
// 2) can match by accident.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Starts kelvaran-cli one directory above the test binary's directory, with temp.cliArguments()
// placed before the command words. If it runs past 60 seconds it returns an empty Run, so every
// comparison in check() fails instead of hanging the suite.
Run runCli(const testsupport::TempBooks& temp, const QStringList& arguments)
{
    QProcess p;
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"../kelvaran-cli"_s),
            temp.cliArguments() + arguments);
    if (!p.waitForFinished(60000))
        return {};
    // The exit code is used only on a normal exit; a crash gives -1. Both streams are decoded as
    // UTF-8 to match the Persian messages.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
};

void TestCheckCommand::check_data()
{
    QTest::addColumn<bool>("unbalancedDay");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString clean = u"هيچگونه مغايرتي پيدا نگرديد.\n"_s;
    const QString found =
        u"- دريافت و پرداخت در تاريخهاي (1403/05/05) اشکال دارد. روی فرم همان تاریخ F2 بزنید\n"_s;
    QTest::newRow("clean, current year") << false << QStringList{u"Kelvaran1"_s} << 0 << clean << QString();
    QTest::newRow("clean, year given")
        << false << QStringList{u"Kelvaran1"_s, u"1403"_s} << 0 << clean << QString();
    // Only this row writes the unbalanced line, so the message naming 1403/05/05 on stderr must
    // come from it, with status 1 and nothing on stdout.
    QTest::newRow("a fault found") << true << QStringList{u"Kelvaran1"_s} << 1 << QString() << found;
    QTest::newRow("a year the books lack") << false << QStringList{u"Kelvaran1"_s, u"1399"_s} << 1
                                           << QString() << u"سال مالي 1399 در اين دفتر نيست.\n"_s;
    QTest::newRow("a company that is not there")
        << false << QStringList{u"Kelvaran9"_s} << 1 << QString() << u"دفتر «Kelvaran9» پيدا نشد.\n"_s;
    // Too many words is the only case with status 2, which keeps a usage error apart from the
    // status 1 of a fault or of a missing year or company.
    QTest::newRow("too many words") << false << QStringList{u"Kelvaran1"_s, u"1403"_s, u"x"_s} << 2
                                    << QString() << u"usage: check COMPANY [YEAR]\n"_s;
}

void TestCheckCommand::check()
{
    QFETCH(bool, unbalancedDay);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    testsupport::TempBooks temp;
    testrows::addAccount(temp.books(), u"300002"_s, u"مشتري"_s);
    // The only line on 1403/05/05 has 500 on the Bes side and nothing on the Bed side. The
    // expected message names that date.
    if (unbalancedDay)
        testrows::addLine(temp.books(), u"1403/05/05"_s, u"300002"_s, 0, 500, u"D"_s, 100001);
    const Run run = runCli(temp, QStringList{u"check"_s} + arguments);
    // stderr is compared first, so a failing run shows the tool's own message before the status.
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_check_command.moc"
