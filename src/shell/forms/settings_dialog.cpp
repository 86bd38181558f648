#include "shell/forms/settings_dialog.h"

#include "session/program_state.h"
#include "shell/company_catalog.h"
#include "shell/configuration_store.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// The sending kinds in radio order; 0 and 2 are shown but can no longer be chosen.
const char16_t* const kKinds[] = {
    u"ارسال از گوشي با نرم افزار R                کد IP Mobile:",
    u"ارسال از پنل اينترنتي                              شماره پنل پيامک:",
    u"ارسال از گوشي با نرم افزار M         نام کاربری پنل پیامکی:",
    u"ارسال از پترن الگوی سریع                 رمز عبور پنل پیامکی: ",
};

} // namespace

SettingsDialog::SettingsDialog(session::ProgramState& state, ConfigurationStore& store,
                               CompanyCatalog* catalog, std::function<void()> saved, QWidget* parent,
                               ui::FormContext context)
    : ui::AForm(QStringLiteral("FSetting"), parent, std::move(context)), m_state(state), m_store(store),
      m_catalog(catalog), m_saved(std::move(saved)), m_tabs(new QTabWidget(this)),
      m_kindSend(new QButtonGroup(this)), m_drive(new QComboBox(this)), m_residRevesh(new QComboBox(this)),
      m_picture(new QLabel(this)),
      m_removePicture(new QPushButton(QStringLiteral("حذف تصوير پيش فرض"), this)),
      m_save(new QPushButton(QStringLiteral("تاييد (F2)"), this)),
      m_cancel(new QPushButton(QStringLiteral("لغو (Esc)"), this))
{
    setWindowTitle(QStringLiteral("تغيير مشخصات"));
    m_tabs->addTab(generalTab(), QStringLiteral("تنظيمات کلي"));
    m_tabs->addTab(reportsTab(), QStringLiteral("تنظيمات گزارشات"));
    m_tabs->addTab(smsTab(), QStringLiteral("تنظيمات پيامک"));
    m_tabs->addTab(webTab(), QStringLiteral("تنظیمات وبسایت"));
    m_tabs->addTab(receiptTab(), QStringLiteral("تنظیمات رسیدبار"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { ui::Guarded([this] { save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_removePicture, &QPushButton::clicked, this,
            [this] { ui::Guarded([this] { removePicture(); }); });
    connect(m_kindSend, &QButtonGroup::idClicked, this, &SettingsDialog::kindPicked);
    fill();
    resize(760, 520);
}

QLineEdit* SettingsDialog::addField(const QString& column, int maxLength)
{
    auto* box = new ui::AEdit(this);
    box->setObjectName(QStringLiteral("edt") + column);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    m_fields.insert(column, box);
    return box;
}

QCheckBox* SettingsDialog::addFlag(const QString& column, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QStringLiteral("chk") + column);
    m_flags.insert(column, box);
    return box;
}

QLineEdit* SettingsDialog::field(const QString& column) const
{
    return m_fields.value(column);
}

QCheckBox* SettingsDialog::flag(const QString& column) const
{
    return m_flags.value(column);
}

QWidget* SettingsDialog::generalTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("نـام بارفروشي:"), addField(QStringLiteral("T1"), 250));
    form->addRow(QStringLiteral("آدرس:"), addField(QStringLiteral("T2")));
    form->addRow(QStringLiteral("سایر مشخصات: "), addField(QStringLiteral("T3")));
    QLineEdit* mobile = addField(QStringLiteral("T4"), 29);
    mobile->setLayoutDirection(Qt::LeftToRight);
    form->addRow(QStringLiteral("شماره موبایل:"), mobile);
    form->addRow(QStringLiteral("واحد پول:"), addField(QStringLiteral("CurrencyUnit"), 50));
    m_drive->setObjectName(QStringLiteral("cmbDrive"));
    // Removable drives mounted now; the first letter and the position are what is kept.
    m_drive->addItem(QString());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.rootPath().startsWith(u"/media") || volume.rootPath().startsWith(u"/run/media"))
            m_drive->addItem(volume.rootPath());
    form->addRow(QStringLiteral("درايو پشتيبان فلش :"), m_drive);

    auto* pictureBox = new QGroupBox(QStringLiteral("انتخاب تصوير پس زمينه فرم اصلي"), page);
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    m_picture->setObjectName(QStringLiteral("imgBackground"));
    m_picture->setFixedSize(240, 150);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);
    pictureLayout->addWidget(m_picture, 0, Qt::AlignCenter);
    pictureLayout->addWidget(m_removePicture);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(form, 1);
    layout->addWidget(pictureBox);
    return page;
}

