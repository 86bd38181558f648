#pragma once

#include "ui/aform.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace session {
class ProgramState;
struct Configuration;
} // namespace session

namespace sms {
class SecretStore;
}

namespace shell {

class CompanyCatalog;
class ConfigurationStore;

// The settings form "تغيير مشخصات": the business's name and address, report and SMS options,
// the web-service account and the receipt price method.
class SettingsDialog : public ui::AForm {
    Q_OBJECT
public:
    // The SMS panel's password goes to `secrets` (the desktop's secret store when none is given).
    SettingsDialog(session::ProgramState& state, ConfigurationStore& store, CompanyCatalog* catalog,
                   std::function<void()> saved, QWidget* parent = nullptr, ui::FormContext context = {},
                   std::shared_ptr<const sms::SecretStore> secrets = {});

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* businessNameEdit() const { return m_businessNameEdit; }
    QLineEdit* addressEdit() const { return m_addressEdit; }
    QLineEdit* mobileEdit() const { return m_mobileEdit; }
    QLineEdit* currencyUnitEdit() const { return m_currencyUnitEdit; }
    QLineEdit* webUserEdit() const { return m_webUserEdit; }
    QLineEdit* smsPanelPasswordEdit() const { return m_smsPanelPasswordEdit; }
    QLineEdit* smsPhoneIpEdit() const { return m_smsPhoneIpEdit; }
    QCheckBox* roundSettlementBox() const { return m_roundSettlementBox; }
    QButtonGroup* kindSend() const { return m_kindSend; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* removePictureButton() const { return m_removePicture; }
    // Chooses a picture as if picked in the file dialog.
    void choosePicture(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* generalTab();
    QWidget* reportsTab();
    QWidget* smsTab();
    QWidget* webTab();
    QWidget* receiptTab();
    QLineEdit* makeEdit(int maxLength = 0);
    QCheckBox* makeFlag(const QString& caption);
    void fill();
    void kindPicked(int kind);
    void save();
    bool placePanelPassword(session::Configuration& config);
    void removePicture();

    session::ProgramState& m_state;
    ConfigurationStore& m_store;
    CompanyCatalog* m_catalog;
    std::function<void()> m_saved;
    std::shared_ptr<const sms::SecretStore> m_secrets;
    QTabWidget* m_tabs;
    // The boxes of the configuration's texts (the column each one keeps in a comment).
    QLineEdit* m_businessNameEdit;     // T1
    QLineEdit* m_addressEdit;          // T2
    QLineEdit* m_otherDetailsEdit;     // T3
    QLineEdit* m_mobileEdit;           // T4
    QLineEdit* m_currencyUnitEdit;     // CurrencyUnit
    QLineEdit* m_smsPhoneIpEdit;       // SMSIP
    QLineEdit* m_smsPanelNumberEdit;   // SMSNo
    QLineEdit* m_smsPanelUserEdit;     // FUsrNm
    QLineEdit* m_smsPanelPasswordEdit; // FPsswrd
    QLineEdit* m_webUserEdit;          // WebUser
    QLineEdit* m_webPasswordEdit;      // WebPass
    // The yes/no options.
    QCheckBox* m_balanceOnSettlementBox; // IsShowMandehSafi
    QCheckBox* m_balanceOnInvoiceBox;    // IsShowMandehFactor
    QCheckBox* m_mergeSoldItemsBox;      // IsAddedItem
    QCheckBox* m_mobileInLedgerBox;      // IsShowMobileMoein
    QCheckBox* m_roundSettlementBox;     // IsRndSafi
    QCheckBox* m_autoCarfareBox;         // IsAutoPay
    QCheckBox* m_autoUnloadingBox;       // IsAutoOut
    QCheckBox* m_carfareInSmsBox;        // IsCarfareInSMS
    QCheckBox* m_commissionInSmsBox;     // IsBrokeragerInSMS
    QButtonGroup* m_kindSend;
    QComboBox* m_drive;
    QComboBox* m_residRevesh;
    QLabel* m_picture;
    QString m_picturePath;
    QPushButton* m_removePicture;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

} // namespace shell
