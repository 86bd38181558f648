// Random keys over every screen of the main window, on a company holding a small market day:
// each screen gets its share of about 20,000 keys a bookkeeper might type (digits Latin and
// Persian, letters, "+", "-", "/", ",", Enter, Tab, Esc, arrows, Home/End, Page Up/Down, F1–F12,
// Ctrl+letters, Space, Delete, Backspace), every question is answered at random, and every window
// that opens is driven too. After each screen: the process lives (a crash prints the seed, the
// screen and the last keys), the focus is on a widget of the active window (with nothing but the
// main window open: the main window is active and no tool-bar button holds the focus), SQLite
// finds the file sound, and the consistency checks of `kelvaran-cli check` (every day's receipts
// and payments and every settled waybill balance, every cheque has its lines …) find nothing new. A dialog
// that the keys cannot close is rejected after 300 keys and reported.
//
// A failing row prints its seed and how to run it again:
//   KELVARAN_RANDOM_KEYS_SEED=N KELVARAN_RANDOM_KEYS_SCREEN=N6 scripts/on-desktop build/tests/tst_random_keys
// KELVARAN_RANDOM_KEYS_SCREEN may name several screens (comma-separated);
// KELVARAN_RANDOM_KEYS_COUNT sets the keys of each screen (default: 20,000 shared by all screens);
// KELVARAN_RANDOM_KEYS_SKIP leaves screens out for a while (comma-separated keys).
// bench/bench_random_keys is the long run.
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "support/book_health.h"
#include "support/market_day.h"
#include "support/random_key_desk.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::KeyScreen;

namespace {

// The run seed of the suite: the same keys every time, unless a seed is given.
constexpr quint32 SuiteSeed = 1404;
constexpr int SuiteKeys = 20000;

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name)).trimmed();
}

QList<KeyScreen> screensToRun()
{
    const QStringList only = env("KELVARAN_RANDOM_KEYS_SCREEN").split(u',', Qt::SkipEmptyParts);
    const QStringList skipped = env("KELVARAN_RANDOM_KEYS_SKIP").split(u',', Qt::SkipEmptyParts);
    QList<KeyScreen> screens;
    for (const KeyScreen& s : testsupport::randomKeyScreens())
        if ((only.isEmpty() || only.contains(s.key)) && !skipped.contains(s.key))
            screens.append(s);
    return screens;
}

} // namespace

class TestRandomKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theChecksSeeDamagedBooks();
    void everyScreenTakesRandomKeys_data();
    void everyScreenTakesRandomKeys();

private:
    QTemporaryDir m_scratch;
    int m_keysPerScreen = 0;
};

void TestRandomKeys::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    testsupport::prepareRandomKeyProcess(m_scratch.path());
    const int screens = int(screensToRun().size());
    QVERIFY2(screens > 0, "no screen to run");
    // Shared by every screen, whichever run now: a screen run alone gets the keys it gets in the suite.
    const int all = int(testsupport::randomKeyScreens().size());
    const QString count = env("KELVARAN_RANDOM_KEYS_COUNT");
    m_keysPerScreen = count.isEmpty() ? (SuiteKeys + all - 1) / all : count.toInt();
    QVERIFY(m_keysPerScreen > 0);
    qInfo("%d screens, %d keys each; left out: %s", screens, m_keysPerScreen,
          qPrintable(testsupport::leftOutScreens().join(u"; "_s)));
}

// The checks after each screen can fail: a day's receipts and payments that no longer balance are
// named, and so is a received cheque whose journal lines are gone.
void TestRandomKeys::theChecksSeeDamagedBooks()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    testsupport::buildMarketDay(books);
    const testsupport::BookHealth before = testsupport::readBookHealth(books);
    if (!temp.server())
        QCOMPARE(before.integrity, u"ok"_s);
    QCOMPARE(testsupport::bookDamage(before, before), QStringList());

    const qint64 day3 = db::ScalarInt(
        books, u"select SanadNo from "_s + books.yearTable(db::tables::SanadDate) + u" where Tarikh = ?"_s,
        {testsupport::marketday::Day3});
    db::ExecSQL(
        books,
        u"insert into "_s + books.yearTable(db::tables::Sanads) +
            u" (SanadNo, AccNo, Bed, Bes, Type, LadingNo) values (?, '300002', 0, 1000, 'D', 100001)"_s,
        {day3});
    db::ExecSQL(books, u"delete from "_s + books.yearTable(db::tables::Sanads) + u" where Type = 'CD'"_s);
    const QStringList damage = testsupport::bookDamage(before, testsupport::readBookHealth(books));
    QVERIFY2(damage.filter(testsupport::marketday::Day3).size() == 1, qPrintable(damage.join(u'\n')));
    QVERIFY2(damage.filter(u"3344"_s).size() == 1, qPrintable(damage.join(u'\n')));
}

void TestRandomKeys::everyScreenTakesRandomKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    for (const KeyScreen& s : screensToRun())
        QTest::newRow(qPrintable(s.key + u' ' + s.caption)) << s.key << s.caption;
}

void TestRandomKeys::everyScreenTakesRandomKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    const QString given = env("KELVARAN_RANDOM_KEYS_SEED");
    const quint32 seed = given.isEmpty() ? testsupport::screenSeed(SuiteSeed, key) : given.toUInt();
    const QString replay =
        u"KELVARAN_RANDOM_KEYS_SEED=%1 KELVARAN_RANDOM_KEYS_SCREEN=%2 "
        u"KELVARAN_RANDOM_KEYS_COUNT=%3 scripts/on-desktop build/tests/tst_random_keys"_s.arg(seed)
            .arg(key)
            .arg(m_keysPerScreen);
    testsupport::ScreenRun run;
    try {
        run = testsupport::runScreen({key, caption}, m_keysPerScreen, seed, replay);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    if (!run.enabled)
        QSKIP("the main window has no enabled command for this item");
    if (!run.result.stuckDialogs.isEmpty() || !run.result.leftOpen.isEmpty() ||
        !run.result.activated.isEmpty() || !run.problems.isEmpty())
        qWarning().noquote() << run.report;
    else
        qInfo().noquote() << run.report.section(u'\n', 2, 2);
    QVERIFY2(run.problems.isEmpty(), "see the report above");
    QCOMPARE(run.result.keys, m_keysPerScreen);
}

int main(int argc, char* argv[])
{
    // The run reports a crash itself (seed, keys, frames); QtTest's own dump attaches a debugger to
    // the dying process, which can hang until the suite's time-out.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QApplication app(argc, argv);
    TestRandomKeys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_random_keys.moc"
