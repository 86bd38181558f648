// The SMS panel's password on the settings form: kept in the secret store when one takes it (the
// company file then keeps none and the form reads it back from the store), otherwise kept in the
// company file only once the user agreed; and the boxes of the sending kinds.
#include "support/memory_secret_store.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include "db/query_routines.h"
#include "session/program_state.h"
#include "shell/configuration_store.h"
#include "shell/forms/settings_dialog.h"
#include "sms/secret_store.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Answer = ui::Prompt::Answer;

namespace {

using testsupport::MemorySecretStore;

QString storedPassword(const db::Books& books)
{
    return db::ScalarText(books, u"SELECT coalesce(FPsswrd, '') FROM ac_t_nn$Config"_s);
}

} // namespace

class TestSmsSettingsPassword : public QObject {
    Q_OBJECT

private slots:
    void passwordKept_data();
    void passwordKept();
    void kindBoxes();
};

void TestSmsSettingsPassword::passwordKept_data()
{
    QTest::addColumn<bool>("storeWorks");
    QTest::addColumn<QString>("before"); // what the company file kept before
    QTest::addColumn<int>("answer");     // to the question about clear text; -1: no question expected
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("inFile");
    const QString typed = u"s3cret-پنل"_s;
    QTest::newRow("secret store") << true << QString() << -1 << true << QString();
    QTest::newRow("secret store takes the file's password") << true << typed << -1 << true << QString();
    QTest::newRow("no store, user agrees") << false << QString() << int(Answer::Yes) << true << typed;
    QTest::newRow("no store, user declines") << false << QString() << int(Answer::No) << false << QString();
    QTest::newRow("no store, kept in the file already") << false << typed << -1 << true << typed;
}

void TestSmsSettingsPassword::passwordKept()
{
    QFETCH(bool, storeWorks);
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(QString, inFile);
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    if (answer >= 0)
        prompt.answer(Answer(answer));
    auto store = std::make_shared<MemorySecretStore>(storeWorks);
    shell::ConfigurationStore config(temp.books());
    db::ExecSQL(temp.books(), u"UPDATE ac_t_nn$Config SET FPsswrd = ?"_s, {before});
    session::ProgramState state;
    state.companyDb = u"Kelvaran1"_s;
    config.load(state.config);
    int savedCount = 0;
    {
        shell::SettingsDialog form(
            state, config, nullptr, [&] { ++savedCount; }, nullptr, {}, store);
        QCOMPARE(form.smsPanelPasswordEdit()->echoMode(), QLineEdit::Password);
        form.businessNameEdit()->setText(u"بارفروشی نمونه"_s);
        form.mobileEdit()->setText(u"09121234567"_s);
        form.smsPanelPasswordEdit()->setText(u"s3cret-پنل"_s);
        form.saveButton()->click();
    }
    QCOMPARE(savedCount, saved ? 1 : 0);
    QCOMPARE(prompt.pendingAnswers(), 0);
    if (answer >= 0) {
        QCOMPARE(prompt.messages().size(), 1);
        QVERIFY(prompt.lastText().contains(u"no secret service"_s));
    } else {
        QVERIFY(prompt.messages().isEmpty());
    }
    QCOMPARE(storedPassword(temp.books()), inFile);
    QCOMPARE(state.config.FPsswrd, saved ? inFile : before);
    QCOMPARE(store->values().value(sms::panelPasswordKey(u"Kelvaran1"_s)),
             storeWorks ? u"s3cret-پنل"_s : QString());
    if (!saved) {
        QCOMPARE(db::ScalarText(temp.books(), u"SELECT coalesce(T1, '') FROM ac_t_nn$Config"_s), QString());
        return;
    }
    // The form opened again shows the password wherever it was kept.
    shell::SettingsDialog again(state, config, nullptr, {}, nullptr, {}, store);
    QCOMPARE(again.smsPanelPasswordEdit()->text(), u"s3cret-پنل"_s);
}

void TestSmsSettingsPassword::kindBoxes()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    shell::ConfigurationStore config(temp.books());
    session::ProgramState state;
    shell::SettingsDialog form(state, config, nullptr, {}, nullptr, {},
                               std::make_shared<MemorySecretStore>(true));
    // The phone kinds are no longer offered: picking one selects the template service, whose
    // phone-address box stays reachable for the free-text page.
    form.kindSend()->button(0)->click();
    QCOMPARE(form.kindSend()->checkedId(), 3);
    QVERIFY(!form.smsPhoneIpEdit()->isHidden());
    form.kindSend()->button(1)->click();
    QCOMPARE(form.kindSend()->checkedId(), 1);
    QVERIFY(form.smsPhoneIpEdit()->isHidden());
}

QTEST_MAIN(TestSmsSettingsPassword)
#include "tst_sms_settings_password.moc"
