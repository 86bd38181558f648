/*
 * Tests the main window's menus, tool bars, rights, status bar and form handling, mostly against
 * the tables from MainMenuItems, PopupMenuItems and ToolButtons. Each test builds a fresh
 * ProgramState and a MainWindow over it, so no test sees another's state. An item or button is
 * disabled until setCommand gives it a command, and SetAccess with PlanAccess can then disable it
 * further. The layout tests need a shown window on the 1600 by 900 offscreen screen that main sets
 * up before the QApplication exists.
 */
#include "session/program_state.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "shell/menu_table.h"
#include "shell/rights.h"
#include "support/offscreen_screen.h"
#include "support/scripted_prompt.h"
#include "ui/app_look.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace shell;

namespace {

// An empty form type for ShowOrCreateForm; the tests count how often it is built and how many
// work-area sub-windows exist.
class SampleForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// A subclass of SampleForm: oneInstancePerFormClass shows that an open DerivedForm is reused by a
// later ShowOrCreateForm<SampleForm> call.
class DerivedForm : public SampleForm {
    Q_OBJECT
public:
    using SampleForm::SampleForm;
};

// Gives every main-menu item, tool button and pop-up item a command so that all start enabled,
// since items without one stay disabled whatever the rights; when runs is null, nothing is
// counted.
void registerAll(MainWindow& w, int* runs = nullptr)
{
    for (const MenuItemDef& d : MainMenuItems())
        w.setCommand(d.name, [runs] {
            // Only main-menu commands count runs; button and pop-up commands do nothing.
            if (runs)
                ++*runs;
        });
    for (const ToolButtonDef& d : ToolButtons())
        w.setCommand(d.name, [] {});
    // Pop-up items are registered under the name PopupItemCommand makes from the definition, not
    // under d.name directly.
    for (const PopupItemDef& d : PopupMenuItems())
        w.setCommand(PopupItemCommand(d), [] {});
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // The look is applied before any window is built, so the width checks in everyToolButtonFits
    // measure with the program's own fonts.
    void initTestCase() { ui::applyApplicationLook(*qApp); }

    void menuTreeAsStored_data();
    void menuTreeAsStored();
    void storedNamesKeepTheirValues_data();
    void storedNamesKeepTheirValues();
    void namesAreUniqueAndReferencesResolve();
    void hiddenAndForeignItemsAreNotShown();
    void registeredListSkipsHiddenSubtrees();
    void toolBarsInReadingOrder();
    void everyToolButtonFits_data();
    void everyToolButtonFits();
    void narrowWindowOpensTheRestOfTheRow();
    void menuShortcutSharedWithAPopupRuns();
    void unbuiltCommandsStayDisabledWhateverTheRights();
    void rightsAppliedToButtonsAndMenus();
    void managerFlag_data();
    void managerFlag();
    void statusBarTexts_data();
    void statusBarTexts();
    void oneInstancePerFormClass();
    void versionLabelAndBusinessName();
};

void TestMainWindow::menuTreeAsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // Captions are compared with their trailing blanks and newline kept, so the table's captions
    // must not be trimmed; an empty shortcut string gives an empty QKeySequence, meaning the item
    // has none.
    QTest::newRow("top menu with blanks")
        << QString(menu::HeadingsMenu) << QStringLiteral("سـرفصـل    ") << "";
    QTest::newRow("receipt") << QString(menu::GoodsReceipt) << QStringLiteral("رسيد بار و فروش بار")
                             << "Ctrl+F";
    QTest::newRow("statement") << QString(menu::PersonStatement) << QStringLiteral("صورتحساب شخص")
                               << "Ctrl+W";
    QTest::newRow("calculator") << QString(menu::Calculator) << QStringLiteral("ماشين حساب") << "F12";
    QTest::newRow("exit") << QString(menu::Exit) << QStringLiteral("خروج از برنامه    ") << "Alt+F4";
    QTest::newRow("cheque trailing blank")
        << QString(menu::ReceiveCheque) << QStringLiteral("دریافـت چـک ") << "";
    QTest::newRow("windows submenu") << QString(menu::DesktopSettingsMenu)
                                     << QStringLiteral("تنظيمات ويندوز و ارتباط\n  ") << "";
}

