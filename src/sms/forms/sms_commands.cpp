/*
 * Backs the SMS menu commands: each SmsCommands method opens a screen, a browser page or a network
 * step, using the books and send setup given at construction. The std::function members are preset
 * here and can be replaced. showSelection runs the selection screen modally, openAddress opens a
 * URL and shows the host's message on failure, and runNetwork runs network work off the UI thread.
 * After a balance selection, summaryOnly is written back into the shared params, so the next
 * selection starts from it.
 */
#include "sms/forms/sms_commands.h"

#include "sms/forms/phone_export_window.h"
#include "sms/forms/recipient_selection_screen.h"

#include "accounting/forms/balance_commands.h"
#include "foundation/host_tools.h"
#include "ui/prompt.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

namespace sms::forms {

using namespace Qt::StringLiterals;

bool askRecipientRange(accounting::forms::BalanceCommands& balances, RecipientMode mode,
                       RecipientRequest& request)
{
    using accounting::forms::CreditMode;
    accounting::DailyCreditRequest range;
    if (!balances.askCreditRange(range, mode == RecipientMode::Balances ? CreditMode::SmsBalances
                                                                        : CreditMode::SmsCustomerDay))
        return false;
    request.mode = mode;
    request.range = range.range;
    request.fromDate = range.fromDate;
    request.toDate = range.toDate;
    return true;
}

QString phoneAppPage(const QString& phoneAddress)
{
    // Surrounding spaces are trimmed, and the page is always reached over http at the root path.
    return u"http://"_s + phoneAddress.trimmed() + u"/"_s;
}

namespace {

// nmcli may take seconds: it runs on a thread of its own behind a small busy window, so the
// program keeps drawing and cannot start anything else meanwhile.
NetworkResult runOffTheUiThread(const std::function<NetworkResult()>& work, QWidget* parent)
{
    NetworkResult result;
    QProgressDialog busy(u". . . لطفا صبر کنيد . . . "_s, QString(), 0, 0, parent);
    busy.setWindowModality(Qt::ApplicationModal);
    busy.setMinimumDuration(0);
    // The lambda holds result and work by reference. That holds because this function does not
    // return until thread->wait() has ended the thread.
    QThread* thread = QThread::create([&result, &work] { result = work(); });
    QEventLoop loop;
    // The local event loop keeps the busy window painted and quits when the thread finishes.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    busy.show();
    loop.exec();
    thread->wait();
    // QThread::create gives a thread with no parent, so it is deleted here after the wait.
    delete thread;
    return result;
}

void openOrTell(const QString& address)
{
    const foundation::HostResult r = foundation::openUrl(address);
    if (!r.started && !r.message.isEmpty())
        ui::Prompt::current().notice(r.message);
}

} // namespace

SmsCommands::SmsCommands(db::Books books, SendSetup setup, SmsCommandParams& params, QWidget* parent)
    : network(installationSuffix()), m_books(std::move(books)), m_setup(std::move(setup)), m_params(params),
      m_parent(parent)
{
    showSelection = [](RecipientSelectionScreen& screen) { screen.exec(); };
    openAddress = openOrTell;
    runNetwork = [this](const std::function<NetworkResult()>& work) {
        return runOffTheUiThread(work, m_parent);
    };
}

void SmsCommands::selectRecipients(RecipientMode mode)
{
    RecipientRequest request;
    request.mode = mode;
    // If askRange is unset or cancelled, the command ends without showing the screen.
    if (!askRange || !askRange(mode, request))
        return;
    request.mode = mode;
    RecipientSelectionScreen screen(m_books, request, m_setup, m_params.summaryOnly, m_parent);
    screen.enterMobile = enterMobile;
    screen.openAddress = openAddress;
    showSelection(screen);
    if (mode == RecipientMode::Balances)
        m_params.summaryOnly = screen.summaryOnly();
}

void SmsCommands::freeText()
{
    if (m_setup.settings.phoneAddress.trimmed().isEmpty()) {
        ui::Prompt::current().notice(u"آدرس گوشي (کد IP Mobile) در تنظيمات پيامک وارد نشده است"_s);
        return;
    }
    openAddress(phoneAppPage(m_setup.settings.phoneAddress));
}

void SmsCommands::buyCredit()
{
    openAddress(m_setup.settings.providerAddress);
}

void SmsCommands::reportNetwork(const NetworkResult& result)
{
    if (result.ok)
        ui::Prompt::current().notice(result.message);
    else
        ui::Prompt::current().error(result.message);
}

void SmsCommands::setUpPhoneNetwork()
{
    // The network object is copied into the lambda, so the work on the other thread never touches
    // this object's member.
    const PhoneNetwork net = network;
    reportNetwork(runNetwork([net] { return net.setUp(); }));
}

void SmsCommands::startPhoneNetwork()
{
    const PhoneNetwork net = network;
    reportNetwork(runNetwork([net] { return net.start(); }));
}

void SmsCommands::exportToPhone(const QString& defaultPath)
{
    PhoneExportWindow window(m_books, defaultPath, m_parent);
    window.exec();
}

} // namespace sms::forms
