#pragma once

#include "shell/menu_ids.h"

#include <QList>
#include <QString>

#include <span>

// The commands of the main window as data: the menu tree, the pop-up menus and the two rows of
// tool-bar buttons. The main window is built from these tables, and the rights system stores
// the item names, so the names here are a stored format (their constants are in menu_ids.h).
namespace shell {

enum class MenuShow {
    Shown,
    Hidden,           // present in the tree but never shown (and never registered)
    NotOnThisPlatform // tools of the old desktop that have no counterpart here
};

struct MenuItemDef {
    menu::Id name;
    menu::Id parent; // empty for a top-level item
    const char16_t* caption;
    const char* shortcut; // QKeySequence text, empty for none
    MenuShow show;
};

struct PopupItemDef {
    menu::Id popup;
    menu::Id name;
    const char16_t* caption;
    const char* shortcut;
    menu::Id sameAs; // main-menu item whose command this item runs; empty: a command of its own
};

struct ToolButtonDef {
    int index; // 1..16, the character of the tool-bar rights string
    menu::Id name;
    const char16_t* caption;
    const char16_t* hint;
    menu::Id command; // command key; empty when the button opens `popup`
    menu::Id popup;
};

std::span<const MenuItemDef> MainMenuItems();
std::span<const PopupItemDef> PopupMenuItems();
std::span<const ToolButtonDef> ToolButtons();

// Buttons of the upper and the lower tool bar in reading order (right to left).
QList<int> UpperToolBarOrder(); // 1..8
QList<int> LowerToolBarOrder(); // 11, 9, 10, 12, 13, 14, 15, 16

// One row of the registered menu list (`Pb_t_nn$MenuList`).
struct MenuListRow {
    QString name;
    QString father; // caption of the parent item, empty for a top-level item
    QString caption;
};

// RegisterMenuItems over the whole main menu: every shown item in menu order, depth first;
// an item that is not shown is skipped with its whole subtree.
QList<MenuListRow> RegisteredMenuRows();

// The command key an item or button runs: a pop-up item's `sameAs` when set, else its name.
QString PopupItemCommand(const PopupItemDef& item);

QString Text(const char16_t* text);
QString Latin(const char* text);

} // namespace shell
