/*
 * Gives every screen its page background, its first-show setup, its placement and key-driven
 * record browsing. LoadConfig and pMenuClick both set the three page-setting fields and end in
 * applyPageSettings, which picks a picture or the colour that paintEvent then draws. The first
 * showEvent hands the form's layout store to its grids, repaints and places the form; placement
 * then watches the MDI viewport so later resizes refit the frame. InitialForUseQuery stores the
 * record browser and watches the key control. The previous/next buttons, a changed key on leaving
 * and LoadPage all read the key text and fill every control whose object name matches a record
 * field, found through FindComponent.
 */
#include "ui/aform.h"

#include "db/record_browser.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/button_icons.h"
#include "ui/form_setup_dialog.h"
#include "ui/grid_layout_store.h"
#include "ui/prompt.h"

#include "foundation/jalali_calendar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace ui {

using namespace Qt::StringLiterals;

AForm::AForm(const QString& formName, QWidget* parent, FormContext context)
    : QWidget(parent), m_context(std::move(context)), m_layouts(std::make_unique<GridLayoutStore>(m_context))
{
    // The name is set before LoadConfig because the stored settings are looked up by objectName().
    setObjectName(formName);
    LoadConfig();
}

AForm::~AForm()
{
    // The screen's own part is gone by now; the field that has the focus would still signal its
    // leaving (editing finished) into it while Qt frees the fields.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->blockSignals(true);
}

// ---------------------------------------------------------------- page settings

void AForm::LoadConfig()
{
    // With nothing stored for this user and form, the defaults set in the class stay: colour mode
    // and the grey colour.
    if (const auto stored = LoadFormConfig(m_context, objectName())) {
        isBkColor = stored->isBkColor;
        bkColor = stored->bkColor;
        Bkgnd = stored->Bkgnd;
    }
    // Here, in the constructor, only the children that exist so far are coloured; showEvent
    // applies the settings again on the first show.
    applyPageSettings();
}

void AForm::applyPageSettings()
{
    // A picture is used only when colour mode is off and the path names an existing file. A file
    // that exists but cannot be read gives a null pixmap, so paintEvent falls back to the colour
    // in that case too.
    m_picture = (!isBkColor && !Bkgnd.isEmpty() && QFile::exists(Bkgnd)) ? QPixmap(Bkgnd) : QPixmap();
    const auto paint = [this](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, bkColor);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    // Only direct children are visited, so a grid or group box nested inside another widget is not
    // coloured. Grids take the colour as their area colour rather than through the palette.
    for (QObject* child : children()) {
        if (auto* grid = qobject_cast<AGrid*>(child)) {
            grid->setAreaColor(bkColor);
        } else if (auto* box = qobject_cast<QGroupBox*>(child)) {
            paint(box);
        } else if (auto* pages = qobject_cast<QTabWidget*>(child)) {
            // The pages are painted, not the tab widget itself, so the tab bar keeps its own look.
            for (int i = 0; i < pages->count(); ++i)
                paint(pages->widget(i));
        }
    }
    update();
}

void AForm::pMenuClick()
{
    // The dialog opens on the current settings, so accepting it unchanged rewrites the same
    // values.
    FormSetupDialog dialog({isBkColor, bkColor, Bkgnd}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled dialog returns above and changes nothing. An accepted one is stored before it is
    // applied.
    const PageSettings chosen = dialog.settings();
    SaveFormConfig(m_context, objectName(), chosen);
    isBkColor = chosen.isBkColor;
    bkColor = chosen.bkColor;
    Bkgnd = chosen.Bkgnd;
    applyPageSettings();
}

void AForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawTiledPixmap(rect(), m_picture);
    else
        painter.fillRect(rect(), bkColor);
}

void AForm::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // The menu lives on the stack, and exec blocks until it closes, so the menu and its single
    // action are destroyed after any chosen action has run.
    QAction* settings = menu.addAction(u"تنظيمات ..."_s);
    connect(settings, &QAction::triggered, this, &AForm::pMenuClick);
    menu.exec(event->globalPos());
}

