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

// A font asked for by family name; where the desktop lacks it, Qt's font
// matching picks the closest one.
QFont namedFont(const QString &family, int pointSize, bool bold = false);

} // namespace sonwick
