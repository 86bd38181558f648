// The screens as they open in the main window of a 1366×768 desktop: at the size they were
// designed for (or larger when their contents need it), inside the work area, with no caption,
// button text or figure cut short.
#include "report/forms/account_date_range_dialog.h"
#include "session/program_state.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "support/modal_dialogs.h"
#include "support/offscreen_screen.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"
#include "ui/app_look.h"

#include "shell/screenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace menu = shell::menu;
using namespace Qt::StringLiterals;

namespace {

// Every visible caption, button text and read-only figure whose text is wider than the room
// its widget gives it.
QStringList clippedTexts(QWidget* screen)
{
    QStringList clipped;
    auto check = [&](QWidget* w, const QString& text, int room) {
        const QString shown = QString(text).remove(u'&').trimmed();
        if (!w->isVisible() || shown.isEmpty() || shown.contains(u'\n'))
            return;
        const int need = w->fontMetrics().horizontalAdvance(shown);
        if (need > room)
            clipped << QStringLiteral("%1 «%2» needs %3 px, has %4")
                           .arg(w->objectName(), shown)
                           .arg(need)
                           .arg(room);
    };
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (!label->wordWrap() && label->pixmap().isNull())
            check(label, label->text(), label->contentsRect().width() - 2 * label->margin());
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
        check(button, button->text(), button->width() - (button->icon().isNull() ? 4 : 24));
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>())
        if (edit->isReadOnly())
            check(edit, edit->text(), edit->contentsRect().width() - 4);
    return clipped;
}

} // namespace

class TestScreenSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::applyApplicationLook(*qApp);
        new testsupport::ModalGuard; // names a dialog nobody answers instead of hanging
    }
    void cleanup() { testsupport::forgetPendingModals(); }
    void screensOpenWholeAt1366_data();
    void screensOpenWholeAt1366();
};

void TestScreenSizes::screensOpenWholeAt1366_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QSize>("designed");
    QTest::addColumn<QString>("account"); // typed into the statement's question
    QTest::newRow("goods receipt") << QString(menu::GoodsReceipt) << QSize(1000, 550) << QString();
    QTest::newRow("receipts and payments") << QString(menu::DailyCash) << QSize(1000, 550) << QString();
    QTest::newRow("cash by day") << QString(menu::CashByDay) << QSize(840, 520) << QString();
    // The statement takes what the work area gives it.
    QTest::newRow("person statement") << QString(menu::PersonStatement) << QSize(1000, 500) << u"100001"_s;
}

void TestScreenSizes::screensOpenWholeAt1366()
{
    QFETCH(QString, item);
    QFETCH(QSize, designed);
    QFETCH(QString, account);
    testsupport::TempBooks books;
    testsupport::ScriptedPrompt prompt;
    session::ProgramState state;
    shell::MainWindow w(state);
    shell::InstallBusinessCommands(w, state, books.books());
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The question before a report screen, answered with its defaults (and the account).
    testsupport::whenModal([account](QWidget* question) {
        if (auto* statement = qobject_cast<report::forms::AccountDateRangeDialog*>(question)) {
            statement->accountBox()->setText(account);
            statement->okButton()->click();
        } else {
            QTest::keyClick(question, Qt::Key_F2);
        }
    });
    w.menuItem(item)->trigger();
    QMdiSubWindow* sub = w.workArea()->activeSubWindow();
    QVERIFY(sub);
    QWidget* screen = sub->widget();
    QTRY_VERIFY(screen->isVisible());
    saveShot(w, QStringLiteral("size_") + screen->objectName());
    QVERIFY2(screen->width() >= designed.width() && screen->height() >= designed.height(),
             qPrintable(QStringLiteral("%1×%2").arg(screen->width()).arg(screen->height())));
    QVERIFY(w.workArea()->viewport()->rect().contains(sub->geometry()));
    const QStringList clipped = clippedTexts(screen);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"\n")));
}

int main(int argc, char* argv[])
{
    testsupport::UseOffscreenScreen(1366, 768);
    QApplication app(argc, argv);
    TestScreenSizes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_sizes.moc"
