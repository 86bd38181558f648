#pragma once

#include <QString>

namespace testsupport {

// The text of a PDF file as pdftotext reads it, with the Arabic presentation forms folded back to
// letters and every blank and direction mark removed, so that a test can look for a Persian
// phrase whatever the shaping and line breaking made of it. Empty when the file cannot be read.
QString pdfText(const QString& path);

// The same folding applied to a phrase the test looks for.
QString foldedText(const QString& text);

} // namespace testsupport
