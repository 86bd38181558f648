#pragma once

#include <QString>

namespace shell {

// What the status bar shows: due cheques, the cash box and the safe, the year and the day.
struct StatusFigures {
    int dueReceivedCheques = 0;
    int dueIssuedCheques = 0;
    qint64 cashBalance = 0; // whole currency units
    qint64 safeBalance = 0;
    QString yearSuffix;
    QString workingDate;
};

struct StatusBarTexts {
    QString panel0; // due received cheques
    QString panel1; // due issued cheques
    QString panel2; // cash box and safe
    QString panel3; // fiscal year and day
};

StatusBarTexts StatusTexts(const StatusFigures& figures);

// Panel widths for a status bar `width` pixels wide, panel 0 first.
struct StatusPanelWidths {
    int w0, w1, w2, w3;
};
StatusPanelWidths StatusWidths(int width);

} // namespace shell
