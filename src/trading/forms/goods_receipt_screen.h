#pragma once

#include "trading/goods_receipt.h"
#include "ui/aform.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AComboBox;
class AEdit;
class AGrid;
} // namespace ui

namespace trading::forms {

class SalesGridDialog;
struct CaptionGrid;

// "رسيد بار": the goods receipt of one waybill and the hub of its trade. The shell opens it from
// "رسيد بار و فروش بار" after MayOpen(); the screen opens on a new, empty receipt.
class GoodsReceiptScreen final : public ui::AForm {
    Q_OBJECT
public:
    GoodsReceiptScreen(db::Books books, TradingState state, QWidget* parent = nullptr);
    ~GoodsReceiptScreen() override;

    // False (after telling the user) while the direct-sale or the out-of-town screen is open.
    static bool MayOpen();

    // --- the process-wide values this screen owns
    QString CurrentLadingNo() const;
    QString NextLadingNo() const { return m_nextLadingNo; }
    void setNextLadingNo(const QString& number) { m_nextLadingNo = number; }
    bool SWChange() const { return m_changed; }

    // Loads CurrentLadingNo again (the settlement calls it after closing or reopening).
    void reload();
    // Shows `n` as the receipt on screen.
    void showReceipt(qint64 n);
    // The settlement sets the commission when its amount is edited there.
    void setCommission(double percent);

    // --- what other screens and the shell hand in
    std::function<void()> RefreshStatusBar;
    std::function<void(qint64 ladingNo)> OpenSettlement;      // "بارنامه (F9)"
    std::function<void(qint64 ladingNo)> OpenPurchaseInvoice; // "فاکتور خريد"

    // --- for the sales grid: the pane and the scale remainders over the pending sales
    void showPendingSales();
    const GoodsReceipt& receipt() const { return m_receipt; }

    // --- parts, for tests (the description's box name in brackets)
    ui::AEdit* waybillNumberEdit() const { return m_waybillNumberEdit; }         // LadingNo
    ui::AEdit* consignorEdit() const { return m_consignorEdit; }                 // SahebAccno
    ui::AEdit* consignorNameEdit() const { return m_consignorNameEdit; }         // SahebName
    ui::AEdit* dateEdit() const { return m_dateEdit; }                           // Tarikh
    ui::AEdit* carNumberEdit() const { return m_carNumberEdit; }                 // CarNo
    ui::AEdit* fareEdit() const { return m_fareEdit; }                           // Keraye
    ui::AEdit* fareDateEdit() const { return m_fareDateEdit; }                   // KerayeDate
    ui::AEdit* handMoneyEdit() const { return m_handMoneyEdit; }                 // Dasti
    ui::AEdit* porterageEdit() const { return m_porterageEdit; }                 // Peybari
    ui::AEdit* miscellaneousDateEdit() const { return m_miscellaneousDateEdit; } // MotafaregheDate
    ui::AEdit* commissionEdit() const { return m_commissionEdit; }               // Darsad
    QCheckBox* commissionByHandBox() const { return m_commissionByHandBox; }     // CanChangeDarsad
    ui::AComboBox* methodBox() const { return m_methodBox; }                     // Revesh
    ui::AEdit* cashSalesEdit() const { return m_cashSalesEdit; }     // AEdit1 "جمع فروش نقدي"
    ui::AEdit* creditSalesEdit() const { return m_creditSalesEdit; } // AEdit2 "جمع فروش نسيه"
    ui::AEdit* paymentsEdit() const { return m_paymentsEdit; }       // AEdit3 "وجوه پاي بار"
    QLabel* originRemainderLabel() const { return m_originRemainderLabel; } // lblMndBaskol
    ui::AGrid* goodsGrid() const { return m_grid; }
    ui::AGrid* remainingGrid() const { return m_remaining; }
    SalesGridDialog* salesWindow() const;
    QString bannerText() const;
    bool bannerShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Leaving { NewReceipt, Previous, Next, Search, Settlement, OpenList, Sale, Close };

    // construction (goods_receipt_screen.cpp)
    void buildHeader(QWidget* area);
    void buildWaybillBoxes(CaptionGrid& header);
    void buildCostBoxes(CaptionGrid& header);
    QFrame* buildBanner(QWidget* area);
    // The sales figures, the counters and the finished price under the grids.
    QLayout* buildFigures();
    void buildButtons(QWidget* area);
    void buildGrids();
    void connectBoxes();

    // records (goods_receipt_screen_record.cpp)
    void fillRemaining(const QList<RemainingGoodsRow>& rows);
    void fillHeader(const ReceiptHeader& h);
    void fillGoods(const QList<ReceiptGoodsRow>& goods);
    void fillFigures(const LoadedReceipt& r);
    void setReadOnly(bool settled);
    ReceiptHeader headerFromBoxes() const;
    QList<ReceiptGoodsRow> goodsFromGrid() const;
    bool firstRowHasItem() const;
    bool storeNow();
    // Another workstation changed the receipt since it was read: asks whether to read it again
    // (Yes) or to keep what is typed (No).
    void readAgainAfterChangeElsewhere(bool deleting);
    bool saveBeforeLeaving(Leaving action);
    // Something typed that a leaving key must not drop: a consignor or a goods row.
    bool holdsTyping() const;
    void focusAfterMove();

