// The form base on a real company database: record browsing, page settings, stored grid layouts
// and their reset, placement in the main window, and the function-key dispatch.
#include "db/schema/table_names.h"
#include "support/grid_columns.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include "db/query_routines.h"
#include "db/record_browser.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/aform.h"
#include "ui/agrid.h"
#include "ui/app_look.h"
#include "ui/form_config_store.h"
#include "ui/function_keys.h"
#include "ui/grid_layout_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// This operator number keys the per-user settings; the later checks query OperatorNo = 7 and use
// Operator + 1 as a second user.
constexpr int Operator = 7;

// A document screen: number, date, description, a "paid" box and a kind chosen by radio items.
class DocumentForm final : public AForm {
public:
    // The key edit's style decides whether the records are keyed by DocNo or by Tarikh, so the
    // same screen serves numeric and date browsing.
    DocumentForm(const FormContext& context, EditStyle keyStyle = EditStyle::Numeric)
        : AForm(u"FDocument"_s, nullptr, context)
    {
        auto* layout = new QVBoxLayout(this);
        key = new AEdit(keyStyle, this);
        key->setObjectName(keyStyle == EditStyle::Date ? u"Tarikh"_s : u"DocNo"_s);
        sharh = new AEdit(this);
        // The lower-case "sharh" still fills from the Sharh field, which shows that fields match
        // widget names without regard to case.
        sharh->setObjectName(u"sharh"_s); // matched without regard to case
        amount = new AEdit(EditStyle::CommaNumeric, this);
        amount->setObjectName(u"Mablagh"_s);
        paid = new QCheckBox(u"پرداخت شده"_s, this);
        paid->setObjectName(u"Paid"_s);
        // The group's radio buttons take the stored Kind as an index: doc 7 with Kind 0 checks the
        // first button, and doc 3 with Kind 1 the second.
        kind = new QGroupBox(u"نوع"_s, this);
        kind->setObjectName(u"Kind"_s);
        auto* kinds = new QVBoxLayout(kind);
        kinds->addWidget(new QRadioButton(u"نقد"_s, kind));
        kinds->addWidget(new QRadioButton(u"نسيه"_s, kind));
        // Each button's caption names its key, so the function-key dispatcher finds the button by
        // that caption.
        previous = new QPushButton(u"قبلي (F3)"_s, this);
        next = new QPushButton(u"بعدي (F4)"_s, this);
        save = new QPushButton(u"ذخيره (F2)"_s, this);
        for (QWidget* w :
             std::initializer_list<QWidget*>{key, sharh, amount, paid, kind, previous, next, save})
            layout->addWidget(w);
    }
    // cleared counts the calls so tests can tell a clearing from a load, and the key edit is left
    // alone so the proposed number stays.
    void clearform() override
    {
        ++cleared;
        sharh->clear();
        amount->clear();
        paid->setChecked(false);
    }

    AEdit* key;
    AEdit* sharh;
    AEdit* amount;
    QCheckBox* paid;
    QGroupBox* kind;
    QPushButton* previous;
    QPushButton* next;
    QPushButton* save;
    int cleared = 0;
};

// Paid is stored as "True", "0" and "1", and the last Kind is null, so every way of filling the
// check box and the radio group is covered.
void addDocuments(const db::Books& books)
{
    db::ExecSQL(books, u"create table Docs (DocNo integer, Tarikh text, Sharh text, Mablagh integer, "
                       u"Paid text, Kind integer)"_s);
    const QList<QVariantList> rows{{3, u"1403/01/05"_s, u"اجاره"_s, 1500000, u"True"_s, 1},
                                   {7, u"1403/02/10"_s, u"حمل بار"_s, 250000, u"0"_s, 0},
                                   {9, u"1403/03/01"_s, u"كارگر"_s, 80000, u"1"_s, QVariant()}};
    for (const QVariantList& r : rows)
        db::ExecSQL(books, u"insert into Docs values (?, ?, ?, ?, ?, ?)"_s, db::Params(r));
}

