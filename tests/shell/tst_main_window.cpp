#include "session/program_state.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/menu_table.h"
#include "shell/rights.h"
#include "support/scripted_prompt.h"
#include "ui/app_look.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace shell;

namespace {

class SampleForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class DerivedForm : public SampleForm {
    Q_OBJECT
public:
    using SampleForm::SampleForm;
};

void registerAll(MainWindow& w, int* runs = nullptr)
{
    for (const MenuItemDef& d : MainMenuItems())
        w.setCommand(Latin(d.name), [runs] {
            if (runs)
                ++*runs;
        });
    for (int i = 1; i <= ToolButtonCount; ++i)
        w.setCommand(QStringLiteral("BB%1").arg(i), [] {});
    for (const PopupItemDef& d : PopupMenuItems())
        w.setCommand(PopupItemCommand(d), [] {});
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::applyApplicationLook(*qApp); }

    void menuTreeAsStored_data();
    void menuTreeAsStored();
    void hiddenAndForeignItemsAreNotShown();
    void registeredListSkipsHiddenSubtrees();
    void toolBarsInReadingOrder();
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
    QTest::newRow("top menu with blanks") << "N1" << QStringLiteral("سـرفصـل    ") << "";
    QTest::newRow("receipt") << "N6" << QStringLiteral("رسيد بار و فروش بار") << "Ctrl+F";
    QTest::newRow("statement") << "N64" << QStringLiteral("صورتحساب شخص") << "Ctrl+W";
    QTest::newRow("calculator") << "N147" << QStringLiteral("ماشين حساب") << "F12";
    QTest::newRow("exit") << "N53" << QStringLiteral("خروج از برنامه    ") << "Alt+F4";
    QTest::newRow("cheque trailing blank") << "N9" << QStringLiteral("دریافـت چـک ") << "";
    QTest::newRow("windows submenu") << "N88" << QStringLiteral("تنظيمات ويندوز و ارتباط\n  ") << "";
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

void TestMainWindow::hiddenAndForeignItemsAreNotShown()
{
    session::ProgramState state;
    MainWindow w(state);
    for (const char* name : {"N163", "N63", "N102", "N203", "N46", "N117", "N120", "N244", "N253"})
        QVERIFY2(!w.menuItem(Latin(name))->isVisible(), name);
    for (const char* name : {"N2", "N207", "N257", "N261", "N147", "N145", "N53"})
        QVERIFY2(w.menuItem(Latin(name))->isVisible(), name);
}

void TestMainWindow::registeredListSkipsHiddenSubtrees()
{
    const QList<MenuListRow> rows = RegisteredMenuRows();
    QStringList names;
    for (const MenuListRow& r : rows)
        names << r.name;
    QCOMPARE(rows.first().name, QStringLiteral("N1"));
    QCOMPARE(rows.first().father, QString());
    for (const char* gone : {"N46", "N47", "N143", "N63", "N163", "N117", "N253"})
        QVERIFY2(!names.contains(Latin(gone)), gone);
    const MenuListRow& statement = rows.at(names.indexOf(QStringLiteral("N64")));
    QCOMPARE(statement.father, QStringLiteral("دفتر معين    "));
    QCOMPARE(statement.caption, QStringLiteral("صورتحساب شخص"));
    // Several items share the father caption of their submenu; all are listed.
    int underCheques = 0;
    for (const MenuListRow& r : rows)
        underCheques += r.father == QStringLiteral("چکهاي دريافتي   ");
    QCOMPARE(underCheques, 8);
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
    const QList<int> lower = LowerToolBarOrder();
    for (int i = 0; i + 1 < lower.size(); ++i)
        QVERIFY(w.toolButton(lower[i])->mapToGlobal(QPoint()).x() >
                w.toolButton(lower[i + 1])->mapToGlobal(QPoint()).x());
    QVERIFY(w.toolButton(1)->mapToGlobal(QPoint()).y() < w.toolButton(11)->mapToGlobal(QPoint()).y());
    QCOMPARE(w.toolButton(1)->text(), QStringLiteral(" رسيد و فروش بار "));
    QCOMPARE(w.toolButton(1)->toolTip(), QStringLiteral(" ر + Ctrl "));
    QCOMPARE(w.toolButton(16)->text(), QStringLiteral("فاکتور روزانه   "));
}

void TestMainWindow::unbuiltCommandsStayDisabledWhateverTheRights()
{
    session::ProgramState state;
    MainWindow w(state);
    QVERIFY(!w.menuItem(QStringLiteral("N6"))->isEnabled());
    QVERIFY(!w.toolButton(1)->isEnabled());
    QVERIFY(!w.toolButton(7)->isEnabled()); // pop-up with no built item
    w.SetAccess(PlanAccess(true, {}));
    QVERIFY(!w.menuItem(QStringLiteral("N6"))->isEnabled());
    int runs = 0;
    w.setCommand(QStringLiteral("N6"), [&runs] { ++runs; });
    QVERIFY(w.menuItem(QStringLiteral("N6"))->isEnabled());
    QVERIFY(w.toolButton(1)->isEnabled()); // BB1 runs N6
    w.toolButton(1)->click();
    w.menuItem(QStringLiteral("N6"))->trigger();
    QCOMPARE(runs, 2);
    // A pop-up button becomes usable once one of its items is.
    w.setCommand(QStringLiteral("N64"), [] {});
    QVERIFY(w.toolButton(7)->isEnabled());
    QVERIFY(w.popupMenu(QStringLiteral("PppMnuSoorathesab"))->actions().first()->isEnabled());
    QVERIFY(!w.popupMenu(QStringLiteral("PppMnuSoorathesab"))->actions().at(1)->isEnabled());
}

void TestMainWindow::rightsAppliedToButtonsAndMenus()
{
    session::ProgramState state;
    MainWindow w(state);
    registerAll(w);
    UserRights rights;
    rights.userAccess1 = QStringLiteral("1111111100000000");
    rights.menu.insert(QStringLiteral("N7"), false);
    rights.menu.insert(QStringLiteral("N57"), true);
    rights.menu.insert(QStringLiteral("N121"), false); // a whole submenu
    rights.menu.insert(QStringLiteral("NoSuchItem"), false);
    w.SetAccess(PlanAccess(false, rights));
    for (int i = 1; i <= 8; ++i)
        QVERIFY2(w.toolButton(i)->isEnabled(), qPrintable(QString::number(i)));
    for (int i = 9; i <= 16; ++i)
        QVERIFY2(!w.toolButton(i)->isEnabled(), qPrintable(QString::number(i)));
    QVERIFY(!w.menuItem(QStringLiteral("N7"))->isEnabled());
    QVERIFY(w.menuItem(QStringLiteral("N57"))->isEnabled());
    QVERIFY(w.menuItem(QStringLiteral("N6"))->isEnabled()); // no row: keeps its state
    QVERIFY(!w.menuItem(QStringLiteral("N121"))->isEnabled());

    // An empty tool-bar string enables every button again.
    w.SetAccess(PlanAccess(false, UserRights{}));
    for (int i = 1; i <= 16; ++i)
        QVERIFY(w.toolButton(i)->isEnabled());
    QVERIFY(w.menuItem(QStringLiteral("N7"))->isEnabled());
}

void TestMainWindow::managerFlag_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<QString>("access3");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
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
    rights.userAccess1 = QStringLiteral("0000000000000000");
    w.SetAccess(PlanAccess(master, rights));
    QCOMPARE(state.managerFlag, after);
}

