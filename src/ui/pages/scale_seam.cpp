/*
 * Builds the Simple page's scales and redraws them, so callers only ever handle a QWidget.
 */
#include "ui/pages/scale_seam.h"

#include "ui/controls/simple_scale.h"

namespace sonwick {

QWidget *createScaleBox(QWidget *parent, const QString &name)
{
    // Only the exact name pbox gives a bitrate scale; any other name, pboxq included, gives a
    // quality scale.
    const bool bitrate = name == QLatin1String("pbox");
    auto *box = new TSimpleScale(bitrate ? SimpleScaleKind::Bitrate : SimpleScaleKind::Quality, parent);
    box->setObjectName(name);
    return box;
}

void refreshScaleBox(QWidget *scale, bool targetActive)
{
    // A widget that is not a TSimpleScale is left untouched.
    if (auto *box = qobject_cast<TSimpleScale *>(scale)) {
        box->setTargetActive(targetActive);
        box->update();
    }
}

} // namespace sonwick
