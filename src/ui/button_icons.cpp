/*
 * Picks a button's icon from the marks in its caption, using a fixed table searched in order, and
 * applies the icons to a form's push buttons. Each table entry lists caption texts, a standard
 * style icon and, for some entries, a desktop theme icon name. When a theme name is given, the
 * theme icon is preferred and the style icon is its fallback.
 */
#include "ui/button_icons.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace ui {

using namespace Qt::StringLiterals;

namespace {

struct Mark {
    QStringList texts;
    QStyle::StandardPixmap icon;
    // nullptr means that only the style's standard icon is used.
    const char* theme; // a desktop theme icon when one exists
};

const QList<Mark>& marks()
{
    // Earlier entries win when a caption holds several marks: "ذخيره (F2) خروج" gets the save
    // icon, because the "(F2)" entry is checked before the "(Esc)" one. "(F1)" with its closing
    // parenthesis does not match "(F10)".
    static const QList<Mark> list{
        {{u"(F1)"_s}, QStyle::SP_LineEditClearButton, "edit-clear"},
        {{u"(F2)"_s, u"ذخيره"_s}, QStyle::SP_DialogSaveButton, "document-save"},
        {{u"(F3)"_s, u"قبلي"_s}, QStyle::SP_ArrowBack, nullptr},
        {{u"(F4)"_s, u"بعدي"_s}, QStyle::SP_ArrowForward, nullptr},
        {{u"(F5)"_s}, QStyle::SP_FileDialogContentsView, "document-preview"},
        {{u"(Ins)"_s, u"(جديد)"_s}, QStyle::SP_FileDialogNewFolder, "list-add"},
        {{u"(F6)"_s, u"F6"_s}, QStyle::SP_FileDialogNewFolder, "list-add"},
        {{u"(F7)"_s, u"ويرايش"_s}, QStyle::SP_FileDialogDetailedView, "document-edit"},
        {{u"(F8)"_s, u"حذف"_s}, QStyle::SP_TrashIcon, "edit-delete"},
        {{u"(F9)"_s, u"پرينت"_s}, QStyle::SP_FileIcon, "document-print"},
        {{u"(F10)"_s}, QStyle::SP_ArrowUp, nullptr},
        {{u"(F11)"_s}, QStyle::SP_ArrowDown, nullptr},
        {{u"(F12)"_s}, QStyle::SP_DialogOkButton, nullptr},
        {{u"(Esc)"_s, u"خروج"_s, u"لغو"_s}, QStyle::SP_DialogCloseButton, "application-exit"},
        {{u"(+)"_s}, QStyle::SP_DialogApplyButton, nullptr},
    };
    return list;
}

} // namespace

QIcon IconForCaption(const QString& caption, const QWidget* widget)
{
    QStyle* style = widget ? widget->style() : QApplication::style();
    for (const Mark& mark : marks()) {
        for (const QString& text : mark.texts) {
            // A plain substring test, case-sensitive, anywhere in the caption.
            if (!caption.contains(text))
                continue;
            const QIcon standard = style->standardIcon(mark.icon, nullptr, widget);
            // QIcon::fromTheme returns the standard icon when the current theme has no icon of
            // that name.
            return mark.theme ? QIcon::fromTheme(QString::fromLatin1(mark.theme), standard) : standard;
        }
    }
    return {};
}

void SetButtonIcons(QWidget* form)
{
    // findChildren searches recursively, so buttons inside nested containers are included.
    const auto buttons = form->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        const QIcon icon = IconForCaption(button->text(), button);
        // A button whose caption carries no mark keeps the icon it had.
        if (!icon.isNull())
            button->setIcon(icon);
    }
}

} // namespace ui
