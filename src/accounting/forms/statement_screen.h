#pragma once

#include "accounting/forms/report_output.h"
#include "accounting/statement.h"
#include "accounting/statement_showing.h"
#include "accounting/statement_source.h"
#include "db/books.h"
#include "ui/aform.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace ui {
class AGrid;
}

namespace accounting::forms {

// The statement screen "صورتحساب شماره حساب … متعلق به:: …": the account's lines of the range
// with the running balance, the balance line on the to-date, the printout ("چـاپ (F9)"), the jump
// to the operation that wrote a line (" عمليات ورودی (F7)"), a new statement ("صورتحساب جدید
// (F11)") and the spreadsheet ("فایل اکسل (F2)").
class StatementScreen final : public ui::AForm {
    Q_OBJECT
public:
    // What the screen shows for a request: the account's statement unless another showing is
    // given (the price differences of a consignor's sales); then its printout is that showing's.
    using Showing = std::function<PrintedShowing(const StatementRequest&)>;

    StatementScreen(db::Books books, StatementContext context, StatementRequest request,
                    QWidget* parent = nullptr, Showing showing = {});

    const StatementRequest& request() const { return m_request; }
    const QList<StatementRow>& rows() const { return m_rows; }
    ui::AGrid* grid() const { return m_grid; }
    QLineEdit* mandeBox() const { return m_mande; }
    QPushButton* newButton() const { return m_newButton; }

    // Builds the screen's rows for a request and shows them; nothing is written.
    void showStatement(const StatementRequest& request);

    void print();
    void openSourceOfRow();
    void newStatement();
    void exportSpreadsheet();

    // Where the printout goes (the preview by default).
    ReportSink reportSink;
    // Opens the operation a line came from; false when that screen is not available to the user.
    std::function<bool(const StatementSource&)> openSource;
    // The dialog of "صورتحساب جدید (F11)": true with the new request.
    std::function<bool(StatementRequest&)> askRequest;
    // The spreadsheet file to write ("" cancels).
    std::function<QString(const QString& suggested)> chooseSpreadsheetPath;
    // Tells whoever keeps the report parameters that the screen moved to another request.
    std::function<void(const StatementRequest&)> requestChanged;

    static QString captionOf(const QString& accNo, const QString& name);

private:
    void buildGrid();
    void fillGrid();
    // The rows leave the screen (printed or exported): the operator's work table gets them.
    void keepRowsInWorkTable();
    int currentIndex() const; // index into rows(), -1 for none

    db::Books m_books;
    StatementContext m_context;
    StatementRequest m_request;
    Showing m_showing;
    PrintedStatement m_printed; // of the given showing
    QList<StatementRow> m_rows;
    ui::AGrid* m_grid;
    QLineEdit* m_mande;
    QPushButton* m_printButton;
    QPushButton* m_sourceButton;
    QPushButton* m_exitButton;
    QPushButton* m_newButton;
    QPushButton* m_spreadsheetButton;
};

} // namespace accounting::forms