// The documents browsed by number.
std::shared_ptr<db::RecordBrowser> documents(const db::Books& books)
{
    // The browser is keyed by DocNo over every document.
    return std::make_shared<db::RecordBrowser>(books, u"select * from Docs"_s, db::Params{}, u"DocNo"_s,
                                               false);
}

// This returns the index of the checked radio button in the kind group, or -1 when none is
// checked.
int checkedKind(const DocumentForm& form)
{
    const auto items = form.kind->findChildren<QRadioButton*>();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i)->isChecked())
            return i;
    }
    return -1;
}

// Counts the key presses that reach a widget.
class KeyCounter final : public QObject {
public:
    int presses = 0;

protected:
    // The filter only counts key presses and returns false, so every key still reaches the widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

// This takes a test column and sets its width, so reopening can be checked against these defaults.
AGridColumn column(const QString& name, int width)
{
    AGridColumn c = testsupport::gridColumn(name);
    c.Width = width;
    return c;
}

// A list screen with one grid, as a user reopens it.
class ListForm final : public AForm {
public:
    explicit ListForm(const FormContext& context) : AForm(u"FList"_s, nullptr, context)
    {
        auto* layout = new QVBoxLayout(this);
        grid = new AGrid(this);
        // Tag 2 makes the grid's layout key "FList_2", under which its column layout is stored.
        grid->setTag(2);
        grid->setColumns({column(u"AccNo"_s, 80), column(u"AccOnvan"_s, 200), column(u"Tel"_s, 120)});
        layout->addWidget(grid);
    }
    AGrid* grid;
};

} // namespace

class TestAForm : public QObject {
    Q_OBJECT

private slots:
    // The application look is applied once, before any form is built.
    void initTestCase() { applyApplicationLook(*qApp); }
    void browsingNumericKeys();
    void emptySetProposesKeyOne();
    void browsingDateKeys();
    void leavingTheKeyControlLoadsOrClears();
    void loadPageEvents();
    void pageSettingsPerUser();
    void storedGridLayoutSurvivesReopening();
    void columnMenuHidesAndForgets();
    void listsFromTables();
    void resetAllLayoutsAsksFirst();
    void functionKeysPressCaptionedButtons();
    void functionKeysLeaveOtherWindowsAlone();
    void functionKeyAfterARefusedFieldRunsNothing();
    void buttonIconsAndPlacement();
};

void TestAForm::browsingNumericKeys()
{
    testsupport::TempBooks temp;
    addDocuments(temp.books());
    // This browses the three documents by number: DocNo is 3, 7 and 9.
    DocumentForm form({temp.books(), Operator});
    form.InitialForUseQuery(documents(temp.books()), form.previous, form.next);
    // The largest number is 9, so the form proposes 10 and loads nothing.
    QCOMPARE(form.key->text(), u"10"_s); // largest + 1
    QCOMPARE(form.sharh->text(), QString());

    form.key->setText(u"7"_s);
    form.LoadPage();
    QCOMPARE(form.sharh->text(), u"حمل بار"_s);
    QCOMPARE(form.amount->text(), u"250,000"_s);
    // The stored "0" leaves the box clear.
    QVERIFY(!form.paid->isChecked()); // "0" leaves the box clear
    QCOMPARE(checkedKind(form), 0);

    form.next->click();
    QCOMPARE(form.key->text(), u"9"_s);
    QCOMPARE(form.sharh->text(), u"كارگر"_s);
    QVERIFY(form.paid->isChecked()); // "1" ticks it
    QCOMPARE(checkedKind(form), -1); // no kind stored: none chosen

    // Past the last record the form offers the next free number, 10, and clears the fields through
    // clearform.
    form.next->click(); // past the last record: the next free number and an empty form
    QCOMPARE(form.key->text(), u"10"_s);
    QCOMPARE(form.cleared, 1);
    QCOMPARE(form.sharh->text(), QString());

    // Previous from the free number 10 goes back to 9.
    form.previous->click();
    QCOMPARE(form.key->text(), u"9"_s);
    form.key->setText(u"3"_s);
    form.LoadPage();
    QVERIFY(form.paid->isChecked()); // "True" ticks it
    QCOMPARE(checkedKind(form), 1);
    // At the first record Previous leaves both the key and the fields as they were.
    form.previous->click(); // the first record: nothing happens
    QCOMPARE(form.key->text(), u"3"_s);
    QCOMPARE(form.sharh->text(), u"اجاره"_s);
}

