/*
 * Tests RowsComplete against FakeGrid, an in-memory RowAccess. Each row spec is split on ';' into
 * grid rows starting at 1, and each part is split on ':' into ItemNO and Fi cells. RowsComplete
 * must report whether every row up to rowCount that has an item number also has a non-blank Fi.
 * Afterwards it must leave lastAffectedRow at rowCount.
 */
#include "foundation/rows_complete.h"

#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace foundation;

namespace {

// A grid of text cells keyed by (row, column).
class FakeGrid final : public RowAccess {
public:
    void set(int row, const QString& column, const QString& text) { m_cells.insert(key(row, column), text); }
    QString cellText(int row, const QString& column) const override
    {
        return m_cells.value(key(row, column));
    }
    void setLastAffectedRow(int row) override { m_lastAffectedRow = row; }
    int lastAffectedRow() const { return m_lastAffectedRow; }

private:
    // Row and column are joined with '|' into one hash key, and a cell never set reads back as an
    // empty string.
    static QString key(int row, const QString& column) { return QString::number(row) + u'|' + column; }
    QHash<QString, QString> m_cells;
    // This stays -1 until RowsComplete sets it.
    int m_lastAffectedRow = -1;
};

} // namespace

class TestRowsComplete : public QObject {
    Q_OBJECT
private slots:
    void rowsComplete_data()
    {
        // Rows as "ItemNO:Fi" pairs separated by ";".
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all filled") << u"10:500;11:700"_s << 2 << true;
        QTest::newRow("price missing on an item row") << u"10:500;11:"_s << 2 << false;
        QTest::newRow("blank price counts as missing") << u"10:500;11: "_s << 2 << false;
        // A row with no item number is not checked, even though its Fi is empty.
        QTest::newRow("empty line at the end") << u"10:500;:"_s << 2 << true;
        // Rows past rowCount are ignored, even when incomplete.
        QTest::newRow("incomplete row beyond the count") << u"10:500;11:700;12:"_s << 2 << true;
        // With rowCount 0 no row is checked, so an incomplete first row still passes.
        QTest::newRow("no rows") << u"10:"_s << 0 << true;
    }
    void rowsComplete()
    {
        QFETCH(QString, rows);
        QFETCH(int, rowCount);
        QFETCH(bool, complete);
        FakeGrid grid;
        int row = 0;
        for (const QString& pair : rows.split(u';')) {
            ++row;
            grid.set(row, u"ItemNO"_s, pair.section(u':', 0, 0));
            // section gives an empty string for a missing part, so "11:" leaves Fi empty.
            grid.set(row, u"Fi"_s, pair.section(u':', 1, 1));
        }
        QCOMPARE(RowsComplete(grid, u"Fi"_s, rowCount), complete);
        QCOMPARE(grid.lastAffectedRow(), rowCount);
    }
};

QTEST_GUILESS_MAIN(TestRowsComplete)
#include "tst_rows_complete.moc"
