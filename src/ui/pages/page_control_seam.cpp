/*
 * Creates each named page control as a TPageControlEx and returns it as a plain QTabWidget.
 */
#include "ui/pages/page_control_seam.h"

#include "ui/controls/page_control_ex.h"

namespace sonwick {

QTabWidget *createPageControl(QWidget *parent, const QString &name)
{
    auto *pages = new TPageControlEx(parent);
    pages->setObjectName(name);
    return pages;
}

} // namespace sonwick
