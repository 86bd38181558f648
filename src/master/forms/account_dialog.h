#pragma once

#include "db/books.h"
#include "master/accounts.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class AEdit;
}

namespace master::forms {

// The new/edit account dialog "حساب جديد". The caller chooses the mode and the group, shows it
// modally and reads SelectedAccNo afterwards:
//
//   AccountDialog dialog(books, this);
//   dialog.prepareAdd(AccountMode::QuickAdd, u"30"_s);
//   dialog.exec();
//   const QString accNo = dialog.SelectedAccNo(); // empty when nothing was saved
class AccountDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AccountDialog(db::Books books, QWidget* parent = nullptr);

    // An add (modes 0 and 2) in `group`: the number box gets group + "9999", the rest is emptied.
    // With only the start of a group ("1") the box is shown holding it, for the whole number.
    void prepareAdd(int mode, const QString& group);
    // An edit (3) or completion (4) of an existing row: every box is filled from it.
    void prepareAccount(int mode, const Account& account);

    int AccountFormMode() const { return m_mode; }
    const QString& AccPreCode() const { return m_accPreCode; }
    // The account the dialog saved (add and complete); cleared when it opens.
    const QString& SelectedAccNo() const { return m_selectedAccNo; }
    // The number the last save wrote, also for an edit (the moved account's new number).
    const QString& savedAccNo() const { return m_savedAccNo; }
    const QString& PicPath() const { return m_picPath; }

    ui::AEdit* accountNumberEdit() const { return m_accountNumberEdit; }
    ui::AEdit* accountNameEdit() const { return m_accountNameEdit; }
    ui::AEdit* mobileEdit() const { return m_mobileEdit; }
    ui::AEdit* nationalCodeEdit() const { return m_nationalCodeEdit; }
    ui::AEdit* commissionEdit() const { return m_commissionEdit; }
    // The red line under the name ("نام اين حساب تکراري مي باشد").
    QLabel* warningLabel() const { return m_warningLabel; }
    // The picture box; a click chooses the picture.
    QLabel* pictureLabel() const { return m_pictureLabel; }

    // Opens the dialog for a group and returns what it saved (empty when nothing).
    static QString openForGroup(const db::Books& books, int mode, const QString& group, QWidget* parent);

    // Asks for a picture file; the file dialog unless replaced (tests).
    std::function<QString(QWidget* parent)> choosePicture;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void save();
    void pickPicture();
    void showPicture();
    void clearBoxes();

    Accounts m_accounts;
    int m_mode = AccountMode::AddFromList;
    QString m_accPreCode;
    QString m_selectedAccNo;
    QString m_savedAccNo;
    QString m_picPath;
    QString m_oldAccNo;
    QString m_oldAccOnvan;

    QLabel* m_accountNumberLabel;
    ui::AEdit* m_accountNumberEdit;
    ui::AEdit* m_accountNameEdit;
    ui::AEdit* m_mobileEdit;
    ui::AEdit* m_detailsEdit;
    ui::AEdit* m_nationalCodeEdit;
    QLabel* m_commissionLabel;
    ui::AEdit* m_commissionEdit;
    QGroupBox* m_picturePanel;
    QLabel* m_pictureLabel;
    QLabel* m_warningLabel;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace master::forms
