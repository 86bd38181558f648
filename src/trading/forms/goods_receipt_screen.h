#pragma once

#include "trading/goods_receipt.h"
#include "ui/aform.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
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
    bool SWChange() const { return m_swChange; }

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

    // --- parts, for tests
    ui::AGrid* goodsGrid() const { return m_grid; }
    ui::AGrid* remainingGrid() const { return m_remaining; }
    SalesGridDialog* salesWindow() const;
    QWidget* box(const QString& name) const;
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
    bool saveBeforeLeaving(Leaving action);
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
    void setChanged() { m_swChange = true; }

    GoodsReceipt m_receipt;
    TradingState m_state;
    QString m_nextLadingNo;
    bool m_swChange = false;
    bool m_settled = false;
    bool m_loading = false;
    bool m_closing = false;
    bool m_checkingCell = false;

    ui::AEdit* m_ladingNo = nullptr;
    ui::AEdit* m_sahebNo = nullptr;
    ui::AEdit* m_sahebName = nullptr;
    ui::AEdit* m_tarikh = nullptr;
    QLabel* m_weekday = nullptr;
    ui::AEdit* m_residNo = nullptr;
    ui::AEdit* m_baskool = nullptr;
    QLabel* m_baskoolRest = nullptr;
    ui::AEdit* m_carNo = nullptr;
    ui::AEdit* m_keraye = nullptr;
    ui::AEdit* m_kerayeDate = nullptr;
    ui::AEdit* m_takhlie = nullptr;
    ui::AEdit* m_dasti = nullptr;
    ui::AEdit* m_endWeight = nullptr;
    QLabel* m_endWeightRest = nullptr;
    ui::AEdit* m_motafarreghe = nullptr;
    ui::AEdit* m_motafaregheDate = nullptr;
    ui::AEdit* m_motafaregheSharh = nullptr;
    ui::AEdit* m_darsad = nullptr;
    QCheckBox* m_canChangeDarsad = nullptr;
    ui::AComboBox* m_revesh = nullptr;
    ui::AEdit* m_sharikNo = nullptr;
    ui::AEdit* m_sharikName = nullptr;
    ui::AEdit* m_discrip = nullptr;
    ui::AEdit* m_boneh = nullptr;
    ui::AEdit* m_peybari = nullptr;
    ui::AEdit* m_kerayehAcc = nullptr;
    ui::AEdit* m_kerayehOnvan = nullptr;
    QCheckBox* m_canPrint = nullptr;
    ui::AEdit* m_cashTotal = nullptr;
    ui::AEdit* m_creditTotal = nullptr;
    ui::AEdit* m_paymentTotal = nullptr;
    QLabel* m_printCount = nullptr;
    QLabel* m_smsCount = nullptr;
    QLabel* m_finishedPrice = nullptr;
    QFrame* m_banner = nullptr;
    QLabel* m_bannerAmount = nullptr;
    ui::AGrid* m_grid = nullptr;
    ui::AGrid* m_remaining = nullptr;
    QPushButton* m_settlementButton = nullptr;

    master::forms::AccountLookup* m_sahebLookup = nullptr;
    master::forms::AccountLookup* m_sharikLookup = nullptr;
    master::forms::AccountLookup* m_kerayehLookup = nullptr;

    ReceiptHeader m_loaded; // counters and status of the receipt on screen
    QPointer<SalesGridDialog> m_sales;
};

} // namespace trading::forms
