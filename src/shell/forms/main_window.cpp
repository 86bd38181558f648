/*
 * Builds the main window from the tables of menu_table: menu bar items, pop-up menus, two rows of
 * tool buttons, link labels over the work area and four status panels. Every item, button and link
 * runs a command by key through runCommand, which looks the key up in m_commands as filled by
 * setCommand. refreshEnabled enables each control only when its command exists and the access plan
 * allows it, and it runs again after each setCommand and SetAccess. Screens open as sub-windows
 * through ShowChild, which sizes, centres and focuses them; when one closes, keyboardToTopScreen
 * hands the keyboard to the next.
 */
#include "shell/forms/main_window.h"

#include "session/program_state.h"
#include "shell/forms/main_desk.h"
#include "shell/menu_table.h"
#include "ui/focus_chain.h"
#include "ui/function_keys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

// One link label: its object name, its caption, and the command it runs when clicked.
struct LinkDef {
    const char* name;
    const char16_t* caption;
    menu::Id command;
};

// The link labels on the right side of the work area, top to bottom.
constexpr LinkDef kLinks[] = {
    {"lbl3", u"> راهنماي کلواران ", menu::HelpPage},
    {"lbl4", u"> ارسال پيامک مانده حساب ", menu::SmsBalances},
    {"Label2", u"> ارسال پيامک ریز حساب اشخاص  ", menu::SmsCustomerDay},
    {"Label9", u"> امکانات و تغييرات جديد در برنامه ", menu::NewFeatures},
    {"Label8", u">>  کپي پشتيبان در هارد <<", menu::LocalBackup},
    {"Label3", u"> ورود به سایت نرم افزار کلواران ", menu::WebSite},
};

int screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a width of 1024 is assumed.
    return screen ? screen->availableGeometry().width() : 1024;
}

} // namespace

MainWindow::MainWindow(session::ProgramState& state, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_desk(new MainDesk(this))
{
    // Every button right starts true, so each button with a command is enabled until SetAccess
    // narrows the rights.
    m_buttonRights.fill(true);
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("فرم اصلی"));
    setCentralWidget(m_desk);
    m_desk->setObjectName(QStringLiteral("Image1"));
    // The order matters: buildPopups checks the main menu's shortcuts, and showVersion places
    // labels that buildLabels must already have made.
    buildMenu();
    buildPopups();
    buildToolBars();
    buildLabels();
    buildStatusBar();
    showVersion();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // The window fills the screen's available area, 35 pixels shorter but never under 400. For
        // example, 1080 available gives 1045.
        setGeometry(r.left(), r.top(), r.width(), qMax(400, r.height() - 35));
    }
    // Each resize of the work area puts the labels back against its right edge.
    connect(m_desk, &MainDesk::resized, this, &MainWindow::placeLabels);
    // With no screen open the keyboard waits in the work area.
    m_desk->setFocusPolicy(Qt::ClickFocus);
    m_desk->setFocus();
    refreshEnabled();
    // Function keys press the button of the active form that carries them: one hook for the
    // whole application, whatever number of main windows (tests make several).
    if (!qApp->findChild<ui::FunctionKeyDispatcher*>(QString(), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp));
}

// Disconnecting each sub-window from this window drops the destroyed connection made in ShowChild,
// so no keyboardToTopScreen call is queued for a window that is going away.
MainWindow::~MainWindow()
{
    // The screens go with the window: none of them hands the keyboard on while it is torn down.
    for (QMdiSubWindow* sub : m_desk->subWindowList())
        sub->disconnect(this);
}

QMdiArea* MainWindow::workArea() const
{
    return m_desk;
}

