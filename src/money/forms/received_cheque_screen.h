#pragma once

#include "accounting/journal.h"
#include "db/books.h"
#include "money/received_cheques.h"
#include "ui/aform.h"

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AEdit;
}

namespace money::forms {

// "دريافت چک" (menu "دریافـت چـک ", tool button "دريافت  چک"): one received cheque, its state
// and where it went. The row number identifies the cheque; F3/F4 browse the stored rows.
class ReceivedChequeScreen final : public ui::AForm {
    Q_OBJECT
public:
    ReceivedChequeScreen(db::Books books, accounting::BalanceLineContext context, QWidget* parent = nullptr);

    // The cheque as the boxes hold it.
    ReceivedCheque typed() const;
    // Shows a stored cheque; an unknown row clears the screen.
    void showCheque(int radif);
    void clear();

    // "ذخيره (F2)": true when stored (the screen is then cleared).
    bool save();
    void goNext();
    void goPrevious();
    void showInHand();
    void remove();

    // "چکهاي موجود(F7)": the chosen row of the list, 0 for none.
    std::function<int(const QList<ReceivedCheque>& cheques, QWidget* parent)> chooseFromList;

    ui::AEdit* radifBox() const { return m_radif; }
    ui::AEdit* checkNoBox() const { return m_checkNo; }
    QLineEdit* drawerBox() const { return m_accCust1; }
    QLineEdit* receiverBox() const { return m_accCust2; }
    ui::AEdit* bankBox() const { return m_bankName; }
    ui::AEdit* accountBox() const { return m_account; }
    ui::AEdit* amountBox() const { return m_amount; }
    ui::AEdit* checkDateBox() const { return m_checkDate; }
    ui::AEdit* receivedDateBox() const { return m_daryaftDate; }
    ui::AEdit* kharjDateBox() const { return m_kharjDate; }
    ui::AEdit* sayyadBox() const { return m_sayyadId; }
    QLineEdit* mandeBox() const { return m_mande; }
    QRadioButton* statusButton(ReceivedStatus status) const { return m_status[size_t(status)]; }

signals:
    // A store or a delete changed the cheques in hand: the status bar is recomputed.
    void chequesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void statusChanged();
    void checkNoLeft();
    void drawerChosen();
    void receiverChosen();
    void accountLeft();
    bool storeWithMessages(bool showSaved);

    ReceivedCheques m_cheques;
    // The stored cheque on screen as the books held it when shown, and as its boxes then read:
    // the store compares it with the books, and a cheque left as shown is handed over as read.
    std::optional<ReceivedCheque> m_loaded;
    ReceivedCheque m_shown;
    accounting::BalanceLineContext m_context;
    ui::AEdit* m_radif;
    ui::AEdit* m_checkNo;
    QLineEdit* m_accCust1;
    QLineEdit* m_custName1;
    ui::AEdit* m_bankName;
    ui::AEdit* m_account;
    ui::AEdit* m_amount;
    ui::AEdit* m_checkDate;
    ui::AEdit* m_daryaftDate;
    ui::AEdit* m_sharh;
    std::array<QRadioButton*, 4> m_status;
    ui::AEdit* m_kharjDate;
    QLineEdit* m_accCust2;
    QLineEdit* m_custName2;
    ui::AEdit* m_melliCode;
    ui::AEdit* m_sayyadId;
    QLineEdit* m_mande;
    master::forms::AccountLookup* m_drawerLookup;
    master::forms::AccountLookup* m_receiverLookup;
    QPushButton* m_saveButton;
    QPushButton* m_previousButton;
    QPushButton* m_nextButton;
    QPushButton* m_listButton;
    QPushButton* m_deleteButton;
    QPushButton* m_exitButton;
};

} // namespace money::forms
