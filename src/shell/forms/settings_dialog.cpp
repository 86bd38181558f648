/*
 * Edits the company's configuration in a tabbed form. The constructor first creates the widgets
 * held in the initializer list, then the tab builders create the remaining widgets and store them
 * in members. fill() then copies a configuration into every widget. save() reads the widgets back
 * into a copy of the in-memory configuration and checks it with CheckSettings. It then decides
 * where the SMS panel password is kept, renames the company in the catalog and writes to the
 * store, and only after that replaces the shared state and calls the saved callback. The
 * background picture label works as a button through the event filter. Removing the picture takes
 * effect at once and does not wait for save.
 */
#include "shell/forms/settings_dialog.h"

#include "session/program_state.h"
#include "shell/company_catalog.h"
#include "shell/configuration_store.h"
#include "sms/secret_store.h"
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

// m_drive, m_residRevesh, m_picture and m_removePicture are created here because the tab builders
// fill and lay out these widgets. When no secret store is passed, a default-constructed one is
// used, so m_secrets can always be dereferenced.
SettingsDialog::SettingsDialog(session::ProgramState& state, ConfigurationStore& store,
                               CompanyCatalog* catalog, std::function<void()> saved, QWidget* parent,
                               ui::FormContext context, std::shared_ptr<const sms::SecretStore> secrets)
    : ui::AForm(QStringLiteral("FSetting"), parent, std::move(context)), m_state(state), m_store(store),
      m_catalog(catalog), m_saved(std::move(saved)),
      m_secrets(secrets ? std::move(secrets) : std::make_shared<const sms::SecretStore>()),
      m_tabs(new QTabWidget(this)), m_kindSend(new QButtonGroup(this)), m_drive(new QComboBox(this)),
      m_residRevesh(new QComboBox(this)), m_picture(new QLabel(this)),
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
    // Cancel closes the form without writing anything to the store or to the shared state.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_removePicture, &QPushButton::clicked, this,
            [this] { ui::Guarded([this] { removePicture(); }); });
    // idClicked passes the radio's id, which is the kind index from 0 to 3. kindPicked may then
    // move the check to the radio of the effective kind.
    connect(m_kindSend, &QButtonGroup::idClicked, this, &SettingsDialog::kindPicked);
    // fill() must come after the tab builders, because it writes into the widgets they create and
    // store in members.
    fill();
    resize(760, 520);
    m_businessNameEdit->setFocus(); // the first field of the first page, whatever was built first
}

