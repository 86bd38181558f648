// The edit, combo, check and list controls and the warning box, driven by key presses.
#include "support/key_typing.h"
#include "support/scripted_prompt.h"

#include "foundation/date_text.h"
#include "ui/acheckbox.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/alistbox.h"
#include "ui/app_look.h"
#include "ui/prompt.h"
#include "ui/warning_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace Qt::Literals::StringLiterals;
using testsupport::pressInFocus;
using testsupport::typeText;

class TestControls : public QObject {
    Q_OBJECT

private slots:
    // The look is applied once for the suite, before any control is made.
    void initTestCase() { applyApplicationLook(*qApp); }
    void typingNumbers_data();
    void typingNumbers();
    void caretStaysAfterTheTypedDigit();
    void timeCheck_data();
    void timeCheck();
    void dateCheck();
    void refusedValueKeepsTheFocus();
    void pastedControlCharactersAreDropped();
    void valuesReadAndWritten_data();
    void valuesReadAndWritten();
    void enterHomeAndNamedMoves();
    void comboCodesAndKeys();
    void checkBoxColoursItsLabel();
    void listBoxAsksBeforeMoving();
    void warningBoxSizeAndTimer();
    void scriptedPromptRecordsTitles();
    void rightToLeftButtonKeepsTextBesideItsIcon();
};

// In numeric styles a trailing minus multiplies by 1000 and a plus by 100, so "12-" becomes 12,000
// and "5+" becomes 500. Normal style leaves them as typed.
void TestControls::typingNumbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("maxLength"); // 0: none
    QTest::newRow("thousands by minus") << int(EditStyle::CommaNumeric) << u"12-"_s << u"12,000"_s << 0;
    QTest::newRow("hundreds by plus") << int(EditStyle::CommaNumeric) << u"5+"_s << u"500"_s << 0;
    QTest::newRow("grouped as typed") << int(EditStyle::CommaNumeric) << u"1234567"_s << u"1,234,567"_s << 0;
    QTest::newRow("leading zero dropped") << int(EditStyle::CommaNumeric) << u"05"_s << u"5"_s << 0;
    QTest::newRow("fraction kept") << int(EditStyle::CommaNumeric) << u"1234.5"_s << u"1,234.5"_s << 0;
    QTest::newRow("letters refused") << int(EditStyle::CommaNumeric) << u"1a2b"_s << u"12"_s << 0;
    QTest::newRow("Persian digits") << int(EditStyle::CommaNumeric) << u"۱۲۳۴"_s << u"1,234"_s << 0;
    QTest::newRow("plain numeric") << int(EditStyle::Numeric) << u"3-"_s << u"3000"_s << 0;
    QTest::newRow("free text untouched") << int(EditStyle::Normal) << u"12-"_s << u"12-"_s << 0;
    // A fast entry longer than the box allows stays as typed for the exit check to refuse; cut
    // short it made another number, and typing it over again never ended.
    QTest::newRow("fast entry past the length") << int(EditStyle::Numeric) << u"1234-"_s << u"1234-"_s << 6;
    QTest::newRow("fast entry within the length") << int(EditStyle::Numeric) << u"123-"_s << u"123000"_s << 6;
}

void TestControls::typingNumbers()
{
    QFETCH(int, style);
    QFETCH(QString, typed);
    QFETCH(int, maxLength);
    // The braces avoid the most vexing parse: AEdit edit(EditStyle(style)) would declare a
    // function named edit.
    AEdit edit{EditStyle(style)};
    if (maxLength > 0)
        edit.setMaxLength(maxLength);
    typeText(&edit, typed);
    QTEST(edit.text(), "shown");
}

// The caret follows the digit typed even though grouping inserts commas. Typing 5 after the 1 of
// "1,234" gives "15,234" with the caret at 2, and typing 9 at the end gives "152,349" with the
// caret at 7.
void TestControls::caretStaysAfterTheTypedDigit()
{
    AEdit edit(EditStyle::CommaNumeric);
    typeText(&edit, u"1234"_s);
    QCOMPARE(edit.text(), u"1,234"_s);
    edit.setCursorPosition(1); // after the 1
    typeText(&edit, u"5"_s);
    QCOMPARE(edit.text(), u"15,234"_s);
    QCOMPARE(edit.cursorPosition(), 2); // still right after the 5
    edit.setCursorPosition(6);
    typeText(&edit, u"9"_s);
    QCOMPARE(edit.text(), u"152,349"_s);
    QCOMPARE(edit.cursorPosition(), 7);
}

