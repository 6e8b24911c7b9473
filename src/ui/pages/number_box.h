#pragma once

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace sonwick {

// A number box: the edit edX beside its arrows udX, showing `position`.
QHBoxLayout *makeNumberBox(QWidget *parent, const QString &stem, int minimum, int maximum, int position,
                           int editWidth, Qt::Alignment alignment);

// Shows at a number box (an edit box the settings give a range) when its
// text is not used: red text and a tooltip that says why, kept up to date as
// the text changes. Any other edit box is left as it is.
void watchNumberBoxText(QLineEdit *box);

// The same for the box of the user's own switches.
void watchUserParamsText(QLineEdit *box);

} // namespace sonwick
