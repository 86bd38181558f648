#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// With KELVARAN_SHOTS set to a folder, the screen tests leave a picture of each screen there
// (the screens as a user sees them, drawn offscreen).
inline void saveShot(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("KELVARAN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
