// The backup and restore commands of the main window: the two questions before closing, the
// local copy, the chosen-file backup with the removable-drive mark, the restore window, the daily
// backup after a log-on, and the please-wait window while the work runs on its own thread. On
// either engine: with the books on a server the backups are the server's archives.
#include "db/backup_kinds.h"
#include "db/books.h"
#include "db/catalog.h"
#include "db/change_notes.h"
#include "db/company_backup_engine.h"
#include "db/company_database.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema_upgrade.h"
#include "session/program_state.h"
#include "shell/catalog_adapter.h"
#include "shell/forms/backup_commands.h"
#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/new_features_dialog.h"
#include "shell/forms/please_wait_window.h"
#include "shell/forms/restore_dialog.h"
#include "shell/forms/waiting_work.h"
#include "shell/menu_ids.h"
#include "support/backup_probe.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace shell;
using Answer = ui::Prompt::Answer;

namespace {

// This is the working date. The backup names used below are it without the slashes: 1403/06/12
// gives 14030612.
const QString workingDate = u"1403/06/12"_s;
// The message shown after each successful backup. The tests count it to learn how many backups
// were written.
const QString doneText = u"عمليات پشتيبان گيري با موفقيت انجام شد"_s;

// INSERT OR IGNORE keeps a single header row for voucher 1 however often this is called. Each call
// adds one more debit row of the given amount.
void addCash(const db::Books& b, qint64 amount)
{
    db::ExecSQL(b,
                u"INSERT OR IGNORE INTO ac_t_ny$SanadDate1403 (SanadNo, Tarikh) VALUES (1, '1403/01/05')"_s);
    db::ExecSQL(
        b,
        u"INSERT INTO ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type) VALUES (1, '100001', ?, 0, 'D')"_s,
        {amount});
}

// coalesce makes an empty table read 0, so a backup taken before any addCash gives 0 rather than
// null.
qint64 cashOf(const db::Books& b)
{
    return db::ScalarInt(b, u"SELECT coalesce(sum(Bed), 0) FROM ac_t_ny$Sanads1403"_s);
}

// One company in a temporary data folder, the program state on it, and the main window.
struct Desk {
    testsupport::TempBooks temp;
    session::ProgramState state;
    MainWindow window{state};
    QStringList saveDialogFolders; // where each save dialog started
    QString chosenFile;            // what the save dialog answers ("" = cancelled)
    QString pickedFile;            // what the open dialog answers
    // Holds what InstallBackupCommands returns, so the tests can call exitQuestions and set or
    // read the removable-drive mark directly.
    std::shared_ptr<BackupCommands> commands;

    // The dialog lambdas capture this, so a Desk has to stay where it was built. Each test keeps
    // one on its own stack frame.
    Desk()
    {
        state.companyDb = temp.dbName();
        state.workingDateOverride = workingDate;
        state.yearSuffix = u"1403"_s;
        BackupDialogs dialogs;
        // Each call records the folder the dialog starts in and the proposed name, joined by " |
        // ", and answers with chosenFile. An empty chosenFile counts as a cancel.
        dialogs.saveFile = [this](const QString& folder, const QString& proposed) {
            saveDialogFolders.append(folder + u" | "_s + proposed);
            return chosenFile;
        };
        dialogs.openFile = [this](const QString&) { return pickedFile; };
        commands = InstallBackupCommands(window, state, temp.books(), temp.backupEngine(), dialogs);
    }
    // The file a local backup writes: the BackUp folder under the data folder, named after the
    // working date.
    QString localFile() const { return QDir(temp.dataFolder()).filePath(u"BackUp/14030612.bak"_s); }
};

} // namespace

class TstBackupCommands : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test, so that modal handlers left over from one test are cleared before the
    // next one starts.
    void cleanup() { testsupport::forgetPendingModals(); }
    void exitQuestions_data();
    void exitQuestions();
    void closingTheWindowAsksFirst();
    void localCopyTwiceOnADay();
    void chosenFileBackup();
    void restoreReplacesTheOpenCompany();
    void restoreOfABadFileKeepsTheBooks();
    void restoreWindowWithoutCompany();
    void dailyBackupAfterLogOn();
    void f5OfTheCompanyChoiceRestoresTheSelectedCompany();
    void workerKeepsTheWindowResponsive();
    void newFeaturesListByDate();
};