void TestMainWindow::menuTreeAsStored()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    session::ProgramState state;
    MainWindow w(state);
    QAction* item = w.menuItem(name);
    QVERIFY2(item, qPrintable(name));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
}

// The rights tables hold these strings: a constant may be renamed, its value never. Each row also
// checks that the stored key still names the item the user knows by that caption.
void TestMainWindow::storedNamesKeepTheirValues_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::newRow("top menu") << QString(menu::HeadingsMenu) << "N1" << QStringLiteral("سـرفصـل    ");
    QTest::newRow("accounts") << QString(menu::Accounts) << "N2" << QStringLiteral("مشخصات حسابها");
    QTest::newRow("receipt") << QString(menu::GoodsReceipt) << "N6" << QStringLiteral("رسيد بار و فروش بار");
    QTest::newRow("daily cash") << QString(menu::DailyCash) << "N7" << QStringLiteral("دريافتها و پرداختها");
    QTest::newRow("statement") << QString(menu::PersonStatement) << "N64" << QStringLiteral("صورتحساب شخص");
    QTest::newRow("rights") << QString(menu::AccessRights) << "N153" << QStringLiteral("تعيين سطح دسترسي");
    QTest::newRow("submenu") << QString(menu::ReceivedChequesMenu) << "N121"
                             << QStringLiteral("چکهاي دريافتي   ");
    QTest::newRow("pop-up item") << QString(menu::PopupPersonStatement) << "MenuItem3"
                                 << QStringLiteral("صورتحساب ");
    QTest::newRow("pop-up N item") << QString(menu::PopupTillReport) << "N175"
                                   << QStringLiteral("گزارش صندوق روز");
    QTest::newRow("button") << QString(menu::ToolGoodsReceipt) << "BB1"
                            << QStringLiteral(" رسيد و فروش بار ");
    QTest::newRow("button with own command")
        << QString(menu::ToolBalanceList) << "BB5" << QStringLiteral("مانده معيـن   ");
}

void TestMainWindow::storedNamesKeepTheirValues()
{
    QFETCH(QString, constant);
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    // The constant must equal the stored string exactly, e.g. menu::PersonStatement must stay
    // "N64" even if the constant is renamed.
    QCOMPARE(constant, stored);
    session::ProgramState state;
    MainWindow w(state);
    // Exactly one child object must carry the stored name; the "text" property is read the same
    // way from a QAction or a QToolButton.
    const QList<QObject*> named = w.findChildren<QObject*>(stored);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.first()->property("text").toString(), caption);
}

// Items, pop-up items and buttons share one name space in the window (commands, rights), and every
// cross-reference of the tables must land on something that runs.
void TestMainWindow::namesAreUniqueAndReferencesResolve()
{
    QSet<QString> names;
    QSet<QString> commandItems; // main-menu items without children
    // Every name used as some item's parent; a main-menu item not in this set has no children and
    // so is a command item.
    QSet<QString> parents;
    for (const MenuItemDef& d : MainMenuItems())
        parents.insert(d.parent);
    // QVERIFY2 inside the lambda leaves only the lambda on failure; the failure is still recorded
    // and the loops go on.
    auto add = [&names](const QString& name) {
        QVERIFY2(!name.isEmpty(), "empty name");
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    };
    for (const MenuItemDef& d : MainMenuItems()) {
        add(d.name);
        if (!parents.contains(d.name))
            commandItems.insert(d.name);
    }
    QSet<QString> popups;
    for (const PopupItemDef& d : PopupMenuItems()) {
        add(d.name);
        popups.insert(d.popup);
        // A pop-up item that repeats a menu item must point at a leaf main-menu item, not at a
        // submenu.
        if (!d.sameAs.isEmpty())
            QVERIFY2(commandItems.contains(d.sameAs), d.name.data());
    }
    for (const ToolButtonDef& d : ToolButtons()) {
        add(d.name);
        // Each button has exactly one of a command or a pop-up: the two emptiness checks must
        // differ.
        QVERIFY2(d.command.isEmpty() != d.popup.isEmpty(), d.name.data());
        // A button's command is either its own name (as for ToolBalanceList, "BB5") or a leaf
        // main-menu item.
        if (!d.command.isEmpty())
            QVERIFY2(d.command == d.name || commandItems.contains(d.command), d.name.data());
        else
            QVERIFY2(popups.contains(d.popup), d.name.data());
    }
    // Pop-up names are kept out of the shared name space so they never clash with an item or
    // button.
    for (const QString& popup : std::as_const(popups))
        QVERIFY2(!names.contains(popup), qPrintable(popup));
}

