// The fiscal-year commands of the main window and their year window: a new year, a change of
// year, deleting the oldest year.
#include "accounting/new_fiscal_year.h"
#include "accounting/year_fixture.h"
#include "db/fiscal_years.h"
#include "session/program_state.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/forms/year_commands.h"
#include "shell/forms/year_dialog.h"
#include "shell/menu_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace shell;
using Answer = ui::Prompt::Answer;

namespace {

// A company on 1403, the program state on it, the main window and the year commands, whose year
// window answers `answer`.
struct Desk {
    testsupport::TempBooks temp;
    session::ProgramState state;
    MainWindow window{state};
    // The scripted reply of the year window, returned to every command that asks for a year.
    YearAnswer answer;
    // The modes the year window was asked in, in order, one entry per call.
    QList<YearDialog::Mode> asked;
    QString booksHandedOn; // the year of the books the other commands received
    // Holds the installed commands for as long as the desk lives.
    std::shared_ptr<YearCommands> commands;

    // The default working date lies at the end of fiscal year 1403, which the tests' new year 1404
    // follows.
    explicit Desk(const QString& workingDate = u"1403/12/28"_s)
    {
        state.companyDb = temp.dbName();
        state.workingDateOverride = workingDate;
        state.yearSuffix = u"1403"_s;
        // The callback records the year of the books passed on to the other commands after a year
        // change.
        commands = InstallYearCommands(window, state, temp.books(), temp.dataFolder(),
                                       [this](const db::Books& b) { booksHandedOn = b.yearSuffix(); });
        // The real year window is replaced by the scripted `answer`. Each call's mode is recorded,
        // and the list and current year passed in are ignored.
        commands->setAskYear([this](YearDialog::Mode mode, const QStringList&, const QString&) {
            asked.append(mode);
            return answer;
        });
    }
    QStringList autoBackups() const
    {
        // Lists the files in the AutoBack folder of the data folder, where the year commands leave
        // their backups.
        return QDir(temp.dataFolder() + u"/AutoBack"_s).entryList(QDir::Files);
    }
    // Opens a child window in the main window's desk, so the tests can check that a year command
    // closes every open screen.
    void openAScreen() { window.ShowChild(new QWidget); }
};

} // namespace

class TestYearCommands : public QObject {
    Q_OBJECT

private slots:
    void acceptedYear_data();
    void acceptedYear();
    void listModeRefusesTheEmptyEntry();
    void enterInTheCheckBoxGoesToConfirm();
    void newYearMovesTheProgramOntoIt();
    void newYearStopsAtEachNo_data();
    void newYearStopsAtEachNo();
    void newYearRefusedBeforeAnythingIsWritten();
    void changeYearClosesTheScreens();
    void deleteYear_data();
    void deleteYear();
};

void TestYearCommands::acceptedYear_data()
{
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("year");
    // When the box is shown, 1404 and 1381 are accepted; 1380, 1499 and 0 give an empty year.
    QTest::newRow("typed 1404") << true << u"1404"_s << QString() << u"1404"_s;
    QTest::newRow("typed 1381") << true << u"1381"_s << QString() << u"1381"_s;
    QTest::newRow("typed 1380") << true << u"1380"_s << QString() << QString();
    QTest::newRow("typed 1499") << true << u"1499"_s << QString() << QString();
    QTest::newRow("typed 0") << true << u"0"_s << QString() << QString();
    // In list mode the typed text is ignored and the chosen entry is returned; the empty entry
    // gives an empty year.
    QTest::newRow("list: a year") << false << u"0"_s << u"1402"_s << u"1402"_s;
    QTest::newRow("list: the empty entry") << false << u"0"_s << QString() << QString();
}

void TestYearCommands::acceptedYear()
{
    QFETCH(bool, boxShown);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, year);
    QCOMPARE(YearDialog::acceptedYear(boxShown, typed, chosen), year);
}

