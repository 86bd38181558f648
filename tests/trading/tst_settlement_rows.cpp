// The arithmetic of the settlement without a database: the settlement rows of each method (prices
// rounded as the engine rounded them) and the rounding supplement.
#include "trading/settlement_figures.h"
#include "trading/settlement_rows.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace trading;

class TstSettlementRows : public QObject {
    Q_OBJECT

private slots:
    void supplement_data();
    void supplement();
    void grouping_data();
    void grouping();
    void fractionalSalesAreKeptExact();
    void methodTexts_data();
    void methodTexts();
};

// The supplement raises the net to the next multiple of 10,000 and is 0 when the net is already on
// one, e.g. 823,400 needs 6,600 to reach 830,000, and −15,000 needs 5,000 to reach −10,000.
void TstSettlementRows::supplement_data()
{
    QTest::addColumn<qint64>("net");
    QTest::addColumn<qint64>("supplement");
    QTest::newRow("already round") << qint64(820000) << qint64(0);
    QTest::newRow("823,400 to 830,000") << qint64(823400) << qint64(6600);
    QTest::newRow("one above") << qint64(820001) << qint64(9999);
    QTest::newRow("zero") << qint64(0) << qint64(0);
    QTest::newRow("negative goes up to 0") << qint64(-5000) << qint64(5000);
    QTest::newRow("negative goes up to -10,000") << qint64(-15000) << qint64(5000);
}

void TstSettlementRows::supplement()
{
    QFETCH(qint64, net);
    QFETCH(qint64, supplement);
    QCOMPARE(roundingSupplement(net), supplement);
    // This holds for negative nets too, because −10,000 % 10,000 is 0 in C++.
    QCOMPARE((net + supplement) % 10000, 0);
}

void TstSettlementRows::grouping_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<SettlementSale>>("sales");
    QTest::addColumn<QStringList>("rows"); // "item|Fi|Weight|SumFi", in the order the groups appear

    // item, quantity, weight, gross, Fi, SumFi, FiBarNameh
    const SettlementSale a1{1, 10, 100, 0, 9999.5, 999950, 0};
    const SettlementSale a2{1, 5, 50, 0, 10000.4, 500020, 0};
    const SettlementSale a3{1, 1, 10, 0, 12345.5, 123455, 0};
    const SettlementSale b1{2, 4, 40, 0, 12350, 494000, 0};
    const SettlementSale b2{2, 2, 20, 0, 12349, 246980, 0};
    // A zero-priced sale of 5 kg gives its own row with price 0.
    const SettlementSale returned{2, 1, 5, 0, 0, 0, 0};
    // A nonzero waybill price replaces Fi: 100 kg × 9,000 = 900,000 instead of the 950,000 sold.
    const SettlementSale waybillPrice{1, 10, 100, 0, 9500, 950000, 9000};
    const SettlementSale zeroFiWithWaybillPrice{1, 1, 10, 0, 0, 0, 8000};

    QTest::newRow("separate: the engine rounds halves away from zero")
        << SettlementMethod::separate() << QList<SettlementSale>{a1, a2, a3, returned}
        << QStringList{u"1|10000|150|1499970"_s, u"1|12346|10|123455"_s, u"2|0|5|0"_s};
    QTest::newRow("separate: the waybill price replaces Fi")
        << SettlementMethod::separate() << QList<SettlementSale>{waybillPrice}
        << QStringList{u"1|9000|100|900000"_s};
    // Under hundreds, prices round to the hundred: 12,350 goes up to 12,400 and 12,349 down to
    // 12,300, so b1 and b2 stay in separate rows, in the order they appear.
    QTest::newRow("hundreds") << SettlementMethod::hundreds() << QList<SettlementSale>{b1, b2, a1}
                              << QStringList{u"2|12400|40|494000"_s, u"2|12300|20|246980"_s,
                                             u"1|10000|100|999950"_s};
    QTest::newRow("average: one row per item, returns apart")
        << SettlementMethod::average() << QList<SettlementSale>{a1, a2, returned, b1}
        << QStringList{u"1|10000|150|1499970"_s, u"2|12350|40|494000"_s, u"2|0|5|0"_s};
    // Both sales count at their waybill prices: 900,000 + 10 kg × 8,000 = 980,000 over 110 kg,
    // which is 8,909.09 per kilogram and is printed as 8,909.
    QTest::newRow("average: a waybill price on a sale without Fi counts once")
        << SettlementMethod::average() << QList<SettlementSale>{waybillPrice, zeroFiWithWaybillPrice}
        << QStringList{u"1|8909|110|980000"_s};
    // A text that names no method yields no rows at all.
    QTest::newRow("unknown method: no rows") << u"1"_s << QList<SettlementSale>{a1} << QStringList();
}

