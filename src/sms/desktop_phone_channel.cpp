/*
 * Sends SMS through a phone paired over KDE Connect by running kdeconnect-cli as a child process.
 * open finds the program on the settings' search path and picks the first device the tool lists as
 * available. send passes each message to that device. runProgram wraps each call with a time limit
 * and collects the exit code and output, and those results decide whether a message counts as
 * sent, refused or uncertain.
 */
#include "sms/desktop_phone_channel.h"

#include <QProcess>
#include <QStandardPaths>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

// The result of one process call. started false means the process never launched; finished false
// means the time limit passed.
struct Run {
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess p;
    p.start(program, arguments);
    Run r;
    if (!p.waitForStarted(timeoutMs))
        return r;
    r.started = true;
    r.finished = p.waitForFinished(timeoutMs);
    // On timeout the process is killed and given up to a second to end, so the child does not
    // outlive the call.
    if (!r.finished) {
        p.kill();
        p.waitForFinished(1000);
    }
    // A crashed or killed process reports -1, like one that never started.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

} // namespace

QString desktopPhoneMissingText()
{
    return u"برنامه KDE Connect (kdeconnect-cli) نصب نيست؛ آن را نصب و گوشي را با آن جفت کنيد"_s;
}

QString noPairedPhoneText()
{
    return u"هيچ گوشي جفت شده اي از طريق KDE Connect در دسترس نيست"_s;
}

DesktopPhoneChannel::DesktopPhoneChannel(SmsSettings settings) : m_settings(std::move(settings)) {}

std::optional<QString> DesktopPhoneChannel::open()
{
    m_program = QStandardPaths::findExecutable(u"kdeconnect-cli"_s, m_settings.searchPath);
    if (m_program.isEmpty())
        return desktopPhoneMissingText();
    const Run list = runProgram(m_program, {u"--list-available"_s, u"--id-only"_s}, m_settings.timeoutMs);
    if (!list.finished || list.exitCode != 0)
        return noPairedPhoneText() + (list.err.isEmpty() ? QString() : u" ("_s + list.err + u')');
    const QStringList devices = list.out.split(u'\n', Qt::SkipEmptyParts);
    if (devices.isEmpty() || devices.first().trimmed().isEmpty())
        return noPairedPhoneText();
    m_device = devices.first().trimmed();
    return std::nullopt;
}

SendOutcome DesktopPhoneChannel::send(const QueuedMessage& m)
{
    // A message built for a pattern code is refused, since this channel only hands over plain
    // text.
    if (!m.patternCode.isEmpty())
        return SendOutcome::refused(u"اين پيامک براي ارسال با پترن ساخته شده است"_s);
    QString text = m.text;
    text.replace(u"\r\n"_s, u"\n"_s);
    const Run r =
        runProgram(m_program, {u"--device"_s, m_device, u"--destination"_s, m.mobile, u"--send-sms"_s, text},
                   m_settings.timeoutMs);
    if (!r.started)
        return SendOutcome::refused(desktopPhoneMissingText());
    // A call that timed out may already have handed the message to the phone, so it counts as
    // uncertain rather than refused.
    if (!r.finished)
        return SendOutcome::uncertain(u"kdeconnect-cli پاسخ نداد"_s);
    if (r.exitCode != 0)
        return SendOutcome::refused(r.err.isEmpty() ? u"kdeconnect-cli پيامک را نپذيرفت"_s : r.err);
    return SendOutcome::sent();
}

} // namespace sms