// The first answer is for the backup question and the second for the removable-drive question. A
// Cancel to the first question stops before the second is asked. "yes, cancel" writes the local
// copy but still refuses to close.
void TstBackupCommands::exitQuestions_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("mayClose");
    QTest::addColumn<bool>("localWritten");
    QTest::addColumn<bool>("chosenWritten");
    QTest::newRow("no, no") << QList<Answer>{Answer::No, Answer::No} << true << false << false;
    QTest::newRow("cancel") << QList<Answer>{Answer::Cancel} << false << false << false;
    QTest::newRow("yes, no") << QList<Answer>{Answer::Yes, Answer::No} << true << true << false;
    QTest::newRow("yes, cancel") << QList<Answer>{Answer::Yes, Answer::Cancel} << false << true << false;
    QTest::newRow("no, yes") << QList<Answer>{Answer::No, Answer::Yes} << true << false << true;
    QTest::newRow("yes, yes") << QList<Answer>{Answer::Yes, Answer::Yes} << true << true << true;
}

void TstBackupCommands::exitQuestions()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, mayClose);
    QFETCH(bool, localWritten);
    QFETCH(bool, chosenWritten);
    Desk desk;
    desk.chosenFile = QDir(desk.temp.dataFolder()).filePath(u"flash/mine"_s);
    QDir().mkpath(QFileInfo(desk.chosenFile).absolutePath());
    // The answers are queued in order, and each message the commands show takes the next one.
    testsupport::ScriptedPrompt prompt;
    for (const Answer a : answers)
        prompt.answer(a);

    QCOMPARE(desk.commands->exitQuestions(), mayClose);
    // No answer is left over, so the commands asked exactly as many questions as the row supplies
    // answers.
    QCOMPARE(prompt.pendingAnswers(), 0);
    QCOMPARE(prompt.messages().first().text, BackupCommands::exitBackupQuestion());
    QCOMPARE(prompt.messages().first().buttons, ui::Prompt::Buttons::YesNoCancel);
    // The removable-drive question comes only after the first question got Yes or No.
    if (answers.size() > 1)
        QVERIFY(prompt.texts().contains(BackupCommands::exitRemovableQuestion()));
    QCOMPARE(QFileInfo::exists(desk.localFile()), localWritten);
    QCOMPARE(QFileInfo::exists(desk.chosenFile + u".bak"_s), chosenWritten);
    // One success message per backup written: for example "yes, yes" gives 2.
    QCOMPARE(prompt.texts().count(doneText), int(localWritten) + int(chosenWritten));
    // The mark of the removable drive does not outlive the questions.
    QVERIFY(!desk.commands->removableDriveMark());
}

// close() goes through the same exit questions. A Cancel keeps the window open, and No twice lets
// it close.
void TstBackupCommands::closingTheWindowAsksFirst()
{
    Desk desk;
    testsupport::ScriptedPrompt prompt;
    desk.window.show();
    prompt.answer(Answer::Cancel);
    QVERIFY(!desk.window.close());
    QVERIFY(desk.window.isVisible());
    prompt.answer(Answer::No);
    prompt.answer(Answer::No);
    QVERIFY(desk.window.close());
    QVERIFY(!desk.window.isVisible());
    QCOMPARE(prompt.pendingAnswers(), 0);
}

// Both runs write the same dated file, so the second overwrites the first. It then holds 10 + 5 =
// 15, and the folder contains that single file.
void TstBackupCommands::localCopyTwiceOnADay()
{
    Desk desk;
    testsupport::ScriptedPrompt prompt;
    addCash(desk.temp.books(), 10);
    QVERIFY(desk.window.runCommand(menu::LocalBackup));
    addCash(desk.temp.books(), 5);
    QVERIFY(desk.window.runCommand(menu::LocalBackup));
    QCOMPARE(prompt.texts(), (QStringList{doneText, doneText}));
    // The success message carries a seconds value of 2.
    QCOMPARE(prompt.messages().last().seconds, 2);
    QCOMPARE(QDir(QFileInfo(desk.localFile()).absolutePath()).entryList(QDir::Files),
             QStringList{u"14030612.bak"_s});
    QCOMPARE(cashOf(testsupport::openBackup(desk.temp, desk.localFile())), 15);
}

