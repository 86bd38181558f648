/*
 * Turns a user's stored rights into the plan for the main window, and converts the tool-bar rights
 * string to and from sixteen ticks.
 */
#include "shell/rights.h"

namespace shell {

AccessPlan PlanAccess(bool master, const UserRights& rights)
{
    AccessPlan plan;
    // The service role leaves the buttons and the menu alone and only sets the manager flag to 1.
    if (master) {
        plan.managerFlag = 1;
        return plan;
    }
    if (!rights.userAccess1.isEmpty())
        plan.buttons = ToolBarRightsTicks(rights.userAccess1);
    if (!rights.userAccess3.isEmpty())
        plan.managerFlag = rights.userAccess3.left(1).toInt();
    plan.menu = rights.menu;
    return plan;
}

QString ToolBarRightsText(const std::array<bool, ToolButtonCount>& ticked)
{
    QString text;
    for (bool t : ticked)
        text += t ? u'1' : u'0';
    return text;
}

std::array<bool, ToolButtonCount> ToolBarRightsTicks(const QString& userAccess1)
{
    std::array<bool, ToolButtonCount> ticks{};
    for (int i = 0; i < ToolButtonCount; ++i)
        ticks[i] = userAccess1.isEmpty() || userAccess1.mid(i, 1) == u"1";
    return ticks;
}

} // namespace shell