// A maxLength of zero or less leaves the edit's own limit unchanged. The dialog is the parent, so
// it owns the box.
QLineEdit* SettingsDialog::makeEdit(int maxLength)
{
    auto* box = new ui::AEdit(this);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QCheckBox* SettingsDialog::makeFlag(const QString& caption)
{
    return new QCheckBox(caption, this);
}

// The form gets stretch 1 in the row, so the fields take the spare width while the picture box
// keeps its size.
QWidget* SettingsDialog::generalTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    m_businessNameEdit = makeEdit(250);
    m_addressEdit = makeEdit();
    m_otherDetailsEdit = makeEdit();
    m_mobileEdit = makeEdit(29);
    m_mobileEdit->setLayoutDirection(Qt::LeftToRight);
    m_currencyUnitEdit = makeEdit(50);
    form->addRow(QStringLiteral("نـام بارفروشي:"), m_businessNameEdit);
    form->addRow(QStringLiteral("آدرس:"), m_addressEdit);
    form->addRow(QStringLiteral("سایر مشخصات: "), m_otherDetailsEdit);
    form->addRow(QStringLiteral("شماره موبایل:"), m_mobileEdit);
    form->addRow(QStringLiteral("واحد پول:"), m_currencyUnitEdit);
    m_drive->setObjectName(QStringLiteral("cmbDrive"));
    // Removable drives mounted now; the first letter and the position are what is kept.
    m_drive->addItem(QString());
    // Only mount points under /media or /run/media are listed, after the blank first entry. For
    // example, a single volume /run/media/u/A gives the items "" and that path, and the drive sits
    // at index 1.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.rootPath().startsWith(u"/media") || volume.rootPath().startsWith(u"/run/media"))
            m_drive->addItem(volume.rootPath());
    form->addRow(QStringLiteral("درايو پشتيبان فلش :"), m_drive);

    auto* pictureBox = new QGroupBox(QStringLiteral("انتخاب تصوير پس زمينه فرم اصلي"), page);
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    m_picture->setObjectName(QStringLiteral("imgBackground"));
    // choosePicture scales the image to this fixed 240 by 150 size.
    m_picture->setFixedSize(240, 150);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setCursor(Qt::PointingHandCursor);
    // With this filter, a click on the label reaches eventFilter, which opens the picture chooser.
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
    m_balanceOnSettlementBox = makeFlag(QStringLiteral("نمايش مانده حساب در صافي"));
    m_balanceOnInvoiceBox = makeFlag(QStringLiteral("نمايش مانده حساب در فاکتور فروش"));
    m_mergeSoldItemsBox = makeFlag(QStringLiteral("تجميع کالاهاي مشابه بفروش رفته در فاکتور روزانه"));
    m_mobileInLedgerBox = makeFlag(QStringLiteral("نمایش موبایل افراد در مانده معین"));
    m_roundSettlementBox = makeFlag(QStringLiteral("رند کردن اتوماتیک صافی"));
    m_autoCarfareBox = makeFlag(QStringLiteral("محاسبه خودکار کرايه"));
    m_autoUnloadingBox = makeFlag(QStringLiteral("محاسبه خودکار تخليه"));
    // The boxes appear in this order, top to bottom.
    for (QCheckBox* box : {m_balanceOnSettlementBox, m_balanceOnInvoiceBox, m_mergeSoldItemsBox,
                           m_mobileInLedgerBox, m_roundSettlementBox, m_autoCarfareBox, m_autoUnloadingBox})
        layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::smsTab()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("  نوع ارسال پيامک "), page);
    auto* grid = new QGridLayout(group);
    m_smsPhoneIpEdit = makeEdit(25);
    m_smsPanelNumberEdit = makeEdit(25);
    m_smsPanelUserEdit = makeEdit(300);
    m_smsPanelPasswordEdit = makeEdit(300);
    m_smsPanelPasswordEdit->setEchoMode(QLineEdit::Password);
    // Beside the radio of each kind, in kind order.
    QLineEdit* const boxes[] = {m_smsPhoneIpEdit, m_smsPanelNumberEdit, m_smsPanelUserEdit,
                                m_smsPanelPasswordEdit};
    // Each kind fills one grid row: its radio in column 0 and its box in column 1. The radio's id
    // is the kind, so checkedId() gives back an index into both kKinds and boxes.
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
    m_carfareInSmsBox = makeFlag(QStringLiteral("نمايش مبلغ کرايه در پيامک صافي"));
    m_commissionInSmsBox = makeFlag(QStringLiteral("نمايش مبلغ حق العمل در پيامک صافي"));
    layout->addWidget(m_carfareInSmsBox);
    layout->addWidget(m_commissionInSmsBox);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::webTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_webUserEdit = makeEdit(300);
    m_webPasswordEdit = makeEdit(300);
    m_webPasswordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("نام کاربری کلوارانسایت :"), m_webUserEdit);
    form->addRow(QStringLiteral("رمز عبور کلوارانسایت :"), m_webPasswordEdit);
    return page;
}

QWidget* SettingsDialog::receiptTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_residRevesh->setObjectName(QStringLiteral("cmbResidRevesh"));
    // The item index, 0 to 2, is what save() stores as ResidRevesh. fill() clamps to the same
    // range.
    m_residRevesh->addItems(
        {QStringLiteral("تفکيکي"), QStringLiteral("رُند دو رقم"), QStringLiteral("ميانگين")});
    form->addRow(QStringLiteral("روش فی بارنامه:"), m_residRevesh);
    return page;
}

