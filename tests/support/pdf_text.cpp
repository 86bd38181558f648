/*
 * Runs pdftotext and folds its output so Persian phrases compare whatever the shaping did: NFKC
 * turns presentation forms back into letters, and direction marks and whitespace are stripped.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace testsupport {

QString foldedText(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.remove(QRegularExpression(u"[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}\\s]"_s));
    return folded;
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(u"pdftotext"_s, {path, u"-"_s});
    // A timeout, a crash or a nonzero exit all give an empty string.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return foldedText(QString::fromUtf8(p.readAllStandardOutput()));
}

} // namespace testsupport
