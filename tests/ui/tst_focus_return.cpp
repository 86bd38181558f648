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
#include <QVBoxLayout>

using namespace testsupport;

class TestFocusReturn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::applyApplicationLook(*qApp); }
    void cleanup() { forgetPendingModals(); }
    void focusComesBackAfterADialog_data();
    void focusComesBackAfterADialog();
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

QTEST_MAIN(TestFocusReturn)
#include "tst_focus_return.moc"