void SettingsDialog::fill()
{
    // The copy starts from the in-memory configuration and is then loaded from the store. It is
    // only displayed; m_state is not changed here.
    session::Configuration c = m_state.config;
    ui::Guarded([&] { m_store.load(c); });
    m_businessNameEdit->setText(c.T1);
    m_addressEdit->setText(c.T2);
    m_otherDetailsEdit->setText(c.T3);
    m_mobileEdit->setText(c.T4);
    m_smsPanelNumberEdit->setText(c.SMSNo);
    m_smsPhoneIpEdit->setText(c.SMSIP);
    m_currencyUnitEdit->setText(c.CurrencyUnit);
    m_smsPanelUserEdit->setText(c.FUsrNm);
    // The password lives in the secret store when the company file keeps none.
    m_smsPanelPasswordEdit->setText(sms::panelPassword(*m_secrets, m_state.companyDb, c.FPsswrd));
    m_webUserEdit->setText(c.WebUser);
    m_webPasswordEdit->setText(c.WebPass);
    // A box is ticked only when the stored value is exactly 1. A value such as 2 or -1 shows
    // unticked, and saving then writes it back as 0.
    m_balanceOnSettlementBox->setChecked(c.IsShowMandehSafi == 1);
    m_balanceOnInvoiceBox->setChecked(c.IsShowMandehFactor == 1);
    m_mergeSoldItemsBox->setChecked(c.IsAddedItem == 1);
    m_mobileInLedgerBox->setChecked(c.IsShowMobileMoein == 1);
    m_roundSettlementBox->setChecked(c.IsRndSafi == 1);
    m_autoCarfareBox->setChecked(c.IsAutoPay == 1);
    m_autoUnloadingBox->setChecked(c.IsAutoOut == 1);
    m_carfareInSmsBox->setChecked(c.IsCarfareInSMS == 1);
    m_commissionInSmsBox->setChecked(c.IsBrokeragerInSMS == 1);
    // The saved index is used only when a drive letter was kept and the index is still inside the
    // current list. For example, index 2 with a single drive mounted (count 2) shows no selection,
    // since index -1 leaves the combo blank.
    if (!c.DrvBckUpStr.isEmpty() && c.DrvBckUpInt >= 0 && c.DrvBckUpInt < m_drive->count())
        m_drive->setCurrentIndex(c.DrvBckUpInt);
    else
        m_drive->setCurrentIndex(-1);
    // Out-of-range values are clamped, so 5 shows the third item and -1 shows the first.
    m_residRevesh->setCurrentIndex(qBound(0, int(c.ResidRevesh), 2));
    // Called directly here because setting the value in code does not emit idClicked. kindPicked
    // both checks the radio and shows or hides the boxes.
    kindPicked(c.KindSend);
    // The picture is shown only if the trimmed path exists now. A missing file leaves the label
    // empty and m_picturePath empty, so save() keeps the configured path.
    if (!c.BkGrndPic.trimmed().isEmpty() && QFileInfo::exists(c.BkGrndPic.trimmed()))
        choosePicture(c.BkGrndPic.trimmed());
}

// The radio with id EffectiveKindSend(kind) is checked; if no button has that id, the current
// check stays as it is. The phone IP box is hidden only for kind 1, and the panel number box is
// shown only for kind 1. The panel user and password boxes are always visible.
void SettingsDialog::kindPicked(int kind)
{
    const int effective = EffectiveKindSend(kind);
    if (QAbstractButton* radio = m_kindSend->button(effective))
        radio->setChecked(true);
    m_smsPhoneIpEdit->setVisible(effective != 1);
    m_smsPanelNumberEdit->setVisible(effective == 1);
}

// A file that does not load as an image is ignored, and the previous picture and path stay.
// Otherwise the image is scaled to fit while keeping its proportions: for example, 800 by 600
// becomes 200 by 150 in the 240 by 150 label.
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
    // Returning true consumes the release even when the chooser is cancelled. All other events and
    // objects go to the base filter.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(), QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)"));
        if (!path.isEmpty())
            choosePicture(path);
        return true;
    }
    return ui::AForm::eventFilter(watched, event);
}