void TstBackupCommands::chosenFileBackup()
{
    Desk desk;
    testsupport::ScriptedPrompt prompt;
    const QString backUp = db::BackupPlaces(desk.temp.dataFolder()).localFolder();
    // Cancelled: nothing written, nothing said, the mark cleared.
    desk.commands->setRemovableDriveMark(true);
    // chosenFile is still empty, so the save dialog counts as cancelled: no file is written and no
    // message is shown. The mark is still cleared.
    QVERIFY(desk.window.runCommand(menu::Backup));
    QVERIFY(!desk.commands->removableDriveMark());
    QVERIFY(prompt.messages().isEmpty());
    QCOMPARE(desk.saveDialogFolders.size(), 1);
    // The proposed name is the working date without slashes, with no extension; the backup appends
    // .bak.
    QVERIFY(desk.saveDialogFolders.first().endsWith(u" | 14030612"_s));

    // A configured drive that is a folder is where the dialog starts; without the mark it is not.
    const QString drive = QDir(desk.temp.dataFolder()).filePath(u"stick"_s);
    QDir().mkpath(drive);
    desk.state.config.DrvBckUpStr = drive;
    // With the mark set and DrvBckUpStr naming an existing folder, the dialog starts in that
    // folder.
    desk.commands->setRemovableDriveMark(true);
    desk.chosenFile = QDir(drive).filePath(u"14030612"_s);
    QVERIFY(desk.window.runCommand(menu::Backup));
    QCOMPARE(desk.saveDialogFolders.at(1), drive + u" | 14030612"_s);
    QVERIFY(QFileInfo::exists(desk.chosenFile + u".bak"_s));
    // No cash has been added in this test, so the backup reads 0.
    QCOMPARE(cashOf(testsupport::openBackup(desk.temp, desk.chosenFile + u".bak"_s)), 0);
    QCOMPARE(prompt.texts(), QStringList{doneText});
    // The previous run cleared the mark, so this dialog starts in the local BackUp folder even
    // though DrvBckUpStr is still set.
    QVERIFY(desk.window.runCommand(menu::Backup));
    QCOMPARE(desk.saveDialogFolders.at(2), backUp + u" | 14030612"_s);
}

void TstBackupCommands::restoreReplacesTheOpenCompany()
{
    Desk desk;
    const db::Books& books = desk.temp.books();
    // The books are upgraded before the backup is taken, so the backup and the open company share
    // a layout.
    db::upgradeCompany(books, {workingDate, false});
    addCash(books, 400);
    const QString file = QDir(desk.temp.dataFolder()).filePath(u"before.bak"_s);
    // The backup holds 400. The 11 added afterwards must vanish once the restore is done.
    desk.temp.backupEngine().source(desk.temp.dbName()).write(file);
    addCash(books, 11);
    desk.pickedFile = file;

    testsupport::ScriptedPrompt prompt;
    // The two Yes answers go to the two questions asked before the restore window opens.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    QString shownName;
    // The handler runs when a modal window appears and then sets the flag that QTRY_VERIFY waits
    // on. The window title is read while the dialog is still open.
    auto closed = testsupport::whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<RestoreDialog*>(w);
        QVERIFY(dialog);
        shownName = dialog->windowTitle();
        dialog->restoreButton()->click();
    });
    QVERIFY(desk.window.runCommand(menu::Restore));
    QTRY_VERIFY(*closed);
    QCOMPARE(shownName, u"بازیابی اطلاعات"_s);
    QCOMPARE(prompt.lastText(), u"عمليات بازيابي با موفقيت انجام شد"_s);
    // The same connection now reads the restored books.
    QVERIFY(books.connection().isOpen());
    QCOMPARE(cashOf(books), 400);
    QCOMPARE(desk.state.yearSuffix, u"1403"_s);
    // The replaced books are kept aside as exactly one copy.
    const QStringList aside = testsupport::keptAside(desk.temp);
    QCOMPARE(aside.size(), 1);
}

