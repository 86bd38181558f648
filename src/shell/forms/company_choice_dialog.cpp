/*
 * Lets the user pick the company database to open at log-on, writing each selection into the
 * program state's companyDb. m_dbNames runs parallel to the combo's items, so a combo index maps
 * to a DBName. Construction builds the layout, asks the catalog to prepare (announcing success
 * when it reports true), then fills the list. Delete and add change the catalog and refill the
 * list; restore and connection settings go to callbacks set from outside. Function keys route to
 * these actions.
 */
#include "shell/forms/company_choice_dialog.h"

#include "foundation/format_settings.h"
#include "foundation/host_tools.h"
#include "session/program_state.h"
#include "shell/company_catalog.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace shell {

CompanyChoiceDialog::CompanyChoiceDialog(session::ProgramState& state, CompanyCatalog& catalog,
                                         QWidget* parent)
    : QDialog(parent), m_state(state), m_catalog(catalog), m_list(new QComboBox(this)),
      m_ok(new QPushButton(QStringLiteral("تائيـد "), this)),
      m_cancel(new QPushButton(QStringLiteral("لغـو "), this)),
      m_new(new QPushButton(QStringLiteral("دفتر جديد"), this)),
      m_connection(new QPushButton(QStringLiteral("تنظيمات اتصال (F3)"), this))
{
    setObjectName(QStringLiteral("FSelectDB"));
    setWindowTitle(QStringLiteral(
        "       نرم افزار کلواران                                                 انتخاب دفتر"));
    m_list->setObjectName(QStringLiteral("cmbDB"));
    m_list->setEditable(false);
    m_list->setMinimumWidth(280);
    m_ok->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral(" نام دفتر :  "), this), 0, 0);
    grid->addWidget(m_list, 0, 1, 1, 3);
    grid->addWidget(m_new, 1, 1);
    grid->addWidget(m_ok, 1, 2);
    grid->addWidget(m_cancel, 1, 3);
    grid->addWidget(m_connection, 2, 1, 1, 3);
    m_connection->setAutoDefault(false);
    m_connection->hide();
    // At least 460 by 120, growing with the content; this is recomputed once the connection
    // button's visibility changes.
    setFixedSize(sizeHint().expandedTo(QSize(460, 120)));

    m_askName = [this] {
        return QInputDialog::getText(this, QStringLiteral("دفتر جديد"), QStringLiteral(" نام دفتر :  "));
    };
    connect(m_list, &QComboBox::currentIndexChanged, this, &CompanyChoiceDialog::selected);
    connect(m_ok, &QPushButton::clicked, this, [this] { ui::Guarded([this] { confirm(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_new, &QPushButton::clicked, this, [this] { ui::Guarded([this] { addCompany(); }); });
    connect(m_connection, &QPushButton::clicked, this, &CompanyChoiceDialog::openConnectionSettings);

    // Company numbers are typed on the keypad; a desktop without the tool keeps its state.
    if (QGuiApplication::platformName() == u"xcb")
        foundation::SetLockKey(foundation::NumLock, true);
    // Cleared first, so an empty catalog leaves no company chosen; refill sets it again through
    // selected().
    m_state.companyDb.clear();
    ui::Guarded([this] {
        if (m_catalog.prepare())
            ui::Prompt::current().showWarning(QStringLiteral("عمليات ساخت دفتر با موفقيت انجام شد"), 2);
    });
    ui::Guarded([this] { refill(); });
}

void CompanyChoiceDialog::refill()
{
    // Blocks currentIndexChanged while the list is rebuilt, so selected() never sees a half-filled
    // list; it is called once at the end.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_dbNames.clear();
    for (const CatalogEntry& e : m_catalog.entries()) {
        m_list->addItem(e.listText());
        m_dbNames.append(e.dbName);
    }
    // The company of the last log-on, else the first.
    const int last = int(m_dbNames.indexOf(m_catalog.lastOpened()));
    // For example, if lastOpened matches the third DBName, index 2 is chosen. With no match and
    // four entries, index 0 is chosen. An empty list gives -1, so companyDb becomes empty.
    m_list->setCurrentIndex(last >= 0 ? last : (m_list->count() > 0 ? 0 : -1));
    selected();
}

void CompanyChoiceDialog::selected()
{
    const int i = m_list->currentIndex();
    // Cancelling keeps the last selection, so the log-on goes on with it.
    m_state.companyDb = (i >= 0 && i < m_dbNames.size()) ? m_dbNames.at(i) : QString();
}

void CompanyChoiceDialog::confirm()
{
    foundation::FixFormatSettings();
    m_catalog.trimDisplayNames();
    // Re-reads the current index just before accepting, so companyDb matches the shown item.
    selected();
    accept();
}

void CompanyChoiceDialog::deleteSelected()
{
    const int i = m_list->currentIndex();
    if (i < 0 || i >= m_dbNames.size())
        return;
    const QString title = QStringLiteral("نرم افزار کلواران");
    if (!ui::Prompt::current().confirm(QStringLiteral("آیا مایل به حذف این دفتر هستید؟"), title))
        return;
    if (!ui::Prompt::current().confirm(
            QStringLiteral("اگر اقدام به حذف این دفتر کنید تمام اطلاعات پاک می شود! ادامه می دهید؟"), title))
        return;
    // Index i is only valid before refill rebuilds the list, so the name is read here.
    ui::Guarded([&] { m_catalog.removeCompany(m_dbNames.at(i)); });
    ui::Guarded([this] { refill(); });
}

void CompanyChoiceDialog::addCompany()
{
    const QString name = m_askName ? m_askName().trimmed() : QString();
    if (name.isEmpty())
        return;
    const CatalogEntry made = m_catalog.addCompany(name);
    refill();
    // Signals are no longer blocked after refill, so this change runs selected() and points
    // companyDb at the new company.
    const int i = int(m_dbNames.indexOf(made.dbName));
    if (i >= 0)
        m_list->setCurrentIndex(i);
    ui::Prompt::current().showWarning(QStringLiteral("عمليات ساخت دفتر با موفقيت انجام شد"), 2);
}

void CompanyChoiceDialog::openRestore()
{
    const int i = m_list->currentIndex();
    // With no opener set, F5 does nothing.
    if (!m_openRestore)
        return;
    const QString dbName = i >= 0 && i < m_dbNames.size() ? m_dbNames.at(i) : QString();
    QString display = m_list->currentText();
    // For example, "12 - Shop" gives "Shop". With no dash, indexOf returns -1, so mid(0) keeps the
    // whole text.
    display = display.mid(display.indexOf(u'-') + 1).trimmed();
    m_openRestore(dbName, display);
}

void CompanyChoiceDialog::setConnectionOpener(ConnectionOpener open)
{
    m_openConnection = std::move(open);
    m_connection->setVisible(bool(m_openConnection));
    setFixedSize(sizeHint().expandedTo(QSize(460, 120)));
}

void CompanyChoiceDialog::openConnectionSettings()
{
    // F3 reaches here even when the button is hidden. The dialog stays open unless an opener
    // exists and reports saved settings.
    if (!m_openConnection || !m_openConnection())
        return;
    m_connectionChanged = true;
    // Nothing from the old connection's list may go on to the log-on.
    m_state.companyDb.clear();
    reject();
}

void CompanyChoiceDialog::keyPressEvent(QKeyEvent* event)
{
    auto show = [](const foundation::HostResult& r) {
        // Only a launch that failed and carries a message is shown.
        if (!r.started && !r.message.isEmpty())
            ui::Prompt::current().notice(r.message);
    };
    switch (event->key()) {
    case Qt::Key_F8:
        deleteSelected();
        return;
    case Qt::Key_F5:
        openRestore();
        return;
    case Qt::Key_F3:
        openConnectionSettings();
        return;
    case Qt::Key_F2:
        show(foundation::OpenRegionSettings());
        return;
    case Qt::Key_F4:
        show(foundation::OpenDateTimeSettings());
        return;
    default:
        break;
    }
    // Other keys go to QDialog, so Enter and Escape keep their default-button and reject
    // behaviour.
    QDialog::keyPressEvent(event);
}

} // namespace shell