// ---------------------------------------------------------------- showing and placement

void AForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Setup runs only on the first show; hiding and showing the form again neither re-places it
    // nor reloads its grids.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    SetButtonIcons(this);
    attachGrids();
    applyPageSettings();
    // Placement comes last, after the icons and grid layouts have been set up.
    placeInParent();
}

void AForm::attachGrids()
{
    // findChildren searches recursively, unlike applyPageSettings, so nested grids also get
    // layouts. A grid that already has a store is skipped, so LoadCombo runs at most once per grid
    // from here.
    const auto grids = findChildren<AGrid*>();
    for (AGrid* grid : grids) {
        if (grid->layoutStore())
            continue;
        grid->setLayoutStore(m_layouts.get());
        grid->LoadCombo();
    }
}

void AForm::placeInParent()
{
    // Inside an MDI subwindow, the frame is sized and moved, not the form.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        QMdiArea* area = frame->mdiArea();
        if (!area)
            return;
        const QRect work = area->viewport()->rect();
        // Example: a work area of 800x600 and a frame of 1000x400 give a size of 800x400 at
        // position (0, 100).
        const QSize size = frame->size().boundedTo(work.size());
        frame->resize(size);
        frame->move(qMax(0, (work.width() - size.width()) / 2), qMax(0, (work.height() - size.height()) / 2));
        // The filter is installed only once per viewport. QPointer turns m_watchedArea null if the
        // viewport is destroyed.
        if (m_watchedArea != area->viewport()) {
            m_watchedArea = area->viewport();
            m_watchedArea->installEventFilter(this);
        }
        return;
    }
    // A top-level form with a parent is centred over the parent's window. Example: parent window
    // geometry (0,0,1000,800) and a 400x300 form give (300, 250).
    if (isWindow() && parentWidget()) {
        const QRect over = parentWidget()->window()->geometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
}

void AForm::fitInArea()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The form does nothing until placeInParent has recorded a viewport.
    if (!frame || !m_watchedArea)
        return;
    const QRect work = m_watchedArea->rect();
    QRect g = frame->geometry();
    // Shrinking first keeps work.width() - g.width() non-negative, so qBound's lower limit never
    // exceeds its upper one. Example: work 800 wide, frame at x 700 and 300 wide: qBound(0, 700,
    // 500) moves it to 500.
    g.setSize(g.size().boundedTo(work.size()));
    // A form that no longer fits is moved back to the edge of the work area.
    g.moveLeft(qBound(0, g.left(), work.width() - g.width()));
    g.moveTop(qBound(0, g.top(), work.height() - g.height()));
    // Geometry is set only when it changed, avoiding a needless move and resize of the frame.
    if (g != frame->geometry())
        frame->setGeometry(g);
}

bool AForm::eventFilter(QObject* watched, QEvent* event)
{
    // One filter serves two unrelated watches: the MDI viewport's resizes and the key control's
    // focus loss.
    if (watched == m_watchedArea && event->type() == QEvent::Resize)
        fitInArea();
    if (event->type() == QEvent::FocusOut && watched == m_watchedKey) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost because the window was deactivated or a popup opened, such as a combo's list,
        // does not count as leaving the key control.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            keyControlLeft();
    }
    // Events are never consumed here; the base class sees them all.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- components

QObject* AForm::FindComponent(const QString& name) const
{
    // An empty name would otherwise match the first child without an object name.
    if (name.isEmpty())
        return nullptr;
    // std::function lets the lambda call itself. The search is depth first in child order, so with
    // duplicate names the first one reached wins, and non-widget objects can match too.
    const std::function<QObject*(const QObject*)> search = [&](const QObject* parent) -> QObject* {
        for (QObject* child : parent->children()) {
            if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return child;
            if (QObject* found = search(child))
                return found;
        }
        return nullptr;
    };
    return search(this);
}

QString AForm::KeyField() const
{
    // Without records the key field is empty, so keyControl finds nothing and keyText is empty.
    return m_records ? m_records->keyField() : QString();
}