// An item with children becomes a submenu; any other item becomes a command whose key is its own
// name. A parent must come before its children in MainMenuItems, because menus.value(parent) is
// looked up as each child is added.
void MainWindow::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu*> menus;
    const auto items = MainMenuItems();
    // The whole table is scanned once for each item.
    auto hasChildren = [&](const QString& name) {
        for (const MenuItemDef& d : items)
            if (d.parent == name)
                return true;
        return false;
    };
    for (const MenuItemDef& d : items) {
        const QString name = d.name;
        const QString parent = d.parent;
        const QString caption = Text(d.caption);
        QAction* action = nullptr;
        if (hasChildren(name)) {
            QMenu* menu =
                parent.isEmpty() ? menuBar()->addMenu(caption) : menus.value(parent)->addMenu(caption);
            menu->setObjectName(name + QStringLiteral("Menu"));
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action =
                parent.isEmpty() ? menuBar()->addAction(caption) : menus.value(parent)->addAction(caption);
            m_itemCommand.insert(name, name);
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        }
        action->setObjectName(name);
        // An empty shortcut string means no keys. Any other shortcut works application-wide, from
        // whichever screen is active.
        if (*d.shortcut) {
            action->setShortcut(QKeySequence(Latin(d.shortcut)));
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        // Hidden items are still kept in m_items, so refreshEnabled and the rights apply to them
        // too.
        action->setVisible(d.show == MenuShow::Shown);
        m_items.insert(name, action);
    }
}

// A pop-up is made the first time its name appears, so its items keep table order. Each item's
// command comes from PopupItemCommand and is recorded in m_itemCommand under the item's name.
void MainWindow::buildPopups()
{
    for (const PopupItemDef& d : PopupMenuItems()) {
        const QString popup = d.popup;
        QMenu* menu = m_popups.value(popup);
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(popup);
            m_popups.insert(popup, menu);
        }
        QAction* action = menu->addAction(Text(d.caption));
        const QString name = d.name;
        action->setObjectName(name);
        if (*d.shortcut) {
            action->setShortcut(QKeySequence(Latin(d.shortcut)));
            // The same keys on a main-menu item would make both ambiguous, so neither would
            // run: here they only answer while the pop-up is open.
            if (mainMenuOwns(action->shortcut()))
                action->setShortcutContext(Qt::WidgetShortcut);
        }
        const QString command = PopupItemCommand(d);
        m_itemCommand.insert(name, command);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
}

// Compared against every main-menu action, visible or hidden.
bool MainWindow::mainMenuOwns(const QKeySequence& keys) const
{
    for (const QAction* item : m_items)
        if (item->shortcut() == keys)
            return true;
    return false;
}

void MainWindow::buildToolBars()
{
    // Eight buttons share a row, each at least an eighth of a small screen; they grow with the
    // window, so a row overflows only on a very narrow one (and then its ">>" opens the rest).
    const int width = qMin((screenWidth() + 7) / 8, 110);
    QFont font = this->font();
    font.setBold(true);
    auto makeBar = [&](const QString& name, int height) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setMinimumHeight(height);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        return bar;
    };
    for (const ToolButtonDef& d : ToolButtons()) {
        auto* button = new QToolButton(this);
        button->setObjectName(d.name);
        button->setText(Text(d.caption));
        // A hint that is only blanks gives no tool tip at all.
        button->setToolTip(Text(d.hint).trimmed().isEmpty() ? QString() : Text(d.hint));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A tool-bar button never holds the keyboard: a closing screen would hand it the focus
        // and the next typed space would open that button's screen.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(width);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setFont(font);
        button->setStyleSheet(QStringLiteral("QToolButton { color: #0000c0; }"
                                             "QToolButton:disabled { color: #9090a0; }"));
        const int index = d.index;
        // The index is 1-based, matching ToolButtons()[index - 1] in buttonClicked and
        // buttonAvailable.
        connect(button, &QToolButton::clicked, this, [this, index] { buttonClicked(index); });
        m_buttons.append(button);
    }
    QToolBar* upper = makeBar(QStringLiteral("ToolBar3"), 36);
    // The order lists hold 1-based indexes into m_buttons, which were appended in table order,
    // hence i - 1.
    for (int i : UpperToolBarOrder())
        upper->addWidget(m_buttons.at(i - 1));
    addToolBar(Qt::TopToolBarArea, upper);
    // The break puts the lower bar on its own row under the upper one.
    addToolBarBreak(Qt::TopToolBarArea);
    QToolBar* lower = makeBar(QStringLiteral("ToolBar2"), 33);
    for (int i : LowerToolBarOrder())
        lower->addWidget(m_buttons.at(i - 1));
    addToolBar(Qt::TopToolBarArea, lower);
}

