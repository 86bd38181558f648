#pragma once

#include "master/phone_book.h"

#include <QDialog>

#include <functional>

namespace ui {
class AGrid;
}

namespace master::forms {

// "دفترچه تلفن": the contacts in a list. "جديد (F6)" adds one through the one-record dialog,
// "ويرايش (F7)" changes the focused one the same way, "حذف (F8)" deletes it after the question,
// "پرينت (F9)" previews the printed list, "خروج (Esc)" closes.
class PhoneBookDialog final : public QDialog {
    Q_OBJECT
public:
    PhoneBookDialog(const db::Books& books, QString companyName, QString address, QWidget* parent = nullptr);

    ui::AGrid* grid() const { return m_grid; }

    void addContact();
    void editContact();
    void removeContact();
    void print();

    // Where the printed list goes: the preview by default.
    std::function<void(const report::Report&, QWidget* parent)> showReport;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(qint64 telId = 0);
    qint64 focusedTelId() const;

    PhoneBook m_book;
    QString m_companyName;
    QString m_address;
    ui::AGrid* m_grid;
};

} // namespace master::forms
