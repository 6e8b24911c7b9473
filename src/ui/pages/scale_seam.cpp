#include "ui/pages/scale_seam.h"

#include <QFontMetrics>
#include <QWidget>

namespace sonwick {

QWidget *createScaleBox(QWidget *parent, const QString &name)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    box->setFixedHeight(QFontMetrics(box->font()).height() + 2);
    return box;
}

void refreshScaleBox(QWidget *scale)
{
    if (scale)
        scale->update();
}

} // namespace sonwick