// The filter amount is larger than every Mablagh, so the browser finds no rows.
void TestAForm::emptySetProposesKeyOne()
{
    testsupport::TempBooks temp;
    addDocuments(temp.books());
    DocumentForm form({temp.books(), Operator});
    form.InitialForUseQuery(std::make_shared<db::RecordBrowser>(temp.books(),
                                                                u"select * from Docs where Mablagh > ?"_s,
                                                                db::Params{99999999}, u"DocNo"_s, false),
                            form.previous, form.next);
    // With no rows the proposed number is 1, and Next keeps offering it.
    QCOMPARE(form.key->text(), u"1"_s);
    form.next->click();
    QCOMPARE(form.key->text(), u"1"_s);
}

void TestAForm::browsingDateKeys()
{
    testsupport::TempBooks temp;
    addDocuments(temp.books());
    // With a date key the browser is keyed by Tarikh instead, and setToday fixes the date used
    // past the last record.
    DocumentForm form({temp.books(), Operator}, EditStyle::Date);
    form.setToday(u"1403/05/20"_s);
    form.InitialForUseQuery(std::make_shared<db::RecordBrowser>(temp.books(),
                                                                u"select Tarikh, Sharh from Docs"_s,
                                                                db::Params{}, u"Tarikh"_s, true),
                            form.previous, form.next);
    // A date key starts on the latest stored date and loads that record.
    QCOMPARE(form.key->text(), u"1403/03/01"_s); // the latest date
    QCOMPARE(form.sharh->text(), u"كارگر"_s);
    form.previous->click();
    QCOMPARE(form.key->text(), u"1403/02/10"_s);
    form.previous->click();
    form.previous->click(); // nothing before the first: the date stays
    QCOMPARE(form.key->text(), u"1403/01/05"_s);
    form.key->setText(u"1403/03/01"_s);
    form.next->click(); // nothing after: today
    QCOMPARE(form.key->text(), u"1403/05/20"_s);
    // Moving past the last date offers today but never calls clearform.
    QCOMPARE(form.cleared, 0); // a date key never clears the form
    form.key->setText(u"1403/09/09"_s);
    form.next->click(); // already later than today: it stays
    QCOMPARE(form.key->text(), u"1403/09/09"_s);
    // From an empty key, Next goes to the earliest date.
    form.key->clear();
    form.next->click();
    QCOMPARE(form.key->text(), u"1403/01/05"_s); // from no date: the earliest
}

// Leaving the key edit after a change loads the typed record, or clears the form when no record
// has that number.
void TestAForm::leavingTheKeyControlLoadsOrClears()
{
    testsupport::TempBooks temp;
    addDocuments(temp.books());
    DocumentForm form({temp.books(), Operator});
    // The form must be shown and active for focus changes to fire.
    QVERIFY(testsupport::showActive(form));
    form.InitialForUseQuery(documents(temp.books()), form.previous, form.next);
    form.key->setFocus();
    form.key->selectAll();
    testsupport::typeText(form.key, u"7"_s);
    form.sharh->setFocus();
    QCOMPARE(form.sharh->text(), u"حمل بار"_s);
    form.key->setFocus();
    form.key->selectAll();
    // No document is numbered 8, so leaving the key clears the form once.
    testsupport::typeText(form.key, u"8"_s);
    form.amount->setFocus();
    QCOMPARE(form.cleared, 1);
    QCOMPARE(form.sharh->text(), QString());
    form.key->setFocus();
    // Leaving the key unchanged neither loads nor clears.
    form.sharh->setFocus(); // left without a change: nothing happens
    QCOMPARE(form.cleared, 1);
}

