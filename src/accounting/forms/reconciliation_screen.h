#pragma once

#include "accounting/reconciliation.h"

#include <QDialog>

class QPlainTextEdit;

namespace accounting::forms {

// "استخراج مغايرت حساب": what the checks of the books found, one sentence a line, right to left
// and read-only. The checks run once, when the screen is made; Esc closes it.
class ReconciliationScreen final : public QDialog {
    Q_OBJECT
public:
    explicit ReconciliationScreen(const db::Books& books, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return m_text; }
    const ReconciliationResult& result() const { return m_result; }

private:
    ReconciliationResult m_result;
    QPlainTextEdit* m_text;
};

} // namespace accounting::forms
