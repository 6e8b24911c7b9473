#pragma once

#include <QString>

class QWidget;

namespace sonwick {

// The scale drawn above a Simple-page slider (pbox for the bitrate, pboxq for
// the quality).
QWidget *createScaleBox(QWidget *parent, const QString &name);

// Redraws a scale after the rules ran: `targetActive` when its slider is the
// chosen target (then its ends are coloured).
void refreshScaleBox(QWidget *scale, bool targetActive);

} // namespace sonwick