// Time accepts H, HMM or HH:MM, and 24 is allowed as an hour. Minutes over 59, hours over 24, five
// digits and letters are refused, and the text is left as typed.
void TestControls::timeCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("result");
    QTest::newRow("930") << u"930"_s << true << u"09:30"_s;
    QTest::newRow("7") << u"7"_s << true << u"07:00"_s;
    QTest::newRow("24") << u"24"_s << true << u"24:00"_s;
    QTest::newRow("1230 with colon") << u"12:30"_s << true << u"12:30"_s;
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("2460") << u"2460"_s << false << u"2460"_s;
    QTest::newRow("25") << u"25"_s << false << u"25"_s;
    QTest::newRow("960") << u"960"_s << false << u"960"_s;
    QTest::newRow("five digits") << u"12345"_s << false << u"12345"_s;
    QTest::newRow("letters") << u"9a"_s << false << u"9a"_s;
}

void TestControls::timeCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // While it exists, ScriptedPrompt records messages instead of showing them, so the title and
    // text of each refusal can be compared.
    testsupport::ScriptedPrompt prompt;
    AEdit edit(EditStyle::Time);
    edit.setText(typed);
    // Validate returns whether the text was accepted and reformats text it accepts.
    QCOMPARE(edit.Validate(), accepted);
    QTEST(edit.text(), "result");
    if (accepted) {
        QVERIFY(prompt.messages().isEmpty());
    } else {
        QCOMPARE(prompt.last().text, u"فيلد زمان بايد بصورت 12:30 يا 1230 باشد."_s);
        QCOMPARE(prompt.last().title, u"اشكال در زمان"_s);
    }
}

void TestControls::dateCheck()
{
    testsupport::ScriptedPrompt prompt;
    AEdit edit(EditStyle::Date);
    QVERIFY(edit.Validate());     // empty is accepted
    edit.setText(u"1403/7/31"_s); // Mehr has 30 days
    QVERIFY(!edit.Validate());
    QCOMPARE(prompt.last().text, u"تاريخ بايد بصورت 1401/5/3 يا 1401/05/03 وارد شود."_s);
    QCOMPARE(prompt.last().title, u"اشكال در فيلد تاريخ"_s);
    edit.setText(u"1403/7/3"_s);
    QVERIFY(edit.Validate());
    // An accepted date is padded to two-digit month and day.
    QCOMPARE(edit.text(), u"1403/07/03"_s);

    AEdit amount(EditStyle::CommaNumeric);
    amount.setText(u"12x"_s);
    QVERIFY(!amount.Validate());
    QCOMPARE(prompt.last().text, u"اطلاعات فيلد بايد عددي باشد."_s);
    QCOMPARE(prompt.last().title, u"اطلاعات غير سازگار"_s);
    // Malformed numbers were read as 12, 1 and 0; a 20-digit one wrapped round.
    for (const QString& text : {u"12/3"_s, u"1.2.3"_s, u"."_s}) {
        amount.setText(text);
        QVERIFY2(!amount.Validate(), qPrintable(text));
        QCOMPARE(prompt.last().text, u"اطلاعات فيلد بايد عددي باشد."_s);
        QCOMPARE(amount.readIntVal(), 0);
    }
    // Twenty digits go past the 999,999,999,999 limit, so the value is refused and reads 0.
    amount.setText(u"99999999999999999999"_s);
    QVERIFY(!amount.Validate());
    QCOMPARE(prompt.last().text, u"عدد وارد شده از حد مجاز (999,999,999,999) بزرگتر است."_s);
    QCOMPARE(amount.readIntVal(), 0);
    amount.setText(u"۱٬۵۰۰٬۰۰۰"_s); // the Persian thousands separator
    QVERIFY(amount.Validate());
    QCOMPARE(amount.text(), u"1,500,000"_s);
    QCOMPARE(amount.readIntVal(), 1500000);
}

