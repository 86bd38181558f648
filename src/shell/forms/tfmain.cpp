/*
 * Builds the main window with an MDI area as the central widget, where child screens open.
 */
#include "shell/forms/tfmain.h"

#include <QMdiArea>

namespace shell {

TFMain::TFMain(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("فرم اصلی"));
    setCentralWidget(m_area);
    resize(1024, 700);
}

} // namespace shell
