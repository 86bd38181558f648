#pragma once

#include "report/report.h"
#include "trading/trade_reports_consignors.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace ui {
class AGrid;
}

namespace trading::forms {

// "انتقال به اکسل بارنامه": the settled waybills of a period summed per consignor of a range, in
// a grid with its column totals. "گزارش (F9)" prints the same sums, "انتقال به اکسل (F2)" writes
// them to a new spreadsheet (sheet "Sheet1", the captions in row 1), "خروج (Esc)" closes.
class ConsignorSumsScreen final : public QDialog {
    Q_OBJECT
public:
    ConsignorSumsScreen(QList<ConsignorSum> sums, ConsignorSumsParams params, QString businessName,
                        QWidget* parent = nullptr);

    ui::AGrid* grid() const { return m_grid; }
    QPushButton* reportButton() const { return m_report; }
    QPushButton* exportButton() const { return m_export; }

    // "گزارش (F9)": the printed sums in preview, or "هيچ اطلاعاتي براي نمايش وجود ندارد".
    void showPrintedSums();
    // "انتقال به اکسل (F2)": the spreadsheet, to the file the user chooses.
    void exportSheet();

    // Replaceable (tests): the preview and the file choice ("" cancels).
    std::function<void(const report::Report&)> showReport;
    std::function<QString(const QString& suggested)> chooseSpreadsheetPath;

private:
    void fillGrid();

    QList<ConsignorSum> m_sums;
    ConsignorSumsParams m_params;
    QString m_businessName;
    ui::AGrid* m_grid;
    QPushButton* m_report;
    QPushButton* m_export;
};

} // namespace trading::forms