void TestYearCommands::listModeRefusesTheEmptyEntry()
{
    testsupport::ScriptedPrompt prompt;
    // Although 1404 is passed as the current year, the list opens on its empty first entry.
    YearDialog dialog(YearDialog::Mode::List, {QString(), u"1404"_s, u"1403"_s}, u"1404"_s);
    QVERIFY(dialog.yearList()->isVisibleTo(&dialog) && dialog.saveBox()->isVisibleTo(&dialog));
    QVERIFY(!dialog.yearBox()->isVisibleTo(&dialog));
    QCOMPARE(dialog.yearList()->currentText(), QString());
    // Confirming the empty entry shows an error and does not accept the window.
    dialog.okButton()->click();
    QCOMPARE(prompt.lastText(), u"سال وارد شده صحيح نمي باشد"_s);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.year(), QString());

    dialog.yearList()->setCurrentIndex(2);
    dialog.saveBox()->setChecked(true);
    dialog.okButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.year(), u"1403"_s);
    QVERIFY(dialog.saveAsDefault());

    // Oldest mode shows only the year it was given, in a read-only box.
    YearDialog oldest(YearDialog::Mode::Oldest, {}, u"1401"_s);
    QVERIFY(oldest.yearBox()->isReadOnly());
    QCOMPARE(oldest.yearBox()->text(), u"1401"_s);
}

void TestYearCommands::enterInTheCheckBoxGoesToConfirm()
{
    YearDialog dialog(YearDialog::Mode::List, {QString(), u"1403"_s}, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    dialog.saveBox()->setFocus();
    // Return in the check box moves the focus to OK and must not close the window.
    QTest::keyClick(dialog.saveBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.okButton());
    QVERIFY(dialog.isVisible());
}

void TestYearCommands::newYearMovesTheProgramOntoIt()
{
    testsupport::ScriptedPrompt prompt;
    Desk desk;
    yearfixture::fillYear(desk.temp.books());
    desk.answer = {u"1404"_s, false};
    desk.openAScreen();
    // Two yes answers, one for each question of the command, in order.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    QVERIFY(desk.window.runCommand(menu::NewFiscalYear));

    QCOMPARE(desk.asked, QList<YearDialog::Mode>{YearDialog::Mode::Typed});
    QCOMPARE(prompt.messages().at(0).text, u"آيا شما مايل به ايجاد سال مالي جديد هستيد؟"_s);
    QCOMPARE(prompt.messages().at(1).title, u"کلواران"_s);
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
    QCOMPARE(prompt.lastText(), u"عمليات با موفقيت به پايان رسيد"_s);
    QCOMPARE(prompt.last().seconds, 3);
    QCOMPARE(desk.autoBackups().size(), 1);
    // The backup name holds the working date without its slashes: "1403/12/28" gives
    // "Year14031228".
    QVERIFY(desk.autoBackups().first().startsWith(u"Year14031228"_s));
    QCOMPARE(desk.state.yearSuffix, u"1404"_s);
    QCOMPARE(desk.booksHandedOn, u"1404"_s);
    QCOMPARE(db::readCurrentYear(desk.temp.books()), u"1404"_s);
    // The screen opened before the command has been closed.
    QVERIFY(desk.window.desk()->subWindowList().isEmpty());
}

void TestYearCommands::newYearStopsAtEachNo_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QString>("year");
    // The rows cover: a refusal at the first question before the year window opens, a cancelled
    // year window (empty year), and a refusal at the question after the year window.
    QTest::newRow("no to the first question") << QList<Answer>{Answer::No} << u"1404"_s;
    QTest::newRow("the year window cancelled") << QList<Answer>{Answer::Yes} << QString();
    QTest::newRow("no to the last question") << QList<Answer>{Answer::Yes, Answer::No} << u"1404"_s;
}

void TestYearCommands::newYearStopsAtEachNo()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, year);
    testsupport::ScriptedPrompt prompt;
    Desk desk;
    desk.answer = {year, false};
    for (Answer a : answers)
        prompt.answer(a);
    desk.window.runCommand(menu::NewFiscalYear);
    // Every scripted answer was used and no question went unanswered, so the command asked exactly
    // as many questions as each row lists.
    QCOMPARE(prompt.pendingAnswers(), 0);
    QVERIFY(!prompt.unansweredQuestion());
    // In every row the books still hold only 1403, and no backup was taken.
    QCOMPARE(db::existingYears(desk.temp.books()), QStringList{u"1403"_s});
    QVERIFY(desk.autoBackups().isEmpty());
    QCOMPARE(desk.state.yearSuffix, u"1403"_s);
}

