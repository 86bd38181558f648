#pragma once

#include "shell/rights.h"
#include "shell/status_bar_texts.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QKeySequence;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace session {
class ProgramState;
}

namespace shell {

class MainDesk;

// The main window "فرم اصلی": the menu tree, the two tool bars, the business-name and link
// labels over the background picture, the status bar, and the area where every screen of the
// program opens as a child window.
//
// Commands are registered by key (the menu item's name, or the button's for buttons with a
// command of their own). An item or button whose command is not registered stays disabled
// whatever the rights say, so a screen that is not built yet can never be opened.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(session::ProgramState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* workArea() const;
    MainDesk* desk() const { return m_desk; }

    void setCommand(const QString& key, std::function<void()> run);
    bool hasCommand(const QString& key) const { return m_commands.contains(key); }
    // Runs a registered command; false when the key has none.
    bool runCommand(const QString& key);

    QAction* menuItem(const QString& name) const { return m_items.value(name); }
    QMenu* popupMenu(const QString& name) const { return m_popups.value(name); }
    QToolButton* toolButton(int index) const { return m_buttons.at(index - 1); }
    // The business name (T1) at the right edge and the version at the bottom of the work area.
    QLabel* businessNameLabel() const { return m_businessNameLabel; }
    QLabel* versionLabel() const { return m_versionLabel; }
    // The link label that runs `command` (menu::HelpPage …); nullptr when no link runs it.
    QLabel* linkLabel(const QString& command) const { return m_linkCommand.key(command); }
    QLabel* statusPanel(int index) const { return m_panels.at(index); }

    // Applies the logged-on user's rights (SetAccess); the manager flag goes to the state.
    void SetAccess(const AccessPlan& plan);
    // Recomputes the four status-bar panels from the figures source.
    void RefreshStatusBar();
    void setStatusSource(std::function<StatusFigures()> source) { m_statusSource = std::move(source); }
    // Puts the business name (T1) into its label at the right edge, and the version label.
    void showBusinessName();
    void showVersion();
    // The configured picture when it names a file that loads, else one of the built-in pictures.
    void showBackground(const QString& configuredPath);
    // Another built-in picture, chosen at random.
    void showBuiltInBackground();
    // Called when the window closes (the close stamp of the configuration).
    void setCloseHook(std::function<void()> hook) { m_closeHook = std::move(hook); }
    // Asked before the window closes (the backup questions); false keeps the program open.
    void setCloseQuestion(std::function<bool()> question) { m_closeQuestion = std::move(question); }

    // Shows the open child window of `meta`'s class (or a class derived from it) and brings it
    // to the front; returns it, or nullptr when none is open.
    QWidget* ShowExisting(const QMetaObject& meta);
    // Puts a new screen into the work area as a child window and shows it (not modal).
    QMdiSubWindow* ShowChild(QWidget* form);

    // One instance per form class: the open one is shown, otherwise a new one is made.
    template <class Form, class Make> Form* ShowOrCreateForm(Make make)
    {
        if (QWidget* open = ShowExisting(Form::staticMetaObject))
            return static_cast<Form*>(open);
        Form* form = make();
        ShowChild(form);
        return form;
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildPopups();
    void buildToolBars();
    bool mainMenuOwns(const QKeySequence& keys) const;
    void buildLabels();
    void buildStatusBar();
    void placeLabels();
    void layoutPanels();
    void refreshEnabled();
    void buttonClicked(int index);
    void linkClicked(QLabel* link);
    bool buttonAvailable(int index) const;
    QString commandOfItem(const QString& name) const;
    // The screen's own choice of field, or its first field, unless the focus is in it already.
    static void giveFirstField(QWidget* form, QWidget* chosen);
    // After a screen closed: the keyboard goes to the screen under it, or to the work area.
    void keyboardToTopScreen();

    session::ProgramState& m_state;
    MainDesk* m_desk;
    QHash<QString, QAction*> m_items;      // main-menu items and submenus by name
    QHash<QString, QString> m_itemCommand; // item name -> command key
    QHash<QString, QMenu*> m_popups;
    QList<QToolButton*> m_buttons; // BB1..BB16
    QLabel* m_businessNameLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QList<QLabel*> m_links;                // top to bottom
    QHash<QLabel*, QString> m_linkCommand; // link label -> command key
    QList<QLabel*> m_panels;
    QHash<QString, std::function<void()>> m_commands;
    std::array<bool, ToolButtonCount> m_buttonRights{};
    QHash<QString, bool> m_menuRights;
    std::function<StatusFigures()> m_statusSource;
    std::function<void()> m_closeHook;
    std::function<bool()> m_closeQuestion;
};

} // namespace shell