void TestMainWindow::hiddenAndForeignItemsAreNotShown()
{
    session::ProgramState state;
    MainWindow w(state);
    // These items exist (menuItem is used without a null check) but must be hidden.
    for (menu::Id name : {menu::SingleSalesInvoice, menu::Journal, menu::PurchaseProfitByCustomer,
                          menu::SmsFreeText, menu::AboutMenu, menu::RemoteSupport,
                          menu::DesktopAccessSettings, menu::PersianKeyboardFix, menu::UploadBackup})
        QVERIFY2(!w.menuItem(name)->isVisible(), name.data());
    for (menu::Id name : {menu::Accounts, menu::RegionSettings, menu::DateTimeSettings, menu::PrinterSettings,
                          menu::Calculator, menu::WordProcessor, menu::Exit})
        QVERIFY2(w.menuItem(name)->isVisible(), name.data());
}

void TestMainWindow::registeredListSkipsHiddenSubtrees()
{
    // Rows come in table order: the first is the headings menu, with an empty father.
    const QList<MenuListRow> rows = RegisteredMenuRows();
    QStringList names;
    for (const MenuListRow& r : rows)
        names << r.name;
    QCOMPARE(rows.first().name, QString(menu::HeadingsMenu));
    QCOMPARE(rows.first().father, QString());
    // Items inside hidden subtrees are left out of the list, as well as hidden items themselves.
    for (menu::Id gone : {menu::AboutMenu, menu::AboutProgram, menu::AboutUs, menu::Journal,
                          menu::SingleSalesInvoice, menu::RemoteSupport, menu::UploadBackup})
        QVERIFY2(!names.contains(gone), gone.data());
    const MenuListRow& statement = rows.at(names.indexOf(menu::PersonStatement));
    // The father is the parent's caption with its blanks, not the parent's stored name.
    QCOMPARE(statement.father, QStringLiteral("دفتر معين    "));
    QCOMPARE(statement.caption, QStringLiteral("صورتحساب شخص"));
    // Several items share the father caption of their submenu; all are listed.
    int underCheques = 0;
    for (const MenuListRow& r : rows)
        underCheques += r.father == QStringLiteral("چکهاي دريافتي   ");
    QCOMPARE(underCheques, 8);
    // removeDuplicates returns how many it dropped, so 0 means each name is listed once.
    QCOMPARE(names.removeDuplicates(), 0);
}

void TestMainWindow::toolBarsInReadingOrder()
{
    session::ProgramState state;
    MainWindow w(state);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Right to left: BB1 is the right-most button of the upper row, BB11 of the lower row.
    for (int i = 1; i < 8; ++i)
        QVERIFY(w.toolButton(i)->mapToGlobal(QPoint()).x() > w.toolButton(i + 1)->mapToGlobal(QPoint()).x());
    // The lower row's reading order comes from LowerToolBarOrder rather than from the button
    // numbers.
    const QList<int> lower = LowerToolBarOrder();
    for (int i = 0; i + 1 < lower.size(); ++i)
        QVERIFY(w.toolButton(lower[i])->mapToGlobal(QPoint()).x() >
                w.toolButton(lower[i + 1])->mapToGlobal(QPoint()).x());
    // A smaller y for button 1 than for button 11 puts the upper row above the lower one.
    QVERIFY(w.toolButton(1)->mapToGlobal(QPoint()).y() < w.toolButton(11)->mapToGlobal(QPoint()).y());
    QCOMPARE(w.toolButton(1)->text(), QStringLiteral(" رسيد و فروش بار "));
    QCOMPARE(w.toolButton(1)->toolTip(), QStringLiteral(" ر + Ctrl "));
    QCOMPARE(w.toolButton(16)->text(), QStringLiteral("فاکتور روزانه   "));
}

