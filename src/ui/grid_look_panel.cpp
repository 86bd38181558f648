/*
 * Builds the editor for a grid look: for each row kind, a colour swatch for text and one for
 * background, a check box beside the kinds that have a switch, two font buttons and a sample
 * drawing. Every swatch, switch and font choice writes straight into the panel's own copy m_look,
 * then calls showSamples. showSamples relabels the font buttons and passes the look and the shown
 * fonts to GridLookSample. The sample colours its lines through MarkedForeColor/MarkedBackColor
 * plus a focus overlay, so each change shows at once.
 */
#include "ui/grid_look_panel.h"

#include "foundation/number_text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// Where each kind of colour lives in the look; no switch for the header and normal cells.
struct KindFields {
    QString caption;
    // Member pointers into AGridLook let one table serve both the reading and the writing of each
    // kind's colours.
    QColor AGridLook::*fore;
    QColor AGridLook::*back;
    // These are null for the header and for normal cells, and for those kinds addKind makes no
    // check box.
    bool AGridLook::*foreOn;
    bool AGridLook::*backOn;
};

const KindFields& fieldsOf(GridLookPanel::Kind kind)
{
    // The array is indexed by Kind, so its entries must stay in enum order; at() throws
    // std::out_of_range for KindCount or beyond.
    static const std::array<KindFields, GridLookPanel::KindCount> fields{{
        {u"سر ستون"_s, &AGridLook::FixedForeColor, &AGridLook::FixedBackColor, nullptr, nullptr},
        {u"سطرهاي عادي"_s, &AGridLook::GridForeColor, &AGridLook::GridBackColor, nullptr, nullptr},
        {u"سطر جاري"_s, &AGridLook::FocusedForeColor, &AGridLook::FocusedBackColor,
         &AGridLook::ActiveFocusedForeColor, &AGridLook::ActiveFocusedBackColor},
        {u"سطرهاي انتخابي"_s, &AGridLook::SelectedForeColor, &AGridLook::SelectedBackColor,
         &AGridLook::ActiveSelectedForeColor, &AGridLook::ActiveSelectedBackColor},
        {u"سطرهاي ناقص"_s, &AGridLook::NecessaryForeColor, &AGridLook::NecessaryBackColor,
         &AGridLook::ActiveNecessaryForeColor, &AGridLook::ActiveNecessaryBackColor},
        {u"سطرهاي رنگي"_s, &AGridLook::ExtraForeColor, &AGridLook::ExtraBackColor,
         &AGridLook::ActiveExtraForeColor, &AGridLook::ActiveExtraBackColor},
    }};
    return fields.at(kind);
}

// Height of each sample line in pixels. The header is line -1 at the top, so line n begins at
// (n+1)*22.
const int SampleRowHeight = 22;

} // namespace

QColor AskColour(QWidget* parent, const QColor& current)
{
    // An invalid current colour opens the dialog on white. A cancel makes getColor return an
    // invalid colour, which is mapped back to current.
    const QColor chosen = QColorDialog::getColor(current.isValid() ? current : QColor(Qt::white), parent,
                                                 u"رنگ"_s, QColorDialog::DontUseNativeDialog);
    return chosen.isValid() ? chosen : current;
}

// ---------------------------------------------------------------- ColourSwatch

ColourSwatch::ColourSwatch(QWidget* parent) : QPushButton(parent)
{
    // Not auto-default, so a focused swatch does not become the dialog's default button for Enter.
    setAutoDefault(false);
    setFixedSize(48, 22);
    // The result passes through setColour, so a cancelled dialog, which returns the same colour,
    // emits nothing.
    connect(this, &QPushButton::clicked, this, [this] { setColour(AskColour(this, m_colour)); });
}

void ColourSwatch::setColour(const QColor& colour)
{
    // An equal colour returns early with no repaint and no colourChanged, so setting the same
    // colour again does not redraw the panel's sample.
    if (colour == m_colour)
        return;
    m_colour = colour;
    setToolTip(colour.isValid() ? colour.name() : QString());
    update();
    emit colourChanged(colour);
}

void ColourSwatch::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    // The frame is inset 5 pixels on each side, so on the fixed 48x22 button it measures 38x12.
    const QRect inner = rect().adjusted(5, 5, -5, -5);
    p.setPen(Qt::black);
    if (m_colour.isValid()) {
        p.fillRect(inner, m_colour);
        p.drawRect(inner);
    } else {
        p.drawRect(inner);
        p.drawLine(inner.topLeft(), inner.bottomRight());
    }
}

