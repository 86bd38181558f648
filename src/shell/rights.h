#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace shell {

inline constexpr int ToolButtonCount = 16;

// A user's stored rights: the tool-bar string, the special-rights string and the menu rows.
struct UserRights {
    QString userAccess1;       // one "0"/"1" per tool-bar button; empty = all enabled
    QString userAccess3;       // special rights; character 1 is the system manager
    QHash<QString, bool> menu; // MenuName -> Status
};

// What SetAccess does to the main window for the logged-on user.
struct AccessPlan {
    // Empty: the buttons keep their state (all enabled). Else one flag per button BB1..BB16.
    std::optional<std::array<bool, ToolButtonCount>> buttons;
    // Menu items with a rights row; items without one keep their state.
    QHash<QString, bool> menu;
    // Empty: the manager flag keeps its value.
    std::optional<int> managerFlag;
};

// The service role gets everything and the manager flag; any other user gets the stored rights.
AccessPlan PlanAccess(bool master, const UserRights& rights);

// Tool-bar rights string from the sixteen boxes ("1" ticked, "0" not), and back.
QString ToolBarRightsText(const std::array<bool, ToolButtonCount>& ticked);
std::array<bool, ToolButtonCount> ToolBarRightsTicks(const QString& userAccess1);

} // namespace shell
