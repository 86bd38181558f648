// The program's own face on Qt's standard pieces: Persian texts on standard buttons and dialogs,
// and the program's icon instead of Qt's.
#include "ui/app_look.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The look is applied once to qApp, and every button and dialog below is built after that.
class TestAppLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::applyApplicationLook(*qApp); }
    void standardButtonsSpeakPersian_data();
    void standardButtonsSpeakPersian();
    void inputDialogSpeaksPersian();
    void windowIconIsTheProgramsOwn();
};

// Each row pairs a standard button with the English text Qt would show without the look.
void TestAppLook::standardButtonsSpeakPersian_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("english");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << QStringLiteral("OK");
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancel");
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("Yes");
    QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("No");
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Save");
}

void TestAppLook::standardButtonsSpeakPersian()
{
    QFETCH(int, button);
    QFETCH(QString, english);
    QDialogButtonBox box{QDialogButtonBox::StandardButton(button)};
    // The & mnemonic marker is removed before the texts are compared.
    const QString text = box.button(QDialogButtonBox::StandardButton(button))->text().remove(u'&');
    QVERIFY2(text != english, qPrintable(text));
    // Persian letters, not a Latin fallback.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(text));
}

// Every push button in the input dialog must carry Arabic-script letters. The dialog is shown
// first so that its buttons exist before they are searched.
void TestAppLook::inputDialogSpeaksPersian()
{
    QInputDialog dialog;
    dialog.show();
    const auto buttons = dialog.findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (const QPushButton* b : buttons)
        QVERIFY2(b->text().contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))),
                 qPrintable(b->text()));
}

void TestAppLook::windowIconIsTheProgramsOwn()
{
    // The icon must be set, and its first listed size must be 256 × 256.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.availableSizes().isEmpty());
    QCOMPARE(icon.availableSizes().first(), QSize(256, 256));
}

QTEST_MAIN(TestAppLook)
#include "tst_app_look.moc"
