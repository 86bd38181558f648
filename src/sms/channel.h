#pragma once

#include "sms/sms_queue.h"
#include "sms/sms_settings.h"

#include <QString>

#include <memory>
#include <optional>

namespace sms {

// What became of one message handed to a channel.
struct SendOutcome {
    enum class Kind {
        Sent,      // taken; `text` is the channel's answer (a batch number …)
        Refused,   // certainly not sent; a later run may try again
        Uncertain, // the request went out but no answer came: never sent again by itself
    };
    Kind kind = Kind::Sent;
    QString text;
    bool stopRun = false; // the channel cannot go on with the next message

    static SendOutcome sent(const QString& text = {}) { return {Kind::Sent, text, false}; }
    static SendOutcome refused(const QString& text, bool stop = false) { return {Kind::Refused, text, stop}; }
    static SendOutcome uncertain(const QString& text, bool stop = false)
    {
        return {Kind::Uncertain, text, stop};
    }
};

// One way of delivering messages. Used on the delivery thread only: it blocks while it talks to
// its peer.
class Channel {
public:
    virtual ~Channel() = default;
    // Before the first message (checks the account, finds the phone). An error text stops the run.
    virtual std::optional<QString> open() { return std::nullopt; }
    virtual SendOutcome send(const QueuedMessage& message) = 0;
    // Waited between two messages.
    virtual int pauseMs() const { return 0; }
};

std::unique_ptr<Channel> makeChannel(const SmsSettings& settings);

} // namespace sms