QWidget* AForm::keyControl() const
{
    return qobject_cast<QWidget*>(FindComponent(KeyField()));
}

QString AForm::keyText() const
{
    QWidget* key = keyControl();
    if (!key || !key->isVisibleTo(const_cast<AForm*>(this)))
        return {}; // a hidden key control counts as no key
    // Surrounding spaces are ignored; controls other than line edits and combos give an empty key.
    if (auto* edit = qobject_cast<QLineEdit*>(key))
        return edit->text().trimmed();
    if (auto* combo = qobject_cast<QComboBox*>(key))
        return combo->currentText().trimmed();
    return {};
}

void AForm::setKeyText(const QString& key)
{
    QWidget* control = keyControl();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(key);
    else if (auto* combo = qobject_cast<AComboBox*>(control))
        combo->setText2(key);
    // A key written by code is not a user edit, so leaving the control afterwards does not reload.
    m_keyChanged = false;
}

bool AForm::browsing() const
{
    // Every browsing action is a no-op unless the context is open and a browser was given.
    return m_context.isOpen() && m_records;
}

QString AForm::today() const
{
    // m_today, when set, replaces the system's Jalali date.
    return m_today.isEmpty() ? foundation::SystemDateJalali() : m_today;
}

// nextRecord and keyControlLeft call this; in the base class those paths leave the fields as they
// were.
void AForm::clearform() {}

// ---------------------------------------------------------------- record browsing

void AForm::InitialForUseQuery(std::shared_ptr<const db::RecordBrowser> records, QAbstractButton* previous,
                               QAbstractButton* next)
{
    // Null records are accepted: KeyField is then empty, the key control is not found, and
    // LoadPage returns at once because browsing() is false.
    m_records = std::move(records);
    // UniqueConnection keeps a repeated call from connecting a button twice, which would step two
    // records per click.
    if (previous)
        connect(previous, &QAbstractButton::clicked, this, &AForm::previousRecord, Qt::UniqueConnection);
    if (next)
        connect(next, &QAbstractButton::clicked, this, &AForm::nextRecord, Qt::UniqueConnection);
    QWidget* key = keyControl();
    // Without a visible key control or an open context, no key is proposed and no watch is set up,
    // but LoadPage still runs.
    if (!key || !key->isVisibleTo(this) || !m_context.isOpen()) {
        LoadPage();
        return;
    }
    // The proposed key is based on today's date; setKeyText also clears m_keyChanged.
    setKeyText(m_records->proposedKey(today()));
    // The key control's own edits are watched: leaving it after a change loads or clears.
    if (m_watchedKey)
        m_watchedKey->removeEventFilter(this);
    m_watchedKey = key;
    key->installEventFilter(this);
    // textEdited and activated fire only on user action, so keys set by code never mark a change.
    if (auto* edit = qobject_cast<QLineEdit*>(key))
        connect(edit, &QLineEdit::textEdited, this, &AForm::keyEdited, Qt::UniqueConnection);
    else if (auto* combo = qobject_cast<QComboBox*>(key))
        connect(combo, &QComboBox::activated, this, &AForm::keyEdited, Qt::UniqueConnection);
    LoadPage();
}

void AForm::previousRecord()
{
    if (!browsing())
        return;
    const auto& b = m_records;
    const QString key = keyText();
    if (!b->dateKey()) {
        // Empty key: start from the largest key. A missing earlier key means the first record is
        // shown and nothing changes.
        const auto found = key.isEmpty() ? b->largest() : b->before(key);
        if (!found)
            return; // the first record: nothing happens
        setKeyText(*found);
        LoadPage();
        return;
    }
    // Date keys never stop. An empty key falls back to today when there are no records, and a key
    // with no earlier record stays and is reloaded.
    setKeyText(key.isEmpty() ? b->largest().value_or(today()) : b->before(key).value_or(key));
    LoadPage();
}

