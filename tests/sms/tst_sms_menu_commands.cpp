// The SMS menu commands: the daily credit statement's dialog in its two SMS entries handing its
// range to the account-selection screen, free text through the phone application, buying credit,
// and the phone's wireless network when NetworkManager is missing.
#include "sms_fixture.h"

#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"

#include "accounting/forms/balance_commands.h"
#include "report/forms/account_range_dialog.h"
#include "session/program_state.h"
#include "shell/forms/main_window.h"
#include "shell/forms/sms_menu_commands.h"
#include "shell/menu_ids.h"
#include "sms/forms/recipient_selection_screen.h"
#include "sms/forms/sms_commands.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using sms::RecipientMode;

namespace {

// Records what the replaced showSelection hook saw instead of showing the screen: whether it
// opened, its request, the account numbers of its visible rows in order, and whether its summary
// box was visible.
struct Shown {
    bool opened = false;
    sms::RecipientRequest request;
    QStringList accounts;
    bool summaryShown = false;
};

// Builds a phone-application setup with the given phone address; the provider address is fixed,
// and the credit row expects exactly that address to be opened.
sms::forms::SendSetup setupWith(const QString& phoneAddress)
{
    sms::forms::SendSetup setup;
    setup.settings.kind = sms::ChannelKind::PhoneApp;
    setup.settings.phoneAddress = phoneAddress;
    setup.settings.providerAddress = u"https://sms.example.ir"_s;
    return setup;
}

} // namespace

class TestSmsMenuCommands : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs cleanup after every test function, so modal handlers a test registered but never
    // triggered are dropped before the next test.
    void cleanup() { testsupport::forgetPendingModals(); }
    void rangeReachesTheSelection_data();
    void rangeReachesTheSelection();
    void browserCommands_data();
    void browserCommands();
    void networkWithoutNetworkManager();
    void mainWindowItems_data();
    void mainWindowItems();
    void linkAsksTheRange();
};

void TestSmsMenuCommands::rangeReachesTheSelection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("toDate"); // what the picker gets
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<bool>("summaryShown");
    // The balances mode expects accounts 300002 and 300004 and a visible summary box.
    QTest::newRow("ارسال پيامک مانده حساب") << int(RecipientMode::Balances) << true << smstest::PeriodTo
                                            << QStringList{u"300002"_s, u"300004"_s} << true;
    // In the customer-day mode the dialog's to box is still set to PeriodTo, yet the request must
    // carry Day as its end date; the accounts come out 300003 before 300002, with no summary.
    QTest::newRow("وزن و في روزانه مشتري") << int(RecipientMode::CustomerDay) << true << smstest::Day
                                           << QStringList{u"300003"_s, u"300002"_s} << false;
    // A rejected dialog must stop before the selection screen opens, leaving Shown at its
    // defaults.
    QTest::newRow("dialog cancelled")
        << int(RecipientMode::Balances) << false << QString() << QStringList{} << false;
}

