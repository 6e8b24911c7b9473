#pragma once

#include <QString>

class QWidget;

namespace sonwick {

// The scale drawn above a Simple-page slider (pbox for the bitrate, pboxq for
// the quality). Kept behind this function so the drawn scale control can
// replace the placeholder without touching the page.
QWidget *createScaleBox(QWidget *parent, const QString &name);

// Redraws a scale after the rules ran (the target decides its colours).
void refreshScaleBox(QWidget *scale);

} // namespace sonwick
