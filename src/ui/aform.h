#pragma once

#include "db/record.h"
#include "ui/form_config_store.h"
#include "ui/form_context.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace db {
class RecordBrowser;
}

namespace ui {

class GridLayoutStore;

// The base of every screen. It gives the screen
//  - its background: a colour (light grey unless the user chose another) or a tiled picture,
//    stored per user and form in pb_t_nn$FormConfig and chosen in "تنظيمات صفحه" from the
//    background's menu; grids, group boxes and tab pages on the form share the colour;
//  - icons on its buttons from the function-key marks of their captions;
//  - its place: centred in the main window's work area and never larger than it;
//  - the user's stored grid layouts (every AGrid of the form is loaded when first shown);
//  - record browsing: InitialForUseQuery takes the records a service gives (their key field is the
//    key control's name) and the previous/next buttons; LoadPage fills every control whose name is
//    a field of the record.
// The function keys themselves are dispatched by FunctionKeyDispatcher (function_keys.h).
class AForm : public QWidget {
    Q_OBJECT
public:
    // `formName` is the form's object name: the key of its stored settings and grid layouts.
    explicit AForm(const QString& formName, QWidget* parent = nullptr, FormContext context = {});
    ~AForm() override;

    const FormContext& context() const { return m_context; }
    GridLayoutStore* layoutStore() const { return m_layouts.get(); }

    // --- page settings
    bool isBkColor = true;
    QColor bkColor = QColor(0xBE, 0xBE, 0xBE);
    QString Bkgnd;
    // Reads the stored settings of the form for the user and applies them.
    void LoadConfig();
    // Gives the form, its grids, group boxes and tab pages the background now set.
    void applyPageSettings();
    // The background menu's "تنظيمات ...": the page settings dialog; its choice is stored.
    void pMenuClick();

    // --- record browsing
    // Takes the records to browse and the two buttons (either may be null), proposes a key and
    // loads the page.
    void InitialForUseQuery(std::shared_ptr<const db::RecordBrowser> records, QAbstractButton* previous,
                            QAbstractButton* next);
    // The key field, which is also the key control's name; empty without records.
    QString KeyField() const;
    // Loads the record of the key shown in the key control.
    void LoadPage();
    void previousRecord();
    void nextRecord();
    // Empties the form for a new record; each screen supplies its own.
    virtual void clearform();
    // The component of that name (any case), searched depth first among everything the form owns.
    QObject* FindComponent(const QString& name) const;
    QWidget* keyControl() const;
    QString keyText() const;
    // The date browsing starts from when there is none (today's date unless set, for tests).
    void setToday(const QString& date) { m_today = date; }
    QString today() const;

    // After a page was loaded (an empty record when the key has none).
    std::function<void(const db::Record& record)> OnAfterLoadPage;
    // Before a field fills its control: clearing `needLoad` leaves the control as it is.
    std::function<void(const db::Record& record, const QString& field, bool& needLoad)> OnQueryAccess;

    // --- placement
    // Centres the form in the main window's work area (or over its parent window), never larger.
    void placeInParent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachGrids();
    void fitInArea();
    void setKeyText(const QString& key);
    void keyEdited();
    void keyControlLeft();
    void fillControl(QObject* control, const QVariant& value);
    bool browsing() const;

    FormContext m_context;
    std::unique_ptr<GridLayoutStore> m_layouts;
    QPixmap m_picture;
    bool m_firstShow = true;
    bool m_keyChanged = false;
    QString m_today;
    std::shared_ptr<const db::RecordBrowser> m_records;
    QPointer<QWidget> m_watchedArea;
    QPointer<QWidget> m_watchedKey; // the key control whose leaving loads or clears
};

} // namespace ui
