#pragma once

#include "trading/settlement.h"
#include "trading/settlement_sheet.h"

#include <QColor>
#include <QDialog>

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

    // --- the controls, for tests (the description's control name in brackets)
    ui::AEdit* consignorEdit() const { return m_consignorEdit; } // AEdit1 "بارنامه جناب: "
    ui::AEdit* carNumberEdit() const { return m_carNumberEdit; } // AEdit5 "شماره ماشين :"
    ui::AEdit* partnerAccountEdit() const { return m_partnerAccountEdit; } // SharikNo "شريک حق العمل:"
    ui::AEdit* partnerPercentEdit() const { return m_partnerPercentEdit; } // DarsadSharik "درصد شراکت:"
    ui::AEdit* farePerKiloEdit() const { return m_farePerKiloEdit; } // AutoPayVal "ضريب کرايه:"
    ui::AEdit* commissionEdit() const { return m_commissionEdit; }   // Sood "حق العمل:"
    QLabel* commissionCaption() const { return m_commissionCaption; } // "حق العمل :", "سود :", "زيان :"
    ui::AEdit* deductionsEdit() const { return m_deductionsEdit; }   // Jam "جمـع :"
    ui::AEdit* originScaleEdit() const { return m_originScaleEdit; } // Baskool " باسکول مبدا:"
    QLabel* originRemainderLabel() const { return m_originRemainderLabel; } // lblMndBaskol
    QWidget* partnerSharePanel() const { return m_partnerSharePanel; }      // PnlSherikSood
    QLabel* partnerShareCaption() const { return m_partnerShareCaption; } // "سود شریک:" / "زیان شریک:"
    ui::AEdit* partnerShareEdit() const { return m_partnerShareEdit; } // ASherikSood
    ui::AEdit* supplementEdit() const { return m_supplementEdit; }     // EdtRnd "رنـد صافي - :"
    QLabel* netLabel() const { return m_netLabel; }                    // LBSafi "صافی: "
    QLabel* settledBanner() const { return m_settledBanner; } // Label16 " صــافـي بستـه شــده "
    QLabel* purchaseTotalLabel() const { return m_purchaseTotalLabel; } // Label18 "مبلغ خريد : …"
    QLabel* balanceLine() const { return m_balanceLine; }               // Label19
    QLabel* salesTotalLabel() const { return m_salesTotalLabel; }       // lblSumFi "جمع فروش:"
    ui::AGrid* grid() const { return m_grid; }                          // AGrid1
    QPushButton* closeButton() const { return m_close; }
    QPushButton* reopenButton() const { return m_reopen; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }
    QMenu* previewMenu() const { return m_previewMenu; }
    QPushButton* smsButton() const { return m_sendSms; }

    // Shows a sheet in preview; true when it was printed from there. Replaceable (tests).
    std::function<bool(const report::Report&)> previewSheet;
    // "ارسال پيامک (F6)": sends the settlement notice of the waybill; the button is off without it.
    std::function<void(int ladingNo)> sendSms;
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
    // settlement_dialog.cpp: building and showing
    void buildHeaderControls();
    void buildFigureControls();
    void buildGrid();
    void buildButtons();
    QLayout* headerLayout();
    QLayout* figuresLayout();
    QLayout* totalsLayout();
    void layOut();
    void connectControls();
    void showState();
    void showHeader();
    void showFigures();
    void showRows();
    void readInputs();

    // settlement_dialog_actions.cpp: the commands
    void commissionLeft();
    void partnerLeft();
    bool run(const std::function<void()>& action);
    void printSheetOf(SheetLayout layout, bool toPrinter);

    Settlement m_settlement;
    SettlementState m_state;
    bool m_showing = false;

    // The waybill's header (read-only).
    ui::AEdit* m_consignorEdit = nullptr;     // AEdit1: consignor's name
    ui::AEdit* m_descriptionEdit = nullptr;   // AEdit2: the waybill's description
    ui::AEdit* m_waybillNumberEdit = nullptr; // LadingNo
    ui::AEdit* m_receiptNumberEdit = nullptr; // AEdit4
    ui::AEdit* m_carNumberEdit = nullptr;     // AEdit5
    ui::AEdit* m_dateEdit = nullptr;          // tarikh
    // What the user sets, kept in SafiConst.
    ui::AEdit* m_partnerAccountEdit = nullptr;   // SharikNo: the commission partner's account
    ui::AEdit* m_partnerNameEdit = nullptr;      // SharikName
    ui::AEdit* m_partnerPercentEdit = nullptr;   // DarsadSharik
    ui::AEdit* m_farePerKiloEdit = nullptr;      // AutoPayVal
    ui::AEdit* m_unloadingPerKiloEdit = nullptr; // AutoOutVal
    ui::AEdit* m_supplementEdit = nullptr;       // EdtRnd: the rounding supplement
    // The deductions.
    QLabel* m_commissionCaption = nullptr;
    ui::AEdit* m_commissionEdit = nullptr;    // Sood: commission, or the agent's profit or loss
    ui::AEdit* m_fareEdit = nullptr;          // Keraye
    ui::AEdit* m_unloadingEdit = nullptr;     // Takhlieh
    ui::AEdit* m_porterageEdit = nullptr;     // PeyBari
    ui::AEdit* m_handMoneyEdit = nullptr;     // Dasti
    ui::AEdit* m_miscellaneousEdit = nullptr; // Motafarregheh
    ui::AEdit* m_deductionsEdit = nullptr;    // Jam
    QWidget* m_partnerSharePanel = nullptr;   // PnlSherikSood: purchases with a purchase partner
    QLabel* m_partnerShareCaption = nullptr;
    ui::AEdit* m_partnerShareEdit = nullptr; // ASherikSood
    QLabel* m_netLabel = nullptr;            // LBSafi: the net with the supplement
    QLabel* m_purchaseTotalLabel = nullptr;  // Label18
    QLabel* m_settledBanner = nullptr;       // Label16
    QLabel* m_balanceLine = nullptr;         // Label19: the consignor's balance
    // The receipt's scales.
    ui::AEdit* m_originScaleEdit = nullptr;        // Baskool
    QLabel* m_originRemainderLabel = nullptr;      // lblMndBaskol
    ui::AEdit* m_destinationScaleEdit = nullptr;   // EndWeight
    QLabel* m_destinationRemainderLabel = nullptr; // lblEndMndBaskol
    // The totals under the grid.
    QLabel* m_averagePriceLabel = nullptr;      // lblFi
    QLabel* m_salesTotalLabel = nullptr;        // lblSumFi
    QLabel* m_netPerKiloLabel = nullptr;        // lblSafiFi
    QLabel* m_averageAfterCostsLabel = nullptr; // lblKharjFi
    QLabel* m_salesAfterCostsLabel = nullptr;   // lblKharjSumFi

    ui::AGrid* m_grid = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_reopen = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_sendSms = nullptr;
    QMenu* m_previewMenu = nullptr;
    QLineEdit* m_partnerProxy = nullptr; // what the account lookup works on
    master::forms::AccountLookup* m_partnerLookup = nullptr;
};

} // namespace trading::forms
