#pragma once

#include "shell/rights.h"

#include "ui/aform.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace session {
class ProgramState;
}

namespace shell {

class RightsStore;
class Users;

// The access-level form "تعريف سطح دسترسي به منوها": per user, the sixteen tool-bar boxes, the
// system-manager box and the grid of registered menu items with "بله"/"خير".
class AccessRightsDialog : public ui::AForm {
    Q_OBJECT
public:
    enum Column { RowNo, Name, Caption, Father, Status };

    AccessRightsDialog(session::ProgramState& state, Users& users, RightsStore& rights,
                       std::function<void()> rightsSaved, QWidget* parent = nullptr,
                       ui::FormContext context = {});

    QComboBox* userList() const { return m_userList; }
    // Box N (1..16) governs button BB N.
    QCheckBox* buttonBox(int buttonIndex) const { return m_buttonBoxes.at(buttonIndex - 1); }
    QCheckBox* managerBox() const { return m_manager; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* saveButton() const { return m_save; }
    void setMenuStatus(int row, bool enabled);

    static QString yesText(); // "بله"
    static QString noText();  // "خير"

private:
    void loadUser();
    void save();

    session::ProgramState& m_state;
    Users& m_users;
    RightsStore& m_rights;
    std::function<void()> m_rightsSaved;
    QComboBox* m_userList;
    std::array<QCheckBox*, ToolButtonCount> m_buttonBoxes{};
    QCheckBox* m_manager;
    QTableWidget* m_grid;
    QPushButton* m_save;
    QPushButton* m_cancel;
    int m_operatorNo = 0;
};

} // namespace shell
