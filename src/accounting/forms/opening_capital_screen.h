#pragma once

#include "accounting/forms/report_output.h"
#include "accounting/opening_capital.h"
#include "accounting/statement_context.h"
#include "db/books.h"
#include "ui/aform.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AEdit;
class AGrid;
} // namespace ui

namespace accounting::forms {

// "ورود سرمايه اول دوره (مانده حسابها از سال قبل)": the opening balances of the fiscal year, one
// row per account, stored as the first day's 'S' lines with the balancing 610001 line. Function keys
// reach its buttons through the main window; F6 (the description above) and F12 (calculator) are
// its own.
class OpeningCapitalScreen final : public ui::AForm {
    Q_OBJECT
public:
    OpeningCapitalScreen(db::Books books, StatementContext context, QWidget* parent = nullptr);
    ~OpeningCapitalScreen() override;

    ui::AGrid* grid() const { return m_grid; }
    QLabel* dateWords() const { return m_dateWords; }
    QLineEdit* mandeBox() const { return m_mande; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* removeAllButton() const { return m_removeAllButton; }
    QPushButton* deleteRowButton() const { return m_deleteRowButton; }
    QPushButton* exportButton() const { return m_exportButton; }
    QString date() const { return m_date; }

    // Works on the lines of `date` instead (a statement's 'S' row); the grid is loaded anew.
    void showDate(const QString& date);
    QList<CapitalRow> gridRows() const;
    // The store behind "ذخيره (F2)", printing and closing; true when the grid was stored.
    bool saveGrid();

    void saveAndReload();
    void print();
    void removeAll();
    void deleteRow();
    void exportAccounts();
    void copyDescriptionAbove();

    ReportSink reportSink;
    // The spreadsheet file the accounts go to; empty: none.
    std::function<QString(QWidget* parent)> chooseSheetFile;
    // The repeated-descriptions list for an empty description cell.
    std::function<QString(QWidget* parent)> chooseDescription;

signals:
    // A save or a delete changed balances: the status bar is recomputed.
    void balancesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void buildButtons();
    void bindOwnKeys();
    void load();
    void refreshMande(int row);
    void cellEnter(int row, const QString& col);
    void cellLeaving(int row, const QString& col, const QString& text);
    QString lookupAccount(const QString& text, bool& cancelled);
    void putAccount(int row, const QString& accNo);

    OpeningCapital m_capital;
    db::Books m_books;
    StatementContext m_context;
    QString m_date;
    ui::AEdit* m_dateBox;
    QLabel* m_dateWords;
    ui::AGrid* m_grid;
    QLineEdit* m_mande;
    QPushButton* m_saveButton;
    QPushButton* m_printButton;
    QPushButton* m_removeAllButton;
    QPushButton* m_exitButton;
    QPushButton* m_deleteRowButton;
    QPushButton* m_exportButton;
    QLineEdit* m_lookupNo; // the account lookup runs on these two hidden boxes for a grid cell
    QLineEdit* m_lookupName;
    master::forms::AccountLookup* m_lookup;
    int m_mandeRow = -1;
    bool m_loading = false;
    bool m_inCell = false;
};

} // namespace accounting::forms