void TestMainWindow::unbuiltCommandsStayDisabledWhateverTheRights()
{
    session::ProgramState state;
    MainWindow w(state);
    QVERIFY(!w.menuItem(menu::GoodsReceipt)->isEnabled());
    QVERIFY(!w.toolButton(1)->isEnabled());
    QVERIFY(!w.toolButton(7)->isEnabled()); // pop-up with no built item
    // Even the master role with empty rights does not enable an item that has no command.
    w.SetAccess(PlanAccess(true, {}));
    QVERIFY(!w.menuItem(menu::GoodsReceipt)->isEnabled());
    int runs = 0;
    w.setCommand(menu::GoodsReceipt, [&runs] { ++runs; });
    QVERIFY(w.menuItem(menu::GoodsReceipt)->isEnabled());
    // Button 1 and the menu item run the same command, so one click and one trigger make runs 2.
    QVERIFY(w.toolButton(1)->isEnabled()); // ToolGoodsReceipt runs GoodsReceipt
    w.toolButton(1)->click();
    w.menuItem(menu::GoodsReceipt)->trigger();
    QCOMPARE(runs, 2);
    // A pop-up button becomes usable once one of its items is.
    w.setCommand(menu::PersonStatement, [] {});
    // Button 7 opens the statements pop-up; giving PersonStatement a command enables the button
    // and the pop-up's first item, while the second item stays disabled.
    QVERIFY(w.toolButton(7)->isEnabled());
    QVERIFY(w.popupMenu(menu::StatementsPopup)->actions().first()->isEnabled());
    QVERIFY(!w.popupMenu(menu::StatementsPopup)->actions().at(1)->isEnabled());
}

void TestMainWindow::rightsAppliedToButtonsAndMenus()
{
    session::ProgramState state;
    MainWindow w(state);
    registerAll(w);
    UserRights rights;
    // One character per tool-bar button: '1' at positions 1 to 8 keeps buttons 1 to 8 enabled, '0'
    // at 9 to 16 disables buttons 9 to 16.
    rights.userAccess1 = QStringLiteral("1111111100000000");
    rights.menu.insert(menu::DailyCash, false);
    rights.menu.insert(menu::Settings, true);
    rights.menu.insert(menu::ReceivedChequesMenu, false); // a whole submenu
    // A row naming no item is ignored without error.
    rights.menu.insert(QStringLiteral("NoSuchItem"), false);
    w.SetAccess(PlanAccess(false, rights));
    for (int i = 1; i <= 8; ++i)
        QVERIFY2(w.toolButton(i)->isEnabled(), qPrintable(QString::number(i)));
    for (int i = 9; i <= 16; ++i)
        QVERIFY2(!w.toolButton(i)->isEnabled(), qPrintable(QString::number(i)));
    QVERIFY(!w.menuItem(menu::DailyCash)->isEnabled());
    QVERIFY(w.menuItem(menu::Settings)->isEnabled());
    QVERIFY(w.menuItem(menu::GoodsReceipt)->isEnabled()); // no row: keeps its state
    // A false row for a submenu disables the submenu item itself.
    QVERIFY(!w.menuItem(menu::ReceivedChequesMenu)->isEnabled());

    // An empty tool-bar string enables every button again.
    w.SetAccess(PlanAccess(false, UserRights{}));
    for (int i = 1; i <= 16; ++i)
        QVERIFY(w.toolButton(i)->isEnabled());
    QVERIFY(w.menuItem(menu::DailyCash)->isEnabled());
}