// This checks the two load hooks: OnQueryAccess can hold a field back, and OnAfterLoadPage fires
// after every load, found or not.
void TestAForm::loadPageEvents()
{
    testsupport::TempBooks temp;
    addDocuments(temp.books());
    DocumentForm form({temp.books(), Operator});
    // The service's statement keeps the small documents out.
    form.InitialForUseQuery(
        std::make_shared<db::RecordBrowser>(temp.books(), u"select * from Docs where Mablagh > 100000"_s,
                                            db::Params{}, u"DocNo"_s, false),
        nullptr, nullptr);
    QStringList asked;
    int afterCount = 0;
    bool lastEmpty = false;
    // The hook is asked once for each field; setting needLoad to false for Sharh keeps that edit
    // as it was.
    form.OnQueryAccess = [&](const db::Record&, const QString& field, bool& needLoad) {
        asked << field;
        if (field == u"Sharh")
            needLoad = false;
    };
    // The record passed after loading is empty when the statement finds nothing.
    form.OnAfterLoadPage = [&](const db::Record& record) {
        ++afterCount;
        lastEmpty = record.isEmpty();
    };
    form.sharh->clear();
    form.key->setText(u"3"_s);
    form.LoadPage();
    QCOMPARE(afterCount, 1);
    QVERIFY(!lastEmpty);
    QCOMPARE(form.sharh->text(), QString()); // kept out by the form
    QCOMPARE(form.amount->text(), u"1,500,000"_s);
    QVERIFY(asked.contains(u"Mablagh"_s));
    form.key->setText(u"9"_s); // 80,000: the statement finds nothing
    form.LoadPage();
    QCOMPARE(afterCount, 2); // fires for an empty result too
    QVERIFY(lastEmpty);
}

// Page settings are stored per form name and operator: the colour saved for Operator applies only
// to that operator's screens.
void TestAForm::pageSettingsPerUser()
{
    testsupport::TempBooks temp;
    SaveFormConfig({temp.books(), Operator}, u"FList"_s, {true, QColor(0x20, 0x40, 0x60), QString()});
    {
        ListForm form({temp.books(), Operator});
        QCOMPARE(form.bkColor, QColor(0x20, 0x40, 0x60));
        QVERIFY(testsupport::showActive(form)); // grids made by the screen take the colour when shown
        QCOMPARE(form.grid->palette().color(QPalette::Base), QColor(0x20, 0x40, 0x60));
        const QImage picture = form.grab().toImage();
        // A grab of the shown form checks that the saved colour is what is actually painted at the
        // corner.
        QCOMPARE(picture.pixelColor(2, 2), QColor(0x20, 0x40, 0x60));
    }
    ListForm other({temp.books(), Operator + 1}); // another user keeps the default
    QCOMPARE(other.bkColor, QColor(0xBE, 0xBE, 0xBE));
    // The colour is stored in BGR order: red 0x20, green 0x40 and blue 0x60 become 0x604020.
    QCOMPARE(db::ScalarInt(temp.books(), u"select bkColor from pb_t_nn$FormConfig"_s), 0x604020); // BGR
    QCOMPARE(db::ScalarText(temp.books(), u"select isBkColor from pb_t_nn$FormConfig"_s), u"true"_s);
}