void TestSmsMenuCommands::rangeReachesTheSelection()
{
    QFETCH(int, mode);
    QFETCH(bool, confirm);
    QFETCH(QString, toDate);
    QFETCH(QStringList, accounts);
    QFETCH(bool, summaryShown);
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    QWidget main;
    QVERIFY(testsupport::showActive(main));
    sms::forms::SmsCommandParams params;
    sms::forms::SmsCommands commands(temp.books(), setupWith(u"127.0.0.1:1"_s), params, &main);
    // Answers the range question with the real dialog from BalanceCommands, whose today is Day;
    // that is why the dialog's from box starts with Day.
    commands.askRange = [&](RecipientMode m, sms::RecipientRequest& r) {
        accounting::StatementContext context;
        context.today = smstest::Day;
        accounting::forms::BalanceParams unused;
        accounting::forms::BalanceCommands balances(temp.books(), context, unused, false, &main);
        return sms::forms::askRecipientRange(balances, m, r);
    };
    Shown shown;
    // Visible rows are read through vCount and vRow, which number positions from 1.
    commands.showSelection = [&](sms::forms::RecipientSelectionScreen& screen) {
        shown.opened = true;
        shown.request = screen.request();
        const ui::AGridModel* model = screen.grid()->model();
        for (int p = 1; p <= model->vCount(); ++p)
            shown.accounts.append(model->GetText(model->vRow(p), u"AccNo"_s));
        shown.summaryShown = !screen.summaryBox()->isHidden();
    };
    // The user keeps the offered range, types the dates and confirms (or cancels).
    const QString fromDate = mode == int(RecipientMode::Balances) ? smstest::PeriodFrom : smstest::Day;
    // Handles the modal range dialog when it appears; the returned flag is set once the handler
    // has run, and QTRY_VERIFY below waits for it.
    const auto dialogDone = testsupport::whenModal([confirm, fromDate](QWidget* w) {
        auto* dialog = testsupport::as<report::forms::AccountRangeDialog>(w);
        // Before the user changes anything the dialog offers accounts 3 to 309999.
        QCOMPARE(dialog->fromAccBox()->text(), u"3"_s);
        QCOMPARE(dialog->toAccBox()->text(), u"309999"_s);
        QCOMPARE(dialog->fromBox()->text(), smstest::Day);
        // Returns at once so no dates are typed.
        if (!confirm) {
            dialog->reject();
            return;
        }
        dialog->fromBox()->setText(fromDate);
        dialog->toBox()->setText(smstest::PeriodTo);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    // The dialog runs inside this call, so Shown is filled by the time it returns.
    commands.selectRecipients(RecipientMode(mode));
    QCOMPARE(shown.opened, confirm);
    QCOMPARE(shown.accounts, accounts);
    QCOMPARE(shown.summaryShown, summaryShown);
    QTRY_VERIFY(*dialogDone);
    // Only a confirmed dialog leaves a request to check.
    if (confirm) {
        QCOMPARE(shown.request.mode, RecipientMode(mode));
        QCOMPARE(shown.request.fromDate, fromDate);
        QCOMPARE(shown.request.toDate, toDate);
    }
}

void TestSmsMenuCommands::browserCommands_data()
{
    QTest::addColumn<bool>("freeText");
    QTest::addColumn<QString>("phoneAddress");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    // The phone address is trimmed of its spaces and turned into an http URL with a trailing
    // slash.
    QTest::newRow("free text") << true << u" 192.168.137.20:8080 "_s << u"http://192.168.137.20:8080/"_s
                               << QString();
    // Without a phone address nothing is opened and the prompt shows this message instead.
    QTest::newRow("free text, no address")
        << true << QString() << QString() << u"آدرس گوشي (کد IP Mobile) در تنظيمات پيامک وارد نشده است"_s;
    // Buying credit opens the provider address even when no phone address is set.
    QTest::newRow("credit") << false << QString() << u"https://sms.example.ir"_s << QString();
}

void TestSmsMenuCommands::browserCommands()
{
    QFETCH(bool, freeText);
    QFETCH(QString, phoneAddress);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    sms::forms::SmsCommandParams params;
    sms::forms::SmsCommands commands(temp.books(), setupWith(phoneAddress), params, nullptr);
    QString got;
    // Captures the address instead of opening a browser; got stays empty when nothing is opened.
    commands.openAddress = [&got](const QString& address) { got = address; };
    if (freeText)
        commands.freeText();
    else
        commands.buyCredit();
    QCOMPARE(got, opened);
    // The two rows that open an address expect an empty prompt text.
    QCOMPARE(prompt.lastText(), message);
}

void TestSmsMenuCommands::networkWithoutNetworkManager()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir emptyBin;
    sms::forms::SmsCommandParams params;
    sms::forms::SmsCommands commands(temp.books(), setupWith({}), params, nullptr);
    // The only folder handed to PhoneNetwork is an empty temporary one, so no nmcli can be found
    // in it and the setup must end in an error prompt.
    commands.network = sms::PhoneNetwork(u"A1B2"_s, {emptyBin.path()});
    commands.setUpPhoneNetwork();
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    QCOMPARE(
        prompt.lastText(),
        u"NetworkManager (برنامه nmcli) روي اين کامپيوتر نصب نيست؛ ارتباط بي سيم با موبايل ساخته نمي شود"_s);
}

void TestSmsMenuCommands::mainWindowItems_data()
{
    QTest::addColumn<QString>("item");
    namespace menu = shell::menu;
    // One data row per SMS menu id, named after the id itself.
    for (menu::Id item :
         {menu::SmsBalances, menu::SmsCustomerDay, menu::PopupSmsCustomerInvoice, menu::SmsCredit,
          menu::SmsFreeText, menu::SetUpPhoneNetwork, menu::StartPhoneNetwork, menu::PhoneExport})
        QTest::newRow(item.data()) << QString(item);
}

void TestSmsMenuCommands::mainWindowItems()
{
    QFETCH(QString, item);
    testsupport::TempBooks temp;
    session::ProgramState state;
    shell::MainWindow w(state);
    // The command must be absent before InstallSmsCommands and present after it, so that call is
    // what registers each id.
    QVERIFY(!w.hasCommand(item));
    shell::InstallSmsCommands(w, state, temp.books(), QDir::tempPath());
    QVERIFY(w.hasCommand(item));
    // "ارسال پيامکهاي دلخواه " stays a hidden item: runnable, never offered.
    if (QAction* action = w.menuItem(item); action && action->isVisible())
        QVERIFY(action->isEnabled());
}

void TestSmsMenuCommands::linkAsksTheRange()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    session::ProgramState state;
    shell::MainWindow w(state);
    shell::InstallSmsCommands(w, state, temp.books(), QDir::tempPath());
    QVERIFY(testsupport::showActive(w));
    // The customer-day command is also offered as a link label in the main window.
    QVERIFY(w.linkLabel(shell::menu::SmsCustomerDay));
    QString asked;
    // Records the from-account the dialog offers, then cancels it.
    const auto closed = testsupport::whenModal([&asked](QWidget* dialog) {
        asked = testsupport::as<report::forms::AccountRangeDialog>(dialog)->fromAccBox()->text();
        testsupport::as<report::forms::AccountRangeDialog>(dialog)->reject();
    });
    // Running the command through the window reaches the same range dialog; cancelling it raises
    // no prompt.
    QVERIFY(w.runCommand(shell::menu::SmsCustomerDay));
    QTRY_VERIFY(*closed);
    QCOMPARE(asked, u"3"_s);
    QVERIFY(prompt.messages().isEmpty());
}

QTEST_MAIN(TestSmsMenuCommands)
#include "tst_sms_menu_commands.moc"
