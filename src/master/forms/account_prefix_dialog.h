#pragma once

#include <QDialog>

class QPushButton;

namespace ui {
class AEdit;
}

namespace master::forms {

// "اعلام پيش کد": asks the account list's bulk delete for the prefix of the accounts to delete.
class AccountPrefixDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AccountPrefixDialog(QWidget* parent = nullptr);

    // The trimmed prefix after "تاييد (F2)"; empty after "لغو (Esc)".
    const QString& PreCode() const { return m_preCode; }

    // Shows the dialog and returns PreCode.
    static QString ask(QWidget* parent);

private:
    ui::AEdit* m_edit;
    QString m_preCode;
};

} // namespace master::forms
