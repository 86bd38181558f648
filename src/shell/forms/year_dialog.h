#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell {

// "ورود سال مالي" (TFEnterYear): asks for a fiscal year in one of three ways.
class YearDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode {
        List,   // change of year: the drop-down of the existing years and "اين سال ذخيره شود"
        Typed,  // new year: a number box holding `year`
        Oldest, // delete year: the read-only number box holding the oldest year
    };

    // `years` fills the drop-down (List); `year` the number box (Typed, Oldest).
    YearDialog(Mode mode, const QStringList& years, const QString& year, QWidget* parent = nullptr);

    // The year chosen by "تاييد"; empty after "لغو".
    QString year() const { return m_result; }
    bool saveAsDefault() const;

    QLineEdit* yearBox() const { return m_yearBox; }
    QComboBox* yearList() const { return m_yearList; }
    QCheckBox* saveBox() const { return m_saveBox; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // What "تاييد" accepts: a typed year from 1381 to 1498 when the box is shown, otherwise a choice
    // of the list other than its empty entry. Empty when nothing may be accepted.
    static QString acceptedYear(bool boxShown, const QString& typed, const QString& chosen);
    static QString badYearMessage(); // "سال وارد شده صحيح نمي باشد"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();

    Mode m_mode;
    QLineEdit* m_yearBox;
    QComboBox* m_yearList;
    QCheckBox* m_saveBox;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_result;
};

} // namespace shell
