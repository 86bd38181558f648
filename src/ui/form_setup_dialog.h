#pragma once

#include "ui/form_config_store.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

// "تنظيمات صفحه": a form's background as a plain colour ("رنگي", a swatch to click) or a tiled
// picture ("گرافيكي", "تصوير پس زمينه:" with a file chooser). "(F2)" keeps the choice,
// "(Esc)" closes without it.
class FormSetupDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FormSetupDialog(const PageSettings& settings, QWidget* parent = nullptr);

    PageSettings settings() const;
    void setColour(const QColor& colour);
    void setPicture(const QString& file);

    QPushButton* saveButton() const { return m_save; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseColour();
    void choosePicture();

    QRadioButton* m_colourChoice;
    QRadioButton* m_pictureChoice;
    QPushButton* m_swatch;
    QLineEdit* m_picture;
    QPushButton* m_save;
    QColor m_colour;
};

} // namespace ui
