/*
 * Keeps secrets in a QHash that the const interface still changes through a mutable member. A
 * store built with works false refuses every write with a message and reads nothing. values()
 * exposes the map so a test can check what was written.
 */
#pragma once

#include "sms/secret_store.h"

#include <QHash>

namespace testsupport {

// A secret store in memory, or one that refuses like a desktop without a store.
class MemorySecretStore final : public sms::SecretStore {
public:
    explicit MemorySecretStore(bool works = true) : m_works(works) {}

    bool write(const QString& key, const QString& value, QString* error) const override
    {
        if (!m_works) {
            if (error)
                *error = QStringLiteral("no secret service");
            return false;
        }
        m_values.insert(key, value);
        return true;
    }
    std::optional<QString> read(const QString& key) const override
    {
        if (!m_works || !m_values.contains(key))
            return std::nullopt;
        return m_values.value(key);
    }
    // Remove ignores m_works. A refusing store never holds a value, so remove returns false there.
    bool remove(const QString& key) const override { return m_values.remove(key) > 0; }

    const QHash<QString, QString>& values() const { return m_values; }

private:
    bool m_works;
    mutable QHash<QString, QString> m_values;
};

} // namespace testsupport
