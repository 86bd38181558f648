/*
 * Runs the account dialog: prepareAdd or prepareAccount fills the boxes and sets the mode, the
 * group and the opening number and name, and this must happen before the dialog is shown, because
 * showEvent reads them to choose which boxes appear. On OK, save gathers the boxes into an
 * AccountEntry and hands it to Accounts::save, then applies the result's message, warning, focus
 * and number. done clears the group and hides the number box whether the dialog was accepted or
 * cancelled. openForGroup wraps an add and returns the chosen number.
 */
#include "master/forms/account_dialog.h"

#include "db/schema/table_names.h"
#include "master/account_number.h"
#include "ui/aedit.h"
#include "ui/column_limits.h"
#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace master::forms {

using namespace Qt::StringLiterals;

AccountDialog::AccountDialog(db::Books books, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_accounts(std::move(books))
{
    setObjectName(u"FNewAccount"_s);
    setWindowTitle(u"حساب جديد"_s);

    m_accountNumberLabel = new QLabel(u"کد حساب جديد :"_s, this);
    // The number box holds at most AccNoLen digits; showEvent compares the text against that same
    // length to tell a whole number from the start of a group.
    m_accountNumberEdit = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_accountNumberEdit->SetFarsi(0);
    m_accountNumberEdit->setMaxLength(AccNoLen);
    m_accountNameEdit = new ui::AEdit(this);
    ui::LimitToColumn(m_accountNameEdit, db::tables::Accounts, u"AccOnvan"_s);
    m_mobileEdit = new ui::AEdit(this);
    m_mobileEdit->SetFarsi(0);
    ui::LimitToColumn(m_mobileEdit, db::tables::Accounts, u"MobileNo"_s);
    m_detailsEdit = new ui::AEdit(this);
    ui::LimitToColumn(m_detailsEdit, db::tables::Accounts, u"Tozihat"_s);
    m_nationalCodeEdit = new ui::AEdit(this);
    m_nationalCodeEdit->SetFarsi(0);
    ui::LimitToColumn(m_nationalCodeEdit, db::tables::Accounts, u"MelliCode"_s);
    m_commissionLabel = new QLabel(u"درصد حق العمل:"_s, this);
    m_commissionEdit = new ui::AEdit(ui::AEdit::Style::Numeric, this);
    m_commissionEdit->setDecimal(2);

    // Hidden until a save returns a warningLabel; save then replaces this text with the one it
    // returns.
    m_warningLabel = new QLabel(u"نام اين حساب تکراري مي باشد"_s, this);
    m_warningLabel->setStyleSheet(u"color: red;"_s);
    m_warningLabel->hide();

    auto* fields = new QGridLayout;
    int row = 0;
    fields->addWidget(m_accountNumberLabel, row, 0);
    fields->addWidget(m_accountNumberEdit, row++, 1);
    fields->addWidget(new QLabel(u"نام حساب جديد :"_s, this), row, 0);
    fields->addWidget(m_accountNameEdit, row++, 1);
    fields->addWidget(m_warningLabel, row++, 1);
    fields->addWidget(new QLabel(u"شماره موبايل :"_s, this), row, 0);
    fields->addWidget(m_mobileEdit, row++, 1);
    fields->addWidget(new QLabel(u"ساير مشخصات :"_s, this), row, 0);
    fields->addWidget(m_detailsEdit, row++, 1);
    fields->addWidget(new QLabel(u"شناسه/کد ملـی :"_s, this), row, 0);
    fields->addWidget(m_nationalCodeEdit, row++, 1);
    fields->addWidget(m_commissionLabel, row, 0);
    fields->addWidget(m_commissionEdit, row++, 1);

    m_picturePanel = new QGroupBox(u"ورود عکس"_s, this);
    m_pictureLabel = new QLabel(m_picturePanel);
    m_pictureLabel->setFixedSize(120, 140);
    m_pictureLabel->setFrameShape(QFrame::Box);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setCursor(Qt::PointingHandCursor);
    // The picture label has no click signal, so eventFilter catches the mouse release on it and
    // opens the chooser.
    m_pictureLabel->installEventFilter(this);
    auto* picLayout = new QVBoxLayout(m_picturePanel);
    picLayout->addWidget(m_pictureLabel);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(m_picturePanel);

    m_okButton = ui::KeyButton(this, u"BitBtn1"_s, u"تاييد (F2)"_s);
    m_cancelButton = ui::KeyButton(this, u"BitBtn2"_s, u"لغو (Esc)"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog follows its layout, so hiding the number and
    // commission rows shrinks the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_okButton, &QPushButton::clicked, this, &AccountDialog::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);

    // choosePicture is a member the owner can replace; pickPicture checks that it is set and
    // treats an empty path as a cancelled choice.
    choosePicture = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, u"ورود عکس"_s, QString(),
                                            u"Images (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
    };
}

// Resets the boxes and the opening values but not m_mode or m_accPreCode; both prepare methods set
// those right after.
void AccountDialog::clearBoxes()
{
    for (ui::AEdit* e : {m_accountNumberEdit, m_accountNameEdit, m_mobileEdit, m_detailsEdit,
                         m_nationalCodeEdit, m_commissionEdit})
        e->clear();
    m_picPath.clear();
    m_oldAccNo.clear();
    m_oldAccOnvan.clear();
    showPicture();
}

void AccountDialog::prepareAdd(int mode, const QString& group)
{
    clearBoxes();
    m_mode = mode;
    // m_oldAccNo stays empty here, so the entry that save builds carries no opening number for an
    // add.
    m_accPreCode = group;
    // Only the start of a group ("1" for cash and banks): the user types the whole number.
    m_accountNumberEdit->setText(IsGroupNumber(group) ? PlaceholderAccNo(group) : group);
}

void AccountDialog::prepareAccount(int mode, const Account& account)
{
    clearBoxes();
    m_mode = mode;
    // The opening number and name are kept so that Accounts::save can compare them with what was
    // typed when editing or completing.
    m_accPreCode = AccountGroup(account.accNo);
    m_oldAccNo = account.accNo;
    m_oldAccOnvan = account.accOnvan;
    m_accountNumberEdit->setText(account.accNo);
    m_accountNameEdit->setText(account.accOnvan);
    m_detailsEdit->setText(account.tozihat);
    m_mobileEdit->setText(account.mobileNo);
    m_nationalCodeEdit->setText(account.melliCode);
    m_commissionEdit->writeRealVal(account.commission);
    // A picture file that no longer exists leaves m_picPath empty, and that empty path is what
    // save passes on.
    if (QFileInfo::exists(account.pic))
        m_picPath = account.pic;
    showPicture();
}

void AccountDialog::showEvent(QShowEvent* event)
{
    // Cleared on each show, so a number saved during an earlier opening does not come back as this
    // opening's result.
    m_selectedAccNo.clear();
    m_savedAccNo.clear();
    m_warningLabel->hide();
    // The number box is shown when the caller chose no group (or only the start of one) and
    // when editing; otherwise the group decides and the user types only the name.
    const bool numberShown = !IsGroupNumber(m_accPreCode.trimmed()) || m_mode == AccountMode::Edit;
    m_accountNumberLabel->setVisible(numberShown);
    m_accountNumberEdit->setVisible(numberShown);
    // The commission box is hidden only when adding from the list or a sales grid cell.
    const bool commissionShown = m_mode != AccountMode::AddFromList;
    m_commissionLabel->setVisible(commissionShown);
    m_commissionEdit->setVisible(commissionShown);
    QDialog::showEvent(event);
    // After the window is up: its activation would otherwise give the first box the focus as
    // if tabbed into (everything selected).
    QTimer::singleShot(0, this, [this, numberShown] {
        if (!numberShown) {
            m_accountNameEdit->setFocus();
            return;
        }
        m_accountNumberEdit->setFocus();
        // A whole number is typed over; the start of a group is typed on.
        if (m_accountNumberEdit->text().size() == AccNoLen)
            m_accountNumberEdit->selectAll();
        else
            m_accountNumberEdit->end(false);
    });
}

bool AccountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pictureLabel && event->type() == QEvent::MouseButtonRelease) {
        pickPicture();
        // Returning true consumes the release, so the label does nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AccountDialog::pickPicture()
{
    // The dialog steps aside while the file chooser is open (it stays on top otherwise).
    hide();
    const QString path = choosePicture ? choosePicture(parentWidget()) : QString();
    if (!path.isEmpty()) {
        m_picPath = path;
        showPicture();
    }
    // The dialog is shown again even when the choice was cancelled.
    show();
}

void AccountDialog::showPicture()
{
    const QPixmap picture(m_picPath);
    // A path that does not load as an image clears the label instead of showing a broken picture.
    if (m_picPath.isEmpty() || picture.isNull()) {
        m_pictureLabel->clear();
        return;
    }
    m_pictureLabel->setPixmap(
        picture.scaled(m_pictureLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AccountDialog::save()
{
    AccountEntry e;
    e.mode = m_mode;
    e.accPreCode = m_accPreCode;
    e.accNo = m_accountNumberEdit->text();
    // Read from the box's visibility, which showEvent set for this opening.
    e.accNoVisible = m_accountNumberEdit->isVisible();
    e.accOnvan = m_accountNameEdit->text();
    e.tozihat = m_detailsEdit->text();
    e.mobileNo = m_mobileEdit->text();
    e.melliCode = m_nationalCodeEdit->text();
    e.commission = m_commissionEdit->readRealVal();
    e.picPath = m_picPath;
    e.oldAccNo = m_oldAccNo;
    e.oldAccOnvan = m_oldAccOnvan;

    AccountSaveResult r;
    if (!ui::Guarded(u"ذخیره حساب"_s, [&] { r = m_accounts.save(e); }))
        return; // the dialog keeps what was typed; the store wrote nothing
    // Accounts::save can clear the group, and the next OK in the same dialog sends that cleared
    // value.
    m_accPreCode = r.accPreCode;
    m_warningLabel->setText(r.warningLabel);
    m_warningLabel->setVisible(!r.warningLabel.isEmpty());
    ui::ShowMessage(r.message);
    switch (r.focus) {
    case AccountSaveResult::Field::AccNo:
        m_accountNumberEdit->setFocus();
        break;
    case AccountSaveResult::Field::AccOnvan:
        m_accountNameEdit->setFocus();
        break;
    case AccountSaveResult::Field::MelliCode:
        m_nationalCodeEdit->setFocus();
        break;
    case AccountSaveResult::Field::None:
        break;
    }
    if (r.saved) {
        m_savedAccNo = r.accNo;
        // An edit leaves SelectedAccNo empty. Add and complete record the written number and put
        // it in the box, so a later OK in a dialog that stays open sends the whole number.
        if (m_mode != AccountMode::Edit) {
            m_selectedAccNo = r.accNo;
            m_accountNumberEdit->setText(r.accNo);
        }
    }
    // Closing does not depend on saved: the result decides it separately, for instance in the
    // close-only mode.
    if (r.closes)
        accept();
}

void AccountDialog::done(int result)
{
    // done runs for both accept and reject, so every closing path clears the group and hides the
    // number box.
    m_accPreCode.clear();
    m_accountNumberLabel->hide();
    m_accountNumberEdit->hide();
    QDialog::done(result);
}

// The dialog is modal and is dropped on return; the caller gets SelectedAccNo after exec ends,
// whether the user confirmed or cancelled.
QString AccountDialog::openForGroup(const db::Books& books, int mode, const QString& group, QWidget* parent)
{
    AccountDialog dialog(books, parent);
    dialog.prepareAdd(mode, group);
    dialog.exec();
    return dialog.SelectedAccNo();
}

} // namespace master::forms
