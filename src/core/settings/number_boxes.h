#pragma once

#include <QString>

#include <optional>

namespace sonwick {

struct EncoderSettings;

// The numbers LAME accepts for the switch of a box.
struct NumberRange
{
    double minimum = 0;
    double maximum = 0;
    bool wholeNumbers = false; // else decimals with a point ("44.1")
};

// The range of a box that holds a number for a switch (an up-down's edit box
// such as "edAbrBitrate", or a text box such as "edLFilter"); nullopt for
// any other name.
std::optional<NumberRange> NumberBoxRange(const QString &boxName);

// Whether the box's text reaches the command line: always for a box that is
// no number box; for a number box when the text, trimmed, is a number within
// its range (for a text box an empty text counts too: it adds no switch).
bool NumberBoxTextUsed(const QString &boxName, const QString &text);

// The text a number box gives the command line: its trimmed text when used;
// otherwise, for an up-down's box, the last valid number, and for a text box
// nothing (the switch is left out).
QString NumberBoxArgument(const EncoderSettings &settings, const QString &boxName);

} // namespace sonwick