// This test hides a column and widens another, then checks that both are stored at once, survive
// reopening, stay per user and are removed by the reset.
void TestAForm::storedGridLayoutSurvivesReopening()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    const FormContext context{temp.books(), Operator};
    {
        ListForm form(context);
        QVERIFY(testsupport::showActive(form));
        QCOMPARE(form.grid->layoutKey(), u"FList_2"_s);
        form.grid->setColumnShown(2, false); // as the column menu does: saved at once
        form.grid->horizontalHeader()->resizeSection(1, 260);
        // SaveGridInfo writes one GridShapes row for each of the three columns, as the count below
        // checks.
        form.grid->SaveGridInfo();
    }
    QCOMPARE(
        db::ScalarInt(temp.books(), u"select count(*) from pb_t_nn$GridShapes where GridName = 'FList_2'"_s),
        3);
    {
        ListForm form(context);
        QVERIFY(testsupport::showActive(form));
        QVERIFY(form.grid->model()->column(2).Hidden);
        QVERIFY(form.grid->isColumnHidden(2));
        QCOMPARE(form.grid->columnWidth(1), 260);
        // A second operator opening the same form gets the default columns.
        ListForm someoneElse({temp.books(), Operator + 1});
        QVERIFY(testsupport::showActive(someoneElse));
        QVERIFY(!someoneElse.grid->isColumnHidden(2)); // layouts are per user
        // DelGridInfo removes this operator's stored rows but leaves the open grid as it is.
        form.grid->DelGridInfo();                      // the column menu's "پيش فرض..."
        QVERIFY(form.grid->isColumnHidden(2));         // the open form keeps its look until reopened
    }
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from pb_t_nn$GridShapes where OperatorNo = 7"_s),
             0);
    // After reopening, the grid is back to the defaults: Tel is shown and the width is 200.
    ListForm reopened(context);
    QVERIFY(testsupport::showActive(reopened));
    QVERIFY(!reopened.grid->isColumnHidden(2));
    QCOMPARE(reopened.grid->columnWidth(1), 200);
}

// The column menu lists the columns in order, with a checked action for each shown column,
// followed by other actions.
void TestAForm::columnMenuHidesAndForgets()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    ListForm form({temp.books(), Operator});
    QVERIFY(testsupport::showActive(form));
    std::unique_ptr<QMenu> menu(form.grid->makePopup());
    const auto actions = menu->actions();
    QCOMPARE(actions.first()->text(), u"AccNo"_s);
    QVERIFY(actions.at(2)->isChecked());
    // Unchecking Tel hides it and writes IsHidden "true" straight away.
    actions.at(2)->trigger(); // "Tel" off: hidden and stored at once
    QVERIFY(form.grid->isColumnHidden(2));
    QCOMPARE(db::ScalarText(temp.books(), u"select IsHidden from pb_t_nn$GridShapes where ColName = 'Tel'"_s),
             u"true"_s);
    const auto defaults = std::find_if(actions.begin(), actions.end(),
                                       [](const QAction* a) { return a->text() == u"پيش فرض..."_s; });
    QVERIFY(defaults != actions.end());
    (*defaults)->trigger();
    QCOMPARE(prompt.last().text, u"براي انجام تغييرات لطفا فرم را بسته و دوباره باز كنيد."_s);
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from pb_t_nn$GridShapes"_s), 0);
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from pb_t_nn$GridForms"_s), 0);
}

// Both the combo box and the grid's drop-down column are filled from the accounts table, each with
// an extra empty entry first.
void TestAForm::listsFromTables()
{
    testsupport::TempBooks temp;
    AComboBox combo;
    // The table is named without the year, and Load still finds the year's table.
    combo.TableName = db::tables::Accounts; // a year table written without its year
    combo.FieldName = u"AccOnvan"_s;
    combo.Lookup = u"Accno"_s;
    // The combo's filter starts with "And" while the grid column's below starts with "where"; each
    // is passed as written.
    combo.TableFilter = u"And PAccno = '10'"_s;
    combo.Load(temp.books());
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(1), u"صندوق روز"_s);
    // codes() lines up with the items, with an empty code for the blank first entry.
    QCOMPARE(combo.codes(), (QStringList{QString(), u"100001"_s, u"100002"_s}));

    ListForm form({temp.books(), Operator});
    form.grid->model()->changeColumn(1, [](AGridColumn& c) {
        c.BoxStyle = ComboDropDownList;
        c.tblName = db::tables::Accounts;
        c.fldName = u"AccOnvan"_s;
        c.tblFlt = u"where PAccno = '70'"_s;
    });
    // The grid's drop-down list is filled only when the form is shown, not when the column is
    // changed.
    QVERIFY(testsupport::showActive(form)); // the lists are filled when the form is shown
    const QStringList items = form.grid->model()->column(1).Items;
    QCOMPARE(items.size(), 8);
    QCOMPARE(items.first(), QString());
    QVERIFY(items.contains(u"حق العمل و کمسيون"_s));
}