    // buttons and keys (goods_receipt_screen_actions.cpp)
    void newReceipt();
    void previousReceipt();
    void nextReceipt();
    void deleteRow();
    void search();
    void deleteReceipt();
    void settlement();
    void openList();
    void sale();
    void showKeyList();
    void showStockStatus();
    void salesClosed();

    // boxes and grid cells (goods_receipt_screen_cells.cpp)
    void boxLeft(QWidget* box);
    void consignorChosen(const QString& accNo);
    void cellEntered(int row, const QString& col);
    void enterCell();
    void beforeLeavingCell(int row, const QString& col, const QString& text, bool& ok);
    void cellEdited(int row, const QString& col);
    void refreshFinishedPrice();
    void refreshWorkingCopy();
    void setChanged() { m_changed = true; }

    GoodsReceipt m_receipt;
    TradingState m_state;
    QString m_nextLadingNo;
    bool m_changed = false;
    bool m_settled = false;
    bool m_loading = false;
    bool m_closing = false;
    bool m_checkingCell = false;
    bool m_cellEntryPending = false; // a cell entry waits for the move to finish
    bool m_shownOnce = false;        // the first showing loads the proposed receipt
    bool m_storedOnScreen = false;   // the receipt on screen is in the books (not a new number)

    ui::AEdit* m_waybillNumberEdit = nullptr;
    ui::AEdit* m_consignorEdit = nullptr;
    ui::AEdit* m_consignorNameEdit = nullptr;
    ui::AEdit* m_dateEdit = nullptr;
    QLabel* m_weekdayLabel = nullptr;
    ui::AEdit* m_receiptNumberEdit = nullptr;
    ui::AEdit* m_originScaleEdit = nullptr;
    QLabel* m_originRemainderLabel = nullptr;
    ui::AEdit* m_carNumberEdit = nullptr;
    ui::AEdit* m_fareEdit = nullptr;
    ui::AEdit* m_fareDateEdit = nullptr;
    ui::AEdit* m_unloadingEdit = nullptr;
    ui::AEdit* m_handMoneyEdit = nullptr;
    ui::AEdit* m_destinationScaleEdit = nullptr;
    QLabel* m_destinationRemainderLabel = nullptr;
    ui::AEdit* m_miscellaneousEdit = nullptr;
    ui::AEdit* m_miscellaneousDateEdit = nullptr;
    ui::AEdit* m_miscellaneousDescriptionEdit = nullptr;
    ui::AEdit* m_commissionEdit = nullptr;
    QCheckBox* m_commissionByHandBox = nullptr;
    ui::AComboBox* m_methodBox = nullptr;
    ui::AEdit* m_partnerEdit = nullptr;
    ui::AEdit* m_partnerNameEdit = nullptr;
    ui::AEdit* m_descriptionEdit = nullptr;
    ui::AEdit* m_recurringDescriptionEdit = nullptr;
    ui::AEdit* m_porterageEdit = nullptr;
    ui::AEdit* m_fareAccountEdit = nullptr;
    ui::AEdit* m_fareAccountNameEdit = nullptr;
    QCheckBox* m_printableBox = nullptr;
    ui::AEdit* m_cashSalesEdit = nullptr;
    ui::AEdit* m_creditSalesEdit = nullptr;
    ui::AEdit* m_paymentsEdit = nullptr;
    QLabel* m_printCountLabel = nullptr;
    QLabel* m_smsCountLabel = nullptr;
    QLabel* m_finishedPriceLabel = nullptr;
    QFrame* m_banner = nullptr;
    QLabel* m_bannerAmount = nullptr;
    ui::AGrid* m_grid = nullptr;
    ui::AGrid* m_remaining = nullptr;

    QPushButton* m_newButton = nullptr;           // "ذخيره/جديد(F2)"
    QPushButton* m_previousButton = nullptr;      // "قبلي(F3)"
    QPushButton* m_nextButton = nullptr;          // "بعدي(F4)"
    QPushButton* m_deleteRowButton = nullptr;     // "حذف سطر(F5)"
    QPushButton* m_searchButton = nullptr;        // "جستجو (F6)"
    QPushButton* m_deleteReceiptButton = nullptr; // "حذف رسيد (F8) "
    QPushButton* m_settlementButton = nullptr; // "بارنامه (F9)", with "فاکتور خريد" in its menu
    QPushButton* m_openListButton = nullptr; // "رسيد باز (F10)"
    QPushButton* m_saleButton = nullptr;     // "فروش (F11)"
    QPushButton* m_exitButton = nullptr;     // "خروج(Esc)"

    master::forms::AccountLookup* m_consignorLookup = nullptr;
    master::forms::AccountLookup* m_partnerLookup = nullptr;
    master::forms::AccountLookup* m_fareAccountLookup = nullptr;

    ReceiptHeader m_loaded; // counters and status of the receipt on screen
    // The stored receipt as the screen read it (GoodsReceipt::signature), for the store to tell
    // whether another workstation changed it meanwhile.
    QString m_loadedSignature;
    QPointer<SalesGridDialog> m_sales;
};

} // namespace trading::forms
