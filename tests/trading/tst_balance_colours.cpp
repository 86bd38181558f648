// The colours of the trade screens' balance lines and red figures: each text colour stands at
// least 4.5:1 against what it is drawn on, which the old yellow and red on light grey did not.
#include "trading/balance_colours.h"

#include <QTest>

using namespace trading;

class TstBalanceColours : public QObject {
    Q_OBJECT

private slots:
    void ratio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("equal") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        // Worked by hand from the sRGB formula: red has luminance 0.2126.
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 1.05 / 0.2626;
    }
    void ratio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY(qAbs(BalanceColours::contrastRatio(a, b) - ratio) < 0.01);
    }

    void readable_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("readable");
        const QColor dialogGrey(0xEF, 0xEF, 0xEF); // a dialog's window
        const QColor formGrey(0xBE, 0xBE, 0xBE);   // a form's own background
        QTest::newRow("owes on the strip") << BalanceColours::owes() << BalanceColours::strip() << true;
        QTest::newRow("owed on the strip") << BalanceColours::owed() << BalanceColours::strip() << true;
        QTest::newRow("plain on the strip") << BalanceColours::plain() << BalanceColours::strip() << true;
        QTest::newRow("loss on a dialog") << BalanceColours::loss() << dialogGrey << true;
        QTest::newRow("loss on a form") << BalanceColours::loss() << formGrey << true;
        // What the screens drew before.
        QTest::newRow("yellow on light grey") << QColor(Qt::yellow) << dialogGrey << false;
        QTest::newRow("red on light grey") << QColor(Qt::red) << dialogGrey << false;
        QTest::newRow("red on the form") << QColor(Qt::red) << formGrey << false;
    }
    void readable()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, readable);
        QCOMPARE(BalanceColours::contrastRatio(text, background) >= 4.5, readable);
    }
};

QTEST_GUILESS_MAIN(TstBalanceColours)
#include "tst_balance_colours.moc"