// ---------------------------------------------------------------- GridLookSample

GridLookSample::GridLookSample(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"LookSample"_s);
    // The minimum size comes from sizeHint: 240 wide, and six lines of 22 plus 1 gives 133 high.
    setMinimumSize(sizeHint());
}

void GridLookSample::setLook(const AGridLook& look, const QFont& headerFont, const QFont& cellFont)
{
    m_look = look;
    m_headerFont = headerFont;
    m_cellFont = cellFont;
    update();
}

std::pair<QColor, QColor> GridLookSample::lineColours(const AGridLook& look, Line line)
{
    // Normal and Focused set no mark; the other lines set the one mark the grid would set for such
    // a row. Both colours are then asked for with an invalid default.
    RowMarks marks;
    marks.selected = line == Selected;
    marks.incomplete = line == Incomplete;
    marks.extra = line == Extra;
    QColor fore = MarkedForeColor(look, marks, QColor());
    QColor back = MarkedBackColor(look, marks, QColor());
    // Each focus colour replaces its colour only when its own switch is on. With
    // ActiveFocusedBackColor off, the focused line keeps the background computed above.
    if (line == Focused) { // laid over the row's own colours, as the grid draws it
        if (look.ActiveFocusedForeColor)
            fore = look.FocusedForeColor;
        if (look.ActiveFocusedBackColor)
            back = look.FocusedBackColor;
    }
    return {fore, back};
}

QRect GridLookSample::lineRect(int line) const
{
    return {0, (line + 1) * SampleRowHeight, width(), SampleRowHeight};
}

QSize GridLookSample::sizeHint() const
{
    return {240, (LineCount + 1) * SampleRowHeight + 1};
}

void GridLookSample::paintEvent(QPaintEvent*)
{
    // These texts are indexed by Line, so they must stay in the order Normal, Focused, Selected,
    // Incomplete, Extra.
    static const QStringList texts{u"سطر عادي"_s, u"سطر جاري"_s, u"سطر انتخابي"_s, u"سطر ناقص"_s,
                                   u"سطر رنگي"_s};
    QPainter p(this);
    // The amount takes the left third of the width (80 pixels on 240), and the text fills the rest
    // up to a 5-pixel right margin.
    const int amountWidth = width() / 3;
    // Right to left: the description on the right, the amount on the left.
    const auto drawLine = [&](const QRect& r, const QColor& fore, const QColor& back, const QString& text,
                              const QString& amount) {
        p.fillRect(r, back);
        p.setPen(fore);
        const QRect amountRect(r.left(), r.top(), amountWidth, r.height());
        const QRect textRect = r.adjusted(amountWidth, 0, -5, 0);
        p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, text);
        p.drawText(amountRect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, amount);
        p.setPen(Qt::gray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawLine(amountRect.topRight(), amountRect.bottomRight());
    };
    p.setFont(m_headerFont);
    drawLine(lineRect(-1), m_look.FixedForeColor, m_look.FixedBackColor, u"شرح"_s, u"مبلغ"_s);
    p.setFont(m_cellFont);
    for (int line = 0; line < LineCount; ++line) {
        const auto [fore, back] = lineColours(m_look, Line(line));
        // The sample amounts are (line+1)*1,250,000: 1,250,000 for Normal up to 6,250,000 for
        // Extra, with thousands grouped by GroupThousands.
        drawLine(lineRect(line), fore, back, texts.at(line),
                 foundation::GroupThousands(QString::number((line + 1) * 1'250'000)));
    }
}

// ---------------------------------------------------------------- GridLookPanel

