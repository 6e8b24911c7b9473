/*
 * Reads the application's palette for the named desktop colours, taking both grey and
 * inactive-caption text from the disabled window-text role, and builds fonts from the system's
 * general or fixed-width font at a chosen point size and weight.
 */
#include "ui/controls/system_colors.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace sonwick {

QColor buttonFaceColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor windowTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

QColor grayTextColor()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

QColor windowColor()
{
    // The window colour is the palette's Base role, the background of text fields and lists.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor inactiveCaptionColor()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

QFont desktopFont(DesktopFont kind, int pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(kind == DesktopFont::Fixed ? QFontDatabase::FixedFont
                                                                      : QFontDatabase::GeneralFont);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace sonwick
