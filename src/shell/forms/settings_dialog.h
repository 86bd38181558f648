#pragma once

#include "ui/aform.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace session {
class ProgramState;
}

namespace shell {

class CompanyCatalog;
class ConfigurationStore;

// The settings form "تغيير مشخصات": the business's name and address, report and SMS options,
// the web-service account and the receipt price method.
class SettingsDialog : public ui::AForm {
    Q_OBJECT
public:
    SettingsDialog(session::ProgramState& state, ConfigurationStore& store, CompanyCatalog* catalog,
                   std::function<void()> saved, QWidget* parent = nullptr, ui::FormContext context = {});

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* field(const QString& column) const;
    QCheckBox* flag(const QString& column) const;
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
    QLineEdit* addField(const QString& column, int maxLength = 0);
    QCheckBox* addFlag(const QString& column, const QString& caption);
    void fill();
    void kindPicked(int kind);
    void save();
    void removePicture();

    session::ProgramState& m_state;
    ConfigurationStore& m_store;
    CompanyCatalog* m_catalog;
    std::function<void()> m_saved;
    QTabWidget* m_tabs;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, QCheckBox*> m_flags;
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
