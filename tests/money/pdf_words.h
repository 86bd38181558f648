#pragma once

// The words of a PDF page with their boxes in millimetres from the page's top-left corner, as
// `pdftotext -bbox` reads them.

#include <QList>
#include <QPair>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

namespace pdfwords {

inline QList<QPair<QString, QRectF>> wordsOf(const QString& path)
{
    constexpr double MmPerPoint = 25.4 / 72.0;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<QPair<QString, QRectF>> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble() * MmPerPoint, m.captured(2).toDouble() * MmPerPoint);
        const QPointF bottomRight(m.captured(3).toDouble() * MmPerPoint,
                                  m.captured(4).toDouble() * MmPerPoint);
        words.append({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The box of the first word that reads `text`; an invalid rectangle when none does.
inline QRectF wordBox(const QString& path, const QString& text)
{
    for (const auto& [word, rect] : wordsOf(path)) {
        if (word == text)
            return rect;
    }
    return {};
}

} // namespace pdfwords
