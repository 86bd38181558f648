#pragma once

#include "accounting/journal.h"
#include "db/books.h"
#include "money/issued_cheques.h"
#include "ui/aform.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AEdit;
}

namespace money::forms {

// "صدور چک" (menu "صدور چک پرداختي", tool button "صدور  چک"): one of our cheques, the bank it
// is drawn on, its payee and whether the bank has paid it. F3/F4 browse the stored rows.
class IssuedChequeScreen final : public ui::AForm {
    Q_OBJECT
public:
    IssuedChequeScreen(db::Books books, accounting::BalanceLineContext context, QWidget* parent = nullptr);

    // The cheque as the boxes hold it.
    IssuedCheque typed() const;
    // Shows a stored cheque; an unknown row clears the screen.
    void showCheque(int radif);
    void clear();

    // "ذخيره (F2)": true when stored (the screen is then cleared).
    bool save();
    void goNext();
    void goPrevious();
    void showUnpassed();
    void remove();

    // "پاس نشده ها(F7)": the chosen row of the list, 0 for none.
    std::function<int(const QList<IssuedCheque>& cheques, QWidget* parent)> chooseFromList;

    static QString passedText();   // "پاس شده"
    static QString unpassedText(); // "پاس نشده"

    ui::AEdit* radifBox() const { return m_radif; }
    ui::AEdit* checkNoBox() const { return m_checkNo; }
    QLineEdit* bankBox() const { return m_accBank; }
    QLineEdit* bankNameBox() const { return m_bankName; }
    QLineEdit* payeeBox() const { return m_accCust; }
    QLineEdit* payeeNameBox() const { return m_custName; }
    ui::AEdit* amountBox() const { return m_amount; }
    ui::AEdit* checkDateBox() const { return m_checkDate; }
    QLabel* dateWordsLabel() const { return m_dateWords; }
    QComboBox* statusBox() const { return m_status; }
    ui::AEdit* descriptionBox() const { return m_sharh; }
    ui::AEdit* issueDateBox() const { return m_sodoorDate; }
    ui::AEdit* passDateBox() const { return m_realPassDate; }
    ui::AEdit* melliCodeBox() const { return m_melliCode; }
    ui::AEdit* sayyadBox() const { return m_sayyadId; }
    QLineEdit* mandeBox() const { return m_mande; }

signals:
    // A store or a delete changed the cheques: the status bar is recomputed.
    void chequesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void connectBoxes();
    void checkNoLeft();
    void checkDateLeft();
    void payeeChosen();
    void showPayeeBalance();
    bool storeWithMessages(bool showSaved);

    IssuedCheques m_cheques;
    // The stored cheque on screen as the books held it when shown, and as its boxes then read:
    // the store compares it with the books, and a cheque left as shown is handed over as read.
    std::optional<IssuedCheque> m_loaded;
    IssuedCheque m_shown;
    db::Books m_books;
    accounting::BalanceLineContext m_context;
    ui::AEdit* m_radif;
    ui::AEdit* m_checkNo;
    QLineEdit* m_accBank;
    QLineEdit* m_bankName;
    QLineEdit* m_accCust;
    QLineEdit* m_custName;
    ui::AEdit* m_amount;
    ui::AEdit* m_checkDate;
    QLabel* m_dateWords;
    QComboBox* m_status;
    ui::AEdit* m_sharh;
    ui::AEdit* m_sodoorDate;
    ui::AEdit* m_realPassDate;
    ui::AEdit* m_melliCode;
    ui::AEdit* m_sayyadId;
    QLineEdit* m_mande;
    master::forms::AccountLookup* m_bankLookup;
    master::forms::AccountLookup* m_payeeLookup;
    QPushButton* m_saveButton;
    QPushButton* m_previousButton;
    QPushButton* m_nextButton;
    QPushButton* m_listButton;
    QPushButton* m_deleteButton;
    QPushButton* m_exitButton;
};

} // namespace money::forms
