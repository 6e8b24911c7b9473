#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace sonwick {

// The desktop colours the controls are styled with, read from the
// application's palette so that they follow the user's theme.
QColor buttonFaceColor();
QColor windowTextColor();
QColor grayTextColor();
QColor windowColor();
// Text drawn for something that is present but not the current choice.
QColor inactiveCaptionColor();

// A font together with the colour its text is drawn in: the controls keep a
// colour per state, so the two travel together.
struct TextStyle
{
    QFont font;
    QColor color;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The desktop's own fonts: the general one for every caption and text, the
// fixed-width one for the encoder's output and the logs.
enum class DesktopFont {
    General,
    Fixed,
};

// A desktop font at the point size the layout was drawn for.
QFont desktopFont(DesktopFont kind, int pointSize, bool bold = false);

} // namespace sonwick