void MainWindow::buildLabels()
{
    // The labels are children of the work area's viewport, so they move with it and are placed by
    // placeLabels.
    QWidget* host = m_desk->viewport();
    m_businessNameLabel = new QLabel(host);
    m_businessNameLabel->setObjectName(QStringLiteral("Label1"));
    QFont big = font();
    big.setPointSize(30);
    big.setBold(true);
    m_businessNameLabel->setFont(big);
    m_businessNameLabel->setStyleSheet(QStringLiteral("color: #ffff00; background: transparent;"));

    QFont linkFont = font();
    linkFont.setPointSize(12);
    linkFont.setBold(true);
    for (const LinkDef& d : kLinks) {
        auto* link = new QLabel(Text(d.caption), host);
        link->setObjectName(Latin(d.name));
        link->setFont(linkFont);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; background: transparent; }"
                                           "QLabel:disabled { color: #a0a0c0; }"));
        // Each link's events pass through this window's eventFilter, which turns a mouse release
        // into the link's command.
        link->installEventFilter(this);
        m_links.append(link);
        // The label-to-command map feeds both refreshEnabled and eventFilter.
        m_linkCommand.insert(link, d.command);
    }
    m_versionLabel = new QLabel(host);
    m_versionLabel->setObjectName(QStringLiteral("lblVersion"));
    m_versionLabel->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Four panels, filled by RefreshStatusBar and sized by layoutPanels.
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel);
        m_panels.append(panel);
    }
}

// The name sits 8 pixels from the right edge at the top, and the links sit 16 pixels from it, 10
// pixels apart. The first link starts 16 pixels below the name, or below 50 pixels when the name
// is shorter: an empty name gives y = 8 + 50 + 16 = 74. The version sits at the bottom left.
void MainWindow::placeLabels()
{
    const int right = m_desk->viewport()->width();
    QLabel* name = m_businessNameLabel;
    name->adjustSize();
    name->move(right - name->width() - 8, 8);
    int y = name->y() + qMax(name->height(), 50) + 16;
    for (QLabel* link : std::as_const(m_links)) {
        link->adjustSize();
        link->move(right - link->width() - 16, y);
        y += link->height() + 10;
    }
    QLabel* version = m_versionLabel;
    version->adjustSize();
    version->move(8, m_desk->viewport()->height() - version->height() - 6);
}

void MainWindow::showBusinessName()
{
    // The name's width changes with its text, so the labels are placed again.
    m_businessNameLabel->setText(m_state.config.T1);
    placeLabels();
}

void MainWindow::showVersion()
{
    m_versionLabel->setText(QStringLiteral("ورژن آبان") + m_state.version + u' ');
    placeLabels();
}

// A blank path, a missing file or a picture that cannot be read all fall back to a random built-in
// wallpaper.
void MainWindow::showBackground(const QString& configuredPath)
{
    const QString path = configuredPath.trimmed();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QPixmap picture(path);
        if (!picture.isNull()) {
            m_desk->setPicture(picture);
            return;
        }
    }
    showBuiltInBackground();
}

void MainWindow::showBuiltInBackground()
{
    const int count = 5; // resources/wallpapers/0.jpg … 4.jpg
    // bounded(count) gives 0 to 4, one of the five built-in pictures.
    m_desk->setPicture(
        QPixmap(QStringLiteral(":/wallpapers/%1.jpg").arg(QRandomGenerator::global()->bounded(count))));
}

// An empty function removes the key. Either way, every control's enabled state is worked out
// again.
void MainWindow::setCommand(const QString& key, std::function<void()> run)
{
    if (run)
        m_commands.insert(key, std::move(run));
    else
        m_commands.remove(key);
    refreshEnabled();
}

// Returns false for a key without a command, so callers can tell whether anything ran.
bool MainWindow::runCommand(const QString& key)
{
    const auto it = m_commands.constFind(key);
    if (it == m_commands.constEnd())
        return false;
    const std::function<void()> run = it.value(); // the command may replace itself
    run();
    return true;
}

