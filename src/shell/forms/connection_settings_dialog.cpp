/*
 * Lets the user choose where the books are kept, either on this computer or on a server, and edit
 * the server fields, test a connection and save the choice. The constructor builds the form, then
 * fills it from ReadConnectionChoice. placeChosen keeps the server group and the try button
 * enabled only while the server option is checked. choice() reads the fields back, typedServer
 * checks them with CheckServerSettings, and attempt runs TryServerConnection and reports the
 * result through showOutcome. save writes through SaveConnectionChoice and sets m_saved, which
 * edit reads after exec to decide whether to return the choice.
 */
#include "shell/forms/connection_settings_dialog.h"

#include "shell/server_log_on.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

// Addresses, names and passwords are typed in Latin letters, left to right.
ui::AEdit* latinBox(QWidget* parent, ui::AEdit::Style style = ui::AEdit::Style::Normal)
{
    // The box is parented to the given widget, so Qt deletes it together with that parent.
    auto* box = new ui::AEdit(style, parent);
    box->SetFarsi(0);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setMinimumWidth(240);
    return box;
}

} // namespace

// Every widget is made in the initializer list with this dialog or m_serverBox as parent, so Qt
// owns them all. The server fields and the keep box belong to m_serverBox, so disabling that group
// disables each of them at once.
ConnectionSettingsDialog::ConnectionSettingsDialog(QString dataFolder, const sms::SecretStore& secrets,
                                                   QWidget* parent)
    : QDialog(parent), m_dataFolder(std::move(dataFolder)), m_secrets(secrets),
      m_onThisComputer(new QRadioButton(u"روي همين کامپيوتر (فايلهاي پوشه داده ها)"_s, this)),
      m_onServer(new QRadioButton(u"روي سرور PostgreSQL (براي چند کامپيوتر)"_s, this)),
      m_serverBox(new QGroupBox(u"سرور"_s, this)), m_host(latinBox(m_serverBox)),
      m_port(latinBox(m_serverBox, ui::AEdit::Style::Numeric)), m_database(latinBox(m_serverBox)),
      m_user(latinBox(m_serverBox)), m_password(latinBox(m_serverBox)),
      m_keep(new QCheckBox(KeepPasswordCaption(), m_serverBox)), m_outcome(new QLabel(this)),
      m_try(new QPushButton(u"آزمايش اتصال (F3)"_s, this)), m_save(new QPushButton(u"ذخيره (F2)"_s, this)),
      m_exit(new QPushButton(u"خروج (Esc)"_s, this))
{
    setObjectName(u"FServerConnection"_s);
    setWindowTitle(u"تنظيمات اتصال به بانک اطلاعات"_s);
    m_host->setObjectName(u"edtHost"_s);
    m_port->setObjectName(u"edtPort"_s);
    m_database->setObjectName(u"edtDatabase"_s);
    m_user->setObjectName(u"edtUser"_s);
    m_password->setObjectName(u"edtPassword"_s);
    m_password->setEchoMode(QLineEdit::Password);
    // A port has at most five digits, the largest being 65535; the box itself was made with the
    // Numeric style.
    m_port->setMaxLength(5);
    m_outcome->setWordWrap(true);
    // The outcome text can be selected with the mouse, for example to copy a server message.
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outcome->setMinimumHeight(40);

    auto* fields = new QGridLayout(m_serverBox);
    // Each pair is one grid row, with the label in column 0 and the field in column 1.
    const QList<std::pair<QString, QWidget*>> rows = {
        {u"نشاني سرور (نام، IP يا پوشه سوکت):"_s, m_host},
        {u"درگاه:"_s, m_port},
        {u"نام پايگاه داده:"_s, m_database},
        {u"نام کاربر:"_s, m_user},
        {u"رمز عبور:"_s, m_password},
    };
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(new QLabel(rows[i].first, m_serverBox), i, 0);
        fields->addWidget(rows[i].second, i, 1);
    }
    // The keep-password box takes the row after the last field (row 5 for these five rows) and
    // spans both columns.
    fields->addWidget(m_keep, int(rows.size()), 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_try);
    // The stretch pushes save and exit to the far end of the row, away from the try button.
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"دفترها نگهداري مي شوند:"_s, this));
    layout->addWidget(m_onThisComputer);
    layout->addWidget(m_onServer);
    layout->addWidget(m_serverBox);
    layout->addWidget(m_outcome);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    // Enter moves between the fields; F2 saves, never a default button.
    for (QPushButton* b : {m_try, m_save, m_exit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Only m_onServer's toggled is connected. Both radio buttons share this dialog as parent and
    // so are auto-exclusive, which means checking either one toggles m_onServer and runs
    // placeChosen.
    connect(m_onServer, &QRadioButton::toggled, this, [this] { placeChosen(); });
    connect(m_try, &QPushButton::clicked, this, [this] { tryConnection(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // Exit rejects, so m_saved stays false and edit returns nothing.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    // The stored choice is loaded last, after every widget and connection exists. m_dataFolder and
    // m_secrets are already set by the initializer list.
    ui::Guarded([this] { fill(ReadConnectionChoice(m_dataFolder, m_secrets)); });
}

// The dialog lives on the stack for the length of one modal run. A non-empty why is shown in red
// before the user sees the form.
std::optional<ConnectionChoice> ConnectionSettingsDialog::edit(const QString& dataFolder,
                                                               const sms::SecretStore& secrets,
                                                               const QString& why, QWidget* parent)
{
    ConnectionSettingsDialog dialog(dataFolder, secrets, parent);
    if (!why.isEmpty())
        dialog.showOutcome(why, false);
    // The exec result is ignored: only save calls accept, and it sets m_saved first, so saved()
    // alone tells a stored choice from a closed window.
    dialog.exec();
    if (!dialog.saved())
        return std::nullopt;
    // The widgets are still alive after exec, so choice() reads the fields as they stood when the
    // dialog closed.
    return dialog.choice();
}

void ConnectionSettingsDialog::fill(const ConnectionChoice& choice)
{
    m_host->setText(choice.server.host);
    // A port of 5432 shows as "5432"; a zero port shows as "0".
    m_port->setText(QString::number(choice.server.port));
    m_database->setText(choice.server.database);
    m_user->setText(choice.server.user);
    m_password->setText(choice.server.password);
    m_keep->setChecked(choice.keepPassword);
    (choice.onServer ? m_onServer : m_onThisComputer)->setChecked(true);
    // Called directly because when the choice is this computer, m_onServer stays unchecked and
    // emits no toggled, and the server group would otherwise stay enabled.
    placeChosen();
}

void ConnectionSettingsDialog::placeChosen()
{
    m_serverBox->setEnabled(m_onServer->isChecked());
    m_try->setEnabled(m_onServer->isChecked());
    // Focus moves only once the dialog is visible, so the call made from the constructor through
    // fill does not move the keyboard.
    if (m_onServer->isChecked() && isVisible())
        m_host->setFocus();
}

ConnectionChoice ConnectionSettingsDialog::choice() const
{
    ConnectionChoice c;
    c.onServer = m_onServer->isChecked();
    c.server.host = m_host->text().trimmed();
    // toInt gives 0 for empty or non-numeric text. For example, " 5432 " gives 5432 and "54a"
    // gives 0.
    c.server.port = m_port->text().trimmed().toInt();
    c.server.database = m_database->text().trimmed();
    c.server.user = m_user->text().trimmed();
    // The password is the only field not trimmed, so leading or trailing spaces stay part of it.
    c.server.password = m_password->text();
    c.keepPassword = m_keep->isChecked();
    return c;
}

void ConnectionSettingsDialog::showOutcome(const QString& text, bool good, const QString& detail)
{
    m_outcome->setText(text);
    // An empty detail clears the tool tip left by an earlier attempt.
    m_outcome->setToolTip(detail);
    // The text is green only for good news; everything else is red.
    m_outcome->setStyleSheet(good ? u"color: #006000"_s : u"color: #a00000"_s);
    // A longer text makes the window taller rather than being cut off.
    adjustSize();
}

std::optional<db::ServerSettings> ConnectionSettingsDialog::typedServer()
{
    const db::ServerSettings s = choice().server;
    // CheckServerSettings returns a message when the settings cannot be used and nothing when they
    // can. The message goes both to the outcome label and to a warning prompt.
    if (const std::optional<QString> wrong = CheckServerSettings(s)) {
        showOutcome(*wrong, false);
        ui::Prompt::current().showWarning(*wrong, 3);
        return std::nullopt;
    }
    return s;
}

ConnectionTrial ConnectionSettingsDialog::attempt(const db::ServerSettings& settings)
{
    // The "connecting" text and the wait cursor stay up while TryServerConnection blocks. The
    // override cursor is popped right after, one restore for the one set.
    showOutcome(u"در حال اتصال به سرور …"_s, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ConnectionTrial trial = TryServerConnection(settings);
    QApplication::restoreOverrideCursor();
    // Only Reached counts as good; NoCatalog, LoginRefused and any other outcome are shown in red.
    showOutcome(trial.message, trial.outcome == ConnectionOutcome::Reached, trial.detail);
    return trial;
}

void ConnectionSettingsDialog::tryConnection()
{
    const std::optional<db::ServerSettings> s = typedServer();
    if (!s)
        return;
    const ConnectionTrial trial = attempt(*s);
    // A refused log-in sends the keyboard to the password box, the field most likely to be wrong.
    if (trial.outcome == ConnectionOutcome::LoginRefused)
        m_password->setFocus();
    // Only NoCatalog goes further, and only if the user agrees to create the catalog; every other
    // outcome ends here with its message shown.
    if (trial.outcome != ConnectionOutcome::NoCatalog ||
        !ui::Prompt::current().confirm(CreateCatalogQuestion(*s)))
        return;
    // The success text replaces the red NoCatalog message only when the creation runs through
    // without failing.
    if (ui::Guarded([&] { CreateServerCatalog(*s); }))
        showOutcome(CatalogCreatedText(*s), true);
}

void ConnectionSettingsDialog::save()
{
    const ConnectionChoice c = choice();
    // Only the server choice is checked and tried; the choice of this computer is saved without
    // any test.
    if (c.onServer) {
        const std::optional<db::ServerSettings> s = typedServer();
        if (!s)
            return;
        // Settings that do not reach the server are kept only when the user says so (the
        // server may be off for now); a missing catalog is made at the next start.
        const ConnectionTrial trial = attempt(*s);
        // Reached and NoCatalog count as usable. Any other outcome needs the user's yes, for
        // example a server that is off gives its message followed by the question whether to save
        // anyway.
        const bool usable =
            trial.outcome == ConnectionOutcome::Reached || trial.outcome == ConnectionOutcome::NoCatalog;
        if (!usable && !ui::Prompt::current().confirm(trial.message + u"\nتنظيمات با اين حال ذخيره شود؟"_s))
            return;
    }
    QString warning;
    // If the save fails, nothing is marked saved and the dialog stays open. A non-empty returned
    // text is a warning shown after a successful save.
    if (!ui::Guarded([&] { warning = SaveConnectionChoice(m_dataFolder, c, m_secrets); }))
        return;
    if (!warning.isEmpty())
        ui::Prompt::current().notice(warning);
    // m_saved must be set before accept, because edit reads it after exec returns.
    m_saved = true;
    accept();
}

// F2 saves from any field. F3 tests only while the server option is checked, matching the disabled
// try button. Esc rejects, and other keys go on to QDialog.
void ConnectionSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        save();
        return;
    case Qt::Key_F3:
        if (m_onServer->isChecked())
            tryConnection();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace shell