QWidget* SettingsDialog::reportsTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        addFlag(QStringLiteral("IsShowMandehSafi"), QStringLiteral("نمايش مانده حساب در صافي")));
    layout->addWidget(
        addFlag(QStringLiteral("IsShowMandehFactor"), QStringLiteral("نمايش مانده حساب در فاکتور فروش")));
    layout->addWidget(addFlag(QStringLiteral("IsAddedItem"),
                              QStringLiteral("تجميع کالاهاي مشابه بفروش رفته در فاکتور روزانه")));
    layout->addWidget(
        addFlag(QStringLiteral("IsShowMobileMoein"), QStringLiteral("نمایش موبایل افراد در مانده معین")));
    layout->addWidget(addFlag(QStringLiteral("IsRndSafi"), QStringLiteral("رند کردن اتوماتیک صافی")));
    layout->addWidget(addFlag(QStringLiteral("IsAutoPay"), QStringLiteral("محاسبه خودکار کرايه")));
    layout->addWidget(addFlag(QStringLiteral("IsAutoOut"), QStringLiteral("محاسبه خودکار تخليه")));
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::smsTab()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("  نوع ارسال پيامک "), page);
    auto* grid = new QGridLayout(group);
    QLineEdit* boxes[] = {addField(QStringLiteral("SMSIP"), 25), addField(QStringLiteral("SMSNo"), 25),
                          addField(QStringLiteral("FUsrNm"), 300), addField(QStringLiteral("FPsswrd"), 300)};
    for (int kind = 0; kind < 4; ++kind) {
        auto* radio = new QRadioButton(QString::fromUtf16(kKinds[kind]), group);
        radio->setObjectName(QStringLiteral("rdKind%1").arg(kind));
        m_kindSend->addButton(radio, kind);
        grid->addWidget(radio, kind, 0);
        boxes[kind]->setLayoutDirection(Qt::LeftToRight);
        grid->addWidget(boxes[kind], kind, 1);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(
        addFlag(QStringLiteral("IsCarfareInSMS"), QStringLiteral("نمايش مبلغ کرايه در پيامک صافي")));
    layout->addWidget(
        addFlag(QStringLiteral("IsBrokeragerInSMS"), QStringLiteral("نمايش مبلغ حق العمل در پيامک صافي")));
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::webTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("نام کاربری کلوارانسایت :"), addField(QStringLiteral("WebUser"), 300));
    QLineEdit* pass = addField(QStringLiteral("WebPass"), 300);
    pass->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("رمز عبور کلوارانسایت :"), pass);
    return page;
}

QWidget* SettingsDialog::receiptTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_residRevesh->setObjectName(QStringLiteral("cmbResidRevesh"));
    m_residRevesh->addItems(
        {QStringLiteral("تفکيکي"), QStringLiteral("رُند دو رقم"), QStringLiteral("ميانگين")});
    form->addRow(QStringLiteral("روش فی بارنامه:"), m_residRevesh);
    return page;
}

void SettingsDialog::fill()
{
    session::Configuration c = m_state.config;
    ui::Guarded([&] { m_store.load(c); });
    const QHash<QString, QString> texts = {{QStringLiteral("T1"), c.T1},
                                           {QStringLiteral("T2"), c.T2},
                                           {QStringLiteral("T3"), c.T3},
                                           {QStringLiteral("T4"), c.T4},
                                           {QStringLiteral("SMSNo"), c.SMSNo},
                                           {QStringLiteral("SMSIP"), c.SMSIP},
                                           {QStringLiteral("CurrencyUnit"), c.CurrencyUnit},
                                           {QStringLiteral("FUsrNm"), c.FUsrNm},
                                           {QStringLiteral("FPsswrd"), c.FPsswrd},
                                           {QStringLiteral("WebUser"), c.WebUser},
                                           {QStringLiteral("WebPass"), c.WebPass}};
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        m_fields.value(it.key())->setText(it.value());
    const QHash<QString, int> flags = {{QStringLiteral("IsShowMandehSafi"), c.IsShowMandehSafi},
                                       {QStringLiteral("IsShowMandehFactor"), c.IsShowMandehFactor},
                                       {QStringLiteral("IsAddedItem"), c.IsAddedItem},
                                       {QStringLiteral("IsShowMobileMoein"), c.IsShowMobileMoein},
                                       {QStringLiteral("IsRndSafi"), c.IsRndSafi},
                                       {QStringLiteral("IsAutoPay"), c.IsAutoPay},
                                       {QStringLiteral("IsAutoOut"), c.IsAutoOut},
                                       {QStringLiteral("IsCarfareInSMS"), c.IsCarfareInSMS},
                                       {QStringLiteral("IsBrokeragerInSMS"), c.IsBrokeragerInSMS}};
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        m_flags.value(it.key())->setChecked(it.value() == 1);
    if (!c.DrvBckUpStr.isEmpty() && c.DrvBckUpInt >= 0 && c.DrvBckUpInt < m_drive->count())
        m_drive->setCurrentIndex(c.DrvBckUpInt);
    else
        m_drive->setCurrentIndex(-1);
    m_residRevesh->setCurrentIndex(qBound(0, int(c.ResidRevesh), 2));
    kindPicked(c.KindSend);
    if (!c.BkGrndPic.trimmed().isEmpty() && QFileInfo::exists(c.BkGrndPic.trimmed()))
        choosePicture(c.BkGrndPic.trimmed());
}