QString MainWindow::commandOfItem(const QString& name) const
{
    return m_itemCommand.value(name);
}

// index is 1-based. A button with its own command needs that command; a pop-up button is available
// when any item of its pop-up has one.
bool MainWindow::buttonAvailable(int index) const
{
    const ToolButtonDef& d = ToolButtons()[index - 1];
    if (!d.command.isEmpty())
        return hasCommand(d.command);
    for (const PopupItemDef& item : PopupMenuItems())
        if (item.popup == d.popup && hasCommand(PopupItemCommand(item)))
            return true;
    return false;
}

void MainWindow::refreshEnabled()
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // A name missing from m_menuRights counts as allowed.
        const bool allowed = m_menuRights.value(it.key(), true);
        const QString command = m_itemCommand.value(it.key());
        const bool isSubmenu = it.value()->menu() != nullptr;
        // Submenus follow the rights only; a command item also needs its screen.
        const bool available = isSubmenu || m_popups.contains(it.key()) || hasCommand(command);
        it.value()->setEnabled(allowed && available);
    }
    for (QMenu* popup : std::as_const(m_popups))
        for (QAction* action : popup->actions())
            action->setEnabled(hasCommand(m_itemCommand.value(action->objectName())));
    for (int i = 1; i <= ToolButtonCount; ++i)
        m_buttons.at(i - 1)->setEnabled(m_buttonRights[i - 1] && buttonAvailable(i));
    for (auto it = m_linkCommand.cbegin(); it != m_linkCommand.cend(); ++it)
        it.key()->setEnabled(hasCommand(it.value()));
}

void MainWindow::SetAccess(const AccessPlan& plan)
{
    // A plan without a button list restores every button right; the manager flag changes only when
    // the plan carries one.
    if (plan.buttons)
        m_buttonRights = *plan.buttons;
    else
        m_buttonRights.fill(true);
    m_menuRights = plan.menu;
    if (plan.managerFlag)
        m_state.managerFlag = *plan.managerFlag;
    refreshEnabled();
}

void MainWindow::RefreshStatusBar()
{
    StatusFigures figures;
    // Without m_statusSource only the year suffix and the working date are filled in. The cheque
    // and balance figures keep StatusFigures' defaults, and these are still written back to the
    // state.
    if (m_statusSource)
        figures = m_statusSource();
    else {
        figures.yearSuffix = m_state.yearSuffix;
        figures.workingDate = m_state.WorkingDate();
    }
    m_state.dueReceivedCheques = figures.dueReceivedCheques;
    m_state.dueIssuedCheques = figures.dueIssuedCheques;
    m_state.cashBalance = figures.cashBalance;
    m_state.safeBalance = figures.safeBalance;
    const StatusBarTexts texts = StatusTexts(figures);
    const QString all[] = {texts.panel0, texts.panel1, texts.panel2, texts.panel3};
    for (int i = 0; i < 4; ++i)
        m_panels.at(i)->setText(all[i]);
    layoutPanels();
}

void MainWindow::layoutPanels()
{
    // StatusWidths splits the window width into four panel widths; each panel is 8 pixels
    // narrower, but never below 20.
    const StatusPanelWidths w = StatusWidths(width());
    const int widths[] = {w.w0, w.w1, w.w2, w.w3};
    for (int i = 0; i < 4; ++i)
        m_panels.at(i)->setFixedWidth(qMax(20, widths[i] - 8));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutPanels();
}

void MainWindow::buttonClicked(int index)
{
    const ToolButtonDef& d = ToolButtons()[index - 1];
    if (!d.command.isEmpty()) {
        runCommand(d.command);
        return;
    }
    // A pop-up button opens its menu at the mouse position; a name with no pop-up does nothing.
    if (QMenu* popup = m_popups.value(d.popup))
        popup->popup(QCursor::pos());
}

void MainWindow::linkClicked(QLabel* link)
{
    // Any link click turns the web-site label red before the link's own command runs.
    if (QLabel* webSite = linkLabel(menu::WebSite))
        webSite->setStyleSheet(QStringLiteral("color: #ff0000; background: transparent;"));
    runCommand(m_linkCommand.value(link));
}

