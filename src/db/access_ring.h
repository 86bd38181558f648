#pragma once

#include <QString>

#include <array>

namespace db {

// What happened on a connection since a slot was handed out.
struct AccessMethod {
    bool Select = false;
    bool Update = false;
    bool Delete = false;
    bool Insert = false;
};

// The change-flag ring: ten slots handed out in turn (1, 2, …, 10, 1, …). Every opened query sets
// Select in all slots, every executed Update/Delete/Insert its flag, so the holder of a slot can
// tell whether anything was read or changed since it took its number. One ring per connection:
// a worker thread with its own connection never disturbs the screens' ring.
class AccessRing {
public:
    static constexpr int Slots = 10;

    int getAccessCode();
    AccessMethod getLastAccess(int code) const; // all false for a number outside 1..10

    void noteSelect();
    void noteStatement(const QString& sql); // looks at the statement's first word

private:
    std::array<AccessMethod, Slots> m_slots{};
    int m_last = 0;
};

} // namespace db