void SettingsDialog::kindPicked(int kind)
{
    const int effective = EffectiveKindSend(kind);
    if (QAbstractButton* radio = m_kindSend->button(effective))
        radio->setChecked(true);
    m_fields.value(QStringLiteral("SMSIP"))->setVisible(effective == 0);
    m_fields.value(QStringLiteral("SMSNo"))->setVisible(effective == 1);
}

void SettingsDialog::choosePicture(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    m_picturePath = path;
    m_picture->setPixmap(picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(), QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)"));
        if (!path.isEmpty())
            choosePicture(path);
        return true;
    }
    return ui::AForm::eventFilter(watched, event);
}

void SettingsDialog::removePicture()
{
    if (!ui::Prompt::current().confirm(QStringLiteral("آيا مايل به حذف اين تصوير هستيد؟")))
        return;
    m_store.clearBackgroundPicture();
    ui::Prompt::current().notice(QStringLiteral("براي بازيابي تصوير پيش فرض از برنامه خارج شويد"));
    m_picture->clear();
    m_picturePath.clear();
    m_state.config.BkGrndPic.clear();
}

void SettingsDialog::save()
{
    session::Configuration c = m_state.config;
    auto text = [this](const char* column) { return m_fields.value(QString::fromLatin1(column))->text(); };
    auto ticked = [this](const char* column) {
        return m_flags.value(QString::fromLatin1(column))->isChecked() ? 1 : 0;
    };
    c.T1 = text("T1").trimmed();
    c.T2 = text("T2").trimmed();
    c.T3 = text("T3").trimmed();
    c.T4 = text("T4").trimmed();
    c.SMSNo = text("SMSNo");
    c.SMSIP = text("SMSIP");
    c.CurrencyUnit = text("CurrencyUnit");
    c.FUsrNm = text("FUsrNm");
    c.FPsswrd = text("FPsswrd");
    c.WebUser = text("WebUser").trimmed();
    c.WebPass = text("WebPass").trimmed();
    c.IsShowMandehSafi = ticked("IsShowMandehSafi");
    c.IsShowMandehFactor = ticked("IsShowMandehFactor");
    c.IsAddedItem = ticked("IsAddedItem");
    c.IsShowMobileMoein = ticked("IsShowMobileMoein");
    c.IsRndSafi = ticked("IsRndSafi");
    c.IsAutoPay = ticked("IsAutoPay");
    c.IsAutoOut = ticked("IsAutoOut");
    c.IsCarfareInSMS = ticked("IsCarfareInSMS");
    c.IsBrokeragerInSMS = ticked("IsBrokeragerInSMS");
    c.DrvBckUpStr = m_drive->currentText().left(1);
    c.DrvBckUpInt = m_drive->currentIndex();
    c.KindSend = EffectiveKindSend(qMax(1, m_kindSend->checkedId()));
    c.ResidRevesh = static_cast<qint16>(m_residRevesh->currentIndex());
    // A form saved without a new choice keeps the picture already configured.
    c.BkGrndPic = m_picturePath.isEmpty() ? m_state.config.BkGrndPic : m_picturePath;

    const SettingsCheck check = CheckSettings(c);
    if (!check.ok) {
        if (check.warningSeconds >= 0)
            ui::Prompt::current().showWarning(check.message, check.warningSeconds);
        else
            ui::Prompt::current().notice(check.message, check.title);
        return;
    }
    if (m_catalog)
        m_catalog->setDisplayName(m_state.companyDb.trimmed(), c.T1);
    m_store.save(c);
    m_state.config = c;
    if (m_saved)
        m_saved();
    close();
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ui::AForm::keyPressEvent(event);
}

} // namespace shell