GridLookPanel::GridLookPanel(const AGridLook& look, const QFont& headerFont, const QFont& cellFont,
                             QWidget* parent)
    : QWidget(parent), m_look(look), m_shownHeaderFont(look.hasFixFont ? look.FixFont : headerFont),
      m_shownCellFont(look.hasFont ? look.Font : cellFont)
{
    // Before this body runs, the shown fonts start as the look's own fonts when it has them, else
    // as the grid's current fonts. hasFixFont and hasFont in m_look stay as given until a font is
    // picked.
    auto* colours = new QGroupBox(u"رنگها"_s, this);
    auto* grid = new QGridLayout(colours);
    // Row 0 holds the captions, each spanning two grid columns (swatch plus switch): columns 1-2
    // for text, 3-4 for background.
    grid->addWidget(new QLabel(u"رنگ متن"_s, colours), 0, 1, 1, 2);
    grid->addWidget(new QLabel(u"رنگ زمينه"_s, colours), 0, 3, 1, 2);
    for (int kind = 0; kind < KindCount; ++kind)
        addKind(Kind(kind), grid);

    m_headerFont = new QPushButton(this);
    m_headerFont->setObjectName(u"FixFontSample"_s);
    m_cellFont = new QPushButton(this);
    m_cellFont->setObjectName(u"GridFontSample"_s);
    for (QPushButton* b : {m_headerFont, m_cellFont})
        b->setAutoDefault(false);
    connect(m_headerFont, &QPushButton::clicked, this, [this] { chooseFont(true); });
    connect(m_cellFont, &QPushButton::clicked, this, [this] { chooseFont(false); });
    auto* fonts = new QGridLayout;
    fonts->addWidget(new QLabel(u"فونت سر ستون:"_s, this), 0, 0);
    fonts->addWidget(m_headerFont, 0, 1);
    fonts->addWidget(new QLabel(u"فونت جدول:"_s, this), 1, 0);
    fonts->addWidget(m_cellFont, 1, 1);

    m_sample = new GridLookSample(this);
    auto* right = new QVBoxLayout;
    right->addLayout(fonts);
    right->addWidget(m_sample);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(colours);
    layout->addLayout(right, 1);
    // Sets the font buttons and the sample once; the swatches and switches already got their
    // values in addKind.
    showSamples();
}

// Kind k goes on grid row k+1, under the captions. The lambda stores the new widgets into the
// panel's arrays by reference. For the header and normal cells the switch entries stay null.
void GridLookPanel::addKind(Kind kind, QGridLayout* grid)
{
    const KindFields& f = fieldsOf(kind);
    const int line = kind + 1;
    grid->addWidget(new QLabel(f.caption, grid->parentWidget()), line, 0);
    const auto swatch = [&](QColor AGridLook::*member, bool AGridLook::*on, int col, ColourSwatch*& made,
                            QCheckBox*& madeSwitch) {
        made = new ColourSwatch(grid->parentWidget());
        // The colour is set before the connect below, so this first value does not flow back into
        // m_look.
        made->setColour(m_look.*member);
        // The member pointer is captured by value, because the lambda outlives addKind.
        connect(made, &ColourSwatch::colourChanged, this, [this, member](const QColor& c) {
            m_look.*member = c;
            showSamples();
        });
        grid->addWidget(made, line, col);
        if (!on)
            return;
        madeSwitch = new QCheckBox(u"فعال"_s, grid->parentWidget());
        madeSwitch->setChecked(m_look.*on);
        connect(madeSwitch, &QCheckBox::toggled, this, [this, on](bool checked) {
            m_look.*on = checked;
            showSamples();
        });
        grid->addWidget(madeSwitch, line, col + 1);
    };
    swatch(f.fore, f.foreOn, 1, m_fore[kind], m_foreOn[kind]);
    swatch(f.back, f.backOn, 3, m_back[kind], m_backOn[kind]);
}

void GridLookPanel::chooseFont(bool header)
{
    QFont& shown = header ? m_shownHeaderFont : m_shownCellFont;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, shown, this, header ? u"فونت سر ستون"_s : u"فونت جدول"_s,
                                              QFontDialog::DontUseNativeDialog);
    // A cancelled dialog changes nothing.
    if (!ok)
        return;
    shown = chosen;
    // A picked font also sets the look's has-flag, so look() carries it even when it equals the
    // font the grid already uses.
    if (header) {
        m_look.FixFont = chosen;
        m_look.hasFixFont = true;
    } else {
        m_look.Font = chosen;
        m_look.hasFont = true;
    }
    showSamples();
}

// The samples show what the user chose so far: the font texts in their own fonts, the rows in
// the colours and fonts of the look.
void GridLookPanel::showSamples()
{
    m_headerFont->setText(FontSampleText(m_shownHeaderFont));
    m_headerFont->setFont(m_shownHeaderFont);
    m_cellFont->setText(FontSampleText(m_shownCellFont));
    m_cellFont->setFont(m_shownCellFont);
    m_sample->setLook(m_look, m_shownHeaderFont, m_shownCellFont);
}

} // namespace ui