void TestMainWindow::managerFlag_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<QString>("access3");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The master role sets the flag to 1 even with "0"; otherwise "1" gives 1 and "0" gives 0; an
    // empty string leaves the earlier value.
    QTest::newRow("service role") << true << "0" << 0 << 1;
    QTest::newRow("manager") << false << "1" << 0 << 1;
    QTest::newRow("not manager") << false << "0" << 1 << 0;
    QTest::newRow("empty keeps") << false << "" << 0 << 0;
}

void TestMainWindow::managerFlag()
{
    QFETCH(bool, master);
    QFETCH(QString, access3);
    QFETCH(int, before);
    QFETCH(int, after);
    session::ProgramState state;
    state.managerFlag = before;
    MainWindow w(state);
    UserRights rights;
    rights.userAccess3 = access3;
    // All buttons are switched off so only the third access string affects the flag.
    rights.userAccess1 = QStringLiteral("0000000000000000");
    w.SetAccess(PlanAccess(master, rights));
    QCOMPARE(state.managerFlag, after);
}

void TestMainWindow::statusBarTexts_data()
{
    QTest::addColumn<qint64>("cash");
    QTest::addColumn<qint64>("safe");
    QTest::addColumn<QString>("panel2");
    // Zero is written as a word; a negative balance shows its absolute value with a suffix and no
    // space after the colon, e.g. -1500000 becomes "1,500,000" plus the suffix.
    QTest::newRow("empty year") << qint64(0) << qint64(0) << QStringLiteral("صندوق: صفر  گاوصندوق: صفر");
    QTest::newRow("cash short") << qint64(-1500000) << qint64(0)
                                << QStringLiteral("صندوق:1,500,000 اضاف  گاوصندوق: صفر");
    // Spacing differs from row to row, including the safe's label, and is pinned character for
    // character.
    QTest::newRow("both positive") << qint64(2500) << qint64(1000000)
                                   << QStringLiteral("صندوق: 2,500  گاو صندوق:1,000,000");
    QTest::newRow("safe short") << qint64(7) << qint64(-300) << QStringLiteral("صندوق: 7  گاوصندوق:300 اضاف");
}

void TestMainWindow::everyToolButtonFits_data()
{
    QTest::addColumn<int>("width");
    // The widths run from the full 1600-pixel offscreen screen down to 1024.
    QTest::newRow("1600") << 1600;
    QTest::newRow("1366") << 1366;
    QTest::newRow("1024") << 1024;
}

// No button is pushed behind the row's ">>" at the usual window widths.
void TestMainWindow::everyToolButtonFits()
{
    QFETCH(int, width);
    session::ProgramState state;
    MainWindow w(state);
    w.resize(width, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int i = 1; i <= 16; ++i) {
        QToolButton* b = w.toolButton(i);
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
        // The button's rectangle in window coordinates must lie inside the window, and its trimmed
        // text must fit within its width.
        const QRect shown(b->mapTo(&w, QPoint()), b->size());
        QVERIFY2(w.rect().contains(shown), qPrintable(b->objectName()));
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text().trimmed()) <= b->width(),
                 qPrintable(b->text()));
    }
}

void TestMainWindow::narrowWindowOpensTheRestOfTheRow()
{
    session::ProgramState state;
    MainWindow w(state);
    // At 520 pixels the upper row cannot hold button 8, so Qt moves it behind the tool bar's
    // extension button.
    w.resize(520, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* upper = w.findChild<QToolBar*>(QStringLiteral("ToolBar3"));
    QVERIFY(upper);
    QVERIFY(!w.toolButton(8)->isVisible());
    // qt_toolbar_ext_button is the object name Qt gives the extension button; clicking it opens
    // the rest of the row, and QTRY_VERIFY waits for button 8 to show.
    auto* more = upper->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more && more->isVisible());
    more->click();
    QTRY_VERIFY(w.toolButton(8)->isVisible());
}

