#pragma once

#include <QMdiArea>
#include <QPixmap>

namespace shell {

// The client area of the main window: child windows open here over the background picture,
// which is stretched to fill the area; without a picture the area stays blue.
class MainDesk : public QMdiArea {
    Q_OBJECT
public:
    explicit MainDesk(QWidget* parent = nullptr);

    // A null pixmap returns to the plain blue background.
    void setPicture(const QPixmap& picture);
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyBackground();
    QPixmap m_picture;
};

} // namespace shell