void TestMainWindow::statusBarTexts_data()
{
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("safe");
    QTest::addColumn<QString>("panel2");
    QTest::newRow("empty year") << 0.0 << 0.0 << QStringLiteral("صندوق: صفر  گاوصندوق: صفر");
    QTest::newRow("cash short") << -1500000.0 << 0.0 << QStringLiteral("صندوق:1,500,000 اضاف  گاوصندوق: صفر");
    QTest::newRow("both positive") << 2500.0 << 1000000.0
                                   << QStringLiteral("صندوق: 2,500  گاو صندوق:1,000,000");
    QTest::newRow("safe short") << 7.0 << -300.0 << QStringLiteral("صندوق: 7  گاوصندوق:300 اضاف");
}

void TestMainWindow::statusBarTexts()
{
    QFETCH(double, cash);
    QFETCH(double, safe);
    QFETCH(QString, panel2);
    session::ProgramState state;
    MainWindow w(state);
    w.resize(1200, 700);
    w.show();
    w.setStatusSource([&] {
        StatusFigures f;
        f.cashBalance = cash;
        f.safeBalance = safe;
        f.yearSuffix = QStringLiteral("1403");
        f.workingDate = QStringLiteral("1404/01/01");
        return f;
    });
    w.RefreshStatusBar();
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
    SampleForm* second = w.ShowOrCreateForm<SampleForm>(make);
    QCOMPARE(first, second);
    QCOMPARE(made, 1);
    QCOMPARE(w.workArea()->subWindowList().size(), 1);
    // A derived form counts as an instance of its base class.
    first->parentWidget()->close();
    QTRY_COMPARE(w.workArea()->subWindowList().size(), 0);
    w.ShowOrCreateForm<DerivedForm>([] { return new DerivedForm; });
    w.ShowOrCreateForm<SampleForm>(make);
    QCOMPARE(made, 1);
    QCOMPARE(w.workArea()->subWindowList().size(), 1);
}

void TestMainWindow::versionLabelAndBusinessName()
{
    session::ProgramState state;
    state.config.T1 = QStringLiteral("بارفروشي نمونه");
    MainWindow w(state);
    w.showBusinessName();
    QCOMPARE(w.label(QStringLiteral("lblVersion"))->text(), QStringLiteral("ورژن آبان1404 "));
    QCOMPARE(w.label(QStringLiteral("Label1"))->text(), state.config.T1);
    QCOMPARE(w.label(QStringLiteral("lbl3"))->text(), QStringLiteral("> راهنماي کلواران "));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