void AForm::nextRecord()
{
    if (!browsing())
        return;
    const auto& b = m_records;
    const QString key = keyText();
    // The lookup is made once and used by both key kinds.
    const auto found = key.isEmpty() ? b->smallest() : b->after(key);
    if (!b->dateKey()) {
        if (found) {
            setKeyText(*found);
            LoadPage();
            return;
        }
        // Past the last record: the next free key, for a new record.
        setKeyText(b->proposedKey(today()));
        clearform();
        return;
    }
    QString date;
    if (found)
        date = *found;
    else if (key.isEmpty())
        date = today().left(4) + u"/01/01"_s;
    else
        date = key > today() ? key : today();
    setKeyText(date);
    LoadPage();
}

void AForm::keyEdited()
{
    // Only marks the change; loading waits until focus leaves the key control.
    m_keyChanged = true;
}

void AForm::keyControlLeft()
{
    if (!m_keyChanged || !browsing())
        return;
    // The flag is cleared first, so one edit leads to at most one load or clear.
    m_keyChanged = false;
    if (m_records->exists(keyText()))
        LoadPage();
    else
        clearform();
}

void AForm::LoadPage()
{
    if (!browsing())
        return;
    // A missing record becomes an empty one. The loop then runs zero times, so controls keep their
    // old values, but OnAfterLoadPage still sees the empty record.
    const db::Record record = m_records->record(keyText()).value_or(db::Record());
    for (int i = 0; i < record.count(); ++i) {
        const QString field = record.name(i);
        // Field names match control names in any case; fields without a control are skipped.
        QObject* control = FindComponent(field);
        if (!control)
            continue;
        bool needLoad = true;
        // The handler may clear needLoad to keep this control as it is.
        if (OnQueryAccess)
            OnQueryAccess(record, field, needLoad);
        if (needLoad)
            fillControl(control, record.value(i));
    }
    if (OnAfterLoadPage)
        OnAfterLoadPage(record);
    // A freshly loaded key counts as unchanged.
    m_keyChanged = false;
}

void AForm::fillControl(QObject* control, const QVariant& value)
{
    // A null value becomes empty text.
    const QString text = value.isNull() ? QString() : value.toString();
    if (auto* edit = qobject_cast<AEdit*>(control)) {
        const EditStyle style = edit->editStyle();
        if ((IsNumericStyle(style) || style == EditStyle::Time) && !text.trimmed().isEmpty())
            edit->writeRealVal(value.toDouble());
        else
            edit->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int found = combo->findText(text.trimmed());
        // A non-editable combo takes the index even when it is -1, which clears its choice. An
        // editable combo with no match shows the raw text instead.
        if (!combo->isEditable() || found >= 0)
            combo->setCurrentIndex(found);
        else
            combo->setEditText(text);
    } else if (auto* memo = qobject_cast<QTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* image = qobject_cast<QLabel*>(control)) {
        const QString file = text.trimmed();
        // An empty path hides the picture; a missing file warns and leaves the label as it was.
        if (file.isEmpty()) {
            image->hide();
        } else if (QFile::exists(file)) {
            image->setPixmap(QPixmap(file));
            image->show();
        } else {
            ShowWarning(u"تصوير موجود نمي باشد"_s, 1);
        }
    } else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        const QString t = text.trimmed();
        // Only "1" or "true", in any case, checks the box; anything else unchecks it.
        static_cast<QAbstractButton*>(control)->setChecked(t == u"1" ||
                                                           t.compare(u"true"_s, Qt::CaseInsensitive) == 0);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // A radio group: the field holds the index of the chosen item (empty: none).
        const auto items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        bool ok = false;
        const int index = text.trimmed().toInt(&ok);
        for (int i = 0; i < items.size(); ++i) {
            QRadioButton* item = items.at(i);
            const bool exclusive = item->autoExclusive();
            // With auto-exclusivity on, Qt will not uncheck the checked radio button by
            // setChecked(false), so it is switched off around each change. Example: text "2" over
            // three items checks only the third. Non-numeric or out-of-range text unchecks all of
            // them.
            item->setAutoExclusive(false);
            item->setChecked(ok && i == index);
            item->setAutoExclusive(exclusive);
        }
    }
}

} // namespace ui
