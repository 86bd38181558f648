#pragma once

#include "ui/agrid_look.h"

#include <QPushButton>

#include <array>

class QCheckBox;
class QGridLayout;

namespace ui {

// Opens the colour dialog on `current`: the colour chosen, or `current` when it was cancelled.
QColor AskColour(QWidget* parent, const QColor& current);

// A button that shows a colour; a click opens the colour dialog on it. An invalid colour (the
// grid's own) is drawn crossed out.
class ColourSwatch : public QPushButton {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

signals:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

// A few rows of a grid drawn in a look: the header, then a normal, the focused, a selected, an
// incomplete and an extra-colour row, each in the colours the grid would give it.
class GridLookSample : public QWidget {
public:
    enum Line { Normal, Focused, Selected, Incomplete, Extra, LineCount };

    explicit GridLookSample(QWidget* parent = nullptr);
    void setLook(const AGridLook& look, const QFont& headerFont, const QFont& cellFont);
    // Text and background of a line under the look's switches.
    static std::pair<QColor, QColor> lineColours(const AGridLook& look, Line line);
    // Where a line is drawn (the header is line -1).
    QRect lineRect(int line) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AGridLook m_look;
    QFont m_headerFont;
    QFont m_cellFont;
};

// The colours, colour switches and fonts of a grid's look, with its sample redrawn at each
// change: text and background of the header, of normal cells and of the focused, selected,
// incomplete and extra-colour rows (the last four each with a switch that turns it on), and a
// sample of the header font and of the cell font (name(style letters)size) that opens the font
// dialog when clicked.
class GridLookPanel : public QWidget {
    Q_OBJECT
public:
    enum Kind { Header, Cells, Focused, Selected, Incomplete, Extra, KindCount };

    // `headerFont` and `cellFont`: the fonts the grid shows now (its own unless the look has some).
    GridLookPanel(const AGridLook& look, const QFont& headerFont, const QFont& cellFont,
                  QWidget* parent = nullptr);

    // The look as the user left it; a font picked here is kept with it.
    AGridLook look() const { return m_look; }

    ColourSwatch* foreSwatch(Kind kind) const { return m_fore.at(kind); }
    ColourSwatch* backSwatch(Kind kind) const { return m_back.at(kind); }
    // The switches of a kind; none for the header and normal cells.
    QCheckBox* foreSwitch(Kind kind) const { return m_foreOn.at(kind); }
    QCheckBox* backSwitch(Kind kind) const { return m_backOn.at(kind); }
    QPushButton* headerFontSample() const { return m_headerFont; }
    QPushButton* cellFontSample() const { return m_cellFont; }
    GridLookSample* sample() const { return m_sample; }

private:
    void addKind(Kind kind, QGridLayout* grid);
    void chooseFont(bool header);
    void showSamples();

    AGridLook m_look;
    QFont m_shownHeaderFont;
    QFont m_shownCellFont;
    std::array<ColourSwatch*, KindCount> m_fore{};
    std::array<ColourSwatch*, KindCount> m_back{};
    std::array<QCheckBox*, KindCount> m_foreOn{};
    std::array<QCheckBox*, KindCount> m_backOn{};
    QPushButton* m_headerFont;
    QPushButton* m_cellFont;
    GridLookSample* m_sample;
};

} // namespace ui
