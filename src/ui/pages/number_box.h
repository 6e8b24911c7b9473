#pragma once

#include "settings/encoder_settings.h"

#include <QString>

class QHBoxLayout;
class QWidget;

namespace sonwick {

// A number box: the edit edX beside its arrows udX, showing `position`.
QHBoxLayout *makeNumberBox(QWidget *parent, const QString &stem, int minimum, int maximum, int position,
                           int editWidth, Qt::Alignment alignment);

// Shows at every number box below root, and at the user-switch box, when
// its text is not used: red text and a tooltip that says why, kept up to
// date as the text changes.
void WatchBoxTexts(QWidget *root);

// Gives the controls of switches the encoder lacks the tooltip that says
// why they are disabled ("not supported by LAME 3.100"), and takes it away
// again when the encoder accepts them.
void ShowUnsupportedSwitches(QWidget *root, const EncoderCapabilities &capabilities);

} // namespace sonwick
