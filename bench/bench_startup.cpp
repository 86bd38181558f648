// Start-up to a usable main window on a company with a year of data: 100,000 journal lines,
// 2,000 accounts, 3,000 waybills with their purchases and 20,000 sales lines, 2,000 received and
// 1,000 issued cheques. Prints the time of each run of the whole sequence and of its parts.
//
//   build/bench/bench_startup [runs]
#include "db/books.h"
#include "db/catalog.h"
#include "db/engine.h"
#include "db/transaction.h"
#include "session/program_state.h"
#include "shell/catalog_adapter.h"
#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/log_on_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/startup.h"
#include "shell/forms/working_date_dialog.h"
#include "shell/password_hash.h"
#include "shell/service_code.h"
#include "shell/startup_checks.h"
#include "shell/status_figures.h"
#include "shell/users.h"
#include "support/scripted_prompt.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace shell;

namespace {

QTextStream out(stdout);

// Each override drives the real dialog in code: it fills the boxes, clicks OK and returns without
// an event loop, so start-up never waits on a person.
class BenchScreens final : public StartUpScreens {
public:
    // Set on every log-on from building the dialog to the end of the OK click, and read by main
    // after each run.
    qint64 logOnMs = 0;
    void chooseCompany(session::ProgramState& state, CompanyCatalog& catalog) override
    {
        CompanyChoiceDialog w(state, catalog);
        w.okButton()->click();
    }
    void confirmWorkingDate(session::ProgramState& state) override
    {
        WorkingDateDialog w(state);
        w.dateBox()->setText(QStringLiteral("1403/12/20"));
        w.okButton()->click();
    }
    bool logOn(session::ProgramState& state, Users& users, const ServiceCode& code) override
    {
        QElapsedTimer t;
        t.start();
        LogOnDialog w(state, users, code);
        w.userBox()->setText(QStringLiteral("bench"));
        w.passwordBox()->setText(QStringLiteral("bench"));
        // The click does the whole log-on, so loggedOn() can be read straight after it.
        w.okButton()->click();
        logOnMs = t.elapsed();
        return w.loggedOn();
    }
    // Left empty so that no fiscal-year alarm stops the run.
    void fiscalYearAlarm(FiscalYearAlarm&, const QString&) override {}
};

// Any failed insert ends the process with status 1 before commit, so a partly filled year is never
// timed.
void exec(QSqlQuery& q)
{
    if (!q.exec()) {
        std::fprintf(stderr, "insert failed\n");
        std::exit(1);
    }
}

void fillYear(const db::Books& books)
{
    QSqlDatabase d = books.database();
    db::Transaction t(books);
    // A fixed seed gives the same cash lines on every run of the bench.
    QRandomGenerator rnd(1403);
    QSqlQuery q(d);
    // The first run finds the password in the old form and rewrites it.
    q.prepare(QStringLiteral(
        "insert into pb_t_nn$Operators (OperatorNo, OperatorName, UserName, UserPassword) values "
        "(1, 'bench', 'bench', ?)"));
    q.addBindValue(passwords::LegacyCode(QStringLiteral("bench")));
    exec(q);
    q.prepare(QStringLiteral("insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values (?, ?, ?)"));
    QStringList parties;
    // Odd i gets group "30" and even i gets "50", so i=1 gives "301001" and i=2 gives "501002". In
    // parties, even indexes hold "30" accounts and odd indexes hold "50" accounts.
    for (int i = 1; i <= 2000; ++i) {
        const QString group = i % 2 ? QStringLiteral("30") : QStringLiteral("50");
        const QString acc = group + QStringLiteral("%1").arg(1000 + i, 4, 10, QLatin1Char('0'));
        parties << acc;
        q.addBindValue(acc);
        q.addBindValue(group);
        q.addBindValue(QStringLiteral("طرف حساب %1").arg(i));
        exec(q);
    }
    q.prepare(QStringLiteral("insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"));
    for (int i = 1; i <= 60; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("کالا %1").arg(i));
        exec(q);
    }
    q.prepare(QStringLiteral("insert into ac_t_ny$SanadDate1403 (SanadNo, Tarikh) values (?, ?)"));
    // There are 12 months of 25 days, which makes 300 documents. A document's SanadNo is its
    // 1-based place in days, so days.at(k) is the date of SanadNo k+1.
    QStringList days;
    for (int m = 1; m <= 12; ++m)
        for (int day = 1; day <= 25; ++day) {
            days << QStringLiteral("1403/%1/%2")
                        .arg(m, 2, 10, QLatin1Char('0'))
                        .arg(day, 2, 10, QLatin1Char('0'));
            q.addBindValue(days.size());
            q.addBindValue(days.last());
            exec(q);
        }
    QSqlQuery line(d);
    line.prepare(
        QStringLiteral("insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) "
                       "values (?, ?, ?, ?, ?, ?, ?)"));
    // Counts every journal line written through addLine; the cash loop at the end runs until this
    // reaches 100,000.
    int lines = 0;
    auto addLine = [&](int doc, const QString& acc, qint64 bed, qint64 bes, int ref, const QString& type) {
        line.addBindValue(doc);
        line.addBindValue(acc);
        line.addBindValue(QStringLiteral("شرح"));
        line.addBindValue(bed);
        line.addBindValue(bes);
        line.addBindValue(ref);
        line.addBindValue(type);
        exec(line);
        ++lines;
    };
    // Waybills, purchases, sales.
    QSqlQuery waybill(d), purchase(d), sale(d), kala(d);
    waybill.prepare(
        QStringLiteral("insert into ac_t_ny$BarNameh1403 (LadingNo, SahebNo, Tarikh, Kind, Status) "
                       "values (?, ?, ?, 1, 1)"));
    purchase.prepare(
        QStringLiteral("insert into ac_t_ny$Kherid1403 (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi) "
                       "values (?, ?, 10, 100, 1000, 100000)"));
    sale.prepare(QStringLiteral(
        "insert into ac_t_ny$Foroosh1403 (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, "
        "Fi, SumFi) values (?, ?, ?, ?, 1, 10, 1200, 12000)"));
    kala.prepare(QStringLiteral("insert into ac_t_ny$Kalas1403 (LadingNo, Kala) values (?, '- کالا - ')"));
    for (int n = 1; n <= 3000; ++n) {
        // doc runs from 1 to 300, and days.at(doc - 1) is that document's date, so the waybill,
        // its sales and its journal lines share one day; n=299 gives doc 300 and n=300 gives doc
        // 1.
        const int doc = int(1 + n % days.size());
        const int item = 1 + n % 60;
        waybill.addBindValue(n);
        // Odd indexes only, which are the "50" accounts; the same party gets the waybill's K line.
        waybill.addBindValue(parties.at(1 + 2 * (n % 1000)));
        waybill.addBindValue(days.at(doc - 1));
        exec(waybill);
        purchase.addBindValue(n);
        purchase.addBindValue(item);
        exec(purchase);
        kala.addBindValue(n);
        exec(kala);
        addLine(doc, parties.at(1 + 2 * (n % 1000)), 0, 100000, n, QStringLiteral("K"));
        // Seven sales per waybill, each with its own F line. That makes 8 journal lines per
        // waybill, 24,000 in all.
        for (int s = 0; s < 7; ++s) {
            sale.addBindValue(n);
            sale.addBindValue(days.at(doc - 1));
            // Even indexes only, which are the "30" accounts; n=1, s=0 picks parties.at(14).
            sale.addBindValue(parties.at(2 * ((n * 7 + s) % 1000)));
            sale.addBindValue(item);
            exec(sale);
            addLine(doc, parties.at(2 * ((n * 7 + s) % 1000)), 12000, 0, n, QStringLiteral("F"));
        }
    }
    // Cheques with their lines.
    QSqlQuery dcheck(d), pcheck(d);
    dcheck.prepare(QStringLiteral(
        "insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
        "DaryaftDate, Sharh, KharjDate, Status) values (?, ?, ?, 'ملي', ?, 5000000, ?, '', '', 0)"));
    for (int n = 1; n <= 2000; ++n) {
        const QString acc = parties.at(2 * (n % 1000));
        dcheck.addBindValue(n);
        // The cheque's dates use days index n % 300, and the journal document 1 + n % 300 has that
        // same date. Each cheque writes two balancing lines, 4,000 lines for the 2,000 cheques.
        dcheck.addBindValue(days.at(n % days.size()));
        dcheck.addBindValue(QString::number(700000 + n));
        dcheck.addBindValue(acc);
        dcheck.addBindValue(days.at(n % days.size()));
        exec(dcheck);
        addLine(int(1 + n % days.size()), acc, 0, 5000000, n, QStringLiteral("CD"));
        addLine(int(1 + n % days.size()), QStringLiteral("110001"), 5000000, 0, n, QStringLiteral("CD"));
    }
    pcheck.prepare(QStringLiteral(
        "insert into ac_t_ny$PCheck1403 (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, "
        "Amount, Status, Sharh) values (?, ?, ?, ?, ?, '100002', 3000000, 0, '')"));
    for (int n = 1; n <= 1000; ++n) {
        const QString acc = parties.at(1 + 2 * (n % 1000));
        pcheck.addBindValue(n);
        pcheck.addBindValue(QString::number(900000 + n));
        pcheck.addBindValue(days.at(n % days.size()));
        pcheck.addBindValue(acc);
        // CheckDate uses index (n*3) % 300, so it usually differs from SodoorDate. The 1,000
        // cheques add 2,000 lines, which brings the total before the cash loop to 30,000.
        pcheck.addBindValue(days.at((n * 3) % days.size()));
        exec(pcheck);
        addLine(int(1 + n % days.size()), acc, 3000000, 0, n, QStringLiteral("CS"));
        addLine(int(1 + n % days.size()), QStringLiteral("900001"), 0, 3000000, n, QStringLiteral("CS"));
    }
    // Cash received and paid until the year has 100,000 lines.
    int ref = 1;
    // Each pass adds two lines to an even count, so the year ends at exactly 100,000 lines.
    while (lines < 100000) {
        const int doc = 1 + int(rnd.bounded(days.size()));
        // Amounts go from 1,000 to 5,000,000 in steps of 1,000.
        const qint64 amount = 1000 * (1 + rnd.bounded(5000));
        const QString acc = parties.at(rnd.bounded(parties.size()));
        const bool in = rnd.bounded(2) == 0;
        // When in is true the party gets Bes and "100001" gets Bed; otherwise the two swap.
        addLine(doc, acc, in ? 0 : amount, in ? amount : 0, ref, QStringLiteral("D"));
        addLine(doc, QStringLiteral("100001"), in ? amount : 0, in ? 0 : amount, ref, QStringLiteral("D"));
        ++ref;
    }
    t.commit();
    out << "journal lines: " << lines << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is built, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyApplicationLook(app);
    // Taken from the first argument, with 5 as the default; text that is not a number gives 0, and
    // then nothing is timed.
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 5;
    // Its texts are printed if start-up fails, and its message count is reported and cleared after
    // each run.
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    db::SqliteEngine engine(dir.path());
    {
        db::Catalog catalog(engine, QStringLiteral("1403"));
        catalog.start();
    }
    QElapsedTimer fill;
    fill.start();
    fillYear(db::Books(engine.openCompany(QStringLiteral("Kelvaran1")), QStringLiteral("1403")));
    out << "filling the year: " << fill.elapsed() << " ms" << Qt::endl;

