#pragma once

#include "ui/aform.h"

class QPushButton;

namespace ui {
class AGrid;
}

namespace trading::forms {

// "حق العمل صفر": the waybills whose commission percentage is 0. "ديدن بارنامه (F2)", Enter or a
// double click on a row asks for the goods receipt of that waybill; "خروج (Esc)" closes.
class ZeroCommissionDialog final : public ui::AForm {
    Q_OBJECT
public:
    explicit ZeroCommissionDialog(ui::FormContext context, QWidget* parent = nullptr);

    ui::AGrid* grid() const { return m_grid; }
    QPushButton* openButton() const { return m_open; }

    // Reads the list again.
    void reload();
    // The waybill of the focused row, 0 when there is none.
    int currentLadingNo() const;
    // "ديدن بارنامه (F2)".
    void openCurrent();

signals:
    // The goods receipt should show this waybill.
    void openReceipt(int ladingNo);

private:
    ui::AGrid* m_grid;
    QPushButton* m_open;
};

} // namespace trading::forms
