// The heaviest trade reports beside the raw statements that feed them, on a year of 1,000,000
// journal lines and 5,000 waybills (half of them the agent's own purchases) with 100,000 sales:
// the sums per consignor of the whole year, the purchase list of every consignor, the profit of
// the purchases per item and the income summary. Each figure is the median of the rounds; the
// report's figure covers the service and the report it fills, the raw one steps through the
// same statements reading every column. Run by hand:
//   build/bench/bench_trade_reports [rounds] [journal lines]     (defaults 11 and 1,000,000)
#include "trade_year.h"

#include "support/temp_books.h"

#include "db/query.h"
#include "trading/trade_reports_consignors.h"
#include "trading/trade_reports_income.h"
#include "trading/trade_reports_purchases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace trading;

namespace {

QTextStream out(stdout);

const QString From = u"1403/01/01"_s;
const QString To = u"1403/12/29"_s;

// Spreads the waybills over the year, makes every second one a purchase with priced goods,
// settles the closed ones, leaves a sale in fifty without a price and books income and expenses.
void addReportRows(const db::Books& b)
{
    db::Transaction t(b);
    const QString waybills = b.yearTable(db::tables::BarNameh);
    db::ExecSQL(b, u"update "_s + waybills +
                       u" set Tarikh = '1403/' || substr('0' || (1 + (LadingNo - 1) % 12), -2) || '/' ||"
                       " substr('0' || (1 + (LadingNo - 1) % 29), -2), Keraye = 100000 + LadingNo,"
                       " Kind = LadingNo % 2"_s);
    db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::Foroosh) + u" set Tarikh = (select Tarikh from "_s +
                       waybills + u" W where W.LadingNo = "_s + b.yearTable(db::tables::Foroosh) +
                       u".LadingNo), Fi = case when Radif % 50 = 0 then 5 else Fi end"_s);
    db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::Kherid) +
                       u" set Fi = 20000, SumFi = Weight * 20000"_s);
    db::ExecSQL(
        b, u"insert into "_s + b.yearTable(db::tables::Safi) +
               u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal, AutoPayVal,"
               " AutoOutVal) select LadingNo, 0, 60000000, 6000000 - LadingNo * 100, 0, 200000, 53800000,"
               " 0, 0, 0 from "_s +
               waybills + u" where Status = 1"_s);
    db::ExecSQL(b,
                u"insert into "_s + b.yearTable(db::tables::Kalas) +
                    u" (LadingNo, Kala) select LadingNo, '- کالا ' || (1 + LadingNo % 20) || ' -' from "_s +
                    waybills);
    db::ExecSQL(b, u"insert or ignore into "_s + b.yearTable(db::tables::Accounts) +
                       u" (Accno, PAccno, AccOnvan) values ('800001', '80', 'هزينه حجره')"_s);
    benchyear::series(
        b,
        u"insert into "_s + b.yearTable(db::tables::Sanads) +
            u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, ResidNo, Status) select 1 + i % 340,"
            " case when i % 4 = 0 then '800001' else '700001' end, 'درآمد', case when i % 4 = 0"
            " then 50000 else 0 end, case when i % 4 = 0 then 0 else 120000 end, 'S', 0, 0 from n"_s,
        20000);
    t.commit();
}

struct Timing {
    double report = 0;
    double raw = 0;
};

double medianMs(int rounds, const std::function<void()>& work)
{
    QList<double> times;
    QElapsedTimer clock;
    for (int r = 0; r < rounds; ++r) {
        clock.restart();
        work();
        times.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Steps through every row of the statement reading every column; the rows read.
qint64 stepAll(const db::Books& b, const QString& sql, const QVariantList& binds)
{
    db::PreparedStatement q(b, sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bind(i, binds.at(i));
    qint64 rows = 0;
    while (q.next()) {
        for (int c = 0; c < q.columnCount(); ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

void row(const QString& what, const QString& size, const Timing& t)
{
    const double ratio = t.raw > 0 ? t.report / t.raw : 0;
    out << what.leftJustified(44, u'.') << u' ' << size.leftJustified(16) << QString::number(t.report, 'f', 1)
        << " ms, raw " << QString::number(t.raw, 'f', 1) << " ms, ratio " << QString::number(ratio, 'f', 2)
        << (ratio <= 3 ? " (within 3×)" : " (OVER 3×)") << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 11;
    const int lines = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    QElapsedTimer clock;
    clock.start();
    benchyear::fillYear(b, lines);
    addReportRows(b);
    out << "year filled: " << db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Sanads))
        << " lines, " << db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::BarNameh))
        << " waybills, " << db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Foroosh))
        << " sales in " << clock.elapsed() << " ms; median of " << rounds << " rounds" << Qt::endl;

    const ConsignorSumsParams sums{From, To, u"500000"_s, u"599999"_s};
    int consignors = 0;
    Timing t;
    t.report = medianMs(rounds, [&] {
        const QList<ConsignorSum> rows = consignorSums(b, sums);
        consignors = int(consignorSumsReport(rows, sums, {}).tables.first().rows.size());
    });
    t.raw = medianMs(rounds, [&] {
        stepAll(b, consignorSumsStatement(b), {From, To, sums.fromAccNo, sums.toAccNo});
    });
    row(u"sums per consignor, the whole year"_s, QString::number(consignors) + u" consignors"_s, t);

    const PurchaseReportParams purchases{From, To, u"500000"_s, u"599999"_s};
    int blocks = 0;
    t.report = medianMs(rounds, [&] {
        blocks = int(purchaseListReport(purchaseList(b, purchases), purchases, {}, {}).tables.size());
    });
    t.raw = medianMs(rounds, [&] {
        for (const QString& sql : purchaseListStatements(b))
            stepAll(b, sql, {From, To, purchases.fromAccNo, purchases.toAccNo});
    });
    row(u"purchase list, every consignor"_s, QString::number(blocks) + u" waybills"_s, t);

    int items = 0;
    t.report = medianMs(rounds, [&] {
        const QList<PurchaseProfitRow> rows = purchaseProfit(b, ProfitGrouping::Item, From, To);
        items =
            int(purchaseProfitReport(rows, ProfitGrouping::Item, From, To, {}).tables.first().rows.size());
    });
    t.raw = medianMs(rounds, [&] {
        stepAll(b, purchaseProfitStatement(b, ProfitGrouping::Item), {From, To});
    });
    row(u"profit of purchases per item"_s, QString::number(items) + u" items"_s, t);

    qint64 net = 0;
    t.report = medianMs(rounds, [&] {
        const IncomeSummary s = incomeSummary(b, From, To);
        net = s.netIncome();
        incomeSummaryReport(s, From, To, {});
    });
    t.raw = medianMs(rounds, [&] { stepAll(b, incomeSummaryStatement(b), {From, To}); });
    row(u"income summary, the whole year"_s, u"net "_s + QString::number(net), t);
    return 0;
}