    // Each run builds a new state, window, catalog, service code and screens, so only the files in
    // dir carry over between runs.
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer total;
        total.start();
        session::ProgramState state;
        MainWindow main(state);
        db::Catalog catalog(engine);
        CatalogAdapter companies(catalog);
        ServiceCode code(dir.filePath(QStringLiteral("service_code")));
        BenchScreens screens;
        StartUp startUp(
            state, companies, [&](const QString& n) { return db::Books(engine.openCompany(n)); }, screens,
            code);
        if (!startUp.run(main)) {
            std::fprintf(stderr, "start-up failed: %s\n", qPrintable(prompt.texts().join(u'|')));
            return 1;
        }
        main.show();
        main.RefreshStatusBar();
        QApplication::processEvents();
        // Covers start-up, showing the window, refreshing the status bar and one pass of pending
        // events.
        const qint64 whole = total.elapsed();

        QElapsedTimer part;
        part.start();
        // The checks and status figures are timed again on their own, after the whole sequence.
        StartUpChecks checks(startUp.books(), state.yearSuffix, state.WorkingDate());
        checks.runAll();
        const qint64 checksMs = part.restart();
        ReadStatusFigures(startUp.books(), state.yearSuffix, state.WorkingDate());
        const qint64 statusMs = part.elapsed();
        out << "run " << run << ": start-up to a usable main window " << whole << " ms (log-on "
            << screens.logOnMs << " ms, start-up checks " << checksMs << " ms, status bar " << statusMs
            << " ms); messages shown: " << prompt.messages().size() << Qt::endl;
        prompt.clear();
    }
    return 0;
}