// meta.cast matches the form's class or a subclass of it. The first match in stacking order,
// bottom-most first, is restored, activated and raised, so a screen of that kind is reused instead
// of opened twice.
QWidget* MainWindow::ShowExisting(const QMetaObject& meta)
{
    for (QMdiSubWindow* sub : m_desk->subWindowList(QMdiArea::StackingOrder)) {
        QWidget* form = sub->widget();
        if (form && meta.cast(form)) {
            sub->showNormal();
            m_desk->setActiveSubWindow(sub);
            sub->raise();
            return form;
        }
    }
    return nullptr;
}

QMdiSubWindow* MainWindow::ShowChild(QWidget* form)
{
    // The field the screen chose while it was built: moving it into a frame forgets the choice.
    const QPointer<QWidget> chosen = form->focusWidget();
    // Both the form and its frame delete themselves on close, so closing either one frees them.
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_desk->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that closes itself ("لغو", Esc) takes its frame with it.
    connect(form, &QObject::destroyed, sub, &QMdiSubWindow::close);
    // The keyboard is handed on from the event loop after the frame is gone, not while it is still
    // being destroyed.
    connect(sub, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &MainWindow::keyboardToTopScreen); });
    if (chosen && form->isAncestorOf(chosen))
        chosen->setFocus(Qt::OtherFocusReason); // the frame gives it the keyboard when it shows
    sub->setWindowTitle(form->windowTitle());
    // The frame's own "Close" answers Ctrl+W on X11 desktops, which is the person statement's
    // key here: both owning it would make it do nothing. The frame keeps Ctrl+F4.
    for (QAction* action : sub->systemMenu()->actions())
        if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The size the screen asked for (its designed size), or more when its contents need it;
    // centred in the work area, and never larger than it.
    const QSize frame = sub->sizeHint() - form->sizeHint();
    QSize wanted = form->sizeHint().expandedTo(form->minimumSizeHint());
    // A form resized before it was shown keeps at least that size.
    if (form->testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(form->size());
    const QSize area = m_desk->viewport()->size();
    sub->resize((wanted + frame).boundedTo(area));
    // The frame is centred in the work area, and when it fills the area it sits at 0,0 instead of
    // a negative position.
    sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
    sub->show();
    m_desk->setActiveSubWindow(sub);
    giveFirstField(form, chosen);
    return sub;
}

// The screen's remembered field wins if it can still take the keyboard; otherwise ui::FirstField
// picks one, and when neither exists the focus is left as it is.
void MainWindow::giveFirstField(QWidget* form, QWidget* chosen)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && form->isAncestorOf(focus))
        return; // the screen took it on showing
    QWidget* field =
        chosen && form->isAncestorOf(chosen) && ui::CanTakeFocus(chosen) ? chosen : ui::FirstField(form);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

void MainWindow::keyboardToTopScreen()
{
    // A dialog over the window keeps the keyboard; it comes back here when the dialog closes.
    if (QApplication::activeModalWidget() || !isVisible())
        return;
    if (!isActiveWindow())
        activateWindow();
    // The list runs from the least to the most recently activated, so the loop keeps the latest
    // visible frame that is not minimised.
    const QList<QMdiSubWindow*> open = m_desk->subWindowList(QMdiArea::ActivationHistoryOrder);
    QMdiSubWindow* top = nullptr;
    for (QMdiSubWindow* sub : open)
        if (sub->isVisible() && !sub->isMinimized())
            top = sub;
    if (!top) {
        // With no screen left, the work area takes the keyboard.
        m_desk->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_desk->activeSubWindow() != top)
        m_desk->setActiveSubWindow(top);
    if (QWidget* form = top->widget())
        giveFirstField(form, form->focusWidget());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // m_closeQuestion can veto the close. m_closeHook runs only once the close is going ahead.
    if (m_closeQuestion && !m_closeQuestion()) {
        event->ignore();
        return;
    }
    if (m_closeHook)
        m_closeHook();
    QMainWindow::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        // Only enabled links react. The release is consumed, so the label does not handle it
        // further.
        if (label && label->isEnabled() && m_linkCommand.contains(label)) {
            linkClicked(label);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace shell