void TstBackupCommands::restoreOfABadFileKeepsTheBooks()
{
    Desk desk;
    const db::Books& books = desk.temp.books();
    addCash(books, 70);
    desk.pickedFile = QDir(desk.temp.dataFolder()).filePath(u"nothing.bak"_s);
    // The file is 8192 bytes of 'x', not a backup the engine can read.
    QFile junk(desk.pickedFile);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();

    testsupport::ScriptedPrompt prompt;
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    auto dialogDone = testsupport::whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<RestoreDialog*>(w);
        QVERIFY(dialog);
        // The restore is refused and the window stays open, so the handler has to reject it to let
        // runCommand return.
        dialog->restoreButton()->click(); // refused: the window stays
        QVERIFY(dialog->isVisible());
        dialog->reject();
    });
    QVERIFY(desk.window.runCommand(menu::Restore));
    QTRY_VERIFY(*dialogDone);
    // The error message names the file as not being a backup. The books keep their 70.
    QVERIFY2(prompt.lastText().contains(u"فايل پشتيبان اطلاعات نيست"_s), qPrintable(prompt.lastText()));
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    QCOMPARE(cashOf(books), 70);

    // Either question answered No: no window at all.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    QVERIFY(desk.window.runCommand(menu::Restore));
    QCOMPARE(prompt.pendingAnswers(), 0);
}

void TstBackupCommands::restoreWindowWithoutCompany()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    bool asked = false;
    // The company name and display name are empty. The braces hold the working date, the file
    // asker, and two empty members.
    RestoreDialog dialog(temp.backupEngine(), QString(), QString(),
                         {workingDate,
                          [&](const QString&) {
                              asked = true;
                              return QString();
                          },
                          {},
                          {}});
    // Without a company the dialog reports noCompanyText before it asks for a file, so the asker
    // never runs.
    dialog.restoreButton()->click();
    QCOMPARE(prompt.lastText(), RestoreDialog::noCompanyText());
    QCOMPARE(prompt.last().title, u"برنامه کلواران"_s);
    QVERIFY(!asked);
}

void TstBackupCommands::dailyBackupAfterLogOn()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addCash(temp.books(), 25);
    // The daily backup goes to AutoBack/<date>.abak under the data folder, with a .abak extension
    // unlike the manual backups.
    DailyBackupAfterLogOn(temp.backupEngine(), temp.dbName(), workingDate);
    QCOMPARE(prompt.texts(), QStringList{doneText});
    const QString daily = QDir(temp.dataFolder()).filePath(u"AutoBack/14030612.abak"_s);
    QVERIFY(QFileInfo::exists(daily));
    QCOMPARE(cashOf(testsupport::openBackup(temp, daily)), 25);
    // The day has its backup: the next log-on writes none and says nothing.
    addCash(temp.books(), 5);
    // A file for the day already exists, so the second call writes nothing and shows nothing. The
    // backup still reads 25, not 30.
    DailyBackupAfterLogOn(temp.backupEngine(), temp.dbName(), workingDate);
    QCOMPARE(prompt.texts(), QStringList{doneText});
    QCOMPARE(cashOf(testsupport::openBackup(temp, daily)), 25);
}

void TstBackupCommands::f5OfTheCompanyChoiceRestoresTheSelectedCompany()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    const db::Engine& engine = temp.bookEngine();
    db::Catalog catalog(engine, u"1403"_s);
    CatalogAdapter companies(catalog);
    session::ProgramState state;
    CompanyChoiceDialog window(state, companies);
    // The name asker supplies the new company's name, so clicking New creates a second company and
    // puts its database name in state.companyDb.
    window.setNameAsker([] { return u"شعبه دوم"_s; });
    window.newButton()->click();
    const QString second = state.companyDb;
    QVERIFY(second != temp.dbName());

    // A backup of the first company, restored over the second from the choice window.
    addCash(temp.books(), 321);
    const QString file = QDir(temp.dataFolder()).filePath(u"first.bak"_s);
    temp.backupEngine().source(temp.dbName()).write(file);
    QStringList opened;
    // F5 hands the selected company's database name and display name to this opener. Here the
    // opener runs a restore of the first company's backup over them.
    window.setRestoreOpener([&](const QString& dbName, const QString& displayName) {
        opened.append(dbName + u" | "_s + displayName);
        RestoreDialog dialog(temp.backupEngine(), dbName, displayName,
                             {workingDate, [&](const QString&) { return file; }, {}, {}});
        QCOMPARE(dialog.companyList()->currentText(), u"شعبه دوم"_s);
        dialog.restoreButton()->click();
        QVERIFY(dialog.restored());
    });
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(opened, QStringList{second + u" | شعبه دوم"_s});
    QCOMPARE(cashOf(db::openCompanyBooks(engine, second)), 321);
    QCOMPARE(prompt.lastText(), u"عمليات بازيابي با موفقيت انجام شد"_s);
}

