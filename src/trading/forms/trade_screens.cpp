/*
 * Helpers shared by the trade screens: finding which of the screens checked by TradeScreenRefusal
 * are visible now, asking before one opens, a key-list pop-up, guarded commands and a printer
 * chooser. MayOpenTradeScreen builds on OpenTradeScreensNow, which scans every widget of the
 * application, so its answer holds only at the moment of the call.
 */
#include "trading/forms/trade_screens.h"

#include "ui/command_guard.h"
#include "ui/prompt.h"

#include "report/forms/report_preview.h"

#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <memory>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

bool isScreen(const QWidget* w, const QString& className)
{
    const QString objectName = w->objectName();
    // A widget matches by its object name, by that name without its first letter, or by a class
    // name ending in it; for "TFDirectSale", both "TFDirectSale" and "FDirectSale" count.
    return objectName == className || objectName == className.mid(1) ||
           QString::fromLatin1(w->metaObject()->className()).endsWith(className);
}

} // namespace

OpenTradeScreens OpenTradeScreensNow()
{
    OpenTradeScreens open;
    for (const QWidget* w : QApplication::allWidgets()) {
        // Hidden widgets are skipped, so a screen that is closed but not yet destroyed does not
        // count as open.
        if (!w->isVisible())
            continue;
        // Because of the else-if chain, a widget sets at most one flag, the first name it matches.
        if (isScreen(w, u"TFDirectSale"_s))
            open.directSale = true;
        else if (isScreen(w, u"TFFCity"_s))
            open.outOfTown = true;
        else if (isScreen(w, u"TFResidBar"_s))
            open.receipt = true;
    }
    return open;
}

bool MayOpenTradeScreen(TradeScreen opening)
{
    const QString refusal = TradeScreenRefusal(opening, OpenTradeScreensNow());
    // An empty refusal text means the screen may open.
    if (refusal.isEmpty())
        return true;
    ui::Prompt::current().notice(refusal);
    return false;
}

void ShowKeyList(QWidget* screen, const QStringList& keys)
{
    QMenu menu(screen);
    for (const QString& key : keys)
        menu.addAction(key);
    // exec blocks until an item is picked or the menu is dismissed; the picked item is not used.
    menu.exec(screen->mapToGlobal(screen->rect().center()));
}

bool RunCommand(const std::function<void()>& command)
{
    return ui::Guarded(command);
}

std::function<bool(const report::Report&)> ChoosePrinter(QWidget* parent)
{
    // The printer is held by a shared pointer, so it outlives this function inside the returned
    // callable and keeps the choices made in the dialog for each later print.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return [printer](const report::Report& sheet) { return report::printReport(sheet, *printer); };
}

} // namespace trading::forms
