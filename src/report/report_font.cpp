#include "report/report_font.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QStringList>
#include <QTextLayout>

namespace report {

namespace {

const QString kFallbackFamily = QStringLiteral("Noto Sans Arabic");

// Every Persian letter alone, at the start, in the middle and at the end of a word, and the
// lam-alef ligature.
QString persianLetterForms()
{
    static const QString letters = QStringLiteral("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیيكئأآؤة");
    const QChar beh(0x0628);
    QString forms = QStringLiteral("لا بلا ");
    for (const QChar letter : letters)
        forms += QString(letter) + QLatin1Char(' ') + letter + beh + QLatin1Char(' ') + beh + letter + beh +
                 QLatin1Char(' ') + beh + letter + QLatin1Char(' ');
    return forms;
}

// The glyphs a font's character map reaches from the Arabic blocks and their presentation
// forms, the only way a PDF maps glyphs back to text.
QSet<quint32> mappedGlyphs(const QRawFont& font)
{
    QSet<quint32> glyphs;
    const auto addRange = [&](char16_t first, char16_t last) {
        for (char16_t code = first; code <= last; ++code) {
            const QChar character(code);
            quint32 glyph = 0;
            int count = 1;
            if (font.glyphIndexesForChars(&character, 1, &glyph, &count) && glyph != 0)
                glyphs.insert(glyph);
        }
    };
    addRange(0x0600, 0x06FF);
    addRange(0xFB50, 0xFDFF);
    addRange(0xFE70, 0xFEFF);
    return glyphs;
}

} // namespace

QString reportFontFamily()
{
    static const QString bundled = QStringLiteral("Vazirmatn");
    if (QFontDatabase::families().contains(bundled))
        return bundled;
    // The font is registered from the core's resources (resources/fonts.qrc) once a program has
    // initialised them, as the GUI does at start; otherwise the system's Persian font serves.
    QString family;
    for (const auto& file :
         {QStringLiteral(":/fonts/Vazirmatn-Regular.ttf"), QStringLiteral(":/fonts/Vazirmatn-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family.isEmpty() ? kFallbackFamily : family;
}

bool printsExtractableText(const QString& family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    QTextLayout shaped(persianLetterForms(), QFont(family, 12));
    shaped.beginLayout();
    shaped.createLine();
    shaped.endLayout();
    bool extractable = true;
    for (const QGlyphRun& run : shaped.glyphRuns()) {
        const QSet<quint32> mapped = mappedGlyphs(run.rawFont());
        const quint32 space = run.rawFont().glyphIndexesForString(QStringLiteral(" ")).value(0);
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph != space && !mapped.contains(glyph))
                extractable = false;
    }
    known.insert(family, extractable);
    return extractable;
}

QString printFontFamily()
{
    const QString family = reportFontFamily();
    if (family == kFallbackFamily || printsExtractableText(family) ||
        !QFontDatabase::families().contains(kFallbackFamily))
        return family;
    return kFallbackFamily;
}

} // namespace report
