#include "ui/controls/system_colors.h"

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
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor inactiveCaptionColor()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

QFont namedFont(const QString &family, int pointSize, bool bold)
{
    QFont font(family, pointSize);
    font.setBold(bold);
    return font;
}

} // namespace sonwick