// Acts at once, without waiting for save. After the store's picture is cleared, both m_picturePath
// and the state's BkGrndPic are emptied, so a later save writes an empty picture path instead of
// restoring the old one.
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
    // Starting from the in-memory configuration carries over every field this form does not show.
    session::Configuration c = m_state.config;
    const auto ticked = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    c.T1 = m_businessNameEdit->text().trimmed();
    c.T2 = m_addressEdit->text().trimmed();
    c.T3 = m_otherDetailsEdit->text().trimmed();
    c.T4 = m_mobileEdit->text().trimmed();
    // The SMS and currency fields are stored as typed. Only the business texts and the web account
    // are trimmed.
    c.SMSNo = m_smsPanelNumberEdit->text();
    c.SMSIP = m_smsPhoneIpEdit->text();
    c.CurrencyUnit = m_currencyUnitEdit->text();
    c.FUsrNm = m_smsPanelUserEdit->text();
    c.FPsswrd = m_smsPanelPasswordEdit->text();
    c.WebUser = m_webUserEdit->text().trimmed();
    c.WebPass = m_webPasswordEdit->text().trimmed();
    c.IsShowMandehSafi = ticked(m_balanceOnSettlementBox);
    c.IsShowMandehFactor = ticked(m_balanceOnInvoiceBox);
    c.IsAddedItem = ticked(m_mergeSoldItemsBox);
    c.IsShowMobileMoein = ticked(m_mobileInLedgerBox);
    c.IsRndSafi = ticked(m_roundSettlementBox);
    c.IsAutoPay = ticked(m_autoCarfareBox);
    c.IsAutoOut = ticked(m_autoUnloadingBox);
    c.IsCarfareInSMS = ticked(m_carfareInSmsBox);
    c.IsBrokeragerInSMS = ticked(m_commissionInSmsBox);
    // The first character of the chosen entry is kept, together with its index. The blank entry
    // gives an empty string and index 0; no selection gives an empty string and index -1.
    c.DrvBckUpStr = m_drive->currentText().left(1);
    c.DrvBckUpInt = m_drive->currentIndex();
    // checkedId() is -1 when no radio is checked. qMax turns both -1 and 0 into 1 before
    // EffectiveKindSend is applied.
    c.KindSend = EffectiveKindSend(qMax(1, m_kindSend->checkedId()));
    c.ResidRevesh = static_cast<qint16>(m_residRevesh->currentIndex());
    // A form saved without a new choice keeps the picture already configured.
    c.BkGrndPic = m_picturePath.isEmpty() ? m_state.config.BkGrndPic : m_picturePath;

    // When the check fails, nothing is stored and the form stays open. A warningSeconds of 0 or
    // more shows a timed warning; a negative value shows a titled notice.
    const SettingsCheck check = CheckSettings(c);
    if (!check.ok) {
        if (check.warningSeconds >= 0)
            ui::Prompt::current().showWarning(check.message, check.warningSeconds);
        else
            ui::Prompt::current().notice(check.message, check.title);
        return;
    }
    // If the user refuses to keep the password in clear text, the form stays open and nothing is
    // written.
    if (!placePanelPassword(c))
        return;
    // The catalog is optional. When present, it is keyed by the trimmed company database name and
    // takes the new business name.
    if (m_catalog)
        m_catalog->setDisplayName(m_state.companyDb.trimmed(), c.T1);
    // The shared configuration is replaced only after the store's save returns, so if saving
    // throws, the program keeps its previous settings.
    m_store.save(c);
    m_state.config = c;
    // The callback runs after m_state.config is updated, so it reads the new values.
    if (m_saved)
        m_saved();
    close();
}

// The panel password goes to the secret store and the company file keeps none; without a store
// it stays in the file in clear text, but only once the user has been told and agreed (a password
// the file keeps already is not asked about again).
bool SettingsDialog::placePanelPassword(session::Configuration& c)
{
    const sms::PasswordPlace place = sms::placePanelPassword(*m_secrets, m_state.companyDb, c.FPsswrd);
    // For example, if the file already keeps "abc" and the user saves "abc" unchanged, no question
    // is asked again. The question comes only when the secret store is not used, a warning text
    // exists, and the password is new or changed.
    const bool alreadyInFile = !c.FPsswrd.isEmpty() && c.FPsswrd == m_state.config.FPsswrd;
    if (!place.inSecretStore && !place.warning.isEmpty() && !alreadyInFile &&
        ui::Prompt::current().ask(place.warning + QStringLiteral("\nادامه مي دهيد؟"),
                                  ui::Prompt::Buttons::YesNo) != ui::Prompt::Answer::Yes)
        return false;
    // c.FPsswrd becomes whatever the placement says the company file should keep.
    c.FPsswrd = place.storedInDatabase;
    return true;
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc closes without saving, the same as Cancel. Every other key goes to the base form.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ui::AForm::keyPressEvent(event);
}

} // namespace shell