// Enter on a refused time moves the focus away, and the check then brings it back. A corrected
// value lets the focus reach next, and only the one refusal is recorded.
void TestControls::refusedValueKeepsTheFocus()
{
    testsupport::ScriptedPrompt prompt;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* time = new AEdit(EditStyle::Time, &window);
    auto* next = new AEdit(&window);
    layout->addWidget(time);
    layout->addWidget(next);
    QVERIFY(testsupport::showActive(window));
    time->setFocus();
    typeText(time, u"2460"_s);
    pressInFocus(Qt::Key_Return); // Enter moves on, the check calls it back
    // QTRY_COMPARE polls, because the focus may settle only after the key event has been handled.
    QTRY_COMPARE(QApplication::focusWidget(), time);
    QCOMPARE(prompt.last().title, u"اشكال در زمان"_s);
    time->selectAll();
    typeText(time, u"930"_s);
    pressInFocus(Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), next);
    QCOMPARE(time->text(), u"09:30"_s);
    QCOMPARE(prompt.messages().size(), 1);
}

void TestControls::pastedControlCharactersAreDropped()
{
    QWidget window;
    auto* edit = new AEdit(&window);
    QVERIFY(testsupport::showActive(window));
    edit->setFocus();
    // The pasted text begins with a byte-order mark, has a tab between two words, and ends with a
    // NUL and a line break.
    QGuiApplication::clipboard()->setText(u"\uFEFFسیب\tزرد\u0000\r\n"_s);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The byte-order mark and the NUL vanish, the tab becomes a space, and the line break ends as
    // a single trailing space.
    QCOMPARE(edit->text(), u"سیب زرد "_s);
}

// writeRealVal rounds to Decimal places and drops trailing zeros, so 12.0 with 2 shows "12".
// CommaNumeric groups thousands, and 2.5 with 0 decimals rounds half to even, giving "2". Time
// writes hours as hh:mm, so 9.5 becomes 09:30 and 9.9999 carries into 10:00.
void TestControls::valuesReadAndWritten_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5 with 2") << int(EditStyle::Numeric) << 2 << 12.5 << u"12.5"_s;
    QTest::newRow("12 with 2") << int(EditStyle::Numeric) << 2 << 12.0 << u"12"_s;
    QTest::newRow("0.05 with 2") << int(EditStyle::Numeric) << 2 << 0.05 << u"0.05"_s;
    QTest::newRow("grouped") << int(EditStyle::CommaNumeric) << 2 << 1234567.891 << u"1,234,567.89"_s;
    QTest::newRow("negative grouped") << int(EditStyle::CommaNumeric) << 0 << -1500.0 << u"-1,500"_s;
    QTest::newRow("halves to even") << int(EditStyle::Numeric) << 0 << 2.5 << u"2"_s;
    QTest::newRow("time") << int(EditStyle::Time) << 0 << 9.5 << u"09:30"_s;
    QTest::newRow("time near the hour") << int(EditStyle::Time) << 0 << 9.9999 << u"10:00"_s;
}

void TestControls::valuesReadAndWritten()
{
    QFETCH(int, style);
    QFETCH(int, decimals);
    QFETCH(double, value);
    AEdit edit{EditStyle(style)};
    edit.setDecimal(decimals);
    edit.writeRealVal(value);
    QTEST(edit.text(), "text");
    // Only the 9.5 time reads back unchanged, since 9.9999 was written as 10:00.
    if (style == int(EditStyle::Time) && value == 9.5)
        QCOMPARE(edit.readRealVal(), 9.5);

    // This second half does not depend on the data row and repeats for each one.
    AEdit amount(EditStyle::CommaNumeric);
    amount.setText(u"-1,234"_s);
    QCOMPARE(amount.readIntVal(), -1234);
    amount.writeIntVal(9876543);
    QCOMPARE(amount.text(), u"9,876,543"_s);
    QCOMPARE(amount.readRealVal(), 9876543.0);
    amount.clear();
    QCOMPARE(amount.readIntVal(), 0);
}