void TstBackupCommands::workerKeepsTheWindowResponsive()
{
    // While the work runs on its thread, the user-interface thread keeps handling events: a timer
    // fires and finds the please-wait window up, its progress moving.
    int ticks = 0;
    QString shownText;
    int highestProgress = -1;
    QTimer timer;
    // Every 5 ms the timer looks for a visible please-wait window. It records that window's text
    // and the highest progress value seen.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<PleaseWaitWindow*>(w);
            if (wait && wait->isVisible()) {
                shownText = wait->textLabel()->text();
                highestProgress = qMax(highestProgress, wait->progressBar()->value());
            }
        }
    });
    timer.start(5);
    // With a null parent, run returns only after the work finishes. It returns an empty string on
    // success.
    const QString error =
        WaitingWork::run(nullptr, PleaseWaitWindow::Face::Long, [](const db::CopyProgress& p) {
            // Eleven steps of 30 ms take about 330 ms, which leaves room for far more than the 10
            // ticks required.
            for (int i = 0; i <= 10; ++i) {
                p(i, 10);
                QThread::msleep(30);
            }
        });
    QVERIFY(error.isEmpty());
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(shownText, PleaseWaitWindow::longText());
    // The steps report i of 10, and the bar has to be seen at 80 or more while visible.
    QVERIFY2(highestProgress >= 80, qPrintable(QString::number(highestProgress)));

    // A db::Error thrown inside the work comes back as run's returned text.
    const QString failed = WaitingWork::run(nullptr, PleaseWaitWindow::Face::Short,
                                            [](const db::CopyProgress&) { throw db::Error(u"دلیل"_s); });
    QCOMPARE(failed, u"دلیل"_s);
}

void TstBackupCommands::newFeaturesListByDate()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    // The first two program notes are stored under 1402/01/01. The upgrade is left to add the rest
    // under the working date.
    db::ExecSQL(
        b,
        u"INSERT INTO pb_t_nn$Changes (ID, Tarikh, Sharh, IsLast, status) VALUES (1, '1402/01/01', ?, 1, 1), "
        u"(2, '1402/01/01', ?, 1, 1)"_s,
        {db::programChangeNotes().at(0), db::programChangeNotes().at(1)});
    // The upgrade reports that it added new features.
    QVERIFY(db::upgradeCompany(b, {workingDate, false}).newFeatures);
    NewFeaturesDialog list(b, u"1404/01/01"_s);
    QCOMPARE(list.windowTitle(), u"نمايش موارد اضافه شده به نرم افزار"_s);
    // The newest date first, with its notes in order.
    QCOMPARE(list.dateBox()->text(), workingDate);
    // The two notes inserted above are not added again, so the newest date lists every other note.
    const int added = int(db::programChangeNotes().size()) - 2;
    QCOMPARE(list.notesGrid()->rowCount(), added);
    // The first row of the newest date shows ID 3, which is the third note in programChangeNotes.
    QCOMPARE(list.notesGrid()->item(0, 0)->text(), u"3"_s);
    QCOMPARE(list.notesGrid()->item(0, 1)->text(), db::programChangeNotes().at(2));
    // F3 steps back to an earlier date, where the two older notes are shown. F4 returns to the
    // newest date.
    QTest::keyClick(&list, Qt::Key_F3);
    QCOMPARE(list.dateBox()->text(), u"1402/01/01"_s);
    QCOMPARE(list.notesGrid()->rowCount(), 2);
    QTest::keyClick(&list, Qt::Key_F3); // no earlier date: stays
    QCOMPARE(list.dateBox()->text(), u"1402/01/01"_s);
    QTest::keyClick(&list, Qt::Key_F4);
    QCOMPARE(list.dateBox()->text(), workingDate);
    QCOMPARE(list.notesGrid()->rowCount(), added);
}

QTEST_MAIN(TstBackupCommands)
#include "tst_backup_commands.moc"
