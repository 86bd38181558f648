#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;

namespace session {
class ProgramState;
}

namespace shell {

class CompanyCatalog;

// The database choice "انتخاب دفتر": the company to open, deleting one (F8) and adding one.
class CompanyChoiceDialog : public QDialog {
    Q_OBJECT
public:
    CompanyChoiceDialog(session::ProgramState& state, CompanyCatalog& catalog, QWidget* parent = nullptr);

    QComboBox* list() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* newButton() const { return m_new; }
    // Asks the display name of a new company; empty when the user gave up. Tests replace it.
    void setNameAsker(std::function<QString()> ask) { m_askName = std::move(ask); }
    // F5: the restore window for the selected company (its DBName and display name).
    using RestoreOpener = std::function<void(const QString& dbName, const QString& displayName)>;
    void setRestoreOpener(RestoreOpener open) { m_openRestore = std::move(open); }
    // F3: the connection settings; true when the user saved new ones. Unset: no button.
    using ConnectionOpener = std::function<bool()>;
    void setConnectionOpener(ConnectionOpener open);
    QPushButton* connectionButton() const { return m_connection; }
    // The user saved new connection settings here: the list is of the old place, so the window
    // closed without a company and the start-up begins again on the new one.
    bool connectionChanged() const { return m_connectionChanged; }

    void refill();
    void deleteSelected();
    void addCompany();
    void openRestore();
    void openConnectionSettings();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selected();
    void confirm();

    session::ProgramState& m_state;
    CompanyCatalog& m_catalog;
    QComboBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_new;
    QPushButton* m_connection;
    QList<QString> m_dbNames;
    std::function<QString()> m_askName;
    RestoreOpener m_openRestore;
    ConnectionOpener m_openConnection;
    bool m_connectionChanged = false;
};

} // namespace shell