// Enter walks through the panel and wraps to its first control. Home in an edit goes back one
// control. The Down and Up orders name a target control and move to it if it exists.
void TestControls::enterHomeAndNamedMoves()
{
    QWidget window;
    auto* outside = new AEdit(&window);
    outside->setObjectName(u"Outside"_s);
    auto* panel = new QWidget(&window);
    auto* first = new AEdit(panel);
    auto* second = new AComboBox(panel);
    auto* third = new ACheckBox(u"تسويه"_s, panel);
    first->setObjectName(u"First"_s);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(outside);
    layout->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(first);
    inner->addWidget(second);
    inner->addWidget(third);
    QVERIFY(testsupport::showActive(window));

    first->setFocus();
    pressInFocus(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second);
    pressInFocus(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), third);
    pressInFocus(Qt::Key_Return); // the last control of the panel: back to its first
    QCOMPARE(QApplication::focusWidget(), first);
    pressInFocus(Qt::Key_Home); // Home in an edit goes back a control
    QCOMPARE(QApplication::focusWidget(), outside);
    // The name "first" finds the control named "First", so the match ignores case.
    outside->setDownOrder(u"first"_s);
    pressInFocus(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), first);
    first->setUpOrder(u"Nobody"_s);
    pressInFocus(Qt::Key_Up); // no such control: nothing moves
    QCOMPARE(QApplication::focusWidget(), first);
}

// setList puts a blank item before the given items. Typing a code and pressing Insert picks the
// item with that code. Releasing Ctrl steps to the next item, wrapping to the blank one, or turns
// a typed code into its item.
void TestControls::comboCodesAndKeys()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new AComboBox(&window);
    layout->addWidget(combo);
    combo->setList({u"سيب"_s, u"پرتقال"_s, u"خيار"_s}, {u"12"_s, u"7"_s, u"30"_s});
    QVERIFY(testsupport::showActive(window));
    combo->setFocus();
    QCOMPARE(combo->count(), 4); // a blank item first
    typeText(combo, u"7"_s);
    pressInFocus(Qt::Key_Insert);
    QCOMPARE(combo->currentText(), u"پرتقال"_s);
    QCOMPARE(combo->currentCode(), u"7"_s);
    QTest::keyRelease(combo, Qt::Key_Control); // on an item, Ctrl steps to the next one
    QCOMPARE(combo->currentText(), u"خيار"_s);
    QTest::keyRelease(combo, Qt::Key_Control);
    QCOMPARE(combo->currentText(), QString()); // wrapped to the first (blank) item
    combo->setEditText(u"12"_s);
    QTest::keyRelease(combo, Qt::Key_Control); // a typed code becomes its item
    QCOMPARE(combo->currentText(), u"سيب"_s);

    AComboBox list;
    list.setComboStyle(AComboBox::DropDownList);
    // A DropDownList starts on the blank item at index 0.
    list.setList({u"الف"_s, u"ب"_s});
    QCOMPARE(list.currentIndex(), 0);
    // setText2 selects by text, and the second given item sits at index 2 after the blank.
    list.setText2(u"ب"_s);
    QCOMPARE(list.currentIndex(), 2);
}

// While the box has focus, it paints the QLabel whose objectName matches ALabel with FocusedColor.
// It restores the earlier colour when the focus leaves.
void TestControls::checkBoxColoursItsLabel()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(u"ارسال پيامك"_s, &window);
    label->setObjectName(u"lblSms"_s);
    auto* box = new ACheckBox(&window);
    box->ALabel = u"lblSms"_s;
    box->FocusedColor = Qt::red;
    auto* other = new AEdit(&window);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addWidget(other);
    // The colour is taken before the window is shown, as the baseline the label must return to.
    const QColor before = label->palette().color(QPalette::WindowText);
    QVERIFY(testsupport::showActive(window));
    other->setFocus();
    QCOMPARE(label->palette().color(QPalette::WindowText), before);
    box->setFocus();
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    other->setFocus();
    QCOMPARE(label->palette().color(QPalette::WindowText), before);
}

void TestControls::listBoxAsksBeforeMoving()
{
    AListBox list;
    list.setLines({u"الف"_s, u"ب"_s, u"ج"_s}, true);
    list.SetCheck(1, false);
    QCOMPARE(list.uncheckedLines(), QStringList{u"ب"_s});
    QCOMPARE(list.checkedLines().size(), 2);
    list.setCurrentRow(0);
    bool allow = false;
    // The handler can veto a move: while ok stays false, Down leaves the row at 0.
    list.OnBeforeChangePosition = [&](int, bool& ok) { ok = allow; };
    QVERIFY(testsupport::showActive(list));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentRow(), 0);
    allow = true;
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentRow(), 1);
}

