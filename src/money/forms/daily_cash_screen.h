#pragma once

#include "accounting/forms/report_output.h"
#include "accounting/statement_context.h"
#include "db/books.h"
#include "money/daily_cash.h"
#include "ui/aform.h"

#include <functional>
#include <optional>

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

namespace money::forms {

// "دریافت پرداخت" (main menu "دريافتها و پرداختها", Ctrl+N, tool button "دريافت و پرداخت"): the
// day's receipts and payments in one grid. Function keys reach its buttons through the main
// window's dispatcher; F1 (the key list), F6 (the description of the row above), F8 (delete the
// whole day) and F12 (calculator) are the screen's own.
class DailyCashScreen final : public ui::AForm {
    Q_OBJECT
public:
    // Opens on `context.today`, then steps once to the next later date that has receipts or
    // payments, as "بعدي(F4)" does.
    DailyCashScreen(db::Books books, accounting::StatementContext context, QWidget* parent = nullptr);
    ~DailyCashScreen() override;

    ui::AEdit* dateEdit() const { return m_date; }
    QLabel* dateWords() const { return m_dateWords; }
    ui::AGrid* grid() const { return m_grid; }
    QLineEdit* mandeBox() const { return m_mande; }
    QPushButton* deleteDayButton() const { return m_deleteDayButton; }

    QString date() const { return m_loadedDate; }
    // Loads the date (the date box shows it); unsaved edits of the grid are dropped.
    void showDate(const QString& date);
    // The grid's rows 1 … last written.
    QList<DailyCashRow> gridRows() const;

    // The save before moving, printing, the statement and closing; true when the grid was stored.
    // Messages are shown; a stored grid refreshes the cash figures (cashChanged). A date another
    // workstation saved since it was loaded is not saved over: the user is asked whether to read
    // it again, and what was typed stays on screen otherwise.
    bool saveGrid();

    // "ذخيره(F2)", "بعدي(F4)", "قبلي(F3)", "حذف سطر(F5)", "حذف کل فرم", "چاپ (F9) ", "صورتحساب (F7)".
    void saveAndReload();
    void goNext();
    void goPrevious();
    void deleteRow();
    void deleteDay();
    void print();
    void statement();
    // F6: the description of the row above into the current row.
    void copyDescriptionAbove();

    // Where reports go (the preview by default).
    accounting::forms::ReportSink reportSink;
    // "پرينت خط" (1) or "پرينت کلي" (2) from the print menu; 0 for neither.
    std::function<int(QWidget* parent)> choosePrintKind;
    // The dialog "گزارش": preview or print.
    std::function<std::optional<accounting::forms::ReportOutput>(QWidget* parent)> chooseOutput;
    // The repeated-descriptions list for an empty description cell.
    std::function<QString(QWidget* parent)> chooseDescription;

signals:
    // A save, a whole-day delete or closing changed the cash box: the status bar is recomputed.
    void cashChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildButtons();
    void bindOwnKeys();
    void loadDate(const QString& date);
    void dateTextChanged(const QString& text);
    void focusFirstEmptyRow();
    // How a save of the grid ended: the user was already asked about a change elsewhere.
    enum class GridSave { Saved, Refused, ChangedElsewhere };
    GridSave storeGrid();
    // saveGrid(), then "عدم ثبت اطلاعات" when it did not store (unless the user was already told
    // that the date changed elsewhere).
    bool saveOrTell();
    void refreshMande(int row);
    int currentRow() const;
    bool blankRow(int row) const;

    // cells (daily_cash_screen_cells.cpp)
    void cellEnter(int row, const QString& col);
    void cellLeaving(int row, const QString& col, const QString& text, bool& ok);
    // The account lookup protocol on a cell's text; the chosen account, or empty.
    QString lookupAccount(const QString& text, bool& cancelled);
    void putAccount(int row, const QString& numberCol, const QString& nameCol, const QString& accNo);

    DailyCash m_cash;
    accounting::StatementContext m_context;
    ui::AEdit* m_date;
    QLabel* m_dateWords;
    ui::AGrid* m_grid;
    QLineEdit* m_mande;
    QPushButton* m_nextButton;
    QPushButton* m_previousButton;
    QPushButton* m_saveButton;
    QPushButton* m_deleteRowButton;
    QPushButton* m_deleteDayButton;
    QPushButton* m_exitButton;
    QPushButton* m_printButton;
    QPushButton* m_statementButton;
    QLineEdit* m_lookupNo; // the account lookup runs on these two hidden boxes for a grid cell
    QLineEdit* m_lookupName;
    master::forms::AccountLookup* m_lookup;
    QString m_loadedDate;
    QList<DailyCashRow> m_loadedRows; // the date's rows as the books held them when loaded or saved
    int m_mandeRow = -1;
    bool m_loading = false;
    bool m_inCell = false;
};

} // namespace money::forms
