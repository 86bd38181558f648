#pragma once

#include <QMainWindow>

class QMdiArea;

namespace shell {

// The main window "فرم اصلی": menus, tool bars and status bar around the area where
// every screen of the program opens as a child window.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);

    QMdiArea* workArea() const { return m_area; }

private:
    QMdiArea* m_area;
};

} // namespace shell
