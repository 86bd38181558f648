#include "master/forms/account_dialog.h"

#include "master/account_number.h"
#include "master/forms/screen_parts.h"
#include "ui/aedit.h"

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

namespace {

ui::AEdit* makeEdit(QWidget* parent, const QString& name, ui::AEdit::Style style = ui::AEdit::Style::Normal)
{
    auto* edit = new ui::AEdit(style, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

AccountDialog::AccountDialog(db::Books books, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_accounts(std::move(books))
{
    setObjectName(u"FNewAccount"_s);
    setWindowTitle(u"حساب جديد"_s);

    m_accNoLabel = new QLabel(u"کد حساب جديد :"_s, this);
    m_accNo = makeEdit(this, u"AccNo"_s, ui::AEdit::Style::Numeric);
    m_accNo->SetFarsi(0);
    m_accNo->setMaxLength(AccNoLen);
    m_accOnvan = makeEdit(this, u"AccOnvan"_s);
    m_accOnvan->setMaxLength(200);
    m_mobileNo = makeEdit(this, u"MobileNo"_s);
    m_mobileNo->SetFarsi(0);
    m_mobileNo->setMaxLength(50);
    m_accTozih = makeEdit(this, u"AccTozih"_s);
    m_accTozih->setMaxLength(200);
    m_melliCode = makeEdit(this, u"MelliCode"_s);
    m_melliCode->SetFarsi(0);
    m_melliCode->setMaxLength(10);
    m_commissionLabel = new QLabel(u"درصد حق العمل:"_s, this);
    m_commission = makeEdit(this, u"Commission"_s, ui::AEdit::Style::Numeric);
    m_commission->setDecimal(2);

    m_lblWarning = new QLabel(u"نام اين حساب تکراري مي باشد"_s, this);
    m_lblWarning->setObjectName(u"LblWarning"_s);
    m_lblWarning->setStyleSheet(u"color: red;"_s);
    m_lblWarning->hide();

    auto* fields = new QGridLayout;
    int row = 0;
    fields->addWidget(m_accNoLabel, row, 0);
    fields->addWidget(m_accNo, row++, 1);
    fields->addWidget(new QLabel(u"نام حساب جديد :"_s, this), row, 0);
    fields->addWidget(m_accOnvan, row++, 1);
    fields->addWidget(m_lblWarning, row++, 1);
    fields->addWidget(new QLabel(u"شماره موبايل :"_s, this), row, 0);
    fields->addWidget(m_mobileNo, row++, 1);
    fields->addWidget(new QLabel(u"ساير مشخصات :"_s, this), row, 0);
    fields->addWidget(m_accTozih, row++, 1);
    fields->addWidget(new QLabel(u"شناسه/کد ملـی :"_s, this), row, 0);
    fields->addWidget(m_melliCode, row++, 1);
    fields->addWidget(m_commissionLabel, row, 0);
    fields->addWidget(m_commission, row++, 1);

    m_picPanel = new QGroupBox(u"ورود عکس"_s, this);
    m_pic = new QLabel(m_picPanel);
    m_pic->setObjectName(u"Pic"_s);
    m_pic->setFixedSize(120, 140);
    m_pic->setFrameShape(QFrame::Box);
    m_pic->setAlignment(Qt::AlignCenter);
    m_pic->setCursor(Qt::PointingHandCursor);
    m_pic->installEventFilter(this);
    auto* picLayout = new QVBoxLayout(m_picPanel);
    picLayout->addWidget(m_pic);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(m_picPanel);

    m_ok = KeyButton(this, u"BitBtn1"_s, u"تاييد (F2)"_s);
    m_cancel = KeyButton(this, u"BitBtn2"_s, u"لغو (Esc)"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &AccountDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    BindFunctionKeys(this);

    choosePicture = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, u"ورود عکس"_s, QString(),
                                            u"Images (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
    };
}

void AccountDialog::clearBoxes()
{
    for (ui::AEdit* e : {m_accNo, m_accOnvan, m_mobileNo, m_accTozih, m_melliCode, m_commission})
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
    m_accPreCode = group;
    // Only the start of a group ("1" for cash and banks): the user types the whole number.
    m_accNo->setText(IsGroupNumber(group) ? PlaceholderAccNo(group) : group);
}

void AccountDialog::prepareAccount(int mode, const Account& account)
{
    clearBoxes();
    m_mode = mode;
    m_accPreCode = AccountGroup(account.accNo);
    m_oldAccNo = account.accNo;
    m_oldAccOnvan = account.accOnvan;
    m_accNo->setText(account.accNo);
    m_accOnvan->setText(account.accOnvan);
    m_accTozih->setText(account.tozihat);
    m_mobileNo->setText(account.mobileNo);
    m_melliCode->setText(account.melliCode);
    m_commission->writeRealVal(account.commission);
    if (QFileInfo::exists(account.pic))
        m_picPath = account.pic;
    showPicture();
}

void AccountDialog::showEvent(QShowEvent* event)
{
    m_selectedAccNo.clear();
    m_savedAccNo.clear();
    m_lblWarning->hide();
    // The number box is shown when the caller chose no group (or only the start of one) and
    // when editing; otherwise the group decides and the user types only the name.
    const bool numberShown = !IsGroupNumber(m_accPreCode.trimmed()) || m_mode == AccountMode::Edit;
    m_accNoLabel->setVisible(numberShown);
    m_accNo->setVisible(numberShown);
    const bool commissionShown = m_mode != AccountMode::AddFromList;
    m_commissionLabel->setVisible(commissionShown);
    m_commission->setVisible(commissionShown);
    QDialog::showEvent(event);
    // After the window is up: its activation would otherwise give the first box the focus as
    // if tabbed into (everything selected).
    QTimer::singleShot(0, this, [this, numberShown] {
        if (!numberShown) {
            m_accOnvan->setFocus();
            return;
        }
        m_accNo->setFocus();
        // A whole number is typed over; the start of a group is typed on.
        if (m_accNo->text().size() == AccNoLen)
            m_accNo->selectAll();
        else
            m_accNo->end(false);
    });
}

bool AccountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pic && event->type() == QEvent::MouseButtonRelease) {
        pickPicture();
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
    show();
}

void AccountDialog::showPicture()
{
    const QPixmap picture(m_picPath);
    if (m_picPath.isEmpty() || picture.isNull()) {
        m_pic->clear();
        return;
    }
    m_pic->setPixmap(picture.scaled(m_pic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AccountDialog::save()
{
    AccountEntry e;
    e.mode = m_mode;
    e.accPreCode = m_accPreCode;
    e.accNo = m_accNo->text();
    e.accNoVisible = m_accNo->isVisible();
    e.accOnvan = m_accOnvan->text();
    e.tozihat = m_accTozih->text();
    e.mobileNo = m_mobileNo->text();
    e.melliCode = m_melliCode->text();
    e.commission = m_commission->readRealVal();
    e.picPath = m_picPath;
    e.oldAccNo = m_oldAccNo;
    e.oldAccOnvan = m_oldAccOnvan;

    const AccountSaveResult r = m_accounts.save(e);
    m_accPreCode = r.accPreCode;
    m_lblWarning->setText(r.warningLabel);
    m_lblWarning->setVisible(!r.warningLabel.isEmpty());
    ShowMessage(r.message);
    switch (r.focus) {
    case AccountSaveResult::Field::AccNo:
        m_accNo->setFocus();
        break;
    case AccountSaveResult::Field::AccOnvan:
        m_accOnvan->setFocus();
        break;
    case AccountSaveResult::Field::MelliCode:
        m_melliCode->setFocus();
        break;
    case AccountSaveResult::Field::None:
        break;
    }
    if (r.saved) {
        m_savedAccNo = r.accNo;
        if (m_mode != AccountMode::Edit) {
            m_selectedAccNo = r.accNo;
            m_accNo->setText(r.accNo);
        }
    }
    if (r.closes)
        accept();
}

void AccountDialog::done(int result)
{
    m_accPreCode.clear();
    m_accNoLabel->hide();
    m_accNo->hide();
    QDialog::done(result);
}

QString AccountDialog::openForGroup(const db::Books& books, int mode, const QString& group, QWidget* parent)
{
    AccountDialog dialog(books, parent);
    dialog.prepareAdd(mode, group);
    dialog.exec();
    return dialog.SelectedAccNo();
}

} // namespace master::forms