void TstSettlementRows::grouping()
{
    QFETCH(QString, method);
    QFETCH(QList<SettlementSale>, sales);
    QFETCH(QStringList, rows);
    QStringList got;
    // Price and amount are printed with no decimals, so an averaged price appears as a whole
    // number.
    for (const SettlementRow& r : groupSettlementRows(sales, method))
        got << u"%1|%2|%3|%4"_s.arg(r.itemNo)
                   .arg(r.waybillPrice, 0, 'f', 0)
                   .arg(r.weight)
                   .arg(r.waybillAmount, 0, 'f', 0);
    QCOMPARE(got, rows);
}

// A waybill price on a one-decimal weight gives a waybill amount with a fraction: the figures are
// computed from the exact sales, and the whole sales total is the exact one rounded half to even.
void TstSettlementRows::fractionalSalesAreKeptExact()
{
    SettlementState state;
    state.waybill.exists = true;
    state.waybill.commissionPercent = 10;
    SettlementRow row;
    row.quantity = 5;
    row.weight = 12.5;
    row.waybillPrice = 9001;
    row.waybillAmount = 12.5 * 9001; // 112,512.5
    state.rows = {row};
    computeFigures(state);
    const SettlementFigures& figures = state.figures;
    QCOMPARE(figures.exactSalesAtWaybillPrice, 112512.5);
    // The exact 112,512.5 is rounded half to even, down to 112,512.
    QCOMPARE(figures.salesAtWaybillPrice, qint64(112512));
    QCOMPARE(figures.commission, qint64(11251));           // Round(11,251.25)
    QCOMPARE(figures.netBeforeSupplement, qint64(101262)); // Round(112,512.5 − 11,251) = Round(101,261.5)
    QCOMPARE(settlementLabels(state).salesTotal, u"112,512"_s);
}

void TstSettlementRows::methodTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("method"); // empty: names no method
    // Both Arabic yeh and alef maksura, as well as Persian yeh and the two kafs, are expected to
    // read as the same letter.
    const QChar arabicKaf(0x0643), arabicYeh(0x064A), persianYeh(0x06CC), alefMaksura(0x0649);
    QTest::newRow("separate as listed") << SettlementMethod::separate() << SettlementMethod::separate();
    // This swaps the method name's Persian kaf (U+06A9) for the Arabic kaf.
    QTest::newRow("separate with Arabic kaf")
        << QString(SettlementMethod::separate()).replace(QChar(0x06A9), arabicKaf)
        << SettlementMethod::separate();
    QTest::newRow("separate with Persian yeh")
        << QString(SettlementMethod::separate()).replace(arabicYeh, persianYeh)
        << SettlementMethod::separate();
    QTest::newRow("average with Persian yeh and blanks")
        << u"  "_s + QString(SettlementMethod::average()).replace(arabicYeh, persianYeh) + u" "_s
        << SettlementMethod::average();
    QTest::newRow("average with alef maksura")
        << QString(SettlementMethod::average()).replace(arabicYeh, alefMaksura)
        << SettlementMethod::average();
    // Runs of blanks count as a single blank, and leading and trailing blanks are ignored.
    QTest::newRow("hundreds with doubled blanks") << u"رُند  دو رقم"_s << SettlementMethod::hundreds();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("another word") << u"فاکتوري"_s << QString();
    QTest::newRow("a number") << u"1"_s << QString();
    // Only a whole method name is recognised; a fragment of one names no method.
    QTest::newRow("part of a method") << u"تفکيک"_s << QString();
}

// The method a text names: Arabic and Persian kaf and yeh are one letter; anything else is none.
// Rows grouped under a text of the Arabic keyboard are those of the method it names.
void TstSettlementRows::methodTexts()
{
    QFETCH(QString, typed);
    QFETCH(QString, method);
    QCOMPARE(SettlementMethod::recognised(typed), method);
    const QList<SettlementSale> sales{{1, 10, 100, 0, 9999.5, 999950, 0}, {1, 5, 50, 0, 10000.4, 500020, 0}};
    const QList<SettlementRow> rows = groupSettlementRows(sales, typed);
    // Grouping under the typed text must give as many rows as grouping under the method it names,
    // and none when it names no method.
    QCOMPARE(rows.size(), method.isEmpty() ? 0 : groupSettlementRows(sales, method).size());
    QCOMPARE(rows.isEmpty(), method.isEmpty());
}

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstSettlementRows)
#include "tst_settlement_rows.moc"
