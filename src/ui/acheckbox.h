#pragma once

#include <QCheckBox>

namespace ui {

// A check box whose label (a QLabel of the same window named by ALabel) takes FocusedColor
// while the box has the focus. Enter moves to the next control of the same container.
class ACheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ACheckBox(QWidget* parent = nullptr);
    ACheckBox(const QString& text, QWidget* parent = nullptr);

    QColor FocusedColor = Qt::blue;
    QString ALabel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QWidget* label() const;

    QPalette m_labelPalette;
    bool m_coloured = false;
};

} // namespace ui
