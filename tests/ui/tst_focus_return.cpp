// After a modal dialog or message closes, the screen that opened it is active again with its
// focus where it was, so the keys go on working without a click.
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace testsupport;
using namespace Qt::StringLiterals;

class TestFocusReturn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::applyApplicationLook(*qApp); }
    void cleanup() { forgetPendingModals(); }
    void focusComesBackAfterADialog_data();
    void focusComesBackAfterADialog();
    void theFieldTheProgramChoseKeepsTheFocus();
};

void TestFocusReturn::focusComesBackAfterADialog_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("dialog of the screen") << true;
    QTest::newRow("dialog without a parent") << false;
}

void TestFocusReturn::focusComesBackAfterADialog()
{
    QFETCH(bool, withParent);
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* first = new QLineEdit(&screen);
    auto* second = new QLineEdit(&screen);
    layout->addWidget(first);
    layout->addWidget(second);
    QVERIFY(showActive(screen));
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);

    QDialog dialog(withParent ? &screen : nullptr);
    dialog.resize(200, 100);
    whenModal([](QWidget* shown) { static_cast<QDialog*>(shown)->accept(); });
    dialog.exec();
    QTRY_COMPARE(QApplication::activeWindow(), &screen);
    QTRY_COMPARE(QApplication::focusWidget(), second);
}

// A field that refuses a value sends the user back once its message closes: that field keeps the
// keyboard, not the one the focus had moved on to when the message opened.
void TestFocusReturn::theFieldTheProgramChoseKeepsTheFocus()
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* refused = new QLineEdit(&screen);
    auto* next = new QLineEdit(&screen);
    layout->addWidget(refused);
    layout->addWidget(next);
    QVERIFY(showActive(screen));
    next->setFocus(); // the user left the refused field
    QTRY_COMPARE(QApplication::focusWidget(), next);

    QMessageBox message(QMessageBox::NoIcon, u"k"_s, u"refused"_s, QMessageBox::Ok, &screen);
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, &message, [&] {
        if (message.isActiveWindow())
            message.accept();
    });
    closer.start();
    message.exec();
    refused->setFocus();
    QTRY_COMPARE(QApplication::activeWindow(), &screen);
    QTRY_COMPARE(QApplication::focusWidget(), refused);
}

QTEST_MAIN(TestFocusReturn)
#include "tst_focus_return.moc"