// ResetAllLayouts first asks for confirmation; No leaves every stored layout in place and returns
// false.
void TestAForm::resetAllLayoutsAsksFirst()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    const FormContext context{temp.books(), Operator};
    SaveFormConfig(context, u"FList"_s, {});
    // A stored grid layout is added next to the form config, so the reset has rows to remove in
    // both tables.
    GridLayoutStore(context).save(u"FList_2"_s, ListForm(context).grid->model()[0]);
    prompt.answer(Prompt::Answer::No);
    QVERIFY(!ResetAllLayouts(temp.books()));
    QCOMPARE(prompt.last().title, u"هشدار!!!"_s);
    QCOMPARE(prompt.last().text,
             u"بعداز انجام این کار تمام فرمها به تنظیمات اولیه باز می گردد، ادامه می دهید؟"_s);
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from pb_t_nn$FormConfig"_s), 1);
    prompt.answer(Prompt::Answer::Yes);
    // Yes empties the forms, shapes and form config tables together.
    QVERIFY(ResetAllLayouts(temp.books()));
    for (const QString& table : {db::tables::GridForms, db::tables::GridShapes, db::tables::FormConfig})
        QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from "_s + table), 0);
}

// The dispatcher acts on the window the lambda returns and presses the enabled button whose
// caption names the key.
void TestAForm::functionKeysPressCaptionedButtons()
{
    // An empty context is enough, since no record is loaded here.
    DocumentForm form({});
    auto* disabled = new QPushButton(u"حذف (F8)"_s, &form);
    disabled->setEnabled(false);
    auto* pageButton = new QPushButton(u"صفحه بعد PgDwn"_s, &form);
    form.layout()->addWidget(disabled);
    form.layout()->addWidget(pageButton);
    FunctionKeyDispatcher dispatcher([&form] { return static_cast<QWidget*>(&form); });
    // The filter is installed on the whole application and removed at the end, so it does not
    // reach the later tests.
    qApp->installEventFilter(&dispatcher);
    QVERIFY(testsupport::showActive(form));
    QSignalSpy saved(form.save, &QPushButton::clicked);
    QSignalSpy deleted(disabled, &QPushButton::clicked);
    QSignalSpy paged(pageButton, &QPushButton::clicked);
    form.sharh->setFocus();
    KeyCounter reached;
    form.sharh->installEventFilter(&reached);

    QTest::keyClick(form.sharh, Qt::Key_F2);
    QCOMPARE(saved.count(), 1);
    // The button takes focus before it is clicked, so the edit it came from is left first.
    QCOMPARE(QApplication::focusWidget(), form.save); // the button took the focus first
    form.sharh->setFocus();
    // A disabled button is not clicked, but its key is still taken: the field never receives it.
    QTest::keyClick(form.sharh, Qt::Key_F8); // disabled: not pressed, but the key is swallowed
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(QApplication::focusWidget(), form.sharh);
    QCOMPARE(reached.presses, 0);
    // No caption names F12, so the field receives the key.
    QTest::keyClick(form.sharh, Qt::Key_F12); // no button carries it: the field gets it
    QCOMPARE(reached.presses, 1);
    // The button captioned "PgDwn" answers Page Up.
    QTest::keyClick(form.sharh, Qt::Key_PageUp); // "PgDwn" answers Page Up
    QCOMPARE(paged.count(), 1);
    form.sharh->setFocus();
    // Ctrl with F2 is not dispatched to the save button.
    QTest::keyClick(form.sharh, Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(saved.count(), 1);
    auto* select = new QPushButton(u"انتخاب (+)"_s, &form);
    form.layout()->addWidget(select);
    select->show();
    QSignalSpy selected(select, &QPushButton::clicked);
    form.amount->setFocus();
    QTest::keyClick(form.amount, Qt::Key_5);
    // The keypad minus is typed into the comma field, turning the 5 into 5,000, while the main
    // minus key presses the "(+)" button.
    QTest::keyClick(form.amount, Qt::Key_Minus, Qt::KeypadModifier); // the keypad's minus types
    QCOMPARE(selected.count(), 0);
    QCOMPARE(form.amount->text(), u"5,000"_s);
    QTest::keyClick(form.amount, Qt::Key_Minus);
    QCOMPARE(selected.count(), 1);
    // FindShortcutButton returns the button for a key, or null when no caption names it.
    QCOMPARE(FindShortcutButton(&form, Qt::Key_F4), form.next);
    QCOMPARE(FindShortcutButton(&form, Qt::Key_F12), nullptr);
    qApp->removeEventFilter(&dispatcher);
}

void TestAForm::functionKeysLeaveOtherWindowsAlone()
{
    QWidget plain;
    auto* layout = new QVBoxLayout(&plain);
    auto* edit = new AEdit(&plain);
    auto* button = new QPushButton(u"ذخيره (F2)"_s, &plain);
    layout->addWidget(edit);
    layout->addWidget(button);
    // With no lambda given, the dispatcher leaves alone a plain widget that is not one of the
    // forms.
    FunctionKeyDispatcher dispatcher;
    qApp->installEventFilter(&dispatcher);
    QVERIFY(testsupport::showActive(plain));
    QSignalSpy clicked(button, &QPushButton::clicked);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F2);
    QCOMPARE(clicked.count(), 0); // not one of the program's forms
    qApp->removeEventFilter(&dispatcher);
}

