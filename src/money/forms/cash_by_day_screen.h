#pragma once

#include "accounting/forms/report_output.h"
#include "accounting/statement_context.h"
#include "db/books.h"
#include "money/cash_box.h"
#include "ui/aform.h"

class QPushButton;

namespace ui {
class AGrid;
}

namespace money::forms {

// "گزارش کلي صندوق": the cash box day by day over a date range, each day's movement and the
// balance at its end. "مشاهده جزئيات (F6)" prints the till report of the current row's day; the
// whole list goes to paper with "چاپ (F9)".
class CashByDayScreen final : public ui::AForm {
    Q_OBJECT
public:
    CashByDayScreen(db::Books books, accounting::StatementContext context, const QString& fromDate,
                    const QString& toDate, QWidget* parent = nullptr);

    const QList<CashDay>& days() const { return m_days; }
    ui::AGrid* grid() const { return m_grid; }
    QPushButton* detailsButton() const { return m_detailsButton; }
    QPushButton* printButton() const { return m_printButton; }

    void showDetails();
    void print();

    accounting::forms::ReportSink reportSink;

private:
    void fillGrid();

    db::Books m_books;
    accounting::StatementContext m_context;
    QString m_fromDate;
    QString m_toDate;
    QList<CashDay> m_days;
    ui::AGrid* m_grid;
    QPushButton* m_detailsButton;
    QPushButton* m_printButton;
    QPushButton* m_exitButton;
};

} // namespace money::forms