void TestYearCommands::newYearRefusedBeforeAnythingIsWritten()
{
    testsupport::ScriptedPrompt prompt;
    // With a working date in 1402, creating 1404 is refused, and the message names 1403 as the
    // limit.
    Desk desk(u"1402/10/01"_s);
    desk.answer = {u"1404"_s, false};
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    desk.window.runCommand(menu::NewFiscalYear);
    QCOMPARE(prompt.lastText(), u"شما در اين تاريخ مجاز به ايجاد سالي فراتر از  1403 نيستيد"_s);
    QCOMPARE(db::existingYears(desk.temp.books()), QStringList{u"1403"_s});
    QVERIFY(desk.autoBackups().isEmpty());
}

void TestYearCommands::changeYearClosesTheScreens()
{
    testsupport::ScriptedPrompt prompt;
    Desk desk;
    // Year 1404 is created directly, so the change command has a year to move to.
    accounting::NewFiscalYear(desk.temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    desk.openAScreen();
    desk.answer = {u"1404"_s, true};
    QVERIFY(desk.window.runCommand(menu::ChangeFiscalYear));
    QCOMPARE(desk.asked, QList<YearDialog::Mode>{YearDialog::Mode::List});
    QCOMPARE(desk.state.yearSuffix, u"1404"_s);
    QCOMPARE(desk.booksHandedOn, u"1404"_s);
    QVERIFY(desk.window.desk()->subWindowList().isEmpty());

    // 1384 is not one of the books' years, so the change is refused and the program stays on 1404.
    desk.answer = {u"1384"_s, false};
    desk.window.runCommand(menu::ChangeFiscalYear);
    QCOMPARE(prompt.lastText(), u"تاريخ نامعتبر"_s);
    QCOMPARE(desk.state.yearSuffix, u"1404"_s);
}

void TestYearCommands::deleteYear_data()
{
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<QStringList>("yearsAfter");
    QTest::addColumn<QString>("message");
    QTest::newRow("the oldest, not in use")
        << u"1404"_s << QStringList{u"1404"_s} << u"عمليات با موفقيت به پايان رسيد"_s;
    QTest::newRow("the year in use") << u"1403"_s << QStringList{u"1403"_s, u"1404"_s}
                                     << u"شما قادر به حذف سالي که در آن هستيد نمي باشيد"_s;
}

void TestYearCommands::deleteYear()
{
    QFETCH(QString, inUse);
    QFETCH(QStringList, yearsAfter);
    QFETCH(QString, message);
    testsupport::ScriptedPrompt prompt;
    Desk desk;
    accounting::NewFiscalYear(desk.temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    desk.answer = {u"1403"_s, false};
    // For the first row, the program first moves onto 1404, so that the oldest year, 1403, is no
    // longer the one in use.
    if (inUse == u"1404"_s) {
        desk.answer = {u"1404"_s, false};
        desk.window.runCommand(menu::ChangeFiscalYear);
        desk.answer = {u"1403"_s, false};
    }
    // The change command's call is dropped from the record, so only the delete command's mode is
    // checked.
    desk.asked.clear();
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    desk.window.runCommand(menu::DeleteFiscalYear);
    QCOMPARE(desk.asked, QList<YearDialog::Mode>{YearDialog::Mode::Oldest});
    QCOMPARE(prompt.lastText(), message);
    QCOMPARE(db::existingYears(desk.temp.books()), yearsAfter);
    const bool deleted = yearsAfter.size() == 1;
    // A backup named after the deleted year is left only when the delete went through.
    QCOMPARE(desk.autoBackups().filter(u"DelYear1403_"_s).size(), deleted ? 1 : 0);
}

QTEST_MAIN(TestYearCommands)
#include "tst_year_commands.moc"
