#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QPushButton;
class QWidget;

namespace ui {

// The caption marks that make a button answer a key: "(F2)" or "ذخيره" for F2, "(Esc)" or "خروج"
// for Escape, "PgDwn"/"PD" for Page Up and "PgUp"/"PU" for Page Down (the old captions have them
// the other way round), "(+)" or "انتخاب" for the minus key. Empty for other keys.
QStringList FunctionKeyMarks(int key);

// The first push button of the form, searched depth first in child order, whose caption carries
// a mark of the key; nullptr when none does.
QPushButton* FindShortcutButton(QWidget* form, int key);

// Presses that button when it is enabled and visible (it takes the focus first, so the field
// being left is checked as usual). True when a button answered the key, pressed or not: the key
// then goes no further.
bool PressShortcutButton(QWidget* form, int key);

// The application-wide function-key hook the main window installs on the application: a key
// press without Ctrl or Alt, while one of the program's forms (AForm) is active and no pop-up is
// open, presses that form's button for the key and is swallowed.
class FunctionKeyDispatcher final : public QObject {
    Q_OBJECT
public:
    // `activeForm` names the form keys go to; by default the active child window of the active
    // main window, or the active window itself.
    explicit FunctionKeyDispatcher(std::function<QWidget*()> activeForm = {}, QObject* parent = nullptr);

    static QWidget* defaultActiveForm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QWidget*()> m_activeForm;
};

} // namespace ui
