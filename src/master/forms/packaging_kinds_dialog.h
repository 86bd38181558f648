#pragma once

#include "db/books.h"
#include "master/bonehs.h"

#include <QDialog>

namespace ui {
class AGrid;
}

namespace master::forms {

// The recurring descriptions "بنه ها" (main menu "تعريف بنه", and Enter in the goods receipt's
// description box): the list, "جديد (Ins)" and "ويرايش (F7)" to keep it, Enter or a double click
// to choose one.
class PackagingKindsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PackagingKindsDialog(db::Books books, QWidget* parent = nullptr);

    // The chosen description (empty when the list was closed without a choice) and its BID.
    const QString& chosenText() const { return m_chosenText; }
    int chosenBid() const { return m_chosenBid; }

    ui::AGrid* grid() const { return m_grid; }

    // Shows the list and returns the chosen text.
    static QString choose(const db::Books& books, QWidget* parent);

    // Asks for a description's text ("" when cancelled); a text dialog unless replaced (tests).
    std::function<QString(QWidget* parent, const QString& current)> askText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(int bid = 0);
    void chooseRow(int row);
    void addBoneh();
    void editBoneh();

    Bonehs m_bonehs;
    ui::AGrid* m_grid;
    QString m_chosenText;
    int m_chosenBid = 0;
};

} // namespace master::forms
