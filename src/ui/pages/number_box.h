#pragma once

#include <QString>

class QHBoxLayout;
class QWidget;

namespace sonwick {

// A number box: the edit edX beside its arrows udX, showing `position`.
QHBoxLayout *makeNumberBox(QWidget *parent, const QString &stem, int minimum, int maximum, int position,
                           int editWidth, Qt::Alignment alignment);

} // namespace sonwick
