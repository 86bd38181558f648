#pragma once

#include "db/books.h"
#include "db/row_source.h"
#include "master/user_message.h"
#include "report/report.h"

#include <QString>

#include <memory>
#include <optional>

namespace master {

// One contact of the phone book.
struct PhoneContact {
    qint64 telId = 0; // 0 for a contact not stored yet
    QString family, name, telNo, telNo2, jobTel, mobile, address;
};

// The outcome of storing a contact.
struct PhoneSaveResult {
    bool saved = false;
    UserMessage message;
    qint64 telId = 0;
};

// The office's phone book "دفترچه تلفن" (`ac_t_nn$Tel`), shared by every fiscal year.
class PhoneBook {
public:
    explicit PhoneBook(db::Books books);

    // The contacts in the order they were made, with every field by its column name.
    std::unique_ptr<db::RowSource> list() const;
    std::optional<PhoneContact> find(qint64 telId) const;

    // A new contact; one without family name and name is refused.
    PhoneSaveResult add(const PhoneContact& contact);
    // Writes the contact over the row with its TelId, or adds it when there is none.
    PhoneSaveResult save(const PhoneContact& contact);
    // Deletes the contact with that TelId only.
    void remove(qint64 telId);

    static QString removeQuestion(); // "آيا مايل به حذف اين شماره هستيد؟"

    // The printed list: one line per contact by family name, "نام خانوادگي - نام", "تلفن",
    // "موبايل", "تلفن محل کار", "تلفن دوم".
    report::Report printedList(const QString& companyName, const QString& address = {}) const;

private:
    PhoneSaveResult write(const PhoneContact& contact, bool update);

    db::Books m_books;
};

} // namespace master
