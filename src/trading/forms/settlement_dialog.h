#pragma once

#include "trading/settlement.h"
#include "trading/settlement_sheet.h"

#include <QColor>
#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AEdit;
class AGrid;
} // namespace ui

namespace trading::forms {

// What the settlement copies from the goods receipt that opened it: both scale weights and the
// two scale-remainder labels with their colours.
struct ReceiptScales {
    QString origin;
    QString destination;
    QString originRemainder;
    QColor originRemainderColour;
    QString destinationRemainder;
    QColor destinationRemainderColour;
};

// "بارنامه": the settlement of one waybill, opened modally by the goods receipt (its "بارنامه (F9)")
// for the receipt on screen. It shows the settlement rows and figures, lets the user override the
// commission, set the rounding supplement, the commission partner and the automatic coefficients,
// closes ("بستن صافي (F2)") and reopens ("لغو  صافي (F8)") the waybill and prints its sheet
// ("پيش نمايش  (F9)" with its two layouts, "چاپ صافي (F7)"). Closing the screen keeps the values
// set on it for the next showing.
class SettlementDialog final : public QDialog {
    Q_OBJECT
public:
    SettlementDialog(db::Books books, SettlementConfig config, int ladingNo, QWidget* parent = nullptr);
    ~SettlementDialog() override;

    void setReceiptScales(const ReceiptScales& scales);

    const SettlementState& state() const { return m_state; }
    Settlement& settlement() { return m_settlement; }

    // The control of that object name ("Sood", "EdtRnd", "LBSafi", "Label16" …).
    QWidget* control(const QString& name) const;
    ui::AGrid* grid() const { return m_grid; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* reopenButton() const { return m_reopen; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }
    QMenu* previewMenu() const { return m_previewMenu; }

    // Shows a sheet in preview; true when it was printed from there. Replaceable (tests).
    std::function<bool(const report::Report&)> previewSheet;
    // Sends a sheet to the printer after the printer dialog; true when printed. Replaceable.
    std::function<bool(const report::Report&)> printSheet;

    // "بستن صافي (F2)", "لغو  صافي (F8)", the pop-up items of "پيش نمايش  (F9)", "چاپ صافي (F7)".
    void closeSettlement();
    void reopenSettlement();
    void previewLayout(SheetLayout layout);
    void printPlain();

    static QString title(); // "بارنامه"

signals:
    // The waybill was closed or reopened, or its percentage changed: the receipt shows it again.
    void waybillChanged(int ladingNo);
    // The main window's status line is out of date.
    void statusLineChanged();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layOut();
    void connectControls();
    void showState();
    void showFigures();
    void showRows();
    void commissionLeft();
    void partnerLeft();
    void readInputs();
    bool run(const std::function<void()>& action);
    void printSheetOf(SheetLayout layout, bool toPrinter);

    ui::AEdit* edit(const QString& name, bool readOnly = true, int style = 0);
    QLabel* label(const QString& name, const QString& text = {});

    Settlement m_settlement;
    SettlementState m_state;
    QHash<QString, QWidget*> m_controls;
    ui::AGrid* m_grid = nullptr;
    QWidget* m_partnerPanel = nullptr;
    QLabel* m_partnerCaption = nullptr;
    QLabel* m_soodCaption = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_reopen = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
    QMenu* m_previewMenu = nullptr;
    QLineEdit* m_partnerProxy = nullptr; // what the account lookup works on
    master::forms::AccountLookup* m_partnerLookup = nullptr;
    bool m_showing = false;
};

} // namespace trading::forms
