#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// Gives the offscreen platform a screen of the given size instead of its default 800×600, for
// tests of what depends on the screen (tool bars sized from it). Call before the application
// object is made; does nothing under a real display.
inline void UseOffscreenScreen(int width, int height)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString file =
        QDir::temp().filePath(QStringLiteral("kelvaran-screen-%1x%2.json").arg(width).arg(height));
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    json.write(QStringLiteral(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    json.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toUtf8());
}

} // namespace testsupport
