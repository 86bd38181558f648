/*
 * Paints the work area's background, either the picture stretched to the viewport size without
 * keeping its aspect ratio, or plain blue when there is none. Each resize rescales the picture and
 * emits resized for the labels laid over the viewport.
 */
#include "shell/forms/main_desk.h"

#include <QResizeEvent>

namespace shell {

MainDesk::MainDesk(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("Image1"));
    applyBackground();
}

void MainDesk::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    applyBackground();
}

void MainDesk::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    applyBackground();
    emit resized();
}

void MainDesk::applyBackground()
{
    const QSize size = viewport()->size();
    if (m_picture.isNull() || size.isEmpty())
        setBackground(QColor(0, 0, 160));
    else
        setBackground(m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace shell