// Ctrl+W is "صورتحساب شخص"; the statements pop-up and an open screen's frame (whose "Close"
// answers Ctrl+W on X11 desktops) must not claim it too, or the key does nothing.
void TestMainWindow::menuShortcutSharedWithAPopupRuns()
{
    session::ProgramState state;
    MainWindow w(state);
    int runs = 0;
    registerAll(w);
    w.setCommand(QString(menu::PersonStatement), [&runs] { ++runs; });
    w.resize(1200, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // An open form puts an MDI frame in the work area, whose own Close shortcut could also claim
    // Ctrl+W.
    auto* form = w.ShowOrCreateForm<SampleForm>([] { return new SampleForm; });
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    int owners = 0;
    // Only actions whose shortcut works beyond their own widget are counted; a second owner would
    // make Ctrl+W ambiguous.
    for (const QAction* action : w.findChildren<QAction*>())
        if (action->shortcuts().contains(ctrlW) && action->shortcutContext() != Qt::WidgetShortcut)
            ++owners;
    QCOMPARE(owners, 1);
    // The key is sent to the open form, so it has to reach the menu item through the window's
    // shortcut handling; the form must stay open.
    QTest::keyClick(form, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(runs, 1);
    QVERIFY(form->isVisible());
}

void TestMainWindow::statusBarTexts()
{
    QFETCH(qint64, cash);
    QFETCH(qint64, safe);
    QFETCH(QString, panel2);
    session::ProgramState state;
    MainWindow w(state);
    w.resize(1200, 700);
    w.show();
    // The lambda captures by reference and is called when RefreshStatusBar runs, not when it is
    // set.
    w.setStatusSource([&] {
        StatusFigures f;
        f.cashBalance = cash;
        f.safeBalance = safe;
        f.yearSuffix = QStringLiteral("1403");
        f.workingDate = QStringLiteral("1404/01/01");
        return f;
    });
    w.RefreshStatusBar();
    // Panels 0 and 1 stay empty; panel 3 joins the year suffix and the working date, and the cash
    // balance is copied into the program state.
    QCOMPARE(w.statusPanel(0)->text(), QString());
    QCOMPARE(w.statusPanel(1)->text(), QString());
    QCOMPARE(w.statusPanel(2)->text(), panel2);
    QCOMPARE(w.statusPanel(3)->text(), QStringLiteral("سال مالي: 1403  جمعه : 1404/01/01"));
    QCOMPARE(state.cashBalance, cash);
}

void TestMainWindow::oneInstancePerFormClass()
{
    session::ProgramState state;
    MainWindow w(state);
    w.show();
    int made = 0;
    auto make = [&] {
        ++made;
        return new SampleForm;
    };
    SampleForm* first = w.ShowOrCreateForm<SampleForm>(make);
    // A second call with the same class shows the open form instead of calling make again.
    SampleForm* second = w.ShowOrCreateForm<SampleForm>(make);
    QCOMPARE(first, second);
    QCOMPARE(made, 1);
    QCOMPARE(w.workArea()->subWindowList().size(), 1);
    // A derived form counts as an instance of its base class.
    first->parentWidget()->close();
    QTRY_COMPARE(w.workArea()->subWindowList().size(), 0);
    w.ShowOrCreateForm<DerivedForm>([] { return new DerivedForm; });
    // The open DerivedForm is taken as a SampleForm, so make is not called and only one sub-window
    // exists.
    w.ShowOrCreateForm<SampleForm>(make);
    QCOMPARE(made, 1);
    QCOMPARE(w.workArea()->subWindowList().size(), 1);
}

void TestMainWindow::versionLabelAndBusinessName()
{
    session::ProgramState state;
    state.config.T1 = QStringLiteral("بارفروشي نمونه");
    MainWindow w(state);
    // showBusinessName copies config.T1 into its label; the version and help-link texts are fixed.
    w.showBusinessName();
    QCOMPARE(w.versionLabel()->text(), QStringLiteral("ورژن آبان1404 "));
    QCOMPARE(w.businessNameLabel()->text(), state.config.T1);
    QCOMPARE(w.linkLabel(menu::HelpPage)->text(), QStringLiteral("> راهنماي کلواران "));
}

int main(int argc, char* argv[])
{
    // A desktop-sized screen: the tool bars size their buttons from the screen.
    testsupport::UseOffscreenScreen(1600, 900);
    QApplication app(argc, argv);
    TestMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main_window.moc"