void TestControls::warningBoxSizeAndTimer()
{
    // The second argument is seconds before closing. A short text still gets a width of 200, and a
    // long one gets its text width plus at least 100.
    WarningBox small(u"ثبت شد"_s, 1);
    QCOMPARE(small.width(), 200); // never narrower than 200
    QCOMPARE(small.windowTitle(), u"اخطار"_s);
    const QString longText = u"ارسال با موفقيت انجام شد و همه پيامك ها در صف ارسال قرار گرفتند"_s;
    WarningBox wide(longText, 3);
    QVERIFY(wide.width() >= wide.fontMetrics().horizontalAdvance(longText) + 100);

    WarningBox closing(u"ارسال با موفقيت انجام شد"_s, 1);
    closing.show();
    // A one-second box closes by itself as accepted within the 3000 ms allowed.
    QTRY_VERIFY_WITH_TIMEOUT(!closing.isVisible(), 3000);
    QCOMPARE(closing.result(), int(QDialog::Accepted));

    WarningBox waiting(u"صبر كنيد"_s, -1);
    waiting.show();
    // The wait runs past one second to show that a negative time never closes the box.
    QTest::qWait(1300);
    QVERIFY(waiting.isVisible()); // a negative time waits for OK
    QTest::mouseClick(waiting.okButton(), Qt::LeftButton);
    QVERIFY(!waiting.isVisible());
}

// ScriptedPrompt records the title, buttons and seconds of each message. answer(No) makes confirm
// return false, and ShowWarning is recorded through the same prompt.
void TestControls::scriptedPromptRecordsTitles()
{
    testsupport::ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::No);
    QVERIFY(!Prompt::current().confirm(u"آيا اطلاعات جديد ذخيره گردد؟"_s));
    Prompt::current().notice(u"ثبت شد"_s);
    ShowWarning(u"ارسال با موفقيت انجام شد"_s, 3);
    QCOMPARE(prompt.messages().size(), 3);
    QCOMPARE(prompt.messages().at(0).title, u"سيستم کلواران"_s);
    QCOMPARE(prompt.messages().at(0).buttons, Prompt::Buttons::YesNo);
    QCOMPARE(prompt.messages().at(1).title, u"سيستم کلواران"_s);
    QCOMPARE(prompt.messages().at(2).title, u"اخطار"_s);
    QCOMPARE(prompt.messages().at(2).seconds, 3);
    {
        testsupport::ScriptedPrompt inner; // a nested one puts the outer one back when it goes
        Prompt::current().notice(u"داخلي"_s);
        QCOMPARE(inner.messages().size(), 1);
    }
    // Once the inner prompt is gone, messages reach the outer one again.
    Prompt::current().notice(u"بيروني"_s);
    QCOMPARE(prompt.lastText(), u"بيروني"_s);
}

void TestControls::rightToLeftButtonKeepsTextBesideItsIcon()
{
    QPushButton button(u"ذخيره (F2)"_s);
    button.setIcon(button.style()->standardIcon(QStyle::SP_DialogSaveButton));
    button.resize(600, 40);
    // The button inherits RightToLeft from the application and never sets a direction itself.
    QCOMPARE(button.layoutDirection(), Qt::RightToLeft);
    // The button is drawn to an image at 600 × 40 so its pixels can be checked.
    const QImage picture = button.grab().toImage();
    // Ink: a pixel much darker than the button's face on the same line (the face has a gradient).
    const auto inkBetween = [&](int from, int to) {
        // Rows 8 to 31 are scanned, with the pixel at x = 12 of each row as that row's face
        // colour, because the face has a gradient.
        for (int y = 8; y < 32; ++y) {
            const int face = picture.pixelColor(12, y).lightness();
            for (int x = from; x < to; ++x) {
                if (picture.pixelColor(x, y).lightness() < face - 60)
                    return true;
            }
        }
        return false;
    };
    // Text and icon stand together in the middle; with the old drawing the text sat at the far left.
    QVERIFY(!inkBetween(14, 150));
    QVERIFY(!inkBetween(450, 586));
    QVERIFY(inkBetween(200, 400));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
