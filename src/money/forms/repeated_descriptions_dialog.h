#pragma once

#include "db/books.h"
#include "money/repeated_descriptions.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace ui {
class AGrid;
}

namespace money::forms {

// "شرح جديد": one box "شرح جديد:" with "تاييد" and "لغو". Also used to change a description.
class NewDescriptionDialog final : public QDialog {
    Q_OBJECT
public:
    explicit NewDescriptionDialog(const QString& text = {}, QWidget* parent = nullptr);
    QString text() const;
    QLineEdit* edit() const { return m_edit; }

    // The typed text, or empty when cancelled.
    static QString ask(QWidget* parent, const QString& current);

private:
    QLineEdit* m_edit;
};

// "شرحهاي تکراري": the repeated descriptions of the receipts-and-payments grid. Enter or a
// double click hands the row's text back; "جديد (Ins)" adds one, "ويرايش (F7)" changes the
// current one, "حذف رديف (F5)" deletes it after asking.
class RepeatedDescriptionsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RepeatedDescriptionsDialog(db::Books books, QWidget* parent = nullptr);

    const QString& chosenText() const { return m_chosen; }
    ui::AGrid* grid() const { return m_grid; }

    // Asks for a description's text ("" when cancelled); NewDescriptionDialog unless replaced (tests).
    std::function<QString(QWidget* parent, const QString& current)> askText = NewDescriptionDialog::ask;

    // Shows the list and returns the chosen text (empty when closed without a choice).
    static QString choose(const db::Books& books, QWidget* parent);

    void addSharh();
    void editSharh();
    void deleteSharh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(const QString& current = {});
    void chooseRow(int row);
    int currentId() const;

    RepeatedDescriptions m_list;
    ui::AGrid* m_grid;
    QString m_chosen;
};

} // namespace money::forms
