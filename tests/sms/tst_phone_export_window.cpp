// The window of the export to the phone: a run to the end opens the folder and closes, a path
// that cannot be written is reported and another one chosen, and closing the window during a
// long run asks, stops it and leaves no file.
#include "sms_fixture.h"

#include "support/scripted_prompt.h"

#include "sms/forms/phone_export_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Answer = ui::Prompt::Answer;

class TestPhoneExportWindow : public QObject {
    Q_OBJECT

private slots:
    void runsToTheEndAndOpensTheFolder();
    void unwritablePathThenAnotherOne();
    void closingDuringTheRunStopsIt();
};

void TestPhoneExportWindow::runsToTheEndAndOpensTheFolder()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Android/KelvaranAND.hinfo"_s);
    sms::forms::PhoneExportWindow window(temp.books(), path);
    QString opened;
    // openFolder is replaced so that the folder is captured instead of opened. The test expects it
    // to be the parent folder of the written file.
    window.openFolder = [&opened](const QString& folder) { opened = folder; };
    QCOMPARE(window.windowTitle(), u"خروجی به گوشی اندروید"_s);
    window.show();
    // The window starts the export by itself once shown and hides when it is done. The test waits
    // up to 10 s for that.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(path));
    QCOMPARE(opened, dir.filePath(u"Android"_s));
    QCOMPARE(prompt.texts(), QStringList{u"عمليات با موفقيت به پايان رسيد"_s});
    // 51 is the same record count that the export test expects for this fixture. The bar ends
    // full.
    QCOMPARE(window.progressBar()->maximum(), 51);
    QCOMPARE(window.progressBar()->value(), 51);
}

void TestPhoneExportWindow::unwritablePathThenAnotherOne()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    // A plain file named blocker stands where the folder blocker/ would be, so the first write
    // cannot create its folder and fails.
    QFile blocker(dir.filePath(u"blocker"_s)); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    sms::forms::PhoneExportWindow window(temp.books(), dir.filePath(u"blocker/KelvaranAND.hinfo"_s));
    window.openFolder = [](const QString&) {};
    QStringList offered;
    // The first call returns an empty path, as if the save dialog had been cancelled. The second
    // call returns other.hinfo. offered records what the window suggested each time.
    window.choosePath = [&](const QString& current) {
        offered.append(current);
        return offered.size() == 1 ? QString() : dir.filePath(u"other.hinfo"_s);
    };
    window.show();
    // After the failed write, exactly one prompt has been shown, and it is an error. The window
    // stays open with the file button enabled.
    QTRY_VERIFY_WITH_TIMEOUT(prompt.messages().size() == 1, 10000);
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    QCOMPARE(window.statusLabel()->text(), u"خطا در عمليات !"_s);
    QVERIFY(window.isVisible());
    QVERIFY(window.fileButton()->isEnabled());

    // The empty path from the first choosePath call makes the window ask for a path and stay open
    // without running.
    QTest::mouseClick(window.fileButton(), Qt::LeftButton); // the save dialog was cancelled
    QCOMPARE(prompt.lastText(), u"مسير ذخيره فايل را مشخص نماييد"_s);
    QVERIFY(window.isVisible());
    // The second click gets other.hinfo, so the export runs to the end and the window closes.
    QTest::mouseClick(window.fileButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QCOMPARE(offered.size(), 2);
    QVERIFY(QFile::exists(dir.filePath(u"other.hinfo"_s)));
    QCOMPARE(prompt.lastText(), u"عمليات با موفقيت به پايان رسيد"_s);
}

void TestPhoneExportWindow::closingDuringTheRunStopsIt()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    // Enough journal lines that the run is still going when the window is closed.
    db::ExecSQL(temp.books(),
                u"INSERT INTO "_s + temp.books().yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, Type)"
                    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"
                    " SELECT 2, '300002', 'سطر ' || i, i, 0, 'T' FROM n"_s);
    testsupport::ScriptedPrompt prompt;
    // The queued Yes answers the question that closing the window asks during a run.
    prompt.answer(Answer::Yes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"KelvaranAND.hinfo"_s);
    sms::forms::PhoneExportWindow window(temp.books(), path);
    // QFAIL inside the callback fails the test if the stopped run ever tries to open the folder.
    window.openFolder = [](const QString&) { QFAIL("a stopped export opens no folder"); };
    window.show();
    // The test takes an enabled stop button as the sign that the run is under way, and only then
    // closes the window.
    QTRY_VERIFY_WITH_TIMEOUT(window.stopButton()->isEnabled(), 10000);
    window.close();
    // The question's two lines are joined by a single \r.
    QCOMPARE(prompt.messages().first().text,
             u"برنامه در حال ساخت فايل خروجي مي باشد"_s + u'\r' + u"عمليات متوقف شود ؟"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QCOMPARE(prompt.lastText(), u"عمليات توسط کاربر متوقف شد"_s);
    // The stopped run must leave neither the target file nor any other file in the directory.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestPhoneExportWindow)
#include "tst_phone_export_window.moc"