// A function key pressed on a date field that refuses its text shows the field's message once and
// runs nothing.
void TestAForm::functionKeyAfterARefusedFieldRunsNothing()
{
    testsupport::ScriptedPrompt prompt;
    DocumentForm form({}, EditStyle::Date);
    FunctionKeyDispatcher dispatcher([&form] { return static_cast<QWidget*>(&form); });
    qApp->installEventFilter(&dispatcher);
    QVERIFY(testsupport::showActive(form));
    QSignalSpy saved(form.save, &QPushButton::clicked);
    form.key->setFocus();
    // The digits form a month of 13, which the date field refuses.
    QTest::keyClicks(form.key, u"14031340"_s); // month 13: not a date

    QTest::keyClick(form.key, Qt::Key_F2);
    QCOMPARE(prompt.messages().size(), 1); // the field's own message, once
    QCOMPARE(saved.count(), 0);            // and the save does not run on the refused date
    // Focus goes back to the refused field, so the user can correct it.
    QTRY_COMPARE(QApplication::focusWidget(), form.key);

    form.key->clear();
    QTest::keyClicks(form.key, u"14030215"_s);
    // Once the date is valid, the same key saves, and no further message appears.
    QTest::keyClick(form.key, Qt::Key_F2);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(prompt.messages().size(), 1);
    qApp->removeEventFilter(&dispatcher);
}

void TestAForm::buttonIconsAndPlacement()
{
    // The form is 1,200 wide inside an 800-wide area, so placement has to shrink it.
    QMdiArea area;
    area.resize(800, 500);
    auto* form = new DocumentForm({});
    form->resize(1200, 300);
    QMdiSubWindow* frame = area.addSubWindow(form);
    QVERIFY(testsupport::showActive(area));
    frame->show();
    // The save and next buttons get icons.
    QVERIFY(!form->save->icon().isNull());
    QVERIFY(!form->next->icon().isNull());
    const QRect work = area.viewport()->rect();
    QVERIFY(frame->width() <= work.width());
    // The frame is narrowed to the viewport and centred across it.
    QCOMPARE(frame->x(), (work.width() - frame->width()) / 2);
    area.resize(500, 400); // the main window shrinks: the form follows
    // When the area shrinks, the frame shrinks with it; QTRY waits for the resize to be handled.
    QTRY_VERIFY(frame->geometry().right() < area.viewport()->width());
}

QTEST_MAIN(TestAForm)
#include "tst_aform.moc"
