#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace ui {

class AEdit;
class AGrid;

// Whether the search list keeps a row whose search cell shows `rowText` for the typed text:
// Persian and Arabic kaf and yeh count as one letter, letters in any case, and a grouped number
// is compared without its separators. From the start of the text when `fromStart`, anywhere in
// it otherwise. An empty typed text keeps every row.
bool SearchListMatches(const QString& rowText, const QString& typed, bool grouped, bool fromStart);

// "جستجوي اطلاعات": the list a read-only grid opens when a character is typed in it and it has a
// search column. Above, the column's title and an edit (in the column's Farsi mode) holding what
// was typed; below, the grid's visible rows whose search cell matches: their number in the grid
// ("کــــــد"), their stored row ("آدرس رديف") and the cell's text. Every change of the text
// filters the list again; the list's focused row is always the grid's focused row.
// Up, Down and the page keys move in the list; Enter closes it and fires the grid's OnAEnter on
// that row (nothing when no row matched); Escape closes it. It closes by itself when no key was
// pressed for the grid's SearchTimeInTenthOfSecond.
class GridSearchList : public QDialog {
    Q_OBJECT
public:
    // The columns of the list.
    enum Column { NumberCol, RowCol, TextCol };

    // A window of its own that goes with the grid.
    GridSearchList(AGrid* grid, int column);

    // Puts the first typed text into the edit, shows the list and gives it the keyboard.
    void start(const QString& typed);

    AEdit* edit() const { return m_edit; }
    AGrid* list() const { return m_list; }
    QLabel* caption() const { return m_caption; }
    // The stored grid rows the list shows now, in its order.
    QList<int> shownRows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRows();
    void refilter();
    void followList();
    void pick();

    AGrid* m_grid;
    int m_column;
    QLabel* m_caption;
    AEdit* m_edit;
    AGrid* m_list;
    QTimer* m_idle;
    bool m_grouped = false;
};

} // namespace ui
