// Which trade screens refuse to open beside which, and with what words.
#include "trading/screen_exclusion.h"

#include <QTest>

using namespace trading;
using namespace Qt::StringLiterals;

class TestScreenExclusion : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the screen being opened, which screens are already open, and the refusal
    // text, empty when the screen may open.
    void refusals_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<bool>("directSale");
        QTest::addColumn<bool>("outOfTown");
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("message");
        const int receipt = int(TradeScreen::Receipt);
        const int direct = int(TradeScreen::DirectSale);
        const int town = int(TradeScreen::OutOfTown);
        QTest::newRow("receipt beside direct sale")
            << receipt << true << false << false
            << u"فرم فروش مستقيم باز مي باشد و شما قادر به باز کردن فرم خريد نيستيد"_s;
        // With a direct sale and a receipt both open, the direct sale's text is returned, not the
        // receipt's.
        QTest::newRow("town beside direct sale and receipt: the first in order decides")
            << town << true << false << true
            << u"فاکتور فروش مستقيم باز مي باشد و شما قادر به باز کردن اين فروش شهرستان نيستيد"_s;
        QTest::newRow("town beside receipt")
            << town << false << false << true
            << u"فرم خريد باز مي باشد و شما قادر به باز کردن اين فروش شهرستان نيستيد"_s;
        QTest::newRow("direct sale beside town")
            << direct << false << true << true
            << u"فاکتور شهرستان باز مي باشد و شما قادر به باز کردن اين فروش مستقيم نيستيد"_s;
        QTest::newRow("direct sale beside receipt")
            << direct << false << false << true
            << u"فرم خريد باز مي باشد و شما قادر به باز کردن اين فروش مستقيم نيستيد"_s;
        // A direct sale with nothing open, and an out-of-town sale beside another out-of-town
        // sale, are both allowed.
        QTest::newRow("direct sale alone") << direct << false << false << false << QString();
        QTest::newRow("town beside another town") << town << false << true << false << QString();
    }

    void refusals()
    {
        QFETCH(int, opening);
        QFETCH(bool, directSale);
        QFETCH(bool, outOfTown);
        QFETCH(bool, receipt);
        QFETCH(QString, message);
        OpenTradeScreens open;
        open.directSale = directSale;
        open.outOfTown = outOfTown;
        open.receipt = receipt;
        // The refusal is the text of the open screen that blocks the one being opened, or an empty
        // string when none blocks it.
        QCOMPARE(TradeScreenRefusal(TradeScreen(opening), open), message);
    }
};

QTEST_GUILESS_MAIN(TestScreenExclusion)
#include "tst_screen_exclusion.moc"
